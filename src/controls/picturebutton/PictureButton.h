#pragma once
// A button drawn entirely from three pictures: normal, hover (the mouse is
// over it) and pressed. It forwards its mouse notifications as events, adds
// MouseEnter and MouseLeave, and always takes the size of the picture it
// shows.
//
// The keyboard reaches it by Tab only (a click does not move the focus, so a
// mouse user never sees a focus mark). While it has the focus a dotted
// rectangle is drawn over the picture by inverting its pixels, which shows on
// any picture. Space or Enter shows the pressed picture while the key is
// down and clicks when it comes up, as a press and release of the mouse
// inside the button would, without the mouse events.
//
// Leaving is noticed by the window system's leave event, checked at once,
// and by a slow poll that runs from the move that raises MouseEnter until
// the tick that finds the cursor gone, for what no leave event reports. The
// cursor test asks the window system which window is under the cursor, so
// another program's window covering the button counts as leaving. A fast
// poll would keep a core busy for as long as the pointer rests on a button.

#include "platform/forms/Control.h"
#include "platform/forms/PersistentImage.h"
#include "platform/graphics/Picture.h"
#include "platform/forms/PropertyBag.h"

#include <QTimer>
#include <QWidget>

namespace controls {

class PictureButton : public platform::Control<QWidget> {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* container);

    // Getters hand out a new reference to the stored picture. Setters store
    // it, redraw in the current state and report the change.
    platform::Picture Picture() const { return m_picture; }
    platform::Picture PictureHover() const { return m_pictureHover; }
    platform::Picture PictureDown() const { return m_pictureDown; }
    void setPicture(const platform::Picture& picture);
    void setPictureHover(const platform::Picture& picture);
    void setPictureDown(const platform::Picture& picture);

    // The container's notifications for the stored properties.
    void InitProperties();
    void ReadProperties(const platform::PropertyBag& bag);
    void WriteProperties(platform::PropertyBag& bag) const;

    // Drawing state: 0 normal, 1 hover, 2 pressed (others draw as normal).
    short state() const { return m_State; }
    bool hovering() const { return m_Hovering; }
    bool leaveTimerRunning() const { return m_timer.isActive(); }
    // What the control shows now (its persistent image).
    QImage shownImage() const;

    // The platform's notifications, as the window system delivers them;
    // public so that tests can drive the state machine exactly.
    void handleMouseMove(short button, short shift, float x, float y);
    void handleMouseDown(short button, short shift, float x, float y);
    void handleMouseUp(short button, short shift, float x, float y);
    void handleTimerTick();
    void handleClick();
    void handleDblClick();
    // A press by an assistive tool: Click, from the event loop, as the window
    // system delivers it.
    void press();
    bool keyHeld() const { return m_keyHeld != 0; }

signals:
    // In order of declaration, the events the container sees. Button, Shift,
    // X and Y are passed by reference; X and Y are twips.
    void Click();
    void DblClick();
    void MouseMove(short& Button, short& Shift, float& X, float& Y);
    void MouseUp(short& Button, short& Shift, float& X, float& Y);
    void MouseDown(short& Button, short& Shift, float& X, float& Y);
    void MouseEnter();
    void MouseLeave();
    // The container's property-changed notice.
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Redraw();
    bool IsMouseOver() const;
    void resizeTo(QSize size);

    platform::Picture m_picture;
    platform::Picture m_pictureHover;
    platform::Picture m_pictureDown;
    short m_State = 0;
    bool m_Hovering = false;

    platform::PersistentImage m_image;
    // The hidden picture box that sizes itself to the picture shown; its
    // size is the control's size.
    QSize m_hiddenBoxSize;
    QTimer m_timer;
    bool m_pressedInside = false;
    bool m_doubleClicked = false;
    int m_keyHeld = 0; // the Qt key that pressed the button, 0 when none
};

} // namespace controls
