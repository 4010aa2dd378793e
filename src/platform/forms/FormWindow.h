#pragma once
// The top-level window of a Form: it holds the persistent image that
// drawing goes to, shows it, and passes its events to the form's handlers.

#include "Bitmap.h"
#include "Color.h"
#include "PersistentImage.h"
#include "Picture.h"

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
    void changeEvent(QEvent* event) override;

private:
    Form& m_form;
    PersistentImage m_persistent;
    QWidget* m_menuBar = nullptr;
    bool m_pressed = false;
    QSize m_frameSizeAtResize; // the outer size the last Resize event saw
};

} // namespace platform
