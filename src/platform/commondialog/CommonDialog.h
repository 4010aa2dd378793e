#pragma once
// The common dialog control: one object per window that shows the open,
// save, print, font and colour dialogs and keeps their settings from one
// dialog to the next for as long as it lives.
//
// Each Show... runs its dialog modally. On confirmation the settings hold
// the choice (FileName, Color, the font values, the print range in Flags);
// a cancelled dialog changes none of them, and returns normally while
// CancelError is false or raises RuntimeError with number cdlCancel
// (32755) while it is true.
//
// Flags is shared by every dialog; each reads the bits that belong to it
// (CommonDialogFlags.h) and ignores the others:
// - ShowOpen, ShowSave: cdlOFNOverwritePrompt (Save asks before replacing
//   a file), cdlOFNFileMustExist, cdlOFNPathMustExist.
// - ShowPrinter: cdlPDSelection on entry opens the dialog on the selection
//   range; cdlPDNoSelection, cdlPDNoPageNums, cdlPDHidePrintToFile and
//   cdlPDDisablePrintToFile take those choices away. On return the range
//   bits (cdlPDSelection, cdlPDPageNums) and cdlPDCollate,
//   cdlPDPrintToFile say what the user chose; the other bits stay.
// - ShowFont: cdlCFEffects offers underline, strikeout and colour;
//   cdlCFScalableOnly, cdlCFFixedPitchOnly, cdlCFLimitSize (with Min and
//   Max) narrow the choice.
// - ShowColor: cdlCCFullOpen.
//
// After each dialog, confirmed or not, the window that showed it is made the
// active window again.
//
// Colours are 0x00BBGGRR (ColorRef).

#include "platform/graphics/Color.h"
#include "platform/commondialog/CommonDialogFlags.h"
#include "platform/commondialog/DialogProvider.h"
#include "platform/PrinterDevice.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace platform {

class CommonDialog : public QObject {
    Q_OBJECT
public:
    // `window` is the window the dialogs belong to (their parent); the
    // control is its child object.
    explicit CommonDialog(QWidget* window);
    ~CommonDialog() override;

    // --- file dialogs ------------------------------------------------------
    // The full path of the file chosen last; the next file dialog starts
    // from it. Empty at first.
    const QString& FileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    // The name part of FileName.
    QString FileTitle() const;
    // "description|pattern|description|pattern..." (FileFilter.h).
    const QString& Filter() const { return m_filter; }
    void setFilter(const QString& filter) { m_filter = filter; }
    // 1-based entry of Filter the dialog opens on, and the one the user
    // left it on after a confirmed dialog. 0: the first.
    int FilterIndex() const { return m_filterIndex; }
    void setFilterIndex(int index) { m_filterIndex = index; }
    const QString& InitDir() const { return m_initDir; }
    void setInitDir(const QString& folder) { m_initDir = folder; }
    // Extension added to a name typed without one; empty (the default):
    // names stay as typed.
    const QString& DefaultExt() const { return m_defaultExt; }
    void setDefaultExt(const QString& ext) { m_defaultExt = ext; }

    // --- every dialog ------------------------------------------------------
    int Flags() const { return m_flags; }
    void setFlags(int flags) { m_flags = flags; }
    bool CancelError() const { return m_cancelError; }
    void setCancelError(bool on) { m_cancelError = on; }
    // The title of the dialogs; empty: each dialog's own.
    const QString& DialogTitle() const { return m_dialogTitle; }
    void setDialogTitle(const QString& title) { m_dialogTitle = title; }

    // --- colour and font ---------------------------------------------------
    ColorRef Color() const { return m_font.color; }
    void setColor(ColorRef color) { m_font.color = color & 0x00FFFFFF; }
    const QString& FontName() const { return m_font.name; }
    void setFontName(const QString& name) { m_font.name = name; }
    double FontSize() const { return m_font.size; } // points
    void setFontSize(double points);                // raises RuntimeError when <= 0
    bool FontBold() const { return m_font.bold; }
    void setFontBold(bool on) { m_font.bold = on; }
    bool FontItalic() const { return m_font.italic; }
    void setFontItalic(bool on) { m_font.italic = on; }
    bool FontUnderline() const { return m_font.underline; }
    void setFontUnderline(bool on) { m_font.underline = on; }
    bool FontStrikethru() const { return m_font.strikethru; }
    void setFontStrikethru(bool on) { m_font.strikethru = on; }
    // Font size limits for cdlCFLimitSize, in points.
    int Min() const { return m_min; }
    void setMin(int points) { m_min = points; }
    int Max() const { return m_max; }
    void setMax(int points) { m_max = points; }

    // --- printing ----------------------------------------------------------
    int Copies() const { return m_copies; }
    void setCopies(int copies) { m_copies = copies; }
    int FromPage() const { return m_fromPage; }
    void setFromPage(int page) { m_fromPage = page; }
    int ToPage() const { return m_toPage; }
    void setToPage(int page) { m_toPage = page; }
    // The printer chosen in the last confirmed print dialog; null before.
    // It stays valid as long as this control lives.
    PrinterDevice hDC() const;

    // --- showing -----------------------------------------------------------
    // Whether the last dialog shown was confirmed: false after a cancel,
    // also one that raised no error because CancelError is false.
    bool Confirmed() const { return m_confirmed; }
    void ShowOpen();
    void ShowSave();
    // Returns the printer chosen (hDC); a null device after a cancel that
    // raised no error.
    PrinterDevice ShowPrinter();
    void ShowFont();
    void ShowColor();
    // Writing an action shows its dialog (cdlActionColor: ShowColor...);
    // cdlActionNone does nothing. Raises RuntimeError for other values.
    int Action() const { return m_action; }
    void setAction(int action);

    // The dialogs this control asks; nullptr (the default): the program-wide
    // provider (DialogProvider.h).
    void setDialogProvider(DialogProvider* provider) { m_provider = provider; }

private:
    DialogProvider& provider() const;
    QWidget* parentWindow() const;
    void showFile(bool save);
    // A cancelled dialog: an error while CancelError is true.
    void cancelled();

    QPointer<QWidget> m_window;
    DialogProvider* m_provider = nullptr;

    QString m_fileName;
    QString m_filter;
    int m_filterIndex = 0;
    QString m_initDir;
    QString m_defaultExt;
    int m_flags = 0;
    bool m_cancelError = false;
    QString m_dialogTitle;
    FontValues m_font{QString(), 8, false, false, false, false, 0};
    int m_min = 0;
    int m_max = 0;
    int m_copies = 1;
    int m_fromPage = 0;
    int m_toPage = 0;
    int m_action = cdlActionNone;
    std::unique_ptr<QPrinter> m_printer; // made at the first print dialog
    bool m_printerChosen = false;
    bool m_confirmed = false;
};

} // namespace platform
