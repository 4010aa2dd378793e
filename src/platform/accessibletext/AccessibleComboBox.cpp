/*
 * Gives combo boxes that take no typing an accessibility interface that is also a text interface
 * over the current item's text. Each text query builds TextUnits from currentText and maps the Qt
 * boundary type through unitOf, so every answer reflects the item shown at that moment. The
 * factory, installed by giveAccessibleValueToComboBoxes, also ties each served box's text changes
 * to an update event and, when the box has the focus with its list closed, to a spoken
 * announcement.
 */
#include "platform/accessibletext/AccessibleComboBox.h"

#include "platform/forms/AccessibleRole.h"
#include "platform/accessibletext/AccessibleText.h"
#include "platform/accessibletext/Announce.h"
#include "platform/accessibletext/TextBoundaries.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <memory>
#include <utility>

namespace platform {

using accessibletext::Span;
using accessibletext::TextUnits;
using accessibletext::Unit;

namespace {

// A negative start means there is no such unit: the offsets are still passed out, and the text is
// empty.
QString spanText(const TextUnits& units, Span s, int* start, int* end)
{
    *start = s.start;
    *end = s.end;
    return s.start < 0 ? QString() : units.text().mid(s.start, s.end - s.start);
}

} // namespace

AccessibleComboBox::AccessibleComboBox(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox)
{
}

QComboBox* AccessibleComboBox::combo() const
{
    return static_cast<QComboBox*>(widget());
}

QString AccessibleComboBox::current() const
{
    return combo()->currentText();
}

void* AccessibleComboBox::interface_cast(QAccessible::InterfaceType type)
{
    // Answers the text interface with this object so that the text methods below are reached;
    // other types go to the base.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleComboBox::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = combo()->view() && combo()->view()->isVisible();
    s.hasPopup = true;
    s.readOnly = true;
    return s;
}

QString AccessibleComboBox::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Value:
        return current();
    case QAccessible::Name: {
        // The label beside it names it for a reader that follows the
        // relation; without a name of its own, the chosen item does.
        const QString name = QAccessibleWidget::text(t);
        return name.isEmpty() ? current() : name;
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

void AccessibleComboBox::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString AccessibleComboBox::text(int startOffset, int endOffset) const
{
    const QString all = current();
    // A negative or too large end means the whole text, and start is then clamped into 0..end: on
    // "Red", the call (5, -1) gives end 3, start 3 and an empty string.
    if (endOffset < 0 || endOffset > all.size())
        endOffset = int(all.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return all.mid(startOffset, endOffset - startOffset);
}

QString AccessibleComboBox::textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                                             int* endOffset) const
{
    const TextUnits units(current());
    return spanText(units, units.before(offset, unitOf(type)), startOffset, endOffset);
}

QString AccessibleComboBox::textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                                            int* endOffset) const
{
    const TextUnits units(current());
    return spanText(units, units.after(offset, unitOf(type)), startOffset, endOffset);
}

QString AccessibleComboBox::textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                                         int* endOffset) const
{
    const TextUnits units(current());
    return spanText(units, units.at(offset, unitOf(type)), startOffset, endOffset);
}

int AccessibleComboBox::characterCount() const
{
    return int(current().size());
}

QRect AccessibleComboBox::characterRect(int) const
{
    // Every character reports the whole widget rectangle; no per-character geometry is computed.
    return rect();
}

int AccessibleComboBox::offsetAtPoint(const QPoint&) const
{
    // -1 tells the caller that no character lies under any point.
    return -1;
}

QString AccessibleComboBox::attributes(int offset, int* startOffset, int* endOffset) const
{
    const TextUnits units(current());
    // One attribute run with no attributes set; only its bounds come from TextUnits.
    const Span run = units.run(offset, {});
    *startOffset = run.start;
    *endOffset = run.end;
    return {};
}

QStringList AccessibleComboBox::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void AccessibleComboBox::doAction(const QString& actionName)
{
    // Both actions open the list.
    if (actionName == showMenuAction() || actionName == pressAction())
        combo()->showPopup();
}

QStringList AccessibleComboBox::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == showMenuAction())
        return {QStringLiteral("Alt+Down")};
    return {};
}

namespace {

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // At the toolkit class's level, as the toolkit's own interface is, so
    // that derived combo boxes (the font chooser's) are served too.
    if (className != QLatin1String("QComboBox"))
        return nullptr;
    auto* combo = qobject_cast<QComboBox*>(object);
    // Returning null leaves editable boxes and other classes without this interface.
    if (!combo || combo->isEditable())
        return nullptr;
    // Another item chosen with the arrow keys in the closed box: its text
    // changes. Orca 43 takes a combo box's new value only from a selected
    // child, which the toolkit cannot offer, and says nothing; the item is
    // announced instead while the box has the focus.
    auto shown = std::make_shared<QString>(combo->currentText());
    QObject::connect(combo, &QComboBox::currentTextChanged, combo, [combo, shown](const QString& text) {
        // A repeated signal with the same text is ignored, so only real changes are reported.
        if (text == *shown)
            return;
        const QString old = std::exchange(*shown, text);
        // The stored text is updated even when no accessibility client is active, so a later
        // change reports the right old text.
        if (!QAccessible::isActive())
            return;
        QAccessibleTextUpdateEvent event(combo, 0, old, text);
        QAccessible::updateAccessibility(&event);
        // The update event goes out in every case; the spoken announcement only while the box is
        // focused and its list is closed.
        if (combo->hasFocus() && !(combo->view() && combo->view()->isVisible()))
            announce(combo, text);
    });
    return new AccessibleComboBox(combo);
}

} // namespace

void giveAccessibleValueToComboBoxes()
{
    installAccessibleFactory(factory);
}

} // namespace platform
