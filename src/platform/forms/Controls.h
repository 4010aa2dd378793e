#pragma once
// The smaller intrinsic controls: label, frame, image, check box, command
// button, combo box and timer.

#include "platform/graphics/Color.h"
#include "platform/forms/Control.h"
#include "platform/forms/Events.h"
#include "platform/forms/MouseEvents.h"
#include "platform/graphics/Picture.h"
#include "platform/forms/TextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QTimer>

class QShortcut;

namespace platform {

struct FontSettings {
    QString name = QStringLiteral("MS Sans Serif");
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QFont toQFont() const;
};

// A label: its caption, optionally sizing itself to it (with word wrap: the
// width stays and the height follows the wrapped text).
class Label : public Control<QLabel> {
    Q_OBJECT
public:
    Label(QWidget* container, const FontSettings& font = {}, bool autoSize = false, bool wordWrap = false,
          bool transparent = true);
    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    void setAutoSize(bool on);
    void setForeColor(ColorRef color);
    // Where the caption sits across the label (it always starts at the top).
    void setTextAlignment(Alignment alignment);
    MouseEvents& mouse() { return m_mouse; }

signals:
    void Click();

private:
    void fit();
    bool m_autoSize;
    MouseEvents m_mouse;
};

// A frame without border: a coloured area that holds controls placed in twips.
class Frame : public Control<QFrame> {
    Q_OBJECT
public:
    enum class Border { None, Etched };
    // A frame without a caption still draws its etched border, unless the
    // design takes the border away.
    explicit Frame(QWidget* container, ColorRef backColor = kButtonFaceColour, Border border = Border::None);
    void setBackColor(ColorRef color);
    ColorRef BackColor() const { return m_backColor; }
    MouseEvents& mouse() { return m_mouse; }

private:
    ColorRef m_backColor;
    MouseEvents m_mouse;
};

// The image control: shows a picture at its own size, or stretched.
class ImageBox : public Control<QLabel> {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* container);
    const Picture& picture() const { return m_picture; }
    void setPicture(const Picture& picture);
    MouseEvents& mouse() { return m_mouse; }

signals:
    void Click();

private:
    Picture m_picture;
    MouseEvents m_mouse;
};

class CheckBox : public Control<QCheckBox> {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* container, const FontSettings& font = {});
    int Value() const { return isChecked() ? 1 : 0; }
    void setValue(int v) { setChecked(v != 0); }
    void setCaption(const QString& caption) { setText(caption); }
    void setBackColor(ColorRef color);
};

class CommandButton : public Control<QPushButton> {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* container, const FontSettings& font = {});
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    // A Cancel button is pressed by Escape anywhere in its window, while it
    // is shown and enabled.
    bool Cancel() const { return m_cancel != nullptr; }
    void setCancel(bool on);

signals:
    void Click();

protected:
    // Enter presses the focused button as Space does, in any window (Qt's
    // buttons take Enter only inside dialogs).
    void keyPressEvent(QKeyEvent* event) override;
    // The focused button always shows its focus, so that people know what
    // Enter and Space will press (Qt shows it only after a Tab).
    void paintEvent(QPaintEvent* event) override;

private:
    QShortcut* m_cancel = nullptr; // child of this button
};

class ComboBox : public Control<QComboBox> {
    Q_OBJECT
public:
    ComboBox(QWidget* container, bool sorted, bool editable = true);
    void AddItem(const QString& item);
    QString Text() const { return currentText(); }
    // Writing the text raises no Click.
    void setText(const QString& text);
    // What assistive tools call the box. On this system they name a combo
    // box by its text and take what it is for from a label pointing to it;
    // that label is made here and kept hidden, as the window draws none.
    void setAccessibleLabel(const QString& label);

signals:
    // The user picked an entry of the list.
    void Click();

private:
    bool m_sorted;
};

// The timer: ticks every Interval milliseconds while Enabled; an interval of
// 0 never ticks.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool on);
    int Interval() const { return m_interval; }
    void setInterval(int ms);
    bool isRunning() const { return m_timer.isActive(); }

signals:
    void Tick();

private:
    void apply();
    QTimer m_timer;
    bool m_enabled = true;
    int m_interval = 0;
};

} // namespace platform
