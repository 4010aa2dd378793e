/*
 * Supplies an accessibility interface for FormWindow through a factory registered with the
 * toolkit. The role is mapped from the window's WindowRole on every query. The name falls back to
 * the window title when no accessible name is set.
 */
#include "platform/forms/FormWindowAccessible.h"

#include "platform/forms/AccessibleRole.h"
#include "platform/forms/FormWindow.h"

#include <QAccessibleWidget>

namespace platform {

namespace {

QAccessible::Role roleOf(WindowRole role)
{
    switch (role) {
    case WindowRole::Dialog: return QAccessible::Dialog;
    case WindowRole::Alert: return QAccessible::AlertMessage;
    case WindowRole::Window: break;
    }
    // Window, and any value the switch does not name, map to the plain window role.
    return QAccessible::Window;
}

class FormWindowAccessible : public QAccessibleWidget {
public:
    explicit FormWindowAccessible(FormWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

    // Read each time: the interface can be made before the form sets it.
    QAccessible::Role role() const override
    {
        return roleOf(static_cast<const FormWindow*>(widget())->accessibleRole());
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? widget()->windowTitle() : name;
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // Any other class or object gets nullptr, leaving it to the toolkit's other factories or its
    // default.
    if (className == QLatin1String(FormWindow::staticMetaObject.className()))
        if (auto* window = qobject_cast<FormWindow*>(object))
            return new FormWindowAccessible(window);
    return nullptr;
}

} // namespace

void installFormWindowAccessibility()
{
    installAccessibleFactory(factory);
}

} // namespace platform
