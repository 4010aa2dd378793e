#pragma once
// The text box: one line (a line edit) or several (a plain-text editor with
// scroll bars), with the properties the windows use.

#include "platform/graphics/Color.h"
#include "platform/forms/Control.h"
#include "platform/forms/Events.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace platform {

enum class Alignment { Left = 0, Right = 1, Center = 2 };
enum class ScrollBars { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

struct TextBoxDesign {
    bool multiLine = false;
    ScrollBars scrollBars = ScrollBars::None;
    Alignment alignment = Alignment::Left;
    bool locked = false;
    int maxLength = 0; // characters; 0: no limit
    QString fontName = QStringLiteral("MS Sans Serif");
    double fontSize = 8.25; // points
    bool bold = false;
    bool italic = false;
    ColorRef foreColor = RGB(0, 0, 0);
    ColorRef backColor = RGB(255, 255, 255);
    bool border = true;
};

class TextBox : public Control<QWidget> {
    Q_OBJECT
public:
    TextBox(QWidget* container, const TextBoxDesign& design);

    QString Text() const;
    void setText(const QString& text); // cut to MaxLength
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    int MaxLength() const { return m_design.maxLength; }
    bool Locked() const { return m_design.locked; }
    // The mouse pointer over the box: 0 default, 1 arrow, 2 cross, 3 I-beam,
    // 4 icon (a small square in a square), 11 hourglass.
    void setMousePointer(int pointer);

    // The editing widget inside, for focus chains.
    QWidget* editor() const;

signals:
    // KeyAscii: the character typed (13 for Enter); a handler may change it,
    // and 0 swallows the key.
    void KeyPress(short& keyAscii);
    void GotFocus();
    void Change();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enforceMaxLength();

    TextBoxDesign m_design;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
};

} // namespace platform
