; The installer of the Windows program: for the current user only, so it needs
; no administrator rights, silent with /S, and an uninstaller that takes away
; everything it put there. Built by makensis with these defined (-D):
;   VERSION    the program's version, as 1.04
;   PROGRAM    the program to install (yomisuke.exe)
;   README     its read-me (README.txt)
;   NOTICES    the notices of the libraries linked into it (NOTICES.txt)
;   TARGET     NSIS's target: amd64-unicode or x86-unicode, the program's own
;   PUBLISHER  who makes it, as Installed apps shows it
;   COPYRIGHT  the copyright line, as the program's own version says it
;   OUTFILE    the installer to write
; and ICON, the icon of the installer and uninstaller, when there is one.

Unicode true
; An installer of the program's architecture: the 64-bit one for the x64
; program, the 32-bit one, which every Windows runs, for the x86 program.
; Both install to the same folder under the same Installed-apps entry, so
; one replaces the other.
Target ${TARGET}
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS all

!define TITLE "予想ソフト「ヨミスケ」"
!define SHORTCUT "$SMPROGRAMS\ヨミスケ.lnk"
!define UNINSTALL_PARENT "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_PARENT}\jp.yomisuke.Yomisuke"

Name "${TITLE}Ver.${VERSION}"
OutFile "${OUTFILE}"
; The per-user programs folder (FOLDERID_UserProgramFiles); an earlier
; install's folder, where there is one.
InstallDir "$LOCALAPPDATA\Programs\Yomisuke"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_FINISHPAGE_RUN "$INSTDIR\yomisuke.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_JAPANESE} ProductName "${TITLE}"
VIAddVersionKey /LANG=${LANG_JAPANESE} ProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} FileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} FileDescription "${TITLE}Ver.${VERSION} セットアップ"
VIAddVersionKey /LANG=${LANG_JAPANESE} CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_JAPANESE} LegalCopyright "${COPYRIGHT}"

; A running program cannot be replaced or deleted: the user is asked to close
; it and try again. Silent (/S), the installer or uninstaller gives up.
!macro CloseRunningProgram MESSAGE
  ${Do}
    ClearErrors
    Delete "$INSTDIR\yomisuke.exe"
    ${IfNot} ${Errors}
      ${Break}
    ${EndIf}
    ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${MESSAGE}" /SD IDCANCEL IDCANCEL`
      Abort
    ${EndIf}
  ${Loop}
!macroend

Section
  SetShellVarContext current
  !insertmacro CloseRunningProgram \
      "${TITLE}が起動しているため上書きできません。終了してから「再試行」を押してください。"
  ; Windows makes the per-user programs folder and Installed apps' per-user key
  ; only when some installer asks for them: when this one is the first, its
  ; uninstaller takes them away too, if nothing else is in them by then.
  ClearErrors
  EnumRegKey $0 HKCU "${UNINSTALL_PARENT}" 0
  ${If} ${Errors}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "MadeUninstallKey" 1
  ${EndIf}
  ${IfNot} ${FileExists} "$LOCALAPPDATA\Programs\*.*"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "MadeProgramsFolder" 1
  ${EndIf}
  SetOutPath "$INSTDIR"
  File "/oname=yomisuke.exe" "${PROGRAM}"
  File "/oname=README.txt" "${README}"
  File "/oname=NOTICES.txt" "${NOTICES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\yomisuke.exe"

  ; The entry in Settings' Installed apps (and Programs and Features).
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${TITLE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\yomisuke.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !insertmacro CloseRunningProgram \
      "${TITLE}が起動しているため削除できません。終了してから「再試行」を押してください。"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\NOTICES.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"
  ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "MadeProgramsFolder"
  ${If} $0 = 1
    RMDir "$LOCALAPPDATA\Programs" ; only when empty
  ${EndIf}
  ReadRegDWORD $1 HKCU "${UNINSTALL_KEY}" "MadeUninstallKey"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${If} $1 = 1
    DeleteRegKey /ifempty HKCU "${UNINSTALL_PARENT}"
  ${EndIf}
SectionEnd
