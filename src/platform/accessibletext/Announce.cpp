#include "platform/accessibletext/Announce.h"

#include "platform/forms/AccessibleRole.h"

#include <QAccessible>
#include <QWidget>

namespace platform {

namespace {

constexpr char kAnnouncerName[] = "dd_announcer";

QWidget* carrierIn(QWidget* window)
{
    if (auto* existing = window->findChild<QWidget*>(QLatin1String(kAnnouncerName), Qt::FindDirectChildrenOnly))
        return existing;
    auto* carrier = new QWidget(window);
    carrier->setObjectName(QLatin1String(kAnnouncerName));
    // One pixel in the corner that paints nothing and takes neither the
    // mouse nor the focus: the window shows through it. A hidden or empty
    // object would not count as shown to the screen reader.
    carrier->setGeometry(0, 0, 1, 1);
    carrier->setAttribute(Qt::WA_TransparentForMouseEvents);
    carrier->setAttribute(Qt::WA_NoSystemBackground);
    carrier->setAutoFillBackground(false);
    carrier->setFocusPolicy(Qt::NoFocus);
    giveAccessibleRole(carrier, QAccessible::Notification);
    carrier->hide();
    return carrier;
}

void showWith(QWidget* carrier, const QString& text)
{
    carrier->setAccessibleName(text);
    if (!QAccessible::isActive())
        return;
    // Shown anew for every announcement, the same text again included: the
    // screen reader speaks on the change to shown.
    carrier->hide();
    carrier->raise();
    carrier->show();
}

} // namespace

QWidget* announcer(QWidget* widget)
{
    return widget ? carrierIn(widget->window()) : nullptr;
}

void announce(QWidget* widget, const QString& text)
{
    if (!widget || text.trimmed().isEmpty())
        return;
    showWith(announcer(widget), text);
}

} // namespace platform
