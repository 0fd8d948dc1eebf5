; The Windows installer: per user by default, without administrator rights,
; into the user's programs folder; with /AllUsers, run as an administrator,
; per machine into Program Files. It puts down the program and its
; uninstaller, a Start-menu shortcut and an entry in Apps & features, and
; upgrades an earlier install in its own folder. /S installs silently; the
; exit codes are those of kor-review-common.nsh.
; makensis -DVERSION=1.0.0 -DPRODUCT=... -DPUBLISHER=... -DCOPYRIGHT=...
;          -DINSTALLED_FILES=installed-files.nsh -DUNINSTALLER=uninstall.exe
;          -DICON=icon.ico -DHEADER_BITMAP=header.bmp -DWELCOME_BITMAP=welcome.bmp
;          -DOUTFILE=kor-review-1.0.0-setup.exe kor-review.nsi

!include "${__FILEDIR__}/kor-review-common.nsh"
!include "WordFunc.nsh"
; The files of the install folder, as the build lists them for the MSI too.
!include "${INSTALLED_FILES}"

OutFile "${OUTFILE}"
!insertmacro VERSION_INFORMATION "${PRODUCT} Setup" "kor-review-${VERSION}-setup.exe"
; A file that cannot be written ends the install (Retry / Cancel), never
; leaves the old one in place.
AllowSkipFiles off

; The folder and version of an earlier install in this mode, if any.
Var InstalledFolder
Var InstalledVersion
; The outermost folder this run created for $INSTDIR, if any.
Var CreatedFolder
Var WelcomeText

!define MUI_WELCOMEPAGE_TEXT "$WelcomeText"
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderOnUpgrade
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    Call RefuseAnotherRun
    Call RefuseInstallByMsi
    Call SelectInstallMode
    ReadRegStr $InstalledFolder SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $InstalledFolder != ""
        ; An upgrade, or a repair of an install whose files are gone, goes
        ; where the program is installed, whatever /D= says.
        StrCpy $INSTDIR $InstalledFolder
        ReadRegStr $InstalledVersion SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
        Call RefuseDowngrade
        ${If} ${FileExists} "$INSTDIR\${PROGRAM_FILE}"
            StrCpy $WelcomeText "${PRODUCT} $InstalledVersion is installed in$\r$\n$INSTDIR.$\r$\n$\r$\nSetup will upgrade it there to version ${VERSION}.$\r$\n$\r$\nClick Next to continue."
        ${Else}
            StrCpy $WelcomeText "${PRODUCT} $InstalledVersion is installed in$\r$\n$INSTDIR,$\r$\nbut its program file is missing.$\r$\n$\r$\nSetup will repair it there with version ${VERSION}.$\r$\n$\r$\nClick Next to continue."
        ${EndIf}
    ${Else}
        ${If} $INSTDIR == ""
            ; NSIS drops a /D= that names no possible folder (a file on
            ; the way, say), and cuts it from $CMDLINE: that is no reason
            ; to install elsewhere.
            System::Call 'kernel32::GetCommandLineW() w.R0'
            ClearErrors
            ${GetOptionsS} $R0 "/D=" $R1
            ${IfNot} ${Errors}
                MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} cannot be installed in $R1." /SD IDOK
                !insertmacro QUIT_WITH ${EXIT_ERROR}
            ${EndIf}
            Call SetDefaultFolder
        ${EndIf}
        StrCpy $WelcomeText "Setup will install ${PRODUCT} ${VERSION} on this computer.$\r$\n$\r$\nClick Next to continue."
    ${EndIf}
FunctionEnd

; An install by the Windows Installer package, per machine or for this user,
; belongs to that package: to whoever deployed it, IT above all, who upgrade,
; repair and remove it with it. The setup program says so and changes
; nothing, also when the package's folder is gone.
Function RefuseInstallByMsi
    System::Call 'msi::MsiEnumRelatedProductsW(w "{${UPGRADE_CODE}}", i 0, i 0, w .R1) i.R0'
    ${If} $R0 != 0 ; ERROR_NO_MORE_ITEMS, or no Windows Installer
        Return
    ${EndIf}
    System::Call 'msi::MsiGetProductInfoW(w R1, w "VersionString", w .R2, *i ${NSIS_MAX_STRLEN})'
    System::Call 'msi::MsiGetProductInfoW(w R1, w "InstallLocation", w .R3, *i ${NSIS_MAX_STRLEN})'
    MessageBox MB_OK|MB_ICONSTOP \
        "${PRODUCT} $R2 is installed on this computer by its Windows Installer package (.msi), in$\r$\n$R3.$\r$\n$\r$\nUpgrade, repair or remove it with that package. Setup changed nothing." \
        /SD IDOK
    !insertmacro QUIT_WITH ${EXIT_INSTALLED_BY_MSI}
FunctionEnd

; Per user (the default): HKCU, the user's Start menu and programs folder.
; With /AllUsers, per machine: HKLM, the Start menu of all users and Program
; Files. (MultiUser.nsh does the same, but a refused /AllUsers asks with a
; message box that even a silent run would show.) A user who has the
; program installed for all users gets no second install of their own: a
; per-user run offers to upgrade that one instead, and otherwise stops; a
; per-machine run where the user has an install of their own stops too, since
; that one would stay beside it.
Function SelectInstallMode
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/AllUsers" $R1
    ${IfNot} ${Errors}
        Call RequireAdministrator
        Call RefuseInstallForThisUser
        SetShellVarContext all
        Return
    ${EndIf}
    SetShellVarContext current
    ReadRegStr $R2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R2 == ""
        Return
    ${EndIf}
    ReadRegStr $R3 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    MessageBox MB_YESNO|MB_ICONQUESTION \
        "${PRODUCT} $R3 is installed for all users of this computer, in$\r$\n$R2.$\r$\n$\r$\nUpgrade that install to version ${VERSION}? This takes administrator rights.$\r$\nClick No to stop Setup." \
        /SD IDNO IDYES upgrade
    !insertmacro QUIT_WITH ${EXIT_INSTALLED_FOR_ALL_USERS}
    upgrade:
    Call RequireAdministrator
    SetShellVarContext all
FunctionEnd

Function RefuseInstallForThisUser
    ReadRegStr $R2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R2 == ""
        Return
    ${EndIf}
    ReadRegStr $R3 HKCU "${UNINSTALL_KEY}" "DisplayVersion"
    MessageBox MB_OK|MB_ICONSTOP \
        "${PRODUCT} $R3 is installed for you only, in$\r$\n$R2.$\r$\n$\r$\nRemove it in Apps & features first, then install ${PRODUCT} for all users. Setup changed nothing." \
        /SD IDOK
    !insertmacro QUIT_WITH ${EXIT_INSTALLED_FOR_THIS_USER}
FunctionEnd

; Refuses to replace a newer version than this one unless /AllowDowngrade
; asks for it.
Function RefuseDowngrade
    ${VersionCompare} $InstalledVersion ${VERSION} $R0
    ${If} $R0 != 1
        Return
    ${EndIf}
    ${GetParameters} $R1
    ClearErrors
    ${GetOptions} $R1 "/AllowDowngrade" $R2
    ${IfNot} ${Errors}
        Return
    ${EndIf}
    MessageBox MB_OK|MB_ICONSTOP \
        "${PRODUCT} $InstalledVersion is installed in$\r$\n$INSTDIR,$\r$\na newer version than this one, ${VERSION}.$\r$\n$\r$\nSetup replaces a newer version only when run with /AllowDowngrade." \
        /SD IDOK
    !insertmacro QUIT_WITH ${EXIT_NEWER_INSTALLED}
FunctionEnd

Function SetDefaultFolder
    ${If} ${ShellVarContextAll}
        StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
    ${Else}
        GetKnownFolderPath $R0 {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB} ; FOLDERID_UserProgramFiles
        ${If} $R0 == ""
            StrCpy $R0 "$LOCALAPPDATA\Programs"
        ${EndIf}
        StrCpy $INSTDIR "$R0\${PRODUCT}"
    ${EndIf}
FunctionEnd

Function SkipFolderOnUpgrade
    ${If} $InstalledFolder != ""
        Abort
    ${EndIf}
FunctionEnd

; Creates $INSTDIR and notes the outermost folder it had to create, which the
; uninstaller removes again once it is empty.
Function CreateInstallFolder
    StrCpy $CreatedFolder ""
    StrCpy $R0 $INSTDIR
    ${DoUntil} ${FileExists} "$R0\*.*"
        StrCpy $CreatedFolder $R0
        ${GetParent} $R0 $R0
        ${IfThen} $R0 == "" ${|} ${Break} ${|}
    ${Loop}
    ClearErrors
    CreateDirectory $INSTDIR
    ${If} ${Errors}
        DetailPrint "Could not create $INSTDIR."
        Abort
    ${EndIf}
FunctionEnd

; Puts the new file, written beside the old one, in its place in one step.
!macro REPLACE_FILE NAME
    ; MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH
    System::Call 'kernel32::MoveFileExW(w "$INSTDIR\${NAME}.new", w "$INSTDIR\${NAME}", i 9) i.R0'
    ${If} $R0 = 0
        DetailPrint "Could not replace $INSTDIR\${NAME}."
        Abort
    ${EndIf}
!macroend

; An uninstall that has just returned leaves its own file, and then the
; folders, to remove-when-ended.exe for a moment (see the uninstaller): that
; file without the program beside it, and no install registered. Waits until
; they are gone, at most 10 seconds, so that it removes nothing of this
; install: for the file, then for the install folder, which goes right after
; the file when the installer had made it.
Function WaitForEndedUninstall
    ${If} $InstalledFolder != ""
    ${OrIfNot} ${FileExists} "$INSTDIR\${UNINSTALLER_FILE}"
    ${OrIf} ${FileExists} "$INSTDIR\${PROGRAM_FILE}"
        Return
    ${EndIf}
    ${For} $R0 1 40
        ${IfNot} ${FileExists} "$INSTDIR\${UNINSTALLER_FILE}"
            ${ExitFor}
        ${EndIf}
        Sleep 250
    ${Next}
    ${For} $R0 1 8
        ${IfNot} ${FileExists} "$INSTDIR\*.*"
            ${ExitFor}
        ${EndIf}
        Sleep 250
    ${Next}
FunctionEnd

Section "Install"
    Call CloseRunningProgram
    Call WaitForEndedUninstall
    Call CreateInstallFolder
    ; The new files go beside the old ones first: a file that cannot be
    ; written leaves the earlier install as it was.
    SetOutPath "$INSTDIR"
    !insertmacro PUT_INSTALLED_FILES
    File "/oname=${UNINSTALLER_FILE}.new" "${UNINSTALLER}"
    !insertmacro REPLACE_FILE "${UNINSTALLER_FILE}"
    !insertmacro REPLACE_INSTALLED_FILES

    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PROGRAM_FILE}" "" "$INSTDIR\${PROGRAM_FILE}" 0
    ${IfNot} ${FileExists} "$SMPROGRAMS\${PRODUCT}.lnk"
        DetailPrint "Could not create the Start-menu shortcut."
    ${EndIf}

    ; A repair keeps what the first install noted it had created.
    ReadRegStr $R1 SHCTX "${UNINSTALL_KEY}" "CreatedFolder"
    ; The uninstaller removes the key of all entries again if this run made it.
    ClearErrors
    EnumRegKey $R0 SHCTX "${UNINSTALL_KEYS}" 0
    ${If} ${Errors}
        ClearErrors
        WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "CreatedUninstallKey" 1
    ${EndIf}
    ${If} $CreatedFolder != ""
    ${AndIf} $R1 == ""
        WriteRegStr SHCTX "${UNINSTALL_KEY}" "CreatedFolder" "$CreatedFolder"
    ${EndIf}
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM_FILE},0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER_FILE}"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER_FILE}" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${If} ${Errors}
        DetailPrint "Could not register ${PRODUCT} in Apps & features."
        Abort
    ${EndIf}
    ${GetSize} "$INSTDIR" "/S=0K" $R0 $R1 $R2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $R0
SectionEnd

; A failed install takes away what it put down: the new files, and the
; folders it created.
Function .onInstFailed
    !insertmacro REMOVE_NEW_FILES
    Delete "$INSTDIR\${UNINSTALLER_FILE}.new"
    ${If} $CreatedFolder != ""
        SetOutPath "$TEMP"
        StrCpy $R0 $INSTDIR
        ${Do}
            RMDir $R0
            ${IfThen} $R0 == $CreatedFolder ${|} ${Break} ${|}
            ${GetParent} $R0 $R0
        ${Loop}
    ${EndIf}
FunctionEnd

; "Run KOR Review" on the finish page: not when it already runs.
Function StartProgram
    Call IsProgramRunning
    ${If} $R0 = 0
        Exec '"$INSTDIR\${PROGRAM_FILE}"'
    ${EndIf}
FunctionEnd
