#pragma once
// The values of the common dialog's Flags, Action and cancel error, numbered
// as the common dialog control of old numbered them. One Flags value serves
// every dialog; each dialog reads the bits that mean something to it.

namespace platform {

// The error number raised by a cancelled dialog while CancelError is True.
inline constexpr int cdlCancel = 32755;

// Action: writing one of these shows that dialog.
enum DialogAction {
    cdlActionNone = 0,
    cdlActionOpen = 1,
    cdlActionSave = 2,
    cdlActionColor = 3,
    cdlActionFont = 4,
    cdlActionPrinter = 5,
};

// File dialogs (ShowOpen, ShowSave).
enum FileOpenConstants : int {
    cdlOFNReadOnly = 0x1,
    cdlOFNOverwritePrompt = 0x2,   // Save asks before replacing a file
    cdlOFNHideReadOnly = 0x4,
    cdlOFNNoChangeDir = 0x8,
    cdlOFNHelpButton = 0x10,
    cdlOFNNoValidate = 0x100,
    cdlOFNAllowMultiselect = 0x200,
    cdlOFNExtensionDifferent = 0x400,
    cdlOFNPathMustExist = 0x800,    // the folder of the name must exist
    cdlOFNFileMustExist = 0x1000,   // Open accepts only existing files
    cdlOFNCreatePrompt = 0x2000,
    cdlOFNShareAware = 0x4000,
    cdlOFNNoReadOnlyReturn = 0x8000,
    cdlOFNNoLongNames = 0x40000,
    cdlOFNExplorer = 0x80000,
    cdlOFNNoDereferenceLinks = 0x100000,
    cdlOFNLongNames = 0x200000,
};

// Print dialog (ShowPrinter). On return the range bits say what the user
// chose: neither bit all pages, cdlPDSelection the selection,
// cdlPDPageNums a page range.
enum PrinterConstants : int {
    cdlPDAllPages = 0x0,
    cdlPDSelection = 0x1,
    cdlPDPageNums = 0x2,
    cdlPDNoSelection = 0x4,        // the selection range is not offered
    cdlPDNoPageNums = 0x8,         // the page range is not offered
    cdlPDCollate = 0x10,
    cdlPDPrintToFile = 0x20,
    cdlPDPrintSetup = 0x40,
    cdlPDNoWarning = 0x80,
    cdlPDReturnDC = 0x100,         // hDC gives the chosen printer
    cdlPDReturnIC = 0x200,
    cdlPDReturnDefault = 0x400,
    cdlPDHelpButton = 0x800,
    cdlPDUseDevModeCopies = 0x40000,
    cdlPDDisablePrintToFile = 0x80000,
    cdlPDHidePrintToFile = 0x100000,
};

// Font dialog (ShowFont).
enum FontsConstants : int {
    cdlCFScreenFonts = 0x1,
    cdlCFPrinterFonts = 0x2,
    cdlCFBoth = 0x3,
    cdlCFHelpButton = 0x4,
    cdlCFEffects = 0x100,          // underline, strikeout and colour offered
    cdlCFApply = 0x200,
    cdlCFANSIOnly = 0x400,
    cdlCFNoVectorFonts = 0x800,
    cdlCFNoSimulations = 0x1000,
    cdlCFLimitSize = 0x2000,
    cdlCFFixedPitchOnly = 0x4000,
    cdlCFWYSIWYG = 0x8000,
    cdlCFForceFontExist = 0x10000,
    cdlCFScalableOnly = 0x20000,
    cdlCFTTOnly = 0x40000,
    cdlCFNoFaceSel = 0x80000,
    cdlCFNoStyleSel = 0x100000,
    cdlCFNoSizeSel = 0x200000,
};

// Colour dialog (ShowColor).
enum ColorConstants : int {
    cdlCCRGBInit = 0x1,
    cdlCCFullOpen = 0x2,
    cdlCCPreventFullOpen = 0x4,
    cdlCCHelpButton = 0x8,
};

} // namespace platform
