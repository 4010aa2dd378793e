#pragma once
// The rich text box of the dream journal: a QTextEdit with the members the
// journal works with. Names follow the journal's vocabulary (Text, SelStart,
// SelBold...); getters carry the plain name, setters a Set prefix.
//
// Selection properties that can differ across the selection are tri-state:
// std::nullopt means "mixed". Writing a mixed value back (nullopt, an empty
// font name, size 0) is accepted and changes nothing, so that a toolbar can
// write back what it read.
//
// Positions count characters of the plain text, where a paragraph break is
// one character ('\n' in Text and SelText). Lengths on screen are in twips
// (1/1440 inch), converted with the screen's logical DPI.
//
// Failures (invalid values, files that cannot be read or written, a printer
// that fails) are thrown as platform::RuntimeError.

#include "platform/PrinterDevice.h"

#include <QColor>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QTextEdit>

#include <functional>
#include <optional>

class QPrinter;

namespace platform {

class RichTextBox : public QTextEdit {
    Q_OBJECT

public:
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

    explicit RichTextBox(QWidget* parent = nullptr);

    QString Text() const;
    // Replaces the whole content with plain text in the default font, the
    // caret at the start; the undo history starts afresh.
    void SetText(const QString& text);

    int SelStart() const;
    void SetSelStart(int start); // collapses the selection, like a click
    int SelLength() const;
    void SetSelLength(int length);
    QString SelText() const;
    void SetSelText(const QString& text); // replaces the selection; the caret ends after it

    std::optional<bool> SelBold() const;
    void SetSelBold(std::optional<bool> on);
    std::optional<bool> SelItalic() const;
    void SetSelItalic(std::optional<bool> on);
    std::optional<bool> SelUnderline() const;
    void SetSelUnderline(std::optional<bool> on);
    std::optional<bool> SelStrikeThru() const;
    void SetSelStrikeThru(std::optional<bool> on);
    std::optional<bool> SelBullet() const;
    void SetSelBullet(std::optional<bool> on);
    // 0 left, 1 right, 2 centre; justified paragraphs count as left.
    std::optional<int> SelAlignment() const;
    void SetSelAlignment(std::optional<int> alignment);
    QString SelFontName() const;                 // empty when mixed
    void SetSelFontName(const QString& family);  // empty: no change
    double SelFontSize() const;                  // points; 0 when mixed
    void SetSelFontSize(double points);          // 0: no change
    std::optional<QColor> SelColor() const;
    void SetSelColor(std::optional<QColor> color);

    // The character settings above, read together in one pass over the
    // selection (a toolbar that mirrors the selection reads them all at every
    // selection change; on a long text one pass costs what each read costs).
    struct CharSettings {
        std::optional<bool> bold, italic, underline, strikeThru;
        QString fontName; // empty when mixed
        double fontSize = 0; // 0 when mixed
    };
    CharSettings SelCharSettings() const;

    // The length of Text in characters, without making the text.
    int TextLength() const;

    // The paragraphs of the selection that are not bullets lose their
    // hanging indent: every line starts where the first one does. The
    // journal calls it after switching bullets off.
    void ResetBulletIndent();

    QColor BackColor() const;
    void SetBackColor(const QColor& color);
    QFont Font() const;
    void SetFont(const QFont& font);

    // True once the text or its formatting was edited; LoadFile clears it.
    bool DataChanged() const { return m_dataChanged; }
    void SetDataChanged(bool changed) { m_dataChanged = changed; }

    void SetFocus();

    int Width() const; // twips
    void SetWidth(int twips);
    int Height() const;
    void SetHeight(int twips);

    // Loads RTF, or any other file as plain text (UTF-8 when valid,
    // otherwise Windows-1252), and puts the caret at the start. The box is
    // unchanged when the file cannot be read. The content is replaced, not
    // the box: its back colour stays.
    void LoadFile(const QString& path);
    // The same, keeping the text the box holds: it follows the file's text,
    // from a new paragraph on, with its formatting.
    void LoadFileKeepingText(const QString& path);
    // Saves as RTF, atomically: the old file stays whole until the new one
    // is complete on disk. A failure throws, with the cause in plain words
    // where the folder or the drive shows it (missing, read-only, full).
    void SaveFile(const QString& path);
    // Prints the selection, or everything when nothing is selected.
    void SelPrint(QPrinter& printer);
    // The same on the printer a print dialog chose.
    void SelPrint(const PrinterDevice& device) { SelPrint(device.printer()); }

    // A bar shown inside the box above the text (a note about the text, with
    // choices) while the bar is not hidden; the text area gives it room and
    // takes it back when the bar hides. The box becomes the bar's parent.
    void SetTopBar(QWidget* bar);

    // Keys that the window's menu handles although the box has a standard
    // action for them (Ctrl+C copies plain text through the journal's menu,
    // not rich text through the box).
    void SetWindowKeys(const QList<QKeySequence>& keys) { m_windowKeys = keys; }

    // Drawn over the text each time it is painted (a spelling checker's
    // underlines): `painter` is in the document's coordinates, `exposed` the
    // part of the document being painted. It is never part of the document,
    // so it is never saved, printed or copied. Empty: nothing.
    using Overlay = std::function<void(QPainter& painter, const QRectF& exposed)>;
    void SetOverlay(Overlay overlay);

    // Spans of the text that assistive tools are told are misspelt, from
    // whoever checks the spelling (the box itself knows no words). Offsets
    // are those of the document, in UTF-16 code units.
    struct TextSpan {
        int start = 0;
        int length = 0;
    };
    using TextSpans = std::function<QList<TextSpan>()>;
    void SetMisspeltSpans(TextSpans spans) { m_misspelt = std::move(spans); }
    QList<TextSpan> MisspeltSpans() const { return m_misspelt ? m_misspelt() : QList<TextSpan>{}; }

    // Remote and local resources named by pasted HTML are never loaded.
    QVariant loadResource(int type, const QUrl& name) override;

signals:
    // The selection or the caret moved, or the content under them was
    // replaced (LoadFile, SetText).
    void SelChange();
    // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt;
    // x and y in twips from the top left of the text area.
    void MouseDown(int button, int shift, double x, double y);
    // The Menu key or Shift+F10: the pop-up menu is wanted at the caret, at
    // `textPoint` in the text area (pixels) and `screenPoint` on the screen.
    void PopupKey(QPoint textPoint, QPoint screenPoint);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    std::optional<bool> charFlag(bool (QTextCharFormat::*get)() const) const;
    // Sets a yes/no character setting over the selection; mixed changes nothing.
    void setCharFlag(std::optional<bool> on, void (QTextCharFormat::*set)(bool));
    void mergeSelectionFormat(const QTextCharFormat& format);
    template <typename Visit> void forEachSelectedFormat(Visit visit) const;
    template <typename Visit> void forEachSelectedBlock(Visit visit) const;
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;
    void checkSelectionChange();
    void contentReplaced();
    void placeTopBar();
    void load(const QString& path, bool keepText);

    QList<QKeySequence> m_windowKeys;
    Overlay m_overlay;
    TextSpans m_misspelt;
    QPointer<QWidget> m_topBar;
    bool m_dataChanged = false;
    bool m_loading = false;   // textChanged is the load's, not an edit
    bool m_replacing = false; // the content is being replaced; SelChange follows once
    int m_lastAnchor = 0;
    int m_lastPosition = 0;
};

} // namespace platform
