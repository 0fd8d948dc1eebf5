# Run by CPack once it has made the Debian packages (CPACK_POST_BUILD_SCRIPTS):
# finishes them as Debian's own tools make packages, with the same bytes from
# every build of the same sources, whoever builds them.
#
# CPack 3.25 stamps the archive members, every file in them and the gzip
# headers with the time of packaging; takes the file modes from the
# builder's umask; leaves the compiler's .comment in the program and the
# debug sections uncompressed; marks the debug-symbols package a .ddeb; and
# writes its md5sums with the paths the files had while being packed. Each
# package is unpacked and
# - the package of the program gets the documents that only a Debian package
#   carries, the copyright file and changelog.gz;
# - the program loses .comment, its debug file gets compressed debug
#   sections, and the program's debug link is written anew, for it holds a
#   checksum of the debug file;
# - the debug-symbols package gets its documents as Debian's own have them,
#   a link to those of the package it serves;
# - every folder gets mode 0755, every file 0644, the program 0755;
# - its md5sums and Installed-Size are written anew, every time set to
#   SOURCE_DATE_EPOCH (by default the time of the last commit), and it is
#   packed again by dpkg-deb with every file owned by root.
# scripts/make-packages.sh then names the debug-symbols package as Debian
# does, -dbgsym_*.deb.

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
    # In a source tarball, git archive has written the commit's time here.
    file(READ ${CPACK_KOR_SOURCE_DIR}/packaging/commit-time epoch)
    string(STRIP "${epoch}" epoch)
    if(NOT epoch MATCHES "^[0-9]+$")
        # The checkout may belong to another user than the one who packs (root).
        execute_process(COMMAND git -c safe.directory=${CPACK_KOR_SOURCE_DIR} -C ${CPACK_KOR_SOURCE_DIR}
                                log -1 --format=%ct
            OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE git_status ERROR_VARIABLE git_error)
        if(NOT git_status EQUAL 0)
            message(FATAL_ERROR "The time of the sources is unknown: ${CPACK_KOR_SOURCE_DIR} "
                                "is neither a source tarball nor a git checkout (${git_status} "
                                "${git_error}); set SOURCE_DATE_EPOCH.")
        endif()
    endif()
    # dpkg-deb stamps the archive members with it.
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    set(tree ${package}.tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    if(package MATCHES "-dbgsym_[^/]*$")
        set(debug_tree ${tree})
    else()
        set(program_tree ${tree})
    endif()
endforeach()

set(doc_dir ${program_tree}/usr/share/doc/${CPACK_PACKAGE_NAME})
file(MAKE_DIRECTORY ${doc_dir})
file(COPY ${CPACK_KOR_DEBIAN_DOCUMENTS} DESTINATION ${doc_dir})

set(program ${program_tree}/usr/bin/${CPACK_PACKAGE_NAME})
file(GLOB debug_file ${debug_tree}/usr/lib/debug/.build-id/*/*.debug)
execute_process(COMMAND ${CPACK_KOR_OBJCOPY} --compress-debug-sections ${debug_file}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CPACK_KOR_OBJCOPY} --remove-section=.comment --remove-section=.gnu_debuglink
                        --add-gnu-debuglink=${debug_file} ${program}
                COMMAND_ERROR_IS_FATAL ANY)

file(MAKE_DIRECTORY ${debug_tree}/usr/share/doc)
file(CREATE_LINK ${CPACK_PACKAGE_NAME} ${debug_tree}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym SYMBOLIC)
# Package-Type ddeb names the file type that the name -dbgsym_*.deb replaces.
file(READ ${debug_tree}/DEBIAN/control control)
string(REGEX REPLACE "Package-Type: ddeb\n" "" control "${control}")
file(WRITE ${debug_tree}/DEBIAN/control "${control}")

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    set(tree ${package}.tree)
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

    # Installed-Size as dpkg-gencontrol counts it, of the files as they are
    # now: each file's size in KiB rounded up, 1 for each folder (the top
    # one too) and each link.
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${tree} ${tree}/*)
    list(FILTER entries EXCLUDE REGEX "^DEBIAN(/|$)")
    set(installed_size 1)
    foreach(entry IN LISTS entries)
        if(IS_SYMLINK ${tree}/${entry} OR IS_DIRECTORY ${tree}/${entry})
            math(EXPR installed_size "${installed_size} + 1")
        else()
            file(SIZE ${tree}/${entry} size)
            math(EXPR installed_size "${installed_size} + (${size} + 1023) / 1024")
        endif()
    endforeach()
    file(READ ${tree}/DEBIAN/control control)
    string(REGEX REPLACE "Installed-Size: [0-9]+" "Installed-Size: ${installed_size}" control "${control}")
    file(WRITE ${tree}/DEBIAN/control "${control}")

    execute_process(COMMAND find ${tree} -type d -exec chmod 0755 {} +
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND find ${tree} -type f -exec chmod 0644 {} +
                    COMMAND_ERROR_IS_FATAL ANY)
    if(tree STREQUAL program_tree)
        file(CHMOD ${program} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                          GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
    execute_process(COMMAND find ${tree} -exec touch --no-dereference --date=@${epoch} {} +
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build ${tree} ${package}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
