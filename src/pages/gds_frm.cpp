/*
 * Builds the dream information page, a borderless window painted from artwork and cut to an
 * outline taken from a hidden picture box. It holds a heading flanked by two lines, a large text
 * box and a row of picture buttons driven by a table. Each category button loads its own
 * information file into the text box and announces the new text to a screen reader. The credits
 * button shows the credits page if one is set, and the close button unloads. Form_Load reads the
 * outline from the carrier without checking m_ui, so createControls must run first.
 */
#include "pages/gds_frm.h"

#include "platform/accessibletext/Announce.h"

#include "assets/AssetIndex.h"
#include "platform/FailurePolicy.h"
#include "pages/LoadingRule.h"
#include "pages/PageParts.h"
#include "platform/window/Screen.h"

#include <array>

namespace pages {

using namespace platform;

namespace {

// --- design (twips; colours RGB) ----------------------------------------------

constexpr double kLeft = 1455, kTop = 1170, kWidth = 14295, kHeight = 10200;

// At 15 twips per pixel the heading becomes 441 by 41 pixels, placed at 256, 104.
constexpr Place kLabel1{3840, 1560, 6615, 615};
constexpr ColorRef kLabelBlue = RGB(85, 124, 227);

// The two lines flank Label1's caption at the height of its middle.
struct LineDesign {
    double x1, y1, x2, y2;
};
// Line1 runs from 3000 into the heading's box, which starts at 3840. Line2 mirrors it from 11280
// back to 9600, inside the box's right edge at 10455.
constexpr LineDesign kLine1{3000, 1800, 4680, 1800};
constexpr LineDesign kLine2{11280, 1800, 9600, 1800};

constexpr Place kText1{1080, 2160, 12045, 6375};
constexpr ColorRef kText1Back = RGB(200, 223, 255);
constexpr ColorRef kText1Fore = RGB(0, 0, 128);

// The category buttons overlap their neighbours at both ends of the row by
// 45 twips (3 pixels), as placed.
enum class Action { Category, Credits, Close };
using Slot = controls::PictureButton* gds_frm::Controls::*;
struct PageButton {
    Slot slot;
    ButtonPlace place;
    Action action;
    const char* file; // category buttons: the file literal
};
using C = gds_frm::Controls;
// For example, PictureButton3 ends at 1080 + 1485 = 2565 twips, 45 past PictureButton6's left of
// 2520. The file is null for the rows that are not categories, and it is read only for
// Action::Category.
const std::array<PageButton, 8> kButtons{{
    {&C::PictureButton3, {"PictureButton3", "topic-freud", 1080, 8880, 1485, 405, "Sigmund Freud"}, Action::Category, "\\SF.txt"},
    {&C::PictureButton6, {"PictureButton6", "topic-interpreting", 2520, 8880, 1485, 405, "Dream Interpreting"}, Action::Category, "\\di.txt"},
    {&C::PictureButton4, {"PictureButton4", "topic-sleep", 4080, 8880, 1485, 405, "Sleep Cycle"}, Action::Category, "\\sc.txt"},
    {&C::PictureButton1, {"PictureButton1", "credits", 5880, 8880, 2385, 450, "Credits"}, Action::Credits, nullptr},
    {&C::PictureButton2, {"PictureButton2", "topic-analysis", 8640, 8880, 1485, 405, "Dream Analysis"}, Action::Category, "\\da.txt"},
    {&C::PictureButton5, {"PictureButton5", "topic-howwhy", 10320, 8880, 1485, 405, "How & Why We Dream"}, Action::Category, "\\hw.txt"},
    {&C::PictureButton7, {"PictureButton7", "topic-colors", 11760, 8880, 1485, 405, "Colors"}, Action::Category, "\\colors.txt"},
    {&C::PictureButton8, {"PictureButton8", "information-close", 12360, 1080, 975, 255, "Close"}, Action::Close, nullptr},
}};

// The hidden picture box that carries the outline: its width in twips.
constexpr double kPicHiddenDataWidth = 2591;

} // namespace

gds_frm::gds_frm() : Form(QStringLiteral("gds_frm"))
{
}

FormDesign gds_frm::design() const
{
    return shapedPageDesign(QStringLiteral("Dream Information"), kLeft, kTop, kWidth, kHeight, "information/background");
}

void gds_frm::createControls(FormWindow& w)
{
    // The inside is measured in pixels; the design is in twips.
    const double ux = 1 / twipsPerPixelX();
    const double uy = 1 / twipsPerPixelY();

    Controls ui;
    ui.PicHiddenData = shape::makeShapeCarrier(w, kPicHiddenDataWidth, controls::artwork("information/carrier"));

    FontSettings labelFont;
    labelFont.name = QStringLiteral("Arial");
    labelFont.size = 18;
    labelFont.bold = true;
    ui.Label1 = new Label(&w, labelFont, false, false, true);
    ui.Label1->setObjectName(QStringLiteral("Label1"));
    ui.Label1->Move(kLabel1.left * ux, kLabel1.top * uy, kLabel1.width * ux, kLabel1.height * uy);
    ui.Label1->setTextAlignment(Alignment::Center);
    ui.Label1->setForeColor(kLabelBlue);
    ui.Label1->setCaption(QStringLiteral("Click On A Catagory Below"));

    ui.Line1 = new LineControl(&w, kLine1.x1 * ux, kLine1.y1 * uy, kLine1.x2 * ux, kLine1.y2 * uy);
    ui.Line2 = new LineControl(&w, kLine2.x1 * ux, kLine2.y1 * uy, kLine2.x2 * ux, kLine2.y2 * uy);

    TextBoxDesign text;
    text.multiLine = true;
    text.scrollBars = ScrollBars::Vertical;
    text.alignment = Alignment::Center;
    text.fontName = QStringLiteral("Arial");
    text.fontSize = 12;
    text.bold = true;
    text.italic = true;
    text.foreColor = kText1Fore;
    text.backColor = kText1Back;
    ui.Text1 = new TextBox(&w, text);
    ui.Text1->setObjectName(QStringLiteral("Text1"));
    ui.Text1->Move(kText1.left * ux, kText1.top * uy, kText1.width * ux, kText1.height * uy);
    ui.Text1->editor()->setAccessibleName(QStringLiteral("Dream information text"));

    // Each button is wired by its action. The category literal is captured by value because the
    // local QString it comes from ends with this loop pass.
    for (const PageButton& b : kButtons) {
        controls::PictureButton* button = makePictureButton(&w, b.place, ux, uy);
        // Stores the button in the Controls field the row names, so later code reaches it by its
        // usual name.
        ui.*b.slot = button;
        switch (b.action) {
        case Action::Category: {
            const QString literal = QString::fromLatin1(b.file);
            connect(button, &controls::PictureButton::Click, this, [this, literal] { loadCategory(literal); });
            break;
        }
        case Action::Credits:
            connect(button, &controls::PictureButton::Click, this, [this] { openCredits(); });
            break;
        case Action::Close:
            connect(button, &controls::PictureButton::Click, this, [this] { Unload(); });
            break;
        }
    }
    m_ui = ui;
}

void gds_frm::Form_Load()
{
    // Needs the carrier that createControls made; m_ui is dereferenced here without a check.
    shape::ApplyHiddenShape(*this, *m_ui->PicHiddenData, kShapeBytes);
}

void gds_frm::Form_MouseMove(MouseArgs& args)
{
    // drag carries the stored pointer position from one mouse move to the next.
    shape::DragWithMouse(*this, drag, args.Button, args.X, args.Y);
}

void gds_frm::Form_Unload()
{
    ResumeNext steps;
    // The window is returned to its normal state as it unloads.
    steps([&] { setWindowState(WindowState::Normal); });
}

void gds_frm::loadCategory(const QString& literal)
{
    // A click that arrives after controlsDestroyed has reset m_ui does nothing.
    if (!m_ui)
        return;
    // No handling of its own: a file that cannot be read reaches the
    // dispatcher, which tells the user; the text box keeps its text.
    dispatchEvent(window(), [&] {
        // An empty m_appFolder falls back to appPath(). If loading throws, the announcement below
        // is skipped, so a screen reader hears only text that really replaced the box's contents.
        loadTextFile(m_appFolder.isEmpty() ? appPath() : m_appFolder, literal, *m_ui->Text1);
        // The text changes in a box the focus is not in: a screen reader
        // is told what it now shows.
        announce(window(), m_ui->Text1->Text());
    });
}

void gds_frm::openCredits()
{
    // With no credits page set, the Credits button does nothing.
    if (!m_credits)
        return;
    // The credits page is loaded and then shown on each click.
    m_credits->Load();
    m_credits->Show(false);
}

} // namespace pages
