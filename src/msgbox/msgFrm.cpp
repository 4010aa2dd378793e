/*
 * Builds and runs the balloon message box on one shared form. msg_Box loads the form, which
 * creates the three frames and their controls and reads the twips-per-pixel scale. It then fills
 * and sizes frame 0, shapes the window from shadow, body and pointer regions, and sets the
 * buttons, icon and default button. The form then shows modally until a button handler stores
 * mResult and hides it. Form_Activate focuses the default button, and dragging the box by its
 * message reshapes it without the pointer on release. The m-prefixed members keep their values
 * between calls; m_ui exists only while the form is loaded, and every call ends with Unload.
 */
#include "msgbox/msgFrm.h"

#include "assets/AssetIndex.h"
#include "platform/window/Backdrop.h"
#include "platform/FailurePolicy.h"
#include "platform/graphics/Gdi.h"
#include "msgbox/IconDrawing.h"
#include "msgbox/MsgBoxLogic.h"
#include "platform/window/Screen.h"
#include "platform/window/Windowing.h"

#include <QApplication>

#include <cmath>

namespace msgbox {

using namespace platform;

namespace {

// Form settings, in twips unless noted.
constexpr double kDesignWidth = 5385;
constexpr double kDesignHeight = 3375;
// kFormBack fills the form around the balloon. kFrameBack is each frame's first colour, and
// msg_Box replaces it with the box colour for frame 0.
constexpr ColorRef kFormBack = 0x00E0E0E0;
constexpr ColorRef kFrameBack = 0x00C0FFFF;
// Used when the caller passes colour 0.
constexpr ColorRef kDefaultBoxColour = RGB(255, 255, 204);
// The same 1200 as buttonLefts' fixed button width; the row only lines up while the two agree.
constexpr double kButtonWidth = 1200;
constexpr double kButtonHeight = 375;

FontSettings boldFont()
{
    FontSettings f;
    f.bold = true;
    return f;
}

// Turns each CR LF pair into a single line feed; a lone CR or LF is left as it is.
QString displayText(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

} // namespace

msgFrm::msgFrm() : Form(QStringLiteral("msgFrm"))
{
}

msgFrm& msgFrm::instance()
{
    // A function-local static, created on the first call and never deleted; every msg_Box call
    // reuses this one form.
    static msgFrm* form = new msgFrm; // lives as long as the program
    return *form;
}

FormDesign msgFrm::design() const
{
    FormDesign d;
    d.border = false;
    d.showInTaskbar = false;
    d.staysAboveOwnWindows = true;
    d.accessibleRole = WindowRole::Alert;
    // Pixels are the form's scale, so frames on the form and SW/SH are in pixels. Controls inside
    // a frame are placed in twips, hence the tx and ty conversions in msg_Box.
    d.scaleMode = ScaleMode::Pixels;
    // AutoRedraw keeps what is drawn through hDC (shadow, body, pointer) across repaints.
    d.autoRedraw = true;
    d.seeThrough = true; // the shadow
    d.width = kDesignWidth;
    d.height = kDesignHeight;
    d.backColor = kFormBack;
    return d;
}

void msgFrm::createControls(FormWindow& w)
{
    Controls ui;
    // One frame per layout: 0 the message box, 1 the input box, 2 the self-closing box. All three
    // start hidden, and msg_Box shows only frame 0.
    for (int i = 0; i < 3; ++i) {
        auto* frame = new Frame(&w, kFrameBack);
        frame->setObjectName(QStringLiteral("F1(%1)").arg(i));
        frame->hide();
        // Moves over any frame reach F1_MouseMove, which passes them to Form_MouseDown to start a
        // drag.
        connect(&frame->mouse(), &MouseEvents::MouseMove, this, [this, i](MouseArgs& a) { F1_MouseMove(i, a); });
        ui.F1[i] = frame;
    }

    // The message box layout.
    Frame* f0 = ui.F1[0];
    ui.LblTitle = new Label(f0, boldFont());
    ui.LblTitle->Move(375, 45, 4215, 225);
    ui.P1 = new ImageBox(f0);
    ui.P1->Move(45, 30, 240, 240);
    ui.lblmsg = new Label(f0, FontSettings{}, true, true);
    ui.lblmsg->setObjectName(QStringLiteral("lblmsg"));
    ui.lblmsg->Move(75, 450, 4125, 195);
    // Moves over the message also go to Form_MouseDown, so the box can be dragged by its text;
    // that handler ignores any move without the left button alone held.
    connect(&ui.lblmsg->mouse(), &MouseEvents::MouseMove, this, [this](MouseArgs& a) { Form_MouseDown(a); });
    ui.Check1 = new CheckBox(f0);
    ui.Check1->setObjectName(QStringLiteral("Check1"));
    ui.Check1->Move(90, 1635, 4470, 255);
    ui.Check1->hide();
    // Design places only: LayoutButtons later sets every button's top and the lefts of the first
    // n.
    const double buttonPlaces[3][2] = {{0, 1920}, {1815, 1935}, {3495, 1935}};
    for (int i = 0; i < 3; ++i) {
        auto* b = new CommandButton(f0);
        b->setObjectName(QStringLiteral("cmd1(%1)").arg(i));
        b->Move(buttonPlaces[i][0], buttonPlaces[i][1], kButtonWidth, kButtonHeight);
        b->hide();
        // The captured index tells cmd1_Click which button's Tag to read.
        connect(b, &CommandButton::Click, this, [this, i] { cmd1_Click(i); });
        ui.cmd1[i] = b;
    }

    // The input box layout.
    Frame* f1 = ui.F1[1];
    ui.iTitle = new Label(f1, boldFont());
    ui.iTitle->Move(375, 45, 4215, 225);
    ui.iPic = new ImageBox(f1);
    ui.iPic->Move(45, 30, 240, 240);
    ui.iMsg = new Label(f1, FontSettings{}, true, true);
    ui.iMsg->Move(75, 465, 4530, 195);
    connect(&ui.iMsg->mouse(), &MouseEvents::MouseMove, this, [this](MouseArgs& a) { Form_MouseDown(a); });
    ui.iTxt = new TextBox(f1, TextBoxDesign{});
    ui.iTxt->Move(75, 1485, 4545, 315);
    // iCmd[1] is OK and iCmd[0] is Cancel, and iCmd_Click relies on this order.
    ui.iCmd[1] = new CommandButton(f1);
    ui.iCmd[1]->setCaption(QStringLiteral("OK"));
    ui.iCmd[1]->Move(3690, 1860, 915, 360);
    ui.iCmd[0] = new CommandButton(f1);
    ui.iCmd[0]->setCaption(QStringLiteral("Cancel"));
    ui.iCmd[0]->Move(2730, 1860, 915, 360);
    for (int i = 0; i < 2; ++i)
        connect(ui.iCmd[i], &CommandButton::Click, this, [this, i] { iCmd_Click(i); });
    ui.Check2 = new CheckBox(f1);
    ui.Check2->Move(60, 1830, 2595, 465);
    ui.Check2->hide();

    // The self-closing box layout.
    Frame* f2 = ui.F1[2];
    ui.aTitle = new Label(f2, boldFont());
    ui.aTitle->setCaption(QStringLiteral("Auto Timed Msgbox"));
    ui.aTitle->Move(420, 45, 3855, 225);
    ui.aPic = new ImageBox(f2);
    ui.aPic->Move(45, 30, 240, 240);
    ui.aMsg = new Label(f2, FontSettings{}, true, true);
    ui.aMsg->Move(75, 465, 4125, 195);
    ui.aMsg->setCaption(QStringLiteral("This message will automatcally close in "));
    ui.command1 = new ImageBox(f2);
    ui.command1->setObjectName(QStringLiteral("command1"));
    ui.command1->Move(4380, 45, 240, 240);
    // command1 shows strip picture 9 normally, 10 under the pointer and 11 while pressed; its Tag
    // "1" marks the hover picture.
    connect(ui.command1, &ImageBox::Click, this, [this] { command1_Click(); });
    connect(&ui.command1->mouse(), &MouseEvents::MouseMove, this, [this](MouseArgs& a) { command1_MouseMove(a); });
    connect(&ui.command1->mouse(), &MouseEvents::MouseDown, this, [this](MouseArgs& a) { command1_MouseDown(a); });
    connect(&ui.command1->mouse(), &MouseEvents::MouseUp, this, [this](MouseArgs& a) { command1_MouseUp(a); });

    ui.Timer1 = new Timer(&w);
    connect(ui.Timer1, &Timer::Tick, this, [this] { Timer1_Timer(); });

    // The icon strip, in a hidden box measured in twips.
    ui.pIcons = new PictureBox(&w, ScaleMode::Twips, true, true);
    ui.pIcons->hide();
    // Every icon drawIcon draws is cut from the picture held here.
    ui.pIcons->setPicture(Picture::fromImage(assets::image(u"msgbox/iconstrip")));

    // m_ui is set only once every control exists. The handlers check it, and controlsDestroyed
    // clears it on unload.
    m_ui = ui;
}

void msgFrm::Form_Load()
{
    // Rounded once at load, so every later twip-pixel conversion uses whole numbers, for example
    // 15 at 96 dpi.
    mTwipsPerPixelX = short(std::lround(twipsPerPixelX()));
    mTwipsPerPixelY = short(std::lround(twipsPerPixelY()));
}

void msgFrm::drawIcon(ImageBox& target, int n)
{
    // Draws over the current box colour, so mBackColor must be set first; msg_Box sets it before
    // ShowIcon.
    DrawStripIcon(target, n, 16, mBackColor, *m_ui->pIcons, mTwipsPerPixelX, mTwipsPerPixelY);
}

int msgFrm::SW() const
{
    // The inside size in whole pixels, used for every region and drawing coordinate.
    return int(std::lround(ScaleWidth()));
}

int msgFrm::SH() const
{
    return int(std::lround(ScaleHeight()));
}

short msgFrm::msg_Box(const QString& mPrompt, std::int32_t mFlags, const QString& mCaption, bool& NoPointer,
                      const QString& CheckboxTxt, QString& Btn1, QString& Btn2, QString& Btn3, ColorRef& mColor,
                      float& X, float& Y, short& Intensity)
{
    try {
        // Load builds the controls through createControls and runs Form_Load, which gives the
        // scale read just below.
        Load();
        Controls& ui = *m_ui;
        const double tx = mTwipsPerPixelX;
        const double ty = mTwipsPerPixelY;

        ui.LblTitle->setCaption(mCaption);
        ui.lblmsg->setCaption(displayText(mPrompt));
        // Besides the frame, mBackColor fills the body, the pointer's inner frame and the icon
        // background.
        mBackColor = mColor == 0 ? kDefaultBoxColour : mColor;
        // Tag carries a non-zero intensity to Form_MouseDown, which reads it back to redraw the
        // shadow after a drag.
        if (Intensity != 0)
            Tag = QString::number(Intensity);

        Frame* f0 = ui.F1[0];
        f0->setBackColor(mBackColor);
        f0->setTop(30);
        f0->setLeft(8);
        // Frame sizes are in pixels: 30 narrower than the form's inside, 8 in from the left and 30
        // down, below the body's top edge at y 20.
        f0->setWidth(SW() - 30);
        f0->show();

        // The width is converted to twips, less a margin, before AutoSize is turned on.
        ui.lblmsg->setWidth(f0->Width() * tx - 130);
        ui.lblmsg->setAutoSize(true);
        // Frame height in pixels: the label's bottom in twips plus 900 twips for the check box and
        // buttons, divided by ty. For example, top 450, height 390 and ty 15 give (450 + 390 +
        // 900) / 15 = 116.
        f0->setHeight((ui.lblmsg->Top() + ui.lblmsg->Height() + 900) / ty);

        if (!CheckboxTxt.isEmpty()) {
            ui.Check1->setBackColor(mBackColor);
            // Placed 70 twips below the message, inside the room the frame height already left.
            ui.Check1->setTop(ui.lblmsg->Top() + ui.lblmsg->Height() + 70);
            ui.Check1->setLeft(ui.lblmsg->Left());
            ui.Check1->setCaption(CheckboxTxt);
            ui.Check1->show();
        }
        // The form's height is given in twips: the frame's pixels plus 65, times ty.
        setHeight((f0->Height() + 65) * ty);

        // The window is shaped after the height is set, because the shadow, body and pointer are
        // computed from the window's current size. The buttons then follow the frame's final
        // height.
        ShapeWindow(NoPointer, X, Y, Intensity);
        LayoutButtons(mFlags, Btn1, Btn2, Btn3);
        ShowIcon(mFlags, 0);
        SetDefaultButton(mFlags);
        // The message is the label inside, which a screen reader reads with
        // the box; as the box's description too it was read twice.
        window()->setAccessibleName(mCaption);
        // Emitted before the modal wait, while the layout is complete.
        emit aboutToWait();
        // Modal: returns once a handler hides or unloads the form.
        Show(true);
    } catch (const RuntimeError&) {
        // Leave nothing half made: the next call starts from the design again.
        Unload();
        throw;
    }
    // m_ui is gone if the form was unloaded while showing. Otherwise a ticked check box adds 100,
    // so Yes (6) becomes 106.
    if (m_ui && m_ui->Check1->Value() == 1)
        mResult = short(mResult + 100);
    const short result = mResult;
    // Unloading every time means the next call builds the controls from the design again.
    Unload();
    return result;
}

void msgFrm::LayoutButtons(std::int32_t mFlags, const QString& Btn1, const QString& Btn2, const QString& Btn3)
{
    Controls& ui = *m_ui;
    const double tx = mTwipsPerPixelX;
    const double ty = mTwipsPerPixelY;
    Frame* f0 = ui.F1[0];
    for (CommandButton* b : ui.cmd1)
        b->setTop(f0->Height() * ty - b->Height() - 100);
    const std::vector<ButtonChoice> choices = buttonsFor(mFlags, Btn1, Btn2, Btn3);
    for (const ButtonChoice& choice : choices) {
        CommandButton* b = ui.cmd1[choice.slot];
        b->setCaption(choice.caption);
        // The result travels in the button's Tag, and cmd1_Click reads it back.
        b->Tag = QString::number(choice.result);
        // Escape presses Cancel, or the only button of a box that has one.
        b->setCancel(choice.result == 2 || choices.size() == 1);
        b->show();
    }
    // For a custom set with a gap the empty slot still takes a place, so the shown buttons keep
    // their positions.
    const int n = buttonCountFor(mFlags, Btn1, Btn2, Btn3);
    const auto lefts = buttonLefts(n, f0->Width() * tx);
    for (int i = 0; i < n; ++i)
        ui.cmd1[i]->setLeft(lefts[i]);
}

void msgFrm::ShowIcon(std::int32_t flags, int k)
{
    Controls& ui = *m_ui;
    // k picks the layout: 1 the input box, 2 the self-closing box, any other value the message
    // box.
    ImageBox* target = k == 1 ? ui.iPic : k == 2 ? ui.aPic : ui.P1;
    Label* title = k == 1 ? ui.iTitle : k == 2 ? ui.aTitle : ui.LblTitle;
    Label* message = k == 1 ? ui.iMsg : k == 2 ? ui.aMsg : ui.lblmsg;
    const int picture = iconPictureFor(flags);
    if (picture > 0) {
        drawIcon(*target, picture);
        return;
    }
    // Without an icon the title moves left to the message's edge, into the icon's place.
    target->hide();
    title->setLeft(message->Left());
}

void msgFrm::SetDefaultButton(std::int32_t flags)
{
    // Flags 768 keep the previous default, which persists across calls on the shared form.
    mDefaultButton = defaultButtonFor(flags, mDefaultButton);
}

void msgFrm::Form_Activate()
{
    // Acts only while the message layout is shown and once a default has been set; mDefaultButton
    // starts at 0.
    if (!m_ui || !m_ui->F1[0]->Visible() || mDefaultButton <= 0)
        return;
    // The 1-based default is mapped to its slot. For example, a custom set with btn2 empty and
    // DefaultBtn2 points at a hidden slot.
    CommandButton* wanted = m_ui->cmd1[mDefaultButton - 1];
    if (!wanted->Visible()) {
        // The default names a button that is not shown: the first shown one.
        wanted = nullptr;
        for (CommandButton* b : m_ui->cmd1)
            if (b->Visible()) {
                wanted = b;
                break;
            }
    }
    if (wanted)
        wanted->SetFocus();
}

void msgFrm::cmd1_Click(int index)
{
    // Hide ends the modal Show in msg_Box.
    mResult = m_ui->cmd1[index]->Tag.toShort();
    Hide();
}

void msgFrm::iCmd_Click(int index)
{
    // OK (index 1) keeps the box open while the text is empty; Cancel gives -1.
    if (index == 1) {
        mResult = 0;
        if (m_ui->iTxt->Text().isEmpty())
            return;
        Hide();
        return;
    }
    mResult = -1;
    Hide();
}

void msgFrm::command1_Click()
{
    // The timer is stopped before unloading; Timer1_Timer does the same, so either the close
    // picture or the tick ends the box.
    m_ui->Timer1->setEnabled(false);
    Unload();
}

void msgFrm::Timer1_Timer()
{
    m_ui->Timer1->setEnabled(false);
    Unload();
}

void msgFrm::command1_MouseMove(MouseArgs&)
{
    ImageBox* c = m_ui->command1;
    // Redraws only when the hover state changes.
    if (c->Tag == QLatin1String("1"))
        return;
    drawIcon(*c, 10);
    c->Tag = QStringLiteral("1");
}

void msgFrm::command1_MouseDown(MouseArgs&)
{
    drawIcon(*m_ui->command1, 11);
}

void msgFrm::command1_MouseUp(MouseArgs&)
{
    drawIcon(*m_ui->command1, 10);
}

void msgFrm::F1_MouseMove(int index, MouseArgs& args)
{
    // Every frame feeds the drag. Only frame 2 also puts the close picture back to normal when the
    // pointer moves off it onto the frame.
    Form_MouseDown(args);
    if (index != 2 || !m_ui)
        return;
    ImageBox* c = m_ui->command1;
    if (c->Tag == QLatin1String("1")) {
        drawIcon(*c, 9);
        c->Tag.clear();
    }
}

// --- the balloon -------------------------------------------------------

void msgFrm::ShapeWindow(bool NoPointer, float X, float Y, short Intensity)
{
    // The window region is the union of body, shadow and pointer. In both branches the shadow is
    // drawn before the body, so the body's fill covers the part of the shadow bands under it.
    Region body;
    Region shadow;
    Region pointer;
    if (NoPointer) {
        // Centred on the primary monitor, wherever it lies.
        const QRect primary = primaryMonitorRect();
        // Converted to twips with the form's exact scale, then half the spare space. For example,
        // a 1920-pixel monitor at 15 gives 28800 twips, and a 5385-twip form sits at 11707.5.
        setTop(primary.y() * twipsPerPixelY() + (primary.height() * twipsPerPixelY() - Height()) / 2);
        setLeft(primary.x() * twipsPerPixelX() + (primary.width() * twipsPerPixelX() - Width()) / 2);
        keepInWorkArea();
        shadow = MakeShadowRegion(Intensity);
        body = MakeBodyRegion();
        // An empty pointer region and corner 0 record that no pointer is drawn.
        pointer = Region::rect(0, 0, 0, 0);
        m_lastCorner = 0;
    } else {
        // The box is placed first, because the shadow reads what lies behind the window's new
        // position.
        const short corner = PlaceNearPoint(X, Y);
        shadow = MakeShadowRegion(Intensity);
        body = MakeBodyRegion();
        pointer = MakePointerRegion(corner);
        m_lastCorner = corner;
    }
    body = body.united(shadow);
    body = body.united(pointer);
    SetWindowRgn(window(), std::move(body), true);
}

short msgFrm::PlaceNearPoint(float X, float Y)
{
    QPoint p;
    // When either coordinate is 0 the cursor position is used instead.
    if (X != 0 && Y != 0)
        p = QPoint(roundHalfEven(X), roundHalfEven(Y));
    else
        p = GetCursorPos();
    // The halves are those of the monitor the point is on (the primary, on
    // one monitor): the box stands towards that monitor's centre, and does
    // not cross its edges or a seam between monitors.
    const QRect monitor = monitorFor(QRect(p, QSize(1, 1)));
    // The point is made monitor-relative so the halves and offsets apply to that monitor. The
    // result is shifted back to desktop pixels and converted to twips with the rounded scale.
    const Placement place = placeNearPoint(p - monitor.topLeft(), monitor.width(), monitor.height(), SW(), SH());
    setTop(double(place.top + monitor.y()) * mTwipsPerPixelY);
    setLeft(double(place.left + monitor.x()) * mTwipsPerPixelX);
    keepInWorkArea();
    return place.corner;
}

QSize msgFrm::GetScreenSize() const
{
    const DeviceContext screen = GetDC();
    return QSize(GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, VERTRES));
}

Region msgFrm::MakeBodyRegion()
{
    const int sw = SW();
    const int sh = SH();
    // The body spans the width less 14 pixels on the right for the shadow, and runs from y 20,
    // below the pointer's band, to 32 short of the bottom.
    Region r = Region::roundRect(0, 20, sw - 14, sh - 32, 20, 20);
    // Kept in mBodyRgn; the grey outline of the region is drawn before the fill.
    mBodyRgn = r;
    DeviceContext dc = hDC();
    FrameRgn(dc, r, CreateSolidBrush(RGB(70, 70, 70)), sw, sh);
    SelectObject(dc, CreateSolidBrush(mBackColor));
    RoundRect(dc, 0, 20, sw - 15, sh - 33, 24, 24);
    window()->update();
    return r;
}

Region msgFrm::MakeShadowRegion(short Intensity)
{
    // The window rectangle is in screen pixels: L and T locate the screen area behind, while W and
    // H bound the bands.
    const QRect rect = GetWindowRect(window());
    const int L = rect.left();
    const int T = rect.top();
    const int W = rect.width();
    const int H = rect.height();
    // The bands run along the bottom and right edges, inset 5 pixels across and 23 down.
    const int x0 = 5, y0 = 23, x1 = W - 5, y1 = H - 23;

    const Backdrop behind = backdropFor(window()->translucent());
    if (behind == Backdrop::Opaque) {
        // What is behind cannot be shown: no shadow rather than a black one.
        return Region::rect(0, 0, 0, 0);
    }
    // Darkens one pixel of the shadow's bands: by the compositor, with black
    // at the band's opacity, or from what lies behind, read from the screen
    // in one piece.
    DeviceContext screen = GetDC();
    if (behind == Backdrop::ScreenCopy)
        screen.captureScreenBehind(window()); // the area (L, T, W, H)
    DeviceContext dc = hDC();
    const auto shade = [&](int x, int y, int d) {
        if (behind == Backdrop::Translucent)
            SetPixelAlpha(dc, x, y, 0, ShadeAlpha(d, Intensity));
        else
            SetPixel(dc, x, y, BlendColor(GetPixel(screen, L + x, T + y), 0, d, Intensity));
    };
    int d = 0;
    // Eighteen rings, k 17 nearest the body. d weights what lies behind, so k 17 and 16 get d 20,
    // the darkest, and each pair further out adds 20, up to 180 for k 1 and 0. With d from 20 to
    // 180, BlendColor accepts intensities from -20 to 75.
    for (int k = 17; k >= 0; --k) {
        if ((k + 1) % 2 == 0)
            d += 20;
        for (int i = x0 + k; i <= x1 - k; ++i)
            shade(i, y1 - k, d);
        for (int j = y0 + k; j <= y1 - k; ++j)
            shade(x1 - k, j, d);
    }
    window()->update();
    // Only the shaded pixels inside this rounded rectangle remain visible once the window region
    // is set.
    return Region::roundRect(x0 + 6, y0 + 6, x1, y1, 45, 35);
}

Region msgFrm::MakePointerRegion(short corner)
{
    const int sw = SW();
    const int sh = SH();
    DeviceContext dc = hDC();
    const Triangle outer = outerPointer(corner, sw, sh);
    const Triangle inner = innerPointer(corner, sw, sh);
    // The outer triangle joins the window region; the inner one is only drawn.
    Region outerRgn = Region::polygon(outer.points);
    mPointerRgn = outerRgn;
    FrameRgn(dc, outerRgn, CreateSolidBrush(RGB(0, 0, 0)), sw, sh);
    const Region innerRgn = Region::polygon(inner.points);
    FrameRgn(dc, innerRgn, CreateSolidBrush(mBackColor), sw, sh);
    window()->update();
    return outerRgn;
}

void msgFrm::ReshapeWithShadow(short Intensity)
{
    // Without the pointer: after a drag the box no longer aims at its point.
    const Region shadow = MakeShadowRegion(Intensity);
    Region body = MakeBodyRegion();
    body = body.united(shadow);
    SetWindowRgn(window(), std::move(body), true);
}

void msgFrm::Form_MouseDown(MouseArgs& args)
{
    // The left button alone: a press of it while another is held is no drag.
    if (args.Button != vbLeftButton || (args.Held & ~vbLeftButton) != 0 || !m_ui)
        return;
    // The self-closing layout is never dragged.
    if (m_ui->F1[2]->Visible())
        return;
    // The move loop lets events run: moves over the message arrive here
    // again while the box is being moved, and start nothing.
    if (!canStartWindowDrag())
        return;
    // During the move the window is only the body, with a line in colour 0 across y 20, so no
    // shadow or pointer moves with it.
    SetWindowRgn(window(), MakeBodyRegion(), true);
    Line(5, 20, SW() - 5, 20, 0);
    DragWindowWithPointer(window());
    DoEvents();
    // The form may have been unloaded while events ran; m_ui and the window would be gone.
    if (!isLoaded())
        return;
    bool ok = false;
    // Tag holds the intensity stored by msg_Box; anything that is not a number gives 0.
    const int n = Tag.toInt(&ok);
    ReshapeWithShadow(short(ok ? n : 0));
    // Drawn now: a compositor (mutter under Wayland) that took the end of
    // the move for itself would otherwise show the new shadow only once the
    // next pointer motion woke the program.
    Refresh();
    flushWindowSystem();
}

short msg_Box(const QString& mPrompt, std::int32_t mFlags, const QString& mCaption, bool& NoPointer,
              const QString& CheckboxTxt, QString& Btn1, QString& Btn2, QString& Btn3, ColorRef& mColor, float& X,
              float& Y, short& Intensity)
{
    // Forwards to the shared form.
    return msgFrm::instance().msg_Box(mPrompt, mFlags, mCaption, NoPointer, CheckboxTxt, Btn1, Btn2, Btn3, mColor,
                                      X, Y, Intensity);
}

} // namespace msgbox
