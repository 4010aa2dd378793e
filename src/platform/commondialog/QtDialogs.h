#pragma once
// Qt's own dialogs as the common dialog shows them. The set-up of each
// dialog is apart from showing it, so that tests can look at a dialog
// without running it.

#include "platform/commondialog/DialogProvider.h"

#include <QDialog>
#include <QFont>

#include <array>

class QComboBox;
class QFileDialog;
class QFontDialog;
class QPrintDialog;

namespace platform {

// Qt's file dialog (never the desktop's: only Qt's shows each filter's
// description alone), starting from the request's file and filter.
void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// Qt's print dialog on the request's printer, offering and preselecting the
// ranges the request names.
void configurePrintDialog(QPrintDialog& dialog, const PrintDialogRequest& request);

// The font dialog: Qt's font chooser, with a colour list below it when the
// effects are offered (Qt's own dialog has no colour).
//
// It opens on the request's values, with the family's style that shows
// their bold and italic, whatever the family calls its styles ("Regular",
// "Book", "Roman", "Light"...). What the user leaves as it was shown comes
// back as it was asked: confirmed untouched, chosen() equals the request's
// values, also where the chooser cannot show them exactly (a size of 10.5
// points, a family the list lacks, an empty name, a slant the family has no
// face for). Picking another family keeps the bold and italic shown. Enter
// confirms and Escape cancels the whole dialog from any part of it.
class FontColorDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontColorDialog(const FontDialogRequest& request);
    FontValues chosen() const;
    bool offersColor() const { return m_colors != nullptr; }
    QFontDialog& fontChooser() const { return *m_fonts; }
    QComboBox* colorList() const { return m_colors; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // In `family`, the style that shows bold and italic as asked.
    void keepStyle(const QString& family, bool bold, bool italic);

    QFontDialog* m_fonts;          // a child widget
    QComboBox* m_colors = nullptr; // a child widget, with the effects only
    FontValues m_initial;
    QFont m_shown; // the chooser's font as it opened
    QFont m_last;  // as it was shown before its last change
};

// The sixteen colours the font dialog lists, with their names.
struct NamedColor {
    const char* name;
    ColorRef color;
};
const std::array<NamedColor, 16>& fontDialogColors();

} // namespace platform
