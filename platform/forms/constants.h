#pragma once

#include <cstdint>

namespace kelmora::forms {

// The toolkit keeps the constant names that window code written in the VB
// manner already uses, so handlers read like their originals.

using Twips = int32_t;
using Color = uint32_t;  // OLE colour: 0x00BBGGRR, or 0x800000nn for a system colour

inline constexpr Twips kTwipsPerPixel = 15;

// Show
inline constexpr int16_t vbModeless = 0;
inline constexpr int16_t vbModal = 1;

// Message box styles (combine one button set, one icon and one default button)
enum VbMsgBoxStyle : int32_t {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
};
inline constexpr int32_t kMsgBoxButtonsMask = 0x7;
inline constexpr int32_t kMsgBoxIconMask = 0x70;

enum VbMsgBoxResult : int32_t {
  vbOK = 1,
  vbCancel = 2,
  vbAbort = 3,
  vbRetry = 4,
  vbIgnore = 5,
  vbYes = 6,
  vbNo = 7,
};

// QueryUnload modes
inline constexpr int16_t vbFormControlMenu = 0;  // the window's close box
inline constexpr int16_t vbFormCode = 1;         // Unload from code
inline constexpr int16_t vbAppWindows = 2;
inline constexpr int16_t vbAppTaskManager = 3;
inline constexpr int16_t vbFormMDIForm = 4;
inline constexpr int16_t vbFormOwner = 5;

// Window states
inline constexpr int16_t vbNormal = 0;
inline constexpr int16_t vbMinimized = 1;
inline constexpr int16_t vbMaximized = 2;

// Mouse pointers
inline constexpr int16_t vbDefault = 0;
inline constexpr int16_t vbArrow = 1;
inline constexpr int16_t vbHourglass = 11;

// Scale modes
inline constexpr int16_t vbTwips = 1;
inline constexpr int16_t vbPixels = 3;

// Fill styles
inline constexpr int16_t vbFSSolid = 0;
inline constexpr int16_t vbFSTransparent = 1;

// Check box values
inline constexpr int16_t vbUnchecked = 0;
inline constexpr int16_t vbChecked = 1;
inline constexpr int16_t vbGrayed = 2;

// Combo box styles
inline constexpr int16_t vbComboDropdown = 0;
inline constexpr int16_t vbComboSimple = 1;
inline constexpr int16_t vbComboDropdownList = 2;

// Resource types
inline constexpr int16_t vbResBitmap = 0;
inline constexpr int16_t vbResIcon = 1;

// Shift state of key and mouse events
inline constexpr int16_t vbShiftMask = 1;
inline constexpr int16_t vbCtrlMask = 2;
inline constexpr int16_t vbAltMask = 4;

// Mouse buttons
inline constexpr int16_t vbLeftButton = 1;

// Key codes
inline constexpr int16_t vbKeyBack = 8;
inline constexpr int16_t vbKeyTab = 9;
inline constexpr int16_t vbKeyReturn = 13;
inline constexpr int16_t vbKeyEscape = 27;
inline constexpr int16_t vbKeySpace = 32;
inline constexpr int16_t vbKeyPageUp = 33;
inline constexpr int16_t vbKeyPageDown = 34;
inline constexpr int16_t vbKeyEnd = 35;
inline constexpr int16_t vbKeyHome = 36;
inline constexpr int16_t vbKeyLeft = 37;
inline constexpr int16_t vbKeyUp = 38;
inline constexpr int16_t vbKeyRight = 39;
inline constexpr int16_t vbKeyDown = 40;
inline constexpr int16_t vbKeyDelete = 46;
inline constexpr int16_t vbKey0 = 48;
inline constexpr int16_t vbKeyA = 65;
inline constexpr int16_t vbKeyF1 = 112;

// Common dialog flags
inline constexpr int32_t cdlOFNReadOnly = 0x1;
inline constexpr int32_t cdlOFNOverwritePrompt = 0x2;
inline constexpr int32_t cdlOFNHideReadOnly = 0x4;
inline constexpr int32_t cdlOFNPathMustExist = 0x800;
inline constexpr int32_t cdlOFNFileMustExist = 0x1000;
inline constexpr int32_t cdlOFNCreatePrompt = 0x2000;

// System colours
inline constexpr Color vbActiveTitleBar = 0x80000002;
inline constexpr Color vbWindowBackground = 0x80000005;
inline constexpr Color vbWindowText = 0x80000008;
inline constexpr Color vbButtonFace = 0x8000000F;
inline constexpr Color vbButtonText = 0x80000012;

inline constexpr Color vbBlack = 0x000000;
inline constexpr Color vbRed = 0x0000FF;
inline constexpr Color vbYellow = 0x00FFFF;
inline constexpr Color vbBlue = 0xFF0000;
inline constexpr Color vbWhite = 0xFFFFFF;

}  // namespace kelmora::forms
