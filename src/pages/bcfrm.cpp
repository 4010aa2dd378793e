/*
 * Builds the donation page, a borderless window painted from artwork and cut to an outline stored
 * in a hidden picture box. It holds two purple Verdana headings, a text box, two hyperlinks and a
 * close button, and the text box is filled from an information file when the info button is
 * clicked. Form_Load dereferences m_ui without a check, so createControls must run first. Mouse
 * moves drag the window through the shared drag state, and the click handlers do nothing once
 * controlsDestroyed has cleared m_ui.
 */
#include "pages/bcfrm.h"

#include "assets/AssetIndex.h"
#include "platform/FailurePolicy.h"
#include "pages/LoadingRule.h"
#include "pages/PageParts.h"
#include "platform/window/Screen.h"

namespace pages {

using namespace platform;

// Susan G. Komen, one of the largest funders of breast cancer research, and
// Make-A-Wish America, the charity the second caption names.
const QString bcfrm::kBreastCancerDonationsUrl = QStringLiteral("https://www.komen.org/how-to-help/donate/");
const QString bcfrm::kMakeAWishUrl = QStringLiteral("https://wish.org/donate");

namespace {

// --- design (twips; colours RGB) ----------------------------------------------

constexpr double kLeft = 3420, kTop = 2130, kWidth = 10800, kHeight = 7710;


// Both headings share this colour and the same bold Verdana 12 font.
constexpr ColorRef kPurple = RGB(128, 0, 128);
constexpr Place kLabel1_1{2760, 2880, 2175, 375}; // "Breast Cancer*", centred
constexpr Place kLabel1_0{3000, 5400, 3375, 375}; // "Please Donate!", aligned right

// At 15 twips per pixel this becomes 288, 224, 395 by 49 pixels once createControls converts it.
constexpr Place kText1{4320, 3360, 5925, 735};
constexpr ColorRef kText1Back = RGB(254, 235, 254);
constexpr ColorRef kText1Fore = RGB(0, 0, 128);

const ButtonPlace kPictureButton1{"PictureButton1", "donation-info", 5160, 3000, 975, 240, "Info"};
const ButtonPlace kPictureButton2{"PictureButton2", "donation-close", 9600, 4920, 975, 240, "Close"};

constexpr Place kHyperlink1{4440, 5880, 2145, 195};
constexpr Place kHyperlink2{4920, 6240, 1095, 195};
constexpr ColorRef kLinkFore = RGB(0, 0, 255);
constexpr ColorRef kLinkBack = RGB(252, 194, 252);
constexpr ColorRef kLinkHover = RGB(248, 125, 251);

// The hidden picture box that carries the outline: its width in twips.
constexpr double kPicHiddenDataWidth = 43511;

// The leading backslash is the separator that appFilePath drops before joining, so the file is
// read from the folder itself, and the space in the name needs no quoting.
const QString kInformationFile = QStringLiteral("\\Breast Cancer.txt");

FontSettings verdanaBold12()
{
    FontSettings f;
    f.name = QStringLiteral("Verdana");
    f.size = 12;
    f.bold = true;
    return f;
}

} // namespace

bcfrm::bcfrm() : Form(QStringLiteral("bcfrm"))
{
}

FormDesign bcfrm::design() const
{
    return shapedPageDesign(QStringLiteral("Donate to Breast Cancer Research"), kLeft, kTop, kWidth, kHeight, "donation/background");
}

void bcfrm::createControls(FormWindow& w)
{
    // The inside is measured in pixels; the design is in twips.
    const double ux = 1 / twipsPerPixelX();
    // For example, at 15 twips per pixel ux is 1/15, so kHyperlink1's left of 4440 twips becomes
    // 296 pixels.
    const double uy = 1 / twipsPerPixelY();
    auto move = [ux, uy](auto* control, const Place& p) {
        control->Move(p.left * ux, p.top * uy, p.width * ux, p.height * uy);
    };

    Controls ui;
    // The carrier is made before anything else, and Form_Load later reads kShapeBytes of outline
    // data from it.
    ui.PicHiddenData = shape::makeShapeCarrier(w, kPicHiddenDataWidth, controls::artwork("donation/carrier"));

    ui.Label1[1] = new Label(&w, verdanaBold12(), false, false, true);
    move(ui.Label1[1], kLabel1_1);
    ui.Label1[1]->setTextAlignment(Alignment::Center);
    ui.Label1[1]->setForeColor(kPurple);
    ui.Label1[1]->setCaption(QStringLiteral("Breast Cancer*"));

    ui.PictureButton1 = makePictureButton(&w, kPictureButton1, ux, uy);

    TextBoxDesign text;
    text.multiLine = true;
    text.scrollBars = ScrollBars::Vertical;
    text.alignment = Alignment::Center;
    text.fontName = QStringLiteral("Arial");
    text.fontSize = 9;
    text.bold = true;
    text.foreColor = kText1Fore;
    text.backColor = kText1Back;
    ui.Text1 = new TextBox(&w, text);
    ui.Text1->setObjectName(QStringLiteral("Text1"));
    move(ui.Text1, kText1);
    ui.Text1->editor()->setAccessibleName(QStringLiteral("About breast cancer"));

    ui.PictureButton2 = makePictureButton(&w, kPictureButton2, ux, uy);

    ui.Label1[0] = new Label(&w, verdanaBold12(), false, false, true);
    move(ui.Label1[0], kLabel1_0);
    ui.Label1[0]->setTextAlignment(Alignment::Right);
    ui.Label1[0]->setForeColor(kPurple);
    ui.Label1[0]->setCaption(QStringLiteral("Please Donate!"));

    // One LinkSettings serves both links: the second changes only caption and URL and keeps the
    // font and colours of the first.
    LinkSettings link;
    link.font.name = QStringLiteral("Verdana");
    link.font.size = 8.25;
    link.font.underline = true;
    link.foreColor = kLinkFore;
    link.backColor = kLinkBack;
    link.hoverColour = kLinkHover;
    link.caption = QStringLiteral("Breast Cancer Donations");
    link.url = kBreastCancerDonationsUrl;
    // makeHyperlink takes container units, so each twip place is converted here by hand instead of
    // through move.
    ui.vbwHyperlink1 = makeHyperlink(&w, kHyperlink1.left * ux, kHyperlink1.top * uy, kHyperlink1.width * ux,
                                     kHyperlink1.height * uy, link);
    link.caption = QStringLiteral("Make A Wish");
    link.url = kMakeAWishUrl;
    ui.vbwHyperlink2 = makeHyperlink(&w, kHyperlink2.left * ux, kHyperlink2.top * uy, kHyperlink2.width * ux,
                                     kHyperlink2.height * uy, link);

    connect(ui.PictureButton1, &controls::PictureButton::Click, this, [this] {
        // A click that arrives after controlsDestroyed has reset m_ui does nothing.
        if (!m_ui)
            return;
        // No handling of its own: the dispatcher tells the user about a file
        // that cannot be read, and the text box keeps its text.
        dispatchEvent(window(), [this] {
            // An empty m_appFolder means no folder was set, so the program's own path is used.
            loadTextFile(m_appFolder.isEmpty() ? appPath() : m_appFolder, kInformationFile, *m_ui->Text1);
        });
    });
    connect(ui.PictureButton2, &controls::PictureButton::Click, this, [this] { Unload(); });
    // The pointers are stored only after every control exists, so m_ui never holds a partly built
    // set.
    m_ui = ui;
}

void bcfrm::Form_Load()
{
    // m_ui is dereferenced here without a check, so this relies on createControls having built the
    // carrier.
    shape::ApplyHiddenShape(*this, *m_ui->PicHiddenData, kShapeBytes);
}

void bcfrm::Form_MouseMove(MouseArgs& args)
{
    // drag carries the stored pointer position from one mouse move to the next.
    shape::DragWithMouse(*this, drag, args.Button, args.X, args.Y);
}

} // namespace pages
