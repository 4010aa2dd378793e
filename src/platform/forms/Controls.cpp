/*
 * Builds the form's concrete controls on top of Control: labels, frames, image boxes, check boxes,
 * command buttons, combo boxes and a timer. Each one sets up its Qt widget's font, palette and
 * alignment from the form's settings. Clicks and timer ticks go through dispatchEvent before the
 * Click or Tick signal is emitted. Label and ImageBox take their clicks from a MouseEvents helper.
 */
#include "platform/forms/Controls.h"

#include "platform/forms/AccessibleRole.h"
#include "platform/FailurePolicy.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace platform {

namespace {

// Styles differ in which palette role they fill a widget with, so both Window and Button get the
// colour. Without auto fill the Window colour is not painted and the parent shows through.
void setBackground(QWidget* w, ColorRef color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, toQColor(color));
    pal.setColor(QPalette::Button, toQColor(color));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace

// setPointSizeF keeps a fractional size, so 10.5 points stays 10.5.
QFont FontSettings::toQFont() const
{
    QFont f(name);
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

// A transparent label skips auto fill and is marked translucent, so its container shows behind it.
// PlainText shows characters that look like markup literally.
Label::Label(QWidget* container, const FontSettings& font, bool autoSize, bool wordWrap, bool transparent)
    : Control<QLabel>(container), m_autoSize(autoSize), m_mouse(*this, screenTwipsPerPixel)
{
    connect(&m_mouse, &MouseEvents::Click, this, &Label::Click);
    setFont(font.toQFont());
    setWordWrap(wordWrap);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(!transparent);
    setAttribute(Qt::WA_TranslucentBackground, transparent);
    setTextFormat(Qt::PlainText);
}

// Re-fits after the text changes, so an auto-sized label follows its caption.
void Label::setCaption(const QString& caption)
{
    setText(caption);
    fit();
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    fit();
}

void Label::setForeColor(ColorRef color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, toQColor(color));
    setPalette(pal);
}

// Only the horizontal part changes; text always stays at the top. Any value other than Center or
// Right gives left.
void Label::setTextAlignment(Alignment alignment)
{
    Qt::Alignment across = Qt::AlignLeft;
    if (alignment == Alignment::Center)
        across = Qt::AlignHCenter;
    else if (alignment == Alignment::Right)
        across = Qt::AlignRight;
    setAlignment(across | Qt::AlignTop);
}

// Does nothing unless AutoSize is on. With word wrap the width stays and only the height follows
// the text, kept at least 1 pixel when heightForWidth returns 0 or -1. Without wrap, both sides
// take the size hint.
void Label::fit()
{
    if (!m_autoSize)
        return;
    if (wordWrap())
        resize(width(), std::max(1, heightForWidth(width())));
    else
        resize(sizeHint());
}

Frame::Frame(QWidget* container, ColorRef backColor, Border border)
    : Control<QFrame>(container), m_backColor(backColor), m_mouse(*this, screenTwipsPerPixel)
{
    // It groups controls; to assistive tools a frame is a window.
    giveAccessibleRole(this, QAccessible::Grouping);
    // Box with a Sunken shadow draws the two-tone one-pixel line.
    if (border == Border::Etched) {
        // A dark grey line with a white one inside it, one pixel each.
        setFrameShape(QFrame::Box);
        setFrameShadow(QFrame::Sunken);
        setLineWidth(1);
        setMidLineWidth(0);
    } else {
        setFrameShape(QFrame::NoFrame);
    }
    setBackground(this, backColor);
}

void Frame::setBackColor(ColorRef color)
{
    m_backColor = color;
    setBackground(this, color);
}

ImageBox::ImageBox(QWidget* container) : Control<QLabel>(container), m_mouse(*this, screenTwipsPerPixel)
{
    connect(&m_mouse, &MouseEvents::Click, this, &ImageBox::Click);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// A null picture clears the shown pixmap.
void ImageBox::setPicture(const Picture& picture)
{
    m_picture = picture;
    setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture.image()));
}

CheckBox::CheckBox(QWidget* container, const FontSettings& font) : Control<QCheckBox>(container)
{
    setFont(font.toQFont());
}

void CheckBox::setBackColor(ColorRef color)
{
    setBackground(this, color);
}

CommandButton::CommandButton(QWidget* container, const FontSettings& font) : Control<QPushButton>(container)
{
    setFont(font.toQFont());
    connect(this, &QPushButton::clicked, this, [this] { dispatchEvent(this, [this] { emit Click(); }); });
}

// Return or Enter with no modifier except the keypad one clicks the button and is accepted, so it
// goes no further up. A held key's auto-repeats are swallowed without clicking again.
void CommandButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && mods == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            animateClick();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// An unchanged setting returns at once. Turning it off deletes the Escape shortcut.
void CommandButton::setCancel(bool on)
{
    if (on == Cancel())
        return;
    if (!on) {
        delete m_cancel;
        m_cancel = nullptr;
        return;
    }
    // Escape anywhere in the window clicks this button, but only while it is visible and enabled.
    m_cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(m_cancel, &QShortcut::activated, this, [this] {
        if (isVisible() && isEnabled())
            click();
    });
}

// Adds KeyboardFocusChange whenever the button has focus, so styles draw the focus mark even after
// a mouse click.
void CommandButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (hasFocus())
        option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    painter.drawControl(QStyle::CE_PushButton, option);
}

// NoInsert keeps typed text out of the list. activated fires only on the user's choice, not when
// code sets the index.
ComboBox::ComboBox(QWidget* container, bool sorted, bool editable) : Control<QComboBox>(container), m_sorted(sorted)
{
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this] { dispatchEvent(this, [this] { emit Click(); }); });
}

void ComboBox::setAccessibleLabel(const QString& label)
{
    setAccessibleName(label);
    // The editor inside is what takes the focus of an editable box.
    if (QLineEdit* editor = lineEdit())
        editor->setAccessibleName(label);
    // Each call adds another hidden label, parented to the container, whose buddy is this box.
    auto* buddy = new QLabel(label, parentWidget());
    buddy->setBuddy(this);
    buddy->hide();
}

// Assumes the list is already sorted, ignoring case. Example: for Arial, Courier, Times, adding
// "courier" gives mid 1 (equal) so low becomes 2, then mid 2 (Times) so high becomes 2; it goes in
// at 2, after the existing Courier.
void ComboBox::AddItem(const QString& item)
{
    if (!m_sorted) {
        addItem(item);
        return;
    }
    // After the last entry that sorts before or equal to it (binary search:
    // a font list has hundreds of names).
    int low = 0;
    int high = count();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (QString::compare(itemText(mid), item, Qt::CaseInsensitive) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    insertItem(low, item);
}

void ComboBox::setText(const QString& text)
{
    // MatchFixedString matches the whole text, ignoring case. With no match the index stays, but
    // an editable box still shows the text.
    const int at = findText(text, Qt::MatchFixedString);
    if (at >= 0)
        setCurrentIndex(at);
    if (isEditable())
        setEditText(text);
}

Timer::Timer(QObject* parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, [this] { dispatchEvent(nullptr, [this] { emit Tick(); }); });
}

void Timer::setEnabled(bool on)
{
    m_enabled = on;
    apply();
}

// A negative interval becomes 0, which stops the timer.
void Timer::setInterval(int ms)
{
    m_interval = std::max(0, ms);
    apply();
}

// start restarts the count, so any change to Enabled or Interval begins a full new interval.
void Timer::apply()
{
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

} // namespace platform
