/*
 * Gives assistive tools an accessible child for each toolbar push button, which the bar paints
 * itself, placed ahead of the widget's own children. buttonsOf builds the callbacks a
 * PaintedPartRegistry uses to describe and press a button by its 1-based toolbar index.
 * ToolbarAccessible maps child positions, which count only visible default-style buttons, to those
 * indexes and back. installToolbarAccessibility registers the factory, and the announce functions
 * look the interface up again to turn a button index into a child position before sending focus or
 * state events.
 */
#include "platform/toolbar/ToolbarAccessible.h"

#include "platform/forms/AccessibleRole.h"
#include "platform/forms/PaintedPartAccessible.h"
#include "platform/toolbar/Toolbar.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <algorithm>

namespace platform {

namespace {

bool isPushButton(const ToolbarButton& b)
{
    // Separators, placeholders and hidden buttons are left out, so child positions skip them: with
    // a separator at index 2, button 3 is child 1.
    return b.Style() == tbrDefault && b.Visible();
}

PaintedParts buttonsOf(Toolbar* bar)
{
    // The callbacks may be called after the bar is gone; the guarded pointer is null then, so
    // describe returns nothing and press does nothing.
    QPointer<Toolbar> weak = bar;
    PaintedParts parts;
    parts.describe = [weak](int index) -> std::optional<PaintedPart> {
        if (!weak || index < 1 || index > weak->ButtonCount())
            return std::nullopt;
        const ToolbarButton& b = weak->Buttons(index);
        if (!isPushButton(b))
            return std::nullopt;
        PaintedPart p;
        // A button without a tool tip is named by its key.
        p.name = b.ToolTipText().isEmpty() ? b.Key() : b.ToolTipText();
        p.rect = b.pixelRect();
        p.state.focusable = true;
        p.state.focused = weak->hasFocus() && weak->currentButton() == &b;
        p.state.disabled = !b.Enabled() || !weak->isEnabled();
        // A button latched down counts as checkable even with ShowsState off, so its checked state
        // is still told.
        p.state.checkable = b.ShowsState() || b.Value() == tbrPressed;
        // A button that stays down is told as a check box: the toolkit's
        // bridge has no toggle button, and a screen reader says no state
        // for a push button ("Bold check box checked", not just "Bold").
        p.role = p.state.checkable ? QAccessible::CheckBox : QAccessible::Button;
        p.state.checked = b.Value() == tbrPressed;
        // Pressed follows the latched Value, not the held-down look while the mouse or a key holds
        // the button.
        p.state.pressed = p.state.checked;
        return p;
    };
    // Indexes out of range do nothing; clickButton ignores a button that is disabled or hidden.
    parts.press = [weak](int index) {
        if (weak && index >= 1 && index <= weak->ButtonCount())
            weak->clickButton(weak->Buttons(index));
    };
    return parts;
}

class ToolbarAccessible : public QAccessibleWidget {
public:
    explicit ToolbarAccessible(Toolbar* bar) : QAccessibleWidget(bar, QAccessible::ToolBar), m_parts(bar, buttonsOf(bar))
    {
    }

    // Button children come first, then the widgets placed in the bar; the count is worked out on
    // each call because buttons can be shown, hidden or added at any time.
    int childCount() const override { return int(pushButtons().size()) + QAccessibleWidget::childCount(); }

    QAccessibleInterface* child(int i) const override
    {
        const std::vector<int> buttons = pushButtons();
        if (i < 0)
            return nullptr;
        if (i < int(buttons.size()))
            return buttonInterface(buttons[size_t(i)]);
        // Positions past the buttons index the widget's own children: with 3 buttons, child 4 is
        // the widget's child 1.
        return QAccessibleWidget::child(i - int(buttons.size()));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<int> buttons = pushButtons();
        // A button interface is found by its toolbar index; one that is no longer a visible push
        // button gives -1.
        if (const auto key = m_parts.keyOf(child)) {
            const auto at = std::find(buttons.begin(), buttons.end(), *key);
            return at == buttons.end() ? -1 : int(at - buttons.begin());
        }
        const int own = QAccessibleWidget::indexOfChild(child);
        return own < 0 ? -1 : own + int(buttons.size());
    }

    QAccessibleInterface* focusChild() const override
    {
        const Toolbar* bar = toolbar();
        // The current button holds focus only while the bar itself has focus; otherwise a control
        // placed in the bar may hold it.
        if (bar->hasFocus())
            if (const ToolbarButton* b = bar->currentButton())
                return buttonInterface(b->Index());
        return QAccessibleWidget::focusChild();
    }

    // Turns a toolbar index into a child position for the announce functions; -1 when the button
    // is not a visible push button.
    int childIndexOf(int buttonIndex) const
    {
        const std::vector<int> buttons = pushButtons();
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i] == buttonIndex)
                return int(i);
        return -1;
    }

private:
    Toolbar* toolbar() const { return static_cast<Toolbar*>(widget()); }

    std::vector<int> pushButtons() const
    {
        std::vector<int> out;
        const Toolbar* bar = toolbar();
        for (int i = 1; i <= bar->ButtonCount(); ++i)
            if (isPushButton(bar->Buttons(i)))
                out.push_back(i);
        return out;
    }

    QAccessibleInterface* buttonInterface(int index) const { return m_parts.part(index); }

    PaintedPartRegistry m_parts;
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // The class name must match exactly, so an object of a class derived from Toolbar gets no
    // interface from here.
    if (className == QLatin1String(Toolbar::staticMetaObject.className()))
        if (auto* bar = qobject_cast<Toolbar*>(object))
            return new ToolbarAccessible(bar);
    return nullptr;
}

} // namespace

void installToolbarAccessibility()
{
    installAccessibleFactory(factory);
}

namespace {

// Sends the event about `button`, a child of the bar's accessible object;
// nothing while no assistive tool listens or the button is not shown.
void announceButton(Toolbar* bar, const ToolbarButton& button, QAccessibleEvent& event)
{
    if (!QAccessible::isActive())
        return;
    auto* iface = static_cast<ToolbarAccessible*>(QAccessible::queryAccessibleInterface(bar));
    const int child = iface ? iface->childIndexOf(button.Index()) : -1;
    // A hidden button or one that is not a push button has no child position and is not announced.
    if (child < 0)
        return;
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void announceToolbarFocus(Toolbar* bar, const ToolbarButton& button)
{
    QAccessibleEvent focus(bar, QAccessible::Focus);
    announceButton(bar, button, focus);
}

void announceToolbarState(Toolbar* bar, const ToolbarButton& button)
{
    QAccessible::State changed;
    // Checked and pressed are both flagged, because describe reports both from Value.
    changed.checked = true;
    changed.pressed = true;
    QAccessibleStateChangeEvent event(bar, changed);
    announceButton(bar, button, event);
}

} // namespace platform
