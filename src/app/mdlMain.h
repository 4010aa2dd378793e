#pragma once
// Helper routines of the start-up sequence.

#include "platform/forms/Form.h"

#include <cstdint>

namespace app {

// Makes what the screen shows behind the window its background picture:
// shows and hides the window, lets the windows beneath repaint, copies that
// screen area into the window's persistent image, and shows the window.
// Does nothing more once the window has been unloaded while events ran.
void PaintDesktopBehind(platform::Form& form);

// Whether n / 2 equals n / 2 rounded to a whole number (halves to even):
// true exactly for the even whole numbers.
bool IsEven(double n);

// Returns once the tick count has passed the start time plus d
// milliseconds; checks at least once, and neither sleeps nor lets events run.
// `tick` reads the tick count (replaceable for tests).
void Pause(double d, std::int32_t (*tick)() = nullptr);

} // namespace app
