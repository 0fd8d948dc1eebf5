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
# A dual-purpose package, as Windows Installer 5 knows one: ALLUSERS=2,
# per machine unless MSIINSTALLPERUSER=1 asks for the user's context, and
# bit 3 of the summary's Word Count (8, with 2 for a compressed source):
# no elevation needed, so Windows asks for an administrator's consent only
# where the install is per machine. wixl writes ALLUSERS=1 and a Word Count
# of 2; msibuild imports the one summary property as a table.
set(summary ${OUTPUT}.summary)
file(MAKE_DIRECTORY ${summary})
file(WRITE ${summary}/_SummaryInformation.idt "PropertyId\tValue\ni2\tl255\n_SummaryInformation\tPropertyId\n15\t10\n")
execute_process(COMMAND ${MSIBUILD} ${OUTPUT} -q "UPDATE `Property` SET `Value` = '2' WHERE `Property` = 'ALLUSERS'"
                        -i ${summary}/_SummaryInformation.idt
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${summary})
