; What the installer and the uninstaller share: names, registry keys, exit
; codes, the pages' branding, the install mode and the check for a running
; program. Both are NSIS installers: an NSIS uninstaller copies itself to
; %TEMP% and returns at once, so the uninstaller is an installer of its own
; that removes the program in place and returns when it has done so.

; The program is 64-bit only, so are its installer and uninstaller: they run
; where the program can.
Target amd64-unicode
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "MUI2.nsh"

; PRODUCT and PUBLISHER come from the build, as for the MSI.
!define PROGRAM_FILE "kor-review.exe"
!define UNINSTALLER_FILE "uninstall.exe"
!define UNINSTALL_KEYS "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_KEYS}\${PRODUCT}"

; Exit codes, for silent runs (/S) above all; docs/WINDOWS.md lists them.
!define EXIT_DONE 0
!define EXIT_CANCELLED 1
!define EXIT_ERROR 2
!define EXIT_PROGRAM_RUNNING 3
!define EXIT_NEWER_INSTALLED 4
!define EXIT_INSTALLED_FOR_ALL_USERS 5
!define EXIT_INSTALLED_BY_MSI 6
!define EXIT_INSTALLED_FOR_THIS_USER 7
!define EXIT_ANOTHER_RUN 8

; Both installers unpack NSIS's plug-ins to %TEMP% and load them: they pack
; the build's copies (with version information, signed in a signed build) in
; place of the stock ones.
!addplugindir /amd64-unicode "${PLUGINS}"

Name "${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
; Per user needs no administrator rights; the per-machine mode is for a run
; that already has them (see SelectInstallMode).
RequestExecutionLevel user
SetCompressor /SOLID lzma
; No file times in the files: the same program makes the same installer.
SetDateSave off
ManifestDPIAware true

!define MUI_ICON "${ICON}"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${HEADER_BITMAP}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WELCOME_BITMAP}"

; Complete version information, naming what the file is.
!macro VERSION_INFORMATION DESCRIPTION FILENAME
    VIProductVersion "${VERSION}.0"
    VIFileVersion "${VERSION}.0"
    VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
    VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
    VIAddVersionKey /LANG=1033 "FileDescription" "${DESCRIPTION}"
    VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
    VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
    VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"
    VIAddVersionKey /LANG=1033 "OriginalFilename" "${FILENAME}"
    VIAddVersionKey /LANG=1033 "InternalName" "${FILENAME}"
!macroend

; Ends the run before anything is touched, with an exit code.
!macro QUIT_WITH CODE
    SetErrorLevel ${CODE}
    Quit
!macroend

; One setup program or uninstaller of the program at a time, on the whole
; machine: another one running, this one says so and ends. The mutex is held
; until this process ends.
Function RefuseAnotherRun
    System::Call 'kernel32::CreateMutexW(p 0, i 0, w "Global\${PRODUCT} Setup") p.R0 ?e'
    Pop $R1
    ${If} $R1 = 183 ; ERROR_ALREADY_EXISTS
        MessageBox MB_OK|MB_ICONSTOP "Another Setup or Uninstall of ${PRODUCT} is running.$\r$\nWait until it has ended, then run this again." /SD IDOK
        !insertmacro QUIT_WITH ${EXIT_ANOTHER_RUN}
    ${EndIf}
FunctionEnd

; Per-machine installs take administrator rights, which the run must already
; have: it says so and ends otherwise.
Function RequireAdministrator
    UserInfo::GetAccountType
    Pop $R1
    ${If} $R1 != "Admin"
        MessageBox MB_OK|MB_ICONSTOP \
            "${PRODUCT} for all users of this computer takes administrator rights.$\r$\nRun this again as an administrator." \
            /SD IDOK
        !insertmacro QUIT_WITH ${EXIT_ERROR}
    ${EndIf}
FunctionEnd

; $R0 = 1 when the program file in $INSTDIR is in use, that is, running:
; Windows lets no one write to a running program's file.
Function IsProgramRunning
    ; GENERIC_WRITE, every share mode, OPEN_EXISTING
    System::Call 'kernel32::CreateFileW(w "$INSTDIR\${PROGRAM_FILE}", i 0x40000000, i 7, p 0, i 3, i 0, p 0) p.R1 ?e'
    Pop $R2
    StrCpy $R0 0
    ${If} $R1 P<> -1
        System::Call 'kernel32::CloseHandle(p R1)'
    ${ElseIf} $R2 = 32 ; ERROR_SHARING_VIOLATION
        StrCpy $R0 1
    ${EndIf}
FunctionEnd

; Asks the user to close a running program until it is closed (Retry) or the
; user gives up (Cancel); then the run ends before anything is touched, a
; silent one with its own exit code.
Function CloseRunningProgram
    ${Do}
        Call IsProgramRunning
        ${If} $R0 = 0
            Return
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "${PRODUCT} is running:$\r$\n$INSTDIR\${PROGRAM_FILE}$\r$\n$\r$\nClose ${PRODUCT}, then click Retry." \
            /SD IDCANCEL IDRETRY retry
        ${Break}
        retry:
    ${Loop}
    ${If} ${Silent}
        SetErrorLevel ${EXIT_PROGRAM_RUNNING}
    ${Else}
        SetErrorLevel ${EXIT_CANCELLED}
    ${EndIf}
    DetailPrint "${PRODUCT} is running: nothing was changed."
    Abort
FunctionEnd
