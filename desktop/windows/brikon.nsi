; The Windows installer of Brikon: brikon.exe, its readme and licences in a
; folder of the player's own (no administrator rights needed, as the program
; asks for none), a Start-menu entry and an uninstaller listed under
; "Apps & features". scripts/package-windows makes it with makensis:
;   makensis -XTarget amd64-unicode -DVERSION=1.0.0 -DSTAGE=folder -DOUTFILE=setup.exe brikon.nsi
Unicode true
SetCompressor /SOLID lzma

!include "x64.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Brikon"

Name "Brikon"
Caption "Brikon ${VERSION} Setup"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Brikon"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
Icon "${STAGE}\brikon.ico"
UninstallIcon "${STAGE}\brikon.ico"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Brikon"
VIAddVersionKey /LANG=1033 "FileDescription" "Brikon Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "The Brikon developers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Brikon"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\brikon.exe"
  File "${STAGE}\README.txt"
  SetOutPath "$INSTDIR\licences"
  File "${STAGE}\licences\*.txt"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Brikon.lnk" "$INSTDIR\brikon.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Brikon"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Brikon developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\brikon.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there goes: a folder the player chose that
; holds files of their own keeps them (RMDir without /r leaves a folder that
; is not empty).
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Brikon.lnk"
  Delete "$INSTDIR\brikon.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\licences\*.txt"
  RMDir "$INSTDIR\licences"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
