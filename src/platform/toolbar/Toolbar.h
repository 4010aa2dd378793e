#pragma once
// The toolbar: a flat row of picture buttons along an edge of a window, with
// pictures from an image list, tool tips, separators, and room for other
// controls (such as combo boxes) placed inside it.
//
// Buttons are addressed by their 1-based position, separators counted, or by
// their key (exact, letter case included). A button shows a raised edge while
// the pointer is over it and a sunken one while the left button is held on
// it; releasing over it raises ButtonClick with that button. Its Value (the
// latched, pressed look) is set only by the program.
//
// The keyboard reaches the bar by Tab. One push button is then current and
// drawn with a focus rectangle; Left and Right (Home and End) move among the
// enabled ones, and Space or Enter clicks the current one, sunken while the
// key is down.
//
// Positions and sizes are in twips (1/1440 inch). Controls created with the
// toolbar as their container are placed in twips from its top left, as inside
// any other control.

#include "platform/forms/Control.h"
#include "platform/forms/Docking.h"
#include "platform/toolbar/ImageList.h"
#include "platform/toolbar/ToolbarButton.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace platform {

class Toolbar : public Control<QWidget> {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* container, BarAlign align = vbAlignTop);
    ~Toolbar() override;

    // The edge it keeps to (see Docking.h); top by default.
    BarAlign Align() const { return m_dock->align(); }
    void setAlign(BarAlign align) { m_dock->setAlign(align); }

    // The pictures the buttons' Image numbers refer to (copied).
    void setImageList(const ImageList& images);
    const ImageList& imageList() const { return m_images; }

    // Appends a button; returns it. Raises RuntimeError for a key that
    // another button already has, or a picture number the image list lacks.
    ToolbarButton& addButton(const ToolbarButtonDesign& design);
    ToolbarButton& addSeparator();

    int ButtonCount() const { return int(m_buttons.size()); }
    // Raises RuntimeError when there is no such button.
    ToolbarButton& Buttons(int index);
    const ToolbarButton& Buttons(int index) const;
    ToolbarButton& Buttons(const QString& key);
    const ToolbarButton& Buttons(const QString& key) const;

    // Moves a control held by the toolbar so that it starts `gap` twips right
    // of button `index`, centred vertically. Raises RuntimeError when the
    // control is not inside the toolbar or the button does not exist.
    void placeControlAfter(QWidget& control, int index, double gap = 0);

    QSize sizeHint() const override;

    // The push button the keyboard is on (nullptr when there is none).
    ToolbarButton* currentButton() const;
    // Clicks a push button as the mouse would, if it is enabled and shown.
    void clickButton(ToolbarButton& button);

signals:
    // A push button was clicked (pressed and released over it while enabled).
    void ButtonClick(const platform::ToolbarButton& Button);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class ToolbarButton;
    void buttonChanged(bool geometry);
    void layoutButtons();
    void fitButtonHeight();
    ToolbarButton* buttonAt(QPoint pos) const;
    QSize buttonPixelSize() const;
    void setHover(ToolbarButton* button);
    bool usable(const ToolbarButton& button) const;
    void moveCurrent(int step, bool fromEnd = false);
    void setCurrent(ToolbarButton* button);

    EdgeDock* m_dock = nullptr; // a child object
    ImageList m_images;
    std::vector<std::unique_ptr<ToolbarButton>> m_buttons;
    ToolbarButton* m_hover = nullptr;
    ToolbarButton* m_pressed = nullptr; // held down by the mouse, not latched
    int m_current = 0;                  // 1-based index of the keyboard's button; 0 none
    int m_keyHeld = 0;                  // the key holding the current button down
};

} // namespace platform
