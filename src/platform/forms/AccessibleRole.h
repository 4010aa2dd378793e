#pragma once
// A role for assistive tools that a widget's class alone does not tell: a
// frame that groups controls is a panel, not a window; a bar that brings
// news is an alert. Widgets that need more than a role (actions, parts) have
// interfaces of their own.

#include <QAccessible>
#include <QWidget>

namespace platform {

void giveAccessibleRole(QWidget* widget, QAccessible::Role role);

// Registers a control's interface factory with the toolkit, once however
// often it is called (controls call it as they are made).
void installAccessibleFactory(QAccessible::InterfaceFactory factory);

// Tells assistive tools that an alert has just appeared, so that a screen
// reader reads it out.
void announceAlert(QWidget* alert);

} // namespace platform
