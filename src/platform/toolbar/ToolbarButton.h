#pragma once
// One entry of a toolbar: a push button with a picture and a tool tip, a
// separator, or a placeholder that keeps room for a control.

#include <QRect>
#include <QString>

namespace platform {

class Toolbar;

// The button styles, numbered as the toolbar control of old numbered them.
enum ButtonStyle {
    tbrDefault = 0,     // a push button
    tbrSeparator = 3,   // a gap with an etched line; no key, no click
    tbrPlaceholder = 4, // an empty gap of the button's Width, for a control
};

// A button's pressed look.
enum ButtonValue { tbrUnpressed = 0, tbrPressed = 1 };

// A button as a window's design table lists it.
struct ToolbarButtonDesign {
    QString key{};           // empty for separators
    QString toolTipText{};
    int image = 0;           // 1-based number in the toolbar's image list; 0 none
    ButtonStyle style = tbrDefault;
    double width = 0;        // placeholders only: twips
};

class ToolbarButton {
public:
    ToolbarButton(const ToolbarButton&) = delete;
    ToolbarButton& operator=(const ToolbarButton&) = delete;

    // 1-based position in the toolbar, separators counted.
    int Index() const { return m_index; }
    const QString& Key() const { return m_key; }
    ButtonStyle Style() const { return m_style; }

    const QString& ToolTipText() const { return m_toolTipText; }
    void setToolTipText(const QString& text);

    int Image() const { return m_image; }
    // Raises RuntimeError for a number the image list does not have.
    void setImage(int image);

    // 0 up, 1 down. Only the program sets it; clicks never change it.
    // Raises RuntimeError for any other value.
    int Value() const { return m_value; }
    void setValue(int value);

    // Whether the button's up or down look tells a state (bold on, text
    // centred) rather than being a plain command; assistive tools then hear
    // it as on or off. The look itself is Value's.
    bool ShowsState() const { return m_showsState; }
    void setShowsState(bool on);

    // A disabled button is drawn greyed and raises no click.
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool on);

    bool Visible() const { return m_visible; }
    void setVisible(bool on);

    // Place and size inside the toolbar, in twips.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    // Only a placeholder's width can be set; other buttons raise RuntimeError.
    void setWidth(double twips);

    // The button's rectangle in the toolbar's pixels (empty when hidden).
    QRect pixelRect() const { return m_rect; }

private:
    friend class Toolbar;
    ToolbarButton(Toolbar& owner, int index, const ToolbarButtonDesign& design);

    Toolbar& m_owner;
    int m_index;
    QString m_key;
    ButtonStyle m_style;
    QString m_toolTipText;
    int m_image;
    int m_value = tbrUnpressed;
    bool m_enabled = true;
    bool m_showsState = false;
    bool m_visible = true;
    int m_placeholderWidth = 0; // pixels
    QRect m_rect;               // laid out by the toolbar
};

} // namespace platform
