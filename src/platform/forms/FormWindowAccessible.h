#pragma once
// What assistive tools see of a form's window: a frame, a dialog or an alert
// (the balloon box), named by its caption or by what the form says of
// itself, described by its message.

#include <QWidget>

namespace platform {

enum class WindowRole { Window, Dialog, Alert };

// Registers the interface with the toolkit; safe to call more than once.
void installFormWindowAccessibility();

} // namespace platform
