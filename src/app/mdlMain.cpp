/*
 * Start-up helpers: painting the screen behind a form into the form's own image, an evenness test
 * on doubles, and a busy wait on a tick count.
 */
#include "app/mdlMain.h"

#include "platform/graphics/Gdi.h"
#include "platform/window/Screen.h"
#include "platform/window/Windowing.h"

#include <cmath>

namespace app {

using namespace platform;

void PaintDesktopBehind(Form& form)
{
    // Auto-redraw keeps what BitBlt draws in the persistent image that becomes the picture below.
    form.setAutoRedraw(true);
    form.Show();
    form.Hide();
    syncWindowSystem();
    Form::DoEvents();
    if (!form.isLoaded())
        return; // closed by the user while events ran

    // What lies exactly under the window, to the device pixel.
    DeviceContext screen = GetDC();
    screen.captureScreenBehind(form.window());
    const auto round16 = [](double v) { return static_cast<std::int16_t>(std::nearbyint(v)); };
    // Left and Top are in twips; dividing by twips per pixel gives the device pixel where the copy
    // starts.
    const int x = round16(form.Left() / twipsPerPixelX());
    const int y = round16(form.Top() / twipsPerPixelY());
    const int w = round16(form.ScaleWidth());
    const int h = round16(form.ScaleHeight());
    DeviceContext image = form.hDC();
    BitBlt(image, 0, 0, w, h, screen, x, y, SRCCOPY);
    form.setPicture(form.Image());
    form.Show();
}

bool IsEven(double n)
{
    // For n = 3, q = 1.5 rounds to 2 and differs, so 3 is odd; for n = 4, q = 2 is already whole,
    // so 4 is even.
    const double q = n / 2;
    return q == std::nearbyint(q);
}

void Pause(double d, std::int32_t (*tick)())
{
    if (!tick)
        tick = &GetTickCount;
    const std::int32_t start = tick();
    for (;;) {
        // With d < 0 and a count that has not gone back, this is true on the first check, since
        // start + d < start ≤ tick.
        if (double(start) + d < double(tick()))
            return;
    }
}

} // namespace app
