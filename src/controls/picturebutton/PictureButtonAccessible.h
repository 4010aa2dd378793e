#pragma once
// What assistive tools see of a picture button: a push button named by the
// words on its picture (its accessible name, else its tool tip), described
// by its tool tip, with the press action.

namespace controls {

// Registers the interface with the toolkit; safe to call more than once.
void installPictureButtonAccessibility();

} // namespace controls
