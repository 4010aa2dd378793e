#pragma once
// A window of the program, as the windows are written: one Form object per
// window for the program's whole life. Load creates the window and its
// controls from the form's design; Unload runs the unload handler and
// destroys them. The Form object itself, and so every member a subclass
// adds, stays: window-level variables keep their values across unload,
// while the controls start again from their design settings.
//
// Geometry is in twips (1/1440 inch). The inside of the window is measured
// in its own scale, pixels or twips (ScaleMode).

#include "platform/forms/Events.h"
#include "platform/forms/FormWindow.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/Picture.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace platform {

enum class ScaleMode { Twips, Pixels };
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
enum class StartUpPosition { Manual, CenterScreen };

// A control's place in a form's design table: left, top, width and height,
// in twips.
struct Place {
    double left, top, width, height;
};

// Window settings from a form's design table.
struct FormDesign {
    QString caption;
    bool border = true;             // false: no border, no caption bar
    bool showInTaskbar = true;
    // A small window that stays above the program's other windows while it
    // is shown (the message box, the splash screen). Other windows that are
    // not shown in the taskbar are ordinary windows without a taskbar entry,
    // which the window manager stacks like any other.
    bool staysAboveOwnWindows = false;
    bool resizable = true;
    // The controls stay where the design put them when the window is
    // resized (no Resize handler lays them out): the inside is never smaller
    // than the design's, whatever frame the window manager draws. Implied by
    // a fixed frame (not resizable).
    bool keepsDesignInside = false;
    bool minButton = true;
    bool maxButton = true;
    ScaleMode scaleMode = ScaleMode::Twips;
    StartUpPosition startUpPosition = StartUpPosition::Manual;
    double left = 0, top = 0, width = 4800, height = 3600; // twips
    bool autoRedraw = false;
    // The window may let the desktop show through: where a compositing
    // manager runs, it gets an alpha channel (see Backdrop.h).
    bool seeThrough = false;
    ColorRef backColor = vbButtonFace;
    ColorRef foreColor = 0;
    Picture picture;
    QString iconResource;
    // What a screen reader calls the window; the caption when empty.
    QString accessibleName;
    WindowRole accessibleRole = WindowRole::Window;
    // Escape closes the window as its close box does (a box of information
    // with no Cancel button of its own).
    bool escapeCloses = false;
    // A window out of the taskbar that the window switcher must still offer
    // (the program's main window: without it a keyboard user who leaves the
    // program has no way back). The window managers of X11 desktops offer
    // no window that skips the taskbar or the pager, so such a window keeps
    // both entries there.
    bool inWindowSwitcher = false;
};

class Form : public QObject {
    Q_OBJECT
public:
    explicit Form(QString name, QObject* parent = nullptr);
    ~Form() override;

    const QString& name() const { return m_name; }

    // Creates the window (once until unloaded) and runs Form_Load.
    void Load();
    // Loads if needed, shows and brings the window forward, restoring it
    // first when it is minimised. A modal show returns when the window hides
    // or unloads.
    void Show(bool modal = false);
    void Hide();
    // Lets the window system put a shown window on the screen (at most
    // `timeoutMs` milliseconds), so that what is painted next is seen. Input
    // events wait meanwhile.
    void WaitUntilOnScreen(int timeoutMs = 1000);
    // Runs Form_QueryUnload, which may keep the window loaded, then
    // Form_Unload, then destroys the window and its controls. Returns whether
    // the form was unloaded.
    bool Unload();

    bool isLoaded() const { return m_window != nullptr; }
    bool isVisible() const;
    FormWindow* window() const { return m_window; }

    // Geometry, in twips. Setting a value moves or resizes at once; a value
    // the window cannot take raises RuntimeError and changes nothing.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    void Move(double left, double top);
    // Moves the window, never resizing it, so that it lies inside the work
    // area of the monitor it is on (or mostly on); as far as it can when it
    // is larger, its top-left corner inside.
    void keepInWorkArea();

    // The inside, in the form's scale.
    double ScaleWidth() const;
    double ScaleHeight() const;
    ScaleMode scaleMode() const { return m_design.scaleMode; }
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;

    WindowState windowState() const;
    void setWindowState(WindowState state);

    QString Tag;

    // The window's title text.
    QString Caption() const;
    void setCaption(const QString& caption);

    // The persistent image and the background picture.
    void setAutoRedraw(bool on);
    DeviceContext hDC();
    Picture Image() const;
    Picture picture() const;
    void setPicture(const Picture& picture);
    void Cls();
    void Refresh();
    void Line(double x1, double y1, double x2, double y2, ColorRef color);
    ColorRef backColor() const { return m_design.backColor; }
    void setBackColor(ColorRef color);
    ColorRef foreColor() const { return m_design.foreColor; }

    // Lets pending events run (the runtime's DoEvents).
    static void DoEvents();

    // Number of loaded forms; the program ends when it drops to zero.
    static int loadedCount();

signals:
    void loaded();
    void unloaded();
    void hidden();

protected:
    // The design: the window's settings, then its controls.
    virtual FormDesign design() const = 0;
    virtual void createControls(FormWindow& window) = 0;
    // Called after the window and its controls are destroyed.
    virtual void controlsDestroyed() {}

    virtual void Form_Load() {}
    // Before an unload: setting Cancel to non-zero keeps the window loaded,
    // for a window that could otherwise lose the user's work.
    virtual void Form_QueryUnload(int& Cancel) { Q_UNUSED(Cancel); }
    virtual void Form_Unload() {}
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    virtual void Form_MouseDown(MouseArgs&) {}
    virtual void Form_MouseMove(MouseArgs&) {}
    virtual void Form_MouseUp(MouseArgs&) {}
    virtual void Form_Click() {}

private:
    void keepOutOfTaskbar(QWidget* window) const;
    friend class FormWindow;
    void windowClosedByUser();
    // The window manager told the frame it drew: a frame other than the one
    // the window was sized for sizes it again, unless it has been resized
    // since.
    void frameDrawn();
    // The inside (logical pixels) that a frame (device pixels) leaves of the
    // design's outer size.
    QSize insideFor(const QMargins& deviceFrame) const;
    // Puts the window at a place (logical), moved into the work area of the
    // monitor it lands on.
    void placeOnMonitor(QPoint place);
    void windowHidden();
    void giveBackKeyboard();

    QString m_name;
    FormDesign m_design;
    // The design's outer size (logical pixels), the frame the inside was
    // made for (device pixels) and the device pixel ratio at load.
    QSize m_designOuter;
    QMargins m_sizedForFrame;
    double m_pixelRatio = 1;
    QPointer<FormWindow> m_window;
    // An unloaded window waiting for its deletion; it refers to this form,
    // so it must not outlive it.
    QPointer<FormWindow> m_leaving;
    bool m_unloading = false;
    // Who had the keyboard when the window was shown.
    QPointer<QWidget> m_keyboardReturnsTo;
    QPointer<QWidget> m_keyboardReturnsToControl;
};

} // namespace platform
