#include "app/frmSplash.h"

#include "assets/AssetIndex.h"
#include "platform/window/Backdrop.h"
#include "platform/graphics/Gdi.h"
#include "platform/window/Screen.h"
#include "app/mdlMain.h"

#include <cmath>

namespace app {

using namespace platform;

frmSplash::frmSplash(std::function<void()> next) : Form(QStringLiteral("frmSplash")), m_next(std::move(next))
{
}

FormDesign frmSplash::design() const
{
    FormDesign d;
    d.caption = QStringLiteral("Form1");
    // The caption is never shown; a screen reader says what the picture is.
    d.accessibleName = QStringLiteral("Dream Dictionary is starting");
    d.border = false;
    d.showInTaskbar = false;
    d.staysAboveOwnWindows = true;
    d.minButton = false;
    d.maxButton = false;
    d.startUpPosition = StartUpPosition::CenterScreen;
    d.scaleMode = ScaleMode::Pixels;
    d.autoRedraw = true;
    d.seeThrough = true; // the cells not yet revealed
    d.width = 5145;
    d.height = 3345;
    return d;
}

void frmSplash::createControls(FormWindow& w)
{
    m_picture1 = new PictureBox(&w, ScaleMode::Pixels, true, true);
    m_picture1->hide();
    m_picture1->setPicture(Picture::fromFile(assets::bytes(u"splash")));
}

void frmSplash::Reveal(int W, const std::function<int()>& height, const std::function<void(int, int)>& copy,
                       const std::function<bool()>& columnDone)
{
    for (int i = 0; i <= W; ++i) {
        const int H = height();
        for (int j = 0; j <= H; ++j) {
            if (IsEven(i) == IsEven(j))
                copy(i, j);
            else
                copy(W - i, j);
        }
        if (!columnDone())
            return;
    }
}

void frmSplash::Form_Load()
{
    // The splash takes its picture's size, with a fixed factor of 15.
    setWidth(m_picture1->width() * 15.0);
    setHeight(m_picture1->height() * 15.0);
    // Centre again for the final size, on the primary monitor.
    window()->move(centredOn(window()->size(), primaryMonitorRect()));
    keepInWorkArea();

    // A close request from the window manager unloads the splash whenever
    // events run: the start-up then goes straight on to the main window.
    switch (backdropFor(window()->translucent())) {
    case Backdrop::ScreenCopy:
        PaintDesktopBehind(*this);
        break;
    case Backdrop::Translucent:
        // Cells not yet revealed let the desktop through, as it is now.
        window()->clearToTransparent();
        break;
    case Backdrop::Opaque: {
        // The desktop cannot be shown: the whole picture rather than black.
        DeviceContext target = hDC();
        BitBlt(target, 0, 0, m_picture1->width(), m_picture1->height(), m_picture1->hDC(), 0, 0, SRCCOPY);
        break;
    }
    }
    if (isLoaded()) {
        Show();
        // The reveal lasts a moment: a window manager that maps the window
        // later than that (mutter does) would never show it.
        WaitUntilOnScreen(2000);
        if (isLoaded())
            RevealPicture();
    }
    if (isLoaded())
        Unload();
    if (m_next)
        m_next();
}

void frmSplash::RevealPicture()
{
    PictureBox& picture = *m_picture1;
    DeviceContext source = picture.hDC();
    DeviceContext target = hDC();
    const int W = int(std::lround(picture.ScaleWidth()));
    const int pictureW = picture.width();
    const int pictureH = picture.height();
    int column = 0;
    Reveal(
        W, [&picture] { return int(std::lround(picture.ScaleHeight())); },
        [&](int x, int y) {
            // One past the last column or row: nothing to read or write.
            if (x < 0 || y < 0 || x >= pictureW || y >= pictureH)
                return;
            SetPixel(target, x, y, GetPixel(source, x, y));
        },
        [&] {
            // Only the two columns changed: put them on the screen now.
            window()->repaint(QRect(column, 0, 1, pictureH));
            window()->repaint(QRect(W - column, 0, 1, pictureH));
            ++column;
            DoEvents();
            if (!isLoaded())
                return false;
            Pause(-1e101);
            return true;
        });
}

} // namespace app
