#pragma once
// What assistive tools see of a status bar: a status bar whose panels (drawn
// by the bar, not widgets of their own) are labels reading what each shows.

namespace platform {

// Registers the interface with the toolkit; safe to call more than once.
void installStatusBarAccessibility();

} // namespace platform
