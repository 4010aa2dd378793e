#pragma once
// The top-level window of a Form: it holds the persistent image that
// drawing goes to, shows it, and passes its events to the form's handlers.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "platform/forms/FormWindowAccessible.h"
#include "platform/forms/PersistentImage.h"
#include "platform/graphics/Picture.h"

#include <QMargins>
#include <QWidget>

namespace platform {

class Form;

class FormWindow : public QWidget {
    Q_OBJECT
public:
    explicit FormWindow(Form& form);

    Form& form() const { return m_form; }

    // The persistent image: drawing through hDC lands here and stays shown.
    Bitmap& image() { return m_persistent.bitmap(); }
    bool autoRedraw() const { return m_persistent.autoRedraw(); }
    void setAutoRedraw(bool on);
    void setBackColor(ColorRef color);
    ColorRef backColor() const { return m_persistent.backColor(); }
    void setPicture(const Picture& picture);
    const Picture& picture() const { return m_persistent.picture(); }
    // Clears the image to the back colour and the background picture.
    void clearImage();

    // A window with an alpha channel, which a compositing manager blends
    // over what is behind it; made so before it is first shown.
    void setTranslucent();
    bool translucent() const { return m_persistent.translucent(); }
    // Makes the whole image see-through (translucent windows only).
    void clearToTransparent();

    // Resizes the window's inside, in pixels. The persistent image grows at
    // once, not at the next resize event, which a hidden window gets only
    // when it is shown: drawing done before then must not be cut off.
    void resizeInside(QSize size);

    // The frame around the inside, in pixels: the one the window manager
    // drew once it has framed the window, until then the one it announced
    // (or the standard frame when no window manager draws one).
    QMargins frame() const;
    void setExpectedFrame(QMargins frame) { m_expectedFrame = frame; }
    // Frame and inside: what the form's Width and Height measure.
    QSize outerSize() const { return size().grownBy(frame()); }
    // A fixed dialog frame (no minimise or maximise box, no resizing).
    void setFixedDialog(bool on) { m_fixedDialog = on; }
    bool isFixedDialog() const { return m_fixedDialog; }

    // What the window is to assistive tools; set before it is first shown.
    WindowRole accessibleRole() const { return m_accessibleRole; }
    void setAccessibleRole(WindowRole role) { m_accessibleRole = role; }

    // The menu bar, if the form has one, sits above the inside.
    int clientTop() const;
    void setMenuBarWidget(QWidget* bar);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    Form& m_form;
    PersistentImage m_persistent;
    WindowRole m_accessibleRole = WindowRole::Window;
    QWidget* m_menuBar = nullptr;
    bool m_pressed = false;
    QSize m_frameSizeAtResize; // the outer size the last Resize event saw
    QMargins m_expectedFrame;
    bool m_fixedDialog = false;
};

} // namespace platform
