# Run by CPack once it has made the Debian packages (CPACK_POST_BUILD_SCRIPTS).
# CPack 3.25 stamps the archive members, every file in them and the gzip
# headers with the time of packaging, so the same build packed twice differs;
# and the md5sums of its debug-symbols package name the file by the path it
# had while being packed. Each package is unpacked, its md5sums written anew,
# every time set to SOURCE_DATE_EPOCH (by default the time of the last
# commit), and packed again by dpkg-deb with every file owned by root. The
# debug-symbols package also gets its documents as Debian's own have them: a
# link to those of the package it serves.

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
    # The checkout may belong to another user than the one who packs (root).
    execute_process(COMMAND git -c safe.directory=${CPACK_KOR_SOURCE_DIR} -C ${CPACK_KOR_SOURCE_DIR}
                            log -1 --format=%ct
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE git_status ERROR_VARIABLE git_error)
    if(NOT git_status EQUAL 0)
        message(FATAL_ERROR "The time of the sources is unknown: ${CPACK_KOR_SOURCE_DIR} "
                            "is no git checkout (${git_error}); set SOURCE_DATE_EPOCH.")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    set(tree ${package}.tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)

    if(package MATCHES "-dbgsym_[^/]*$")
        set(doc_dir ${tree}/usr/share/doc)
        file(MAKE_DIRECTORY ${doc_dir})
        file(CREATE_LINK ${CPACK_PACKAGE_NAME} ${doc_dir}/${CPACK_PACKAGE_NAME}-dbgsym SYMBOLIC)
    endif()

    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/*)
    list(FILTER files EXCLUDE REGEX "^DEBIAN/")
    list(SORT files)
    set(md5sums "")
    foreach(file IN LISTS files)
        if(NOT IS_SYMLINK ${tree}/${file})
            file(MD5 ${tree}/${file} md5)
            string(APPEND md5sums "${md5}  ${file}\n")
        endif()
    endforeach()
    file(WRITE ${tree}/DEBIAN/md5sums "${md5sums}")

    execute_process(COMMAND find ${tree} -exec touch --no-dereference --date=@${epoch} {} +
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build ${tree} ${package}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
