#include "AccessibleRole.h"

#include <QAccessibleWidget>

namespace platform {

namespace {

constexpr char kRoleProperty[] = "dd_accessibleRole";

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // Only for the object's own class, so that the toolkit's interfaces of
    // the classes it derives from are not replaced on the way up.
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    const QVariant role = object->property(kRoleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
}

} // namespace

void giveAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
    widget->setProperty(kRoleProperty, int(role));
}

void announceAlert(QWidget* alert)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(alert, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace platform
