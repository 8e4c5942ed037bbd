; The Windows installer of Lorvi (tools/windows.sh): the program directory
; under Program Files, an uninstaller, and on request Lorvi's folder added
; to the user's PATH. /S installs silently (without PATH unless /PATH is
; given too). The uninstaller removes what was installed, the caches the
; program made beside its grids, and the PATH entry it added; a file the
; user put in the folder stays, and the folder with it.
;   makensis -DVERSION=1.0.0 -DPROGRAM_DIR=build-windows/Lorvi -DOUTFILE=... \
;     -DUNINSTALL_FILES=build-windows/uninstall_files.nsh windows_installer.nsi
Unicode true
Target amd64-unicode
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "StrFunc.nsh"
!include "WordFunc.nsh"
!include "WinMessages.nsh"

Name "Lorvi ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Lorvi"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

${StrStr}
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lorvi"

Page directory
Page components
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Lorvi" SectionProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File /r "${PROGRAM_DIR}\*.*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Lorvi ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
SectionEnd

; Appends the folder to the user's PATH (HKCU\Environment), once: an
; installation over an earlier one does not add it again.
Section /o "Lorvi dans le PATH" SectionPath
  ReadRegStr $0 HKCU "Environment" "Path"
  ${StrStr} $1 ";$0;" ";$INSTDIR;"
  ${If} $0 == ""
    WriteRegExpandStr HKCU "Environment" "Path" "$INSTDIR"
  ${ElseIf} $1 == ""
    WriteRegExpandStr HKCU "Environment" "Path" "$0;$INSTDIR"
  ${EndIf}
  WriteRegStr HKLM "${UNINSTALL_KEY}" "AddedToPath" "1"
  SendMessage ${HWND_BROADCAST} ${WM_WININICHANGE} 0 "STR:Environment" /TIMEOUT=5000
SectionEnd

Function .onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/PATH" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${SectionPath} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

; Never "RMDir /r": the folder may hold the user's own files (outputs
; written beside the program, notes), or be one the user chose for more
; than Lorvi.
Section "Uninstall"
  !include "${UNINSTALL_FILES}"
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "AddedToPath"
  ${If} $0 == "1"
    ; The entry taken out wherever it stands, with its separator.
    ReadRegStr $1 HKCU "Environment" "Path"
    ${WordReplace} ";$1;" ";$INSTDIR;" ";" "+" $2
    ${WordReplace} "$2" ";" "" "{}*" $2
    ${If} $2 == ""
      DeleteRegValue HKCU "Environment" "Path"
    ${Else}
      WriteRegExpandStr HKCU "Environment" "Path" "$2"
    ${EndIf}
    SendMessage ${HWND_BROADCAST} ${WM_WININICHANGE} 0 "STR:Environment" /TIMEOUT=5000
  ${EndIf}
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
