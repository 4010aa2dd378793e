#pragma once
// What assistive tools see of a hyperlink label: a link named by its words,
// described by its web address, with the press action that follows it.

namespace platform {

// Registers the interface with the toolkit; safe to call more than once.
void installHyperlinkAccessibility();

} // namespace platform
