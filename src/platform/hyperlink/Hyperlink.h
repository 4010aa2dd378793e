#pragma once
// The hyperlink label: a caption drawn in its font and colours that opens
// its web address in the user's browser when clicked, or when Enter or
// Space is pressed while it has the keyboard focus. While the pointer is
// over it the caption takes the hover colour, and the pointer shows a hand.
//
// A window sets only its stored properties ("caption", "url", "font",
// "forecolor", "backcolor", "hovercolour") and handles none of its events.
// The label is at least as wide as its caption. Only http and https addresses are opened (see WebAddress.h); a refused
// address or a missing browser is reported to the user in plain words.

#include "platform/graphics/Color.h"
#include "platform/forms/Control.h"
#include "platform/forms/PropertyBag.h"

#include <QFont>
#include <QWidget>

namespace platform {

class Hyperlink : public Control<QWidget> {
    Q_OBJECT
public:
    // The hover colour when none is stored: a clear red that stands out
    // from the usual blue of links and from light backgrounds.
    static constexpr ColorRef kDefaultHoverColour = RGB(255, 0, 0);

    explicit Hyperlink(QWidget* container);

    // The container's notifications for the stored properties.
    void InitProperties();
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QString Url() const { return m_url; }
    void setUrl(const QString& url);
    QFont Font() const { return font(); }
    void setLinkFont(const QFont& font);
    ColorRef ForeColor() const { return m_foreColor; }
    void setForeColor(ColorRef color);
    ColorRef BackColor() const { return m_backColor; }
    // The colour of the focus mark on that background: black or white,
    // whichever has the higher contrast (never below 4.5:1).
    static QColor focusMarkColour(const QColor& back);
    void setBackColor(ColorRef color);
    ColorRef HoverColour() const { return m_hoverColour; }

    // Whether the pointer is over the caption now, and the colour it shows.
    bool hovering() const { return m_hovering; }
    ColorRef shownColour() const { return m_hovering ? m_hoverColour : m_foreColor; }

    // Opens the address; raises RuntimeError when it cannot (see above).
    void Open();
    // What a click, Enter or an assistive tool's press does: Click, then
    // Open, with a failure reported to the user.
    void activate();

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setHovering(bool on);
    // A caption wider than the label widens it, keeping its left edge, so
    // that every word shows and can be clicked.
    void fitCaption();

    QString m_caption;
    QString m_url;
    ColorRef m_foreColor = RGB(0, 0, 255);
    ColorRef m_backColor = kButtonFaceColour;
    ColorRef m_hoverColour = kDefaultHoverColour;
    bool m_hovering = false;
    bool m_pressed = false;
};

} // namespace platform
