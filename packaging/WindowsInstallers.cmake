# The Windows installers: the setup program (NSIS) with its uninstaller, and
# the Windows Installer package (wixl, of msitools), each made where its tool
# is present, both from one list of the files an install puts into its
# folder. With AUTHENTICODE_P12 and AUTHENTICODE_PASSWORD_FILE set, every
# Windows file that ships is signed (see the README); without them nothing is.

set(KOR_PRODUCT "KOR Review")
set(KOR_PUBLISHER "KOR Review Project")
# The MSI's one upgrade code for all versions, by which the setup program
# finds an install of the MSI too.
set(KOR_UPGRADE_CODE 27C2468C-B9F2-47CD-9ADC-B1A96F909CDB)
# The files of an install folder: "name in the folder|file built". The
# program comes first: it is removed first, and nothing else if it cannot be.
set(KOR_INSTALLED_FILES "kor-review.exe|$<TARGET_FILE:kor-review>")

set(AUTHENTICODE_P12 "" CACHE FILEPATH "PKCS#12 file whose certificate and key sign the Windows files")
set(AUTHENTICODE_PASSWORD_FILE "" CACHE FILEPATH "File that holds the PKCS#12 file's password")
set(AUTHENTICODE_TIMESTAMP_URL "" CACHE STRING "Time-stamp server (RFC 3161) for the signatures")
if(AUTHENTICODE_P12 AND NOT AUTHENTICODE_PASSWORD_FILE)
    message(FATAL_ERROR "AUTHENTICODE_P12 is set, AUTHENTICODE_PASSWORD_FILE is not")
endif()
# The command that signs FILE in place, or none: for add_custom_command.
function(kor_sign_command variable file)
    set(command)
    if(AUTHENTICODE_P12)
        set(command COMMAND ${PROJECT_SOURCE_DIR}/scripts/authenticode-sign.sh
            ${AUTHENTICODE_P12} ${AUTHENTICODE_PASSWORD_FILE} ${file} ${AUTHENTICODE_TIMESTAMP_URL})
    endif()
    set(${variable} ${command} PARENT_SCOPE)
endfunction()
set(sign_inputs)
if(AUTHENTICODE_P12)
    set(sign_inputs ${AUTHENTICODE_P12} ${AUTHENTICODE_PASSWORD_FILE})
endif()

kor_sign_command(sign_program $<TARGET_FILE:kor-review>)
if(sign_program)
    add_custom_command(TARGET kor-review POST_BUILD ${sign_program} VERBATIM)
endif()

# The list as NSIS macros and as WiX components.
set(nsis_put)
set(nsis_replace)
set(nsis_remove)
set(nsis_remove_new)
set(wix_components)
set(wix_refs)
set(sized_files)
foreach(entry IN LISTS KOR_INSTALLED_FILES)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 built)
    string(MAKE_C_IDENTIFIER "${name}" id)
    string(APPEND nsis_put "    File \"/oname=${name}.new\" \"${built}\"\n")
    string(APPEND nsis_replace "    !insertmacro REPLACE_FILE \"${name}\"\n")
    string(APPEND nsis_remove "    Delete \"$INSTDIR\\${name}\"\n")
    string(APPEND nsis_remove_new "    Delete \"$INSTDIR\\${name}.new\"\n")
    string(APPEND wix_components "  <Component Id=\"${id}\" Guid=\"*\" Win64=\"yes\">\n"
        "    <File Id=\"${id}\" Name=\"${name}\" KeyPath=\"yes\"\n"
        "          Source=\"$<PATH:RELATIVE_PATH,${built},${PROJECT_BINARY_DIR}>\"/>\n"
        "  </Component>\n")
    string(APPEND wix_refs "  <ComponentRef Id=\"${id}\"/>\n")
    list(APPEND sized_files ${built})
    if(NOT program_id)
        set(program_id ${id})
    endif()
endforeach()
set(generated ${PROJECT_BINARY_DIR}/installer-sources)
file(GENERATE OUTPUT ${generated}/installed-files.nsh CONTENT
"; The files of an install folder, made from KOR_INSTALLED_FILES.
; Each written beside the file it replaces, as NAME.new.
!macro PUT_INSTALLED_FILES
${nsis_put}!macroend
; Each .new put in its place.
!macro REPLACE_INSTALLED_FILES
${nsis_replace}!macroend
!macro REMOVE_INSTALLED_FILES
${nsis_remove}!macroend
!macro REMOVE_NEW_FILES
${nsis_remove_new}!macroend
")
file(GENERATE OUTPUT ${generated}/installed-files.wxi CONTENT
"<?xml version=\"1.0\" encoding=\"utf-8\"?>
<!-- The files of an install folder, made from KOR_INSTALLED_FILES. -->
<Include>
${wix_components}</Include>
")
file(GENERATE OUTPUT ${generated}/installed-file-refs.wxi CONTENT
"<?xml version=\"1.0\" encoding=\"utf-8\"?>
<Include>
${wix_refs}</Include>
")
# What the files are made from, for the installers' dependencies.
set(installed_files kor-review $<TARGET_FILE:kor-review>)

# Removes the uninstaller's file once it has ended (see the source).
configure_file(packaging/remove-when-ended.rc.in remove-when-ended.rc @ONLY)
add_executable(remove-when-ended WIN32 packaging/remove-when-ended.cpp
               ${PROJECT_BINARY_DIR}/remove-when-ended.rc)
set_target_properties(remove-when-ended PROPERTIES AUTOMOC OFF)
kor_sign_command(sign_remover $<TARGET_FILE:remove-when-ended>)
if(sign_remover)
    add_custom_command(TARGET remove-when-ended POST_BUILD ${sign_remover} VERBATIM)
endif()

# The setup program and the package of a version into a folder:
# kor_windows_installers(VERSION FOLDER SETUP_VARIABLE MSI_VARIABLE), which
# name the files made (none where the tool is missing). The build makes the
# project's version; the tests an earlier one too.
find_program(MAKENSIS makensis)
find_program(WIXL wixl)
find_program(MSIBUILD msibuild)
if(MAKENSIS)
    # makensis reads its arguments in the locale's encoding, and stops at the
    # copyright's © in the C locale of a machine that sets none.
    set(makensis ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${MAKENSIS})
    set(pictures ${PROJECT_BINARY_DIR}/installer-pictures)
    add_custom_command(OUTPUT ${pictures}/header.bmp ${pictures}/welcome.bmp
        COMMAND ${PROJECT_SOURCE_DIR}/packaging/installer-pictures.sh ${PROJECT_SOURCE_DIR} ${pictures}
        DEPENDS packaging/installer-pictures.sh assets/src/emblem.mvg assets/cockpit@2x.jpg
        VERBATIM)
endif()
# NSIS's plug-ins that the installers use, unpack to %TEMP% and load: the
# installers pack copies that carry version information, as every file that
# runs does, and in a signed build a signature, which DLL rules that allow
# only signed code there (AppLocker, WDAC) want.
set(KOR_NSIS_PLUGINS System UserInfo nsDialogs)
set(plugins)
if(MAKENSIS)
    find_path(NSIS_PLUGINS System.dll PATHS /usr/share/nsis/Plugins/amd64-unicode
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(plugin_dir ${PROJECT_BINARY_DIR}/nsis-plugins)
    set(version_sources)
    set(PLUGIN_ID 100)
    foreach(PLUGIN IN LISTS KOR_NSIS_PLUGINS)
        math(EXPR PLUGIN_ID "${PLUGIN_ID} + 1")
        configure_file(packaging/nsis-plugin.rc.in nsis-plugin-${PLUGIN}.rc @ONLY)
        list(APPEND version_sources ${PROJECT_BINARY_DIR}/nsis-plugin-${PLUGIN}.rc)
    endforeach()
    add_executable(add-version-information packaging/add-version-information.cpp ${version_sources})
    set_target_properties(add-version-information PROPERTIES AUTOMOC OFF)
    set(PLUGIN_ID 100)
    foreach(PLUGIN IN LISTS KOR_NSIS_PLUGINS)
        math(EXPR PLUGIN_ID "${PLUGIN_ID} + 1")
        set(copy ${plugin_dir}/${PLUGIN}.dll)
        kor_sign_command(sign ${copy})
        add_custom_command(OUTPUT ${copy}
            COMMAND ${CMAKE_COMMAND} -E copy ${NSIS_PLUGINS}/${PLUGIN}.dll ${copy}
            COMMAND add-version-information ${PLUGIN_ID} ${copy}
            ${sign}
            DEPENDS ${NSIS_PLUGINS}/${PLUGIN}.dll add-version-information ${sign_inputs}
            COMMENT "Giving NSIS's ${PLUGIN} plug-in version information"
            VERBATIM)
        list(APPEND plugins ${copy})
    endforeach()
    add_custom_target(nsis-plugins DEPENDS ${plugins})
endif()
function(kor_windows_installers version folder setup_variable msi_variable)
    set(setup)
    set(msi)
    if(MAKENSIS)
        set(nsis_options -V2 -DVERSION=${version} -DPRODUCT=${KOR_PRODUCT} -DPUBLISHER=${KOR_PUBLISHER}
            -DCOPYRIGHT=${KOR_COPYRIGHT} -DICON=${KOR_ICON} -DUPGRADE_CODE=${KOR_UPGRADE_CODE}
            -DHEADER_BITMAP=${pictures}/header.bmp -DWELCOME_BITMAP=${pictures}/welcome.bmp)
        set(nsis_inputs ${PROJECT_SOURCE_DIR}/packaging/kor-review-common.nsh ${KOR_ICON}
            ${pictures}/header.bmp ${pictures}/welcome.bmp ${sign_inputs})
        list(APPEND nsis_options -DPLUGINS=${plugin_dir})
        list(APPEND nsis_inputs ${plugins} nsis-plugins)
        set(uninstaller ${folder}/uninstall.exe)
        kor_sign_command(sign ${uninstaller})
        add_custom_command(OUTPUT ${uninstaller}
            COMMAND ${makensis} ${nsis_options} -DINSTALLED_FILES=${generated}/installed-files.nsh
                    -DREMOVER=$<TARGET_FILE:remove-when-ended>
                    -DOUTFILE=${uninstaller} ${PROJECT_SOURCE_DIR}/packaging/kor-review-uninstall.nsi
            ${sign}
            DEPENDS ${PROJECT_SOURCE_DIR}/packaging/kor-review-uninstall.nsi ${generated}/installed-files.nsh
                    ${nsis_inputs} remove-when-ended
            COMMENT "Making the uninstaller ${version}"
            VERBATIM)
        set(setup ${folder}/kor-review-${version}-setup.exe)
        kor_sign_command(sign ${setup})
        add_custom_command(OUTPUT ${setup}
            COMMAND ${makensis} ${nsis_options} -DINSTALLED_FILES=${generated}/installed-files.nsh
                    -DUNINSTALLER=${uninstaller} -DOUTFILE=${setup}
                    ${PROJECT_SOURCE_DIR}/packaging/kor-review.nsi
            ${sign}
            DEPENDS ${installed_files} ${generated}/installed-files.nsh ${uninstaller}
                    ${PROJECT_SOURCE_DIR}/packaging/kor-review.nsi ${nsis_inputs}
            COMMENT "Making the installer ${version}"
            VERBATIM)
    endif()
    if(WIXL AND MSIBUILD)
        # A product code of each version's own, the same in every build of it.
        string(UUID product_code NAMESPACE ${KOR_UPGRADE_CODE} NAME ${version}
               TYPE SHA1 UPPER)
        set(msi ${folder}/kor-review-${version}.msi)
        # wixl takes the files' paths relative to the folder it runs in.
        cmake_path(RELATIVE_PATH KOR_ICON BASE_DIRECTORY ${PROJECT_BINARY_DIR} OUTPUT_VARIABLE icon)
        kor_sign_command(sign ${msi})
        add_custom_command(OUTPUT ${msi}
            COMMAND ${CMAKE_COMMAND} -DWIXL=${WIXL} -DMSIBUILD=${MSIBUILD} -DOUTPUT=${msi}
                    -DSOURCE=${PROJECT_SOURCE_DIR}/packaging/kor-review.wxs -DINCLUDE_DIR=${generated}
                    "-DSIZED_FILES=$<JOIN:${sized_files},|>"
                    "-DDEFINES=Version=${version}|ProductCode=${product_code}|UpgradeCode=${KOR_UPGRADE_CODE}|Product=${KOR_PRODUCT}|Publisher=${KOR_PUBLISHER}|Icon=${icon}|ProgramFileId=${program_id}"
                    -P ${PROJECT_SOURCE_DIR}/packaging/MakeMsi.cmake
            ${sign}
            DEPENDS ${installed_files} ${generated}/installed-files.wxi ${generated}/installed-file-refs.wxi
                    ${PROJECT_SOURCE_DIR}/packaging/kor-review.wxs ${PROJECT_SOURCE_DIR}/packaging/MakeMsi.cmake
                    ${KOR_ICON} ${sign_inputs}
            WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
            COMMENT "Making the Windows Installer package ${version}"
            VERBATIM)
    endif()
    set(${setup_variable} ${setup} PARENT_SCOPE)
    set(${msi_variable} ${msi} PARENT_SCOPE)
endfunction()

kor_windows_installers(${PROJECT_VERSION} ${PROJECT_BINARY_DIR} installer msi)
if(installer)
    add_custom_target(installer ALL DEPENDS ${installer})
endif()
if(msi)
    add_custom_target(msi ALL DEPENDS ${msi})
endif()
