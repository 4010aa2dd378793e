#pragma once
// What assistive tools see of a toolbar: a tool bar whose push buttons are
// its children (they are drawn by the bar, not widgets of their own), named
// by their tool tips, with the press action and their latched state as
// checked; the controls placed in the bar follow them.

namespace platform {

class Toolbar;
class ToolbarButton;

// Registers the interface with the toolkit; safe to call more than once.
void installToolbarAccessibility();

// Tells assistive tools that the keyboard is now on `button`.
void announceToolbarFocus(Toolbar* bar, const ToolbarButton& button);
// Tells assistive tools that `button` went down or up.
void announceToolbarState(Toolbar* bar, const ToolbarButton& button);

} // namespace platform
