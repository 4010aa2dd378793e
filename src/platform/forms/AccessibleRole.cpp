#include "platform/forms/AccessibleRole.h"

#include <QAccessibleWidget>
#include <QSet>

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

void installAccessibleFactory(QAccessible::InterfaceFactory factory)
{
    static QSet<QAccessible::InterfaceFactory> installed;
    if (installed.contains(factory))
        return;
    installed.insert(factory);
    QAccessible::installFactory(factory);
}

void giveAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    installAccessibleFactory(factory);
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
