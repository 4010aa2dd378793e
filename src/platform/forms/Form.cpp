#include "platform/forms/Form.h"

#include "platform/window/Backdrop.h"
#include "platform/FailurePolicy.h"
#include "platform/forms/FormWindow.h"
#include "platform/window/FrameExtents.h"
#include "platform/RuntimeError.h"
#include "platform/window/Screen.h"
#include "platform/window/ScreenGeometry.h"
#include "platform/window/Windowing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <QEventLoop>
#include <QIcon>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <cmath>

namespace platform {

namespace {

int& loadedForms()
{
    static int count = 0;
    return count;
}

int toPixels(double twips, double tpp)
{
    return static_cast<int>(std::lround(twips / tpp));
}

// The program ends when no form is left loaded. The check waits for the
// event loop, so that a handler which unloads one form and loads the next
// (the splash screen does) does not end the program in between.
void quitWhenNoFormIsLoaded()
{
    QTimer::singleShot(0, qApp, [] {
        if (loadedForms() == 0)
            QCoreApplication::quit();
    });
}

} // namespace

Form::Form(QString name, QObject* parent) : QObject(parent), m_name(std::move(name))
{
}

Form::~Form()
{
    if (m_window) {
        --loadedForms();
        delete m_window.data();
    }
    delete m_leaving.data();
}

void Form::keepOutOfTaskbar(QWidget* window) const
{
    // Openbox and Metacity leave a window that skips the taskbar out of
    // Alt+Tab, and xfwm4 (by default) one that skips the taskbar or the
    // pager; no state asks for the one without the other. A window the
    // switcher must offer keeps its taskbar entry.
    if (!m_design.inWindowSwitcher)
        setSkipTaskbar(window);
}

int Form::loadedCount()
{
    return loadedForms();
}

void Form::Load()
{
    if (m_window)
        return;
    m_design = design();
    Tag.clear(); // a design setting, like the controls' own
    auto* window = new FormWindow(*this);
    if (m_design.seeThrough && backdrop() == Backdrop::Translucent)
        window->setTranslucent();
    Qt::WindowFlags flags = Qt::Window;
    if (!m_design.border)
        flags |= Qt::FramelessWindowHint;
    if (m_design.staysAboveOwnWindows)
        flags |= Qt::Tool;
    if (m_design.border) {
        // Customised: the window manager shows exactly the boxes listed here.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (m_design.minButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (m_design.maxButton)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    window->setWindowFlags(flags);
    window->setWindowTitle(m_design.caption);
    window->setAccessibleName(m_design.accessibleName.isEmpty() ? m_design.caption : m_design.accessibleName);
    window->setAccessibleRole(m_design.accessibleRole);
    if (!m_design.iconResource.isEmpty())
        window->setWindowIcon(QIcon(m_design.iconResource));
    window->setBackColor(m_design.backColor);
    m_window = window;
    ++loadedForms();

    const double tx = twipsPerPixelX();
    const double ty = twipsPerPixelY();
    if (!m_design.showInTaskbar && !m_design.staysAboveOwnWindows)
        keepOutOfTaskbar(window);
    if (!m_design.border)
        declareNoCompositorShadow(window);
    // The design size is the outer size: the inside is what the frame
    // leaves of it. Sizes are logical pixels; the frame the window manager
    // announces is in device pixels.
    m_pixelRatio = window->screen() ? window->screen()->devicePixelRatio() : 1.0;
    m_sizedForFrame = QMargins();
    if (m_design.border) {
        const bool fixed = !m_design.resizable;
        window->setFixedDialog(fixed);
        if (fixed)
            declareFixedDialogFunctions(window);
        m_sizedForFrame = requestFrameExtents(window, fixed ? FrameStyle::FixedDialog : FrameStyle::Sizable);
        window->setExpectedFrame(frameToLogical(m_sizedForFrame, m_pixelRatio));
    }
    m_designOuter = QSize(std::max(1, toPixels(m_design.width, tx)), std::max(1, toPixels(m_design.height, ty)));
    window->resizeInside(insideFor(m_sizedForFrame));
    if (m_design.startUpPosition == StartUpPosition::CenterScreen)
        placeOnMonitor(centredOn(window->outerSize(), primaryMonitorRect()));
    else
        placeOnMonitor(QPoint(toPixels(m_design.left, tx), toPixels(m_design.top, ty)));
    if (!m_design.resizable && m_design.border)
        window->setFixedSize(window->size());
    window->setAutoRedraw(m_design.autoRedraw);
    if (!m_design.picture.isNull())
        window->setPicture(m_design.picture);

    createControls(*window);
    if (m_design.escapeCloses) {
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window, nullptr, nullptr, Qt::WindowShortcut);
        connect(escape, &QShortcut::activated, window, &QWidget::close);
    }
    emit loaded();
    Form_Load();
}

QSize Form::insideFor(const QMargins& deviceFrame) const
{
    if (!m_design.border)
        return m_designOuter;
    const bool fixed = !m_design.resizable;
    if (fixed || m_design.keepsDesignInside) {
        const QMargins standard = standardFrame(fixed ? FrameStyle::FixedDialog : FrameStyle::Sizable);
        return insideForFixedDesign(m_designOuter, deviceFrame, standard, m_pixelRatio);
    }
    return insideForOuter(m_designOuter, deviceFrame, m_pixelRatio);
}

void Form::placeOnMonitor(QPoint place)
{
    if (!m_window)
        return;
    const QRect outer(place, m_window->outerSize());
    m_window->move(keptInside(outer, workAreaFor(outer)));
}

void Form::keepInWorkArea()
{
    if (m_window)
        placeOnMonitor(m_window->frameGeometry().topLeft());
}

void Form::frameDrawn()
{
    if (!m_window || !m_design.border || m_window->isMaximized() || m_window->isFullScreen())
        return;
    const std::optional<QMargins> drawn = drawnFrameExtents(m_window);
    if (!drawn || drawn->isNull() || *drawn == m_sizedForFrame)
        return;
    const bool asMade = m_window->size() == insideFor(m_sizedForFrame);
    m_sizedForFrame = *drawn;
    m_window->setExpectedFrame(frameToLogical(*drawn, m_pixelRatio));
    if (!asMade)
        return; // resized since: the size is the user's now
    const QSize inside = insideFor(*drawn);
    if (inside == m_window->size())
        return;
    if (!m_design.resizable)
        m_window->setFixedSize(inside);
    m_window->resizeInside(inside);
    // Grown, it may now cross the edge of its monitor's work area.
    const QRect outer = m_window->frameGeometry();
    const QPoint place = keptInside(QRect(outer.topLeft(), m_window->outerSize()), workAreaFor(outer));
    if (place != outer.topLeft())
        m_window->move(place);
}

bool Form::isVisible() const
{
    return m_window && m_window->isVisible();
}

void Form::Show(bool modal)
{
    Load();
    if (!m_window)
        return; // the load handler unloaded the form again
    if (modal || !m_window->isVisible()) {
        m_keyboardReturnsTo = QApplication::activeWindow();
        m_keyboardReturnsToControl = QApplication::focusWidget();
        if (m_keyboardReturnsTo == m_window)
            m_keyboardReturnsTo = nullptr;
    }
    if (modal)
        m_window->setWindowModality(Qt::ApplicationModal);
    // Asked for again while minimised, the window comes back.
    if (m_window->isMinimized())
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    // The toolkit may make a new native window as it shows (it does after
    // a change of stacking), with hints of its own making.
    if (m_window->isFixedDialog())
        declareFixedDialogFunctions(m_window);
    if (!m_design.showInTaskbar && !m_design.staysAboveOwnWindows)
        keepOutOfTaskbar(m_window);
    if (!m_design.border)
        declareNoCompositorShadow(m_window);
    dropScaledSizeSteps(m_window);
    m_window->raise();
    m_window->activateWindow();
    if (!modal)
        return;
    QEventLoop loop;
    QPointer<FormWindow> window = m_window;
    connect(this, &Form::hidden, &loop, &QEventLoop::quit);
    connect(this, &Form::unloaded, &loop, &QEventLoop::quit);
    if (window && window->isVisible())
        loop.exec();
    if (window)
        window->setWindowModality(Qt::NonModal);
    if (!(window && window->isVisible()))
        giveBackKeyboard();
}

// The window and the control that had the keyboard before the window was
// shown get it back, before the window goes: a window manager passes the
// focus on when the focused window is unmapped, to whichever window it picks
// (the desktop, another program, or none: Openbox picks none for windows
// kept out of the taskbar), and without a window manager it goes to the root
// window. A window closed while another has the keyboard takes nothing.
void Form::giveBackKeyboard()
{
    QPointer<QWidget> window = m_keyboardReturnsTo;
    QPointer<QWidget> control = m_keyboardReturnsToControl;
    m_keyboardReturnsTo = nullptr;
    m_keyboardReturnsToControl = nullptr;
    if (!window || !window->isVisible())
        return;
    if (m_window && m_window->isVisible() && QApplication::activeWindow() != m_window)
        return;
    giveKeyboardTo(window);
    if (control && control->window() == window)
        control->setFocus(Qt::OtherFocusReason);
}

void Form::WaitUntilOnScreen(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (m_window && m_window->isVisible() && clock.elapsed() < timeoutMs) {
        const QWindow* handle = m_window->windowHandle();
        if (!handle || handle->isExposed())
            return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    }
}

void Form::Hide()
{
    if (!m_window)
        return;
    giveBackKeyboard();
    m_window->hide();
}

void Form::windowHidden()
{
    emit hidden();
}

bool Form::Unload()
{
    if (!m_window || m_unloading)
        return false;
    {
        m_unloading = true;
        // A handler that fails leaves the form loaded, and able to unload later.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{m_unloading};
        int cancel = 0;
        Form_QueryUnload(cancel);
        if (cancel != 0 || !m_window)
            return false;
        Form_Unload();
        if (!m_window)
            return false;
    }
    giveBackKeyboard();
    FormWindow* window = m_window;
    m_window = nullptr;
    window->hide();
    // The window may be inside one of its own event handlers right now.
    window->deleteLater();
    m_leaving = window;
    controlsDestroyed();
    --loadedForms();
    emit unloaded();
    quitWhenNoFormIsLoaded();
    return true;
}

void Form::windowClosedByUser()
{
    Unload();
}

double Form::Left() const
{
    return m_window ? m_window->frameGeometry().x() * twipsPerPixelX() : m_design.left;
}

double Form::Top() const
{
    return m_window ? m_window->frameGeometry().y() * twipsPerPixelY() : m_design.top;
}

double Form::Width() const
{
    return m_window ? m_window->outerSize().width() * twipsPerPixelX() : m_design.width;
}

double Form::Height() const
{
    return m_window ? m_window->outerSize().height() * twipsPerPixelY() : m_design.height;
}

void Form::setLeft(double twips)
{
    if (!std::isfinite(twips))
        throw RuntimeError(QStringLiteral("Left"), QStringLiteral("the position is not a number"));
    if (m_window)
        m_window->move(toPixels(twips, twipsPerPixelX()), m_window->frameGeometry().y());
}

void Form::setTop(double twips)
{
    if (!std::isfinite(twips))
        throw RuntimeError(QStringLiteral("Top"), QStringLiteral("the position is not a number"));
    if (m_window)
        m_window->move(m_window->frameGeometry().x(), toPixels(twips, twipsPerPixelY()));
}

void Form::setWidth(double twips)
{
    if (!std::isfinite(twips) || twips < 0)
        throw RuntimeError(QStringLiteral("Width"), QStringLiteral("a window cannot be narrower than nothing"));
    if (!m_window)
        return;
    const int frameExtra = m_window->outerSize().width() - m_window->width();
    m_window->resizeInside(QSize(std::max(0, toPixels(twips, twipsPerPixelX()) - frameExtra), m_window->height()));
}

void Form::setHeight(double twips)
{
    if (!std::isfinite(twips) || twips < 0)
        throw RuntimeError(QStringLiteral("Height"), QStringLiteral("a window cannot be lower than nothing"));
    if (!m_window)
        return;
    const int frameExtra = m_window->outerSize().height() - m_window->height();
    m_window->resizeInside(QSize(m_window->width(), std::max(0, toPixels(twips, twipsPerPixelY()) - frameExtra)));
}

void Form::Move(double left, double top)
{
    setLeft(left);
    setTop(top);
}

double Form::unitsPerPixelX() const
{
    return m_design.scaleMode == ScaleMode::Pixels ? 1.0 : twipsPerPixelX();
}

double Form::unitsPerPixelY() const
{
    return m_design.scaleMode == ScaleMode::Pixels ? 1.0 : twipsPerPixelY();
}

double Form::ScaleWidth() const
{
    const int px = m_window ? m_window->width() : toPixels(m_design.width, twipsPerPixelX());
    return px * unitsPerPixelX();
}

double Form::ScaleHeight() const
{
    const int px = m_window ? m_window->height() - m_window->clientTop() : toPixels(m_design.height, twipsPerPixelY());
    return px * unitsPerPixelY();
}

WindowState Form::windowState() const
{
    if (!m_window)
        return WindowState::Normal;
    if (m_window->isMinimized())
        return WindowState::Minimized;
    if (m_window->isMaximized())
        return WindowState::Maximized;
    return WindowState::Normal;
}

void Form::setWindowState(WindowState state)
{
    if (!m_window)
        return;
    switch (state) {
    case WindowState::Normal:
        m_window->setWindowState(m_window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        break;
    case WindowState::Minimized:
        m_window->setWindowState(m_window->windowState() | Qt::WindowMinimized);
        break;
    case WindowState::Maximized:
        m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        break;
    }
}

QString Form::Caption() const
{
    return m_window ? m_window->windowTitle() : m_design.caption;
}

void Form::setCaption(const QString& caption)
{
    m_design.caption = caption;
    if (!m_window)
        return;
    m_window->setWindowTitle(caption);
    // A window named by its caption keeps being named by it; one with a
    // name of its own keeps that.
    if (m_design.accessibleName.isEmpty())
        m_window->setAccessibleName(caption);
}

void Form::setAutoRedraw(bool on)
{
    m_design.autoRedraw = on;
    if (m_window)
        m_window->setAutoRedraw(on);
}

DeviceContext Form::hDC()
{
    if (!m_window)
        throw RuntimeError(m_name, QStringLiteral("the window is not loaded"));
    if (!m_window->autoRedraw())
        m_window->setAutoRedraw(true);
    DeviceContext dc = DeviceContext::onBitmap(m_window->image());
    dc.select(Pen{m_design.foreColor});
    return dc;
}

Picture Form::Image() const
{
    return m_window ? Picture::fromImage(m_window->image().image().copy()) : Picture();
}

Picture Form::picture() const
{
    return m_window ? m_window->picture() : m_design.picture;
}

void Form::setPicture(const Picture& picture)
{
    m_design.picture = picture;
    if (m_window)
        m_window->setPicture(picture);
}

void Form::Cls()
{
    if (m_window)
        m_window->clearImage();
}

void Form::Refresh()
{
    if (m_window)
        m_window->repaint();
}

void Form::Line(double x1, double y1, double x2, double y2, ColorRef color)
{
    DeviceContext dc = hDC();
    DrawLine(dc, QPoint(int(std::lround(x1 / unitsPerPixelX())), int(std::lround(y1 / unitsPerPixelY()))),
             QPoint(int(std::lround(x2 / unitsPerPixelX())), int(std::lround(y2 / unitsPerPixelY()))), color);
    m_window->update();
}

void Form::setBackColor(ColorRef color)
{
    m_design.backColor = color;
    if (m_window)
        m_window->setBackColor(color);
}

void Form::DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace platform
