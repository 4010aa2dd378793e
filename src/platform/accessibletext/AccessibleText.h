#pragma once
// Accessible text of the program's own for its text controls.
//
// Screen readers read a text control through the text interface: the word,
// line or sentence at an offset, runs of attributes, the caret and the
// selection. The toolkit's own answers for a line edit can loop for ever
// (stepping by word with a screen reader running froze the program) and
// report empty attribute runs (a reader then drops the last letter); these
// answers come from the boundary tables of TextBoundaries instead, which
// cannot loop and never answer an empty unit inside the text.
//
// A control is read through a TextAccess. The ones here serve line edits,
// plain-text editors and rich-text editors; a control with more to tell
// (misspelt words, say) derives from one of them and adds its own runs.

#include "platform/accessibletext/TextBoundaries.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

class QTextDocument;

namespace platform {

// The unit of text an assistive tool asks for by its boundary type.
accessibletext::Unit unitOf(QAccessible::TextBoundaryType type);

// What an accessible text reads from its control. Offsets are those of
// text(): UTF-16 code units, paragraphs separated by '\n'.
class TextAccess {
public:
    virtual ~TextAccess() = default;

    virtual QString text() const = 0;
    // Where the lines shown on the screen begin; empty for one line.
    virtual std::vector<int> lineStarts() const { return {}; }
    // Offsets where the attributes change (none: one run).
    virtual std::vector<int> runStarts() const { return {}; }
    // The attributes of the run starting at the offset, as "name:value;"
    // pairs in the toolkit's names (font-family, font-size, font-weight,
    // font-style, color, background-color, text-underline-style, invalid).
    virtual QString attributesAt(int offset) const = 0;
    virtual int caret() const = 0;
    virtual void setCaret(int offset) = 0;
    // The selection; empty when nothing is selected.
    virtual accessibletext::Span selection() const = 0;
    virtual void select(int start, int end) = 0;
    // In the control's own coordinates.
    virtual QRect characterRect(int offset) const = 0;
    virtual int offsetAt(QPoint point) const = 0;
    virtual void scrollTo(int /*start*/, int /*end*/) {}
    // Replaces [start, end) with the text, as typing would; offsets are
    // inside the text. Only asked of a control that is not read-only.
    virtual void replace(int start, int end, const QString& text) = 0;
    virtual bool readOnly() const = 0;
    virtual bool multiLine() const = 0;
};

class LineEditAccess : public TextAccess {
public:
    explicit LineEditAccess(QLineEdit* edit) : m_edit(edit) {}
    QString text() const override;
    QString attributesAt(int offset) const override;
    int caret() const override;
    void setCaret(int offset) override;
    accessibletext::Span selection() const override;
    void select(int start, int end) override;
    QRect characterRect(int offset) const override;
    int offsetAt(QPoint point) const override;
    void replace(int start, int end, const QString& text) override;
    bool readOnly() const override;
    bool multiLine() const override { return false; }

private:
    QPointer<QLineEdit> m_edit;
};

// A QTextEdit (rich text) or a QPlainTextEdit, read through its document.
class DocumentTextAccess : public TextAccess {
public:
    explicit DocumentTextAccess(QTextEdit* edit);
    explicit DocumentTextAccess(QPlainTextEdit* edit);
    QString text() const override;
    std::vector<int> lineStarts() const override;
    std::vector<int> runStarts() const override;
    QString attributesAt(int offset) const override;
    int caret() const override;
    void setCaret(int offset) override;
    accessibletext::Span selection() const override;
    void select(int start, int end) override;
    QRect characterRect(int offset) const override;
    int offsetAt(QPoint point) const override;
    void scrollTo(int start, int end) override;
    void replace(int start, int end, const QString& text) override;
    bool readOnly() const override;
    bool multiLine() const override { return true; }

protected:
    QTextDocument* document() const;
    QWidget* widget() const;

private:
    QPointer<QTextEdit> m_rich;
    QPointer<QPlainTextEdit> m_plain;
};

// The accessible object of a text control: its role, name and states as a
// widget's, and the text interface answered through its TextAccess.
class AccessibleText : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    AccessibleText(QWidget* widget, std::unique_ptr<TextAccess> access);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    enum class Side { Before, At, After };
    QString unitText(Side side, int offset, QAccessible::TextBoundaryType type, int* start, int* end) const;

    std::unique_ptr<TextAccess> m_access;
};

using TextAccessMaker = std::function<std::unique_ptr<TextAccess>(QWidget*)>;

// Gives the widget an accessible text read through what `make` returns.
// Call it before anything asks for the widget's accessible object (as the
// widget is made): the toolkit keeps the first one it made.
void giveAccessibleText(QWidget* widget, TextAccessMaker make);
void giveAccessibleText(QPlainTextEdit* edit);
void giveAccessibleText(QTextEdit* edit);
// Every line edit of the program, those of the toolkit's dialogs included,
// gets the program's accessible text (a spin box's own edit excepted).
void giveAccessibleTextToLineEdits();

} // namespace platform
