# Debian's hardening, for every build on Linux: the flags that dpkg-buildflags
# gives with hardening=+all (stack protector, fortify, format security,
# read-only relocations, immediate binding). dpkg 1.21 (Debian 12) adds no
# stack-clash or control-flow protection, which later versions do; on x86-64
# they are added here. Its own maps of the build path are left out: the project
# sets the maps of the source and build folders itself.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
    message(STATUS "No dpkg-buildflags: built without Debian's hardening flags")
    return()
endif()

function(add_debian_flags kind)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
                "DEB_${kind}_MAINT_STRIP=-g -O2" ${DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    if(kind STREQUAL LDFLAGS)
        add_link_options(${flags})
    else()
        add_compile_options(${flags})
    endif()
endfunction()

add_debian_flags(CPPFLAGS)
add_debian_flags(CXXFLAGS)
add_debian_flags(LDFLAGS)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    add_compile_options(-fstack-clash-protection -fcf-protection)
endif()
