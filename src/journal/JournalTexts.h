#pragma once
// The journal's own texts: captions, the file dialogs' filters, the close
// prompt, and how a font box's text is read as a number. No widgets here.

#include <QString>

namespace journal {

// Caption of a journal window as it is created.
inline const QString kCaptionAtCreation = QStringLiteral("Untitled - Dream Journal");
// Follows the file name in the caption after Open, Save and Save As; the
// whole caption after New is "Untitled" followed by it.
inline const QString kCaptionSuffix = QStringLiteral(" - Brevanta - Scrivel 1.0");
inline const QString kUntitled = QStringLiteral("Untitled");

// The caption for a file name: the name followed by kCaptionSuffix.
QString captionFor(const QString& fileName);

// The four entries of the file dialogs' filter, and the filter they make
// joined with "|". Save As differs from Open and Save only in the third
// entry's description, which ends with a semicolon.
struct FileFilter {
    QString entry1, entry2, entry3, entry4;
    QString joined() const;
};
FileFilter openAndSaveFilter();
FileFilter saveAsFilter();

// The close prompt and its message-box style and title.
QString closePrompt();
// Yes, No and Cancel (3) with the warning icon (48). Cancel, like Escape and
// the close box, goes back to the text: no answer but No drops it.
inline constexpr int kClosePromptStyle = 51;
inline const QString kClosePromptTitle = QStringLiteral("Brevanta");

// The leading number of a text, as the font boxes read their text: blanks
// first are skipped, then as many characters as make a decimal number ("12",
// "10.5", "-3", "1e2"); 0 when there is none ("" or "abc").
double leadingNumber(const QString& text);

// A font size as the size box shows it: "8", "10.5" (no trailing zeros).
QString sizeText(double points);

} // namespace journal
