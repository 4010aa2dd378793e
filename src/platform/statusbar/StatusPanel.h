#pragma once
// One panel of a status bar: a text panel that shows its Text, a keyboard
// indicator (Caps Lock, Num Lock, Insert, Scroll Lock) that shows its name,
// greyed while the lock is off, or the live date or time.

#include <QString>

namespace platform {

class StatusBar;

// Panel kinds, numbered as the status bar control of old numbered them.
enum PanelStyle {
    sbrText = 0, // shows Text
    sbrCaps = 1, // "CAPS"
    sbrNum = 2,  // "NUM"
    sbrIns = 3,  // "INS"
    sbrScrl = 4, // "SCRL"
    sbrTime = 5, // the current time, hours and minutes
    sbrDate = 6, // the current date
};

enum PanelBevel { sbrNoBevel = 0, sbrInset = 1, sbrRaised = 2 };
enum PanelAlignment { sbrLeft = 0, sbrCenter = 1, sbrRight = 2 };

// A panel as a window's design table lists it.
struct StatusPanelDesign {
    QString key{};
    PanelStyle style = sbrText;
    double width = 1440; // twips
    QString text{};      // shown by text panels only; stored for every kind
    PanelBevel bevel = sbrInset;
    PanelAlignment alignment = sbrLeft;
};

class StatusPanel {
public:
    StatusPanel(const StatusPanel&) = delete;
    StatusPanel& operator=(const StatusPanel&) = delete;

    // 1-based position in the bar.
    int Index() const { return m_index; }
    const QString& Key() const { return m_key; }
    PanelStyle Style() const { return m_style; }

    // Setting the text schedules a repaint; StatusBar::Refresh paints at once.
    const QString& Text() const { return m_text; }
    void setText(const QString& text);

    // Twips; raises RuntimeError for a negative or non-finite width.
    double Width() const;
    void setWidth(double twips);
    // Left edge in the bar, in twips.
    double Left() const;

    PanelBevel Bevel() const { return m_bevel; }
    PanelAlignment Alignment() const { return m_alignment; }
    void setAlignment(PanelAlignment alignment);

    // What the panel shows now, and whether it is drawn greyed (a keyboard
    // indicator whose lock is off).
    QString shownText() const;
    // What a screen reader says for it: an indicator's name and whether it
    // is on ("Caps Lock off"), else the shown text.
    QString spokenText() const;
    bool greyed() const;

private:
    friend class StatusBar;
    StatusPanel(StatusBar& owner, int index, const StatusPanelDesign& design);

    StatusBar& m_owner;
    int m_index;
    QString m_key;
    PanelStyle m_style;
    QString m_text;
    int m_width; // pixels
    PanelBevel m_bevel;
    PanelAlignment m_alignment;
};

} // namespace platform
