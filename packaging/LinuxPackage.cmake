# What a Linux installation carries besides the program, its menu entry and
# icons: the AppStream metainfo and the manual page; and what only the Debian
# package carries, the changelog and the copyright file in Debian's forms,
# which the step that finishes the packages adds.
#
# The version comes from project(); CHANGELOG.md must hold an entry for it,
# whose date is the release date in the metainfo and the manual page.

set(packaging_dir ${CMAKE_CURRENT_BINARY_DIR}/packaging)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS CHANGELOG.md LICENSE)

# The date of this version's entry in CHANGELOG.md: "## [1.0.0] - 2026-12-18".
file(STRINGS CHANGELOG.md release_heading REGEX "^## \\[${PROJECT_VERSION}\\] - [0-9-]+$")
if(NOT release_heading MATCHES " - ([0-9-]+)$")
    message(FATAL_ERROR "CHANGELOG.md has no entry \"## [${PROJECT_VERSION}] - <date>\"")
endif()
set(release_date ${CMAKE_MATCH_1})

# Every release of CHANGELOG.md for the metainfo, newest first, each described
# by the paragraphs under its heading.
find_program(AWK awk REQUIRED)
execute_process(COMMAND ${AWK} -f ${CMAKE_CURRENT_SOURCE_DIR}/packaging/metainfo-releases.awk
                        ${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md
    OUTPUT_VARIABLE releases COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/metainfo-releases.awk)

configure_file(packaging/${app_id}.metainfo.xml.in ${packaging_dir}/${app_id}.metainfo.xml @ONLY)
configure_file(packaging/kor-review.1.in ${packaging_dir}/kor-review.1 @ONLY)

# The copyright file in Debian's machine-readable form, the licence quoted
# from LICENSE: a paragraph per block, each line indented, blank lines as " .".
file(READ LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" notice_start)
string(SUBSTRING "${licence}" ${notice_start} -1 licence_notice)
string(STRIP "${licence_notice}" licence_notice)
string(REPLACE "\n\n" "\n.\n" licence_notice "${licence_notice}")
string(REPLACE "\n" "\n " licence_notice " ${licence_notice}")
configure_file(packaging/copyright.in ${packaging_dir}/copyright @ONLY)

# A native Debian package's changelog.gz is read as a Debian changelog:
# CHANGELOG.md goes in rewritten in that form. Debian wants it and the manual
# page compressed at the highest level; -n keeps the file's name and time out
# of the gzip header.
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${packaging_dir}/changelog.gz ${packaging_dir}/kor-review.1.gz
    COMMAND ${AWK} -v package=${CPACK_PACKAGE_NAME} -v maintainer=${CPACK_PACKAGE_CONTACT}
            -v out=${packaging_dir}/changelog
            -f ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian-changelog.awk
            ${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md
    COMMAND ${CMAKE_COMMAND} -E copy ${packaging_dir}/kor-review.1 ${packaging_dir}/man/kor-review.1
    COMMAND ${GZIP} -9nf ${packaging_dir}/changelog ${packaging_dir}/man/kor-review.1
    COMMAND ${CMAKE_COMMAND} -E rename ${packaging_dir}/man/kor-review.1.gz ${packaging_dir}/kor-review.1.gz
    DEPENDS CHANGELOG.md packaging/debian-changelog.awk ${packaging_dir}/kor-review.1
    COMMENT "Writing the Debian changelog and compressing it and the manual page"
    VERBATIM)
add_custom_target(package-docs ALL DEPENDS ${packaging_dir}/changelog.gz ${packaging_dir}/kor-review.1.gz)

install(FILES ${packaging_dir}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_dir}/kor-review.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# CPack's Debian packages are finished as Debian's tools make them, the same
# bytes from every build (packaging/FinishDebianPackages.cmake).
set(CPACK_KOR_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
set(CPACK_KOR_DEBIAN_DOCUMENTS ${packaging_dir}/changelog.gz ${packaging_dir}/copyright)
set(CPACK_KOR_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/FinishDebianPackages.cmake)
