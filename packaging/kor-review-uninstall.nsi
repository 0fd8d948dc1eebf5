; The uninstaller, uninstall.exe in the install folder: it removes the
; install it belongs to (per user or per machine, as the Apps & features entry
; that names its folder says), in place, and returns when it has done so. /S
; uninstalls silently; the exit codes are those of kor-review-common.nsh.
; makensis -DVERSION=1.0.0 -DPRODUCT=... -DPUBLISHER=... -DCOPYRIGHT=...
;          -DINSTALLED_FILES=installed-files.nsh -DICON=icon.ico -DHEADER_BITMAP=header.bmp
;          -DWELCOME_BITMAP=welcome.bmp -DREMOVER=remove-when-ended.exe -DOUTFILE=uninstall.exe
;          kor-review-uninstall.nsi

!include "${__FILEDIR__}/kor-review-common.nsh"
!include "${INSTALLED_FILES}"

OutFile "${OUTFILE}"
Caption "${PRODUCT} Uninstall"
!insertmacro VERSION_INFORMATION "${PRODUCT} Uninstaller" "${UNINSTALLER_FILE}"
InstallButtonText "&Uninstall"

; What the installer noted it had created: the outermost folder for the
; install folder, and the key of all Apps & features entries.
Var CreatedFolder
Var CreatedUninstallKey

!define MUI_WELCOMEPAGE_TITLE "Uninstall ${PRODUCT}"
!define MUI_WELCOMEPAGE_TEXT "${PRODUCT} will be removed from$\r$\n$INSTDIR.$\r$\n$\r$\nClick Uninstall to continue."
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_HEADER_TEXT "Uninstalling"
!define MUI_PAGE_HEADER_SUBTEXT "Please wait while ${PRODUCT} is being uninstalled."
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Uninstallation Complete"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "${PRODUCT} was removed from this computer."
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "Uninstallation Aborted"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "${PRODUCT} was not removed."
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    Call RefuseAnotherRun
    StrCpy $INSTDIR $EXEDIR
    ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R0 == $EXEDIR
        Call RequireAdministrator
        SetShellVarContext all
        Return
    ${EndIf}
    ReadRegStr $R0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R0 != $EXEDIR
        MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} is not installed in $EXEDIR." /SD IDOK
        !insertmacro QUIT_WITH ${EXIT_ERROR}
    ${EndIf}
    SetShellVarContext current
FunctionEnd

Section "Remove"
    Call CloseRunningProgram
    ReadRegStr $CreatedFolder SHCTX "${UNINSTALL_KEY}" "CreatedFolder"
    ReadRegDWORD $CreatedUninstallKey SHCTX "${UNINSTALL_KEY}" "CreatedUninstallKey"
    ; The program first: if it cannot go, nothing else does.
    Delete "$INSTDIR\${PROGRAM_FILE}"
    ${If} ${FileExists} "$INSTDIR\${PROGRAM_FILE}"
        DetailPrint "Could not remove $INSTDIR\${PROGRAM_FILE}."
        Abort
    ${EndIf}
    !insertmacro REMOVE_INSTALLED_FILES
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ${If} $CreatedUninstallKey = 1
        DeleteRegKey /ifempty SHCTX "${UNINSTALL_KEYS}"
    ${EndIf}
SectionEnd

Function .onInstSuccess
    Call RemoveUninstallerWhenEnded
FunctionEnd

; Windows deletes no running program's file: remove-when-ended.exe, from a
; copy in %TEMP% that Windows deletes once it has ended, deletes this file
; as soon as this process has ended, then the install folder and the folders
; the installer created for it, those that are empty.
Function RemoveUninstallerWhenEnded
    StrCpy $R0 ""
    ${If} $CreatedFolder != ""
        StrCpy $R1 $INSTDIR
        ${Do}
            StrCpy $R0 '$R0 "$R1"'
            ${IfThen} $R1 == $CreatedFolder ${|} ${Break} ${|}
            ${GetParent} $R1 $R1
            ${If} $R1 == ""
                ; Not a folder above the install folder: none to remove.
                StrCpy $R0 ""
                ${Break}
            ${EndIf}
        ${Loop}
    ${EndIf}
    ; This process may not hold the folder as its current one.
    SetOutPath "$TEMP"
    InitPluginsDir
    File "/oname=$PLUGINSDIR\remove-when-ended.exe" "${REMOVER}"
    System::Call 'kernel32::GetCurrentProcessId() i.R2'
    ExecWait '"$PLUGINSDIR\remove-when-ended.exe" start $R2 "$INSTDIR\${UNINSTALLER_FILE}"$R0'
FunctionEnd
