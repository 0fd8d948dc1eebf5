# Makes the Windows Installer package with wixl, giving it the size of the
# installed files, which Apps & features shows (ARPSIZE, in KiB):
# cmake -DWIXL=... -DMSIBUILD=... -DSIZED_FILES=a|b -DOUTPUT=... -DSOURCE=kor-review.wxs
#       -DDEFINES=Name=Value|... -DINCLUDE_DIR=... -P MakeMsi.cmake
# run in the folder that the package's file names are relative to.
set(bytes 0)
string(REPLACE "|" ";" files "${SIZED_FILES}")
foreach(file IN LISTS files)
    file(SIZE ${file} size)
    math(EXPR bytes "${bytes} + ${size}")
endforeach()
math(EXPR kib "(${bytes} + 1023) / 1024")
set(defines -D ArpSize=${kib})
string(REPLACE "|" ";" given "${DEFINES}")
foreach(define IN LISTS given)
    list(APPEND defines -D ${define})
endforeach()
execute_process(COMMAND ${WIXL} -a x64 ${defines} -I ${INCLUDE_DIR} -o ${OUTPUT} ${SOURCE}
                COMMAND_ERROR_IS_FATAL ANY)
# wixl writes the root HKMU (HKLM per machine, HKCU per user) as 4, which
# Windows Installer knows no more than Wine does: it is -1.
execute_process(COMMAND ${MSIBUILD} ${OUTPUT} -q "UPDATE `Registry` SET `Root` = -1 WHERE `Root` = 4"
                COMMAND_ERROR_IS_FATAL ANY)
