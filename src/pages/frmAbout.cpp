/*
 * Builds the About dialog, a fixed-size, bordered window centred on the screen. It holds a rounded
 * border shape, five labels made from a table of label designs and a multi-line text box with the
 * disclaimer. Escape closes it, and on load it raises itself above other windows. Places go to
 * Move in twips as designed; only the shaped pages, whose design sets pixel scale mode, convert
 * them to pixels.
 */
#include "pages/frmAbout.h"

#include "pages/PageParts.h"

#include "assets/AssetIndex.h"
#include "platform/FailurePolicy.h"
#include "platform/window/Windowing.h"

namespace pages {

using namespace platform;

namespace {

// --- design (twips; colours RGB) ----------------------------------------------

constexpr double kWidth = 4710, kHeight = 3495;

constexpr Place kShape1{120, 120, 4455, 3255};
constexpr ColorRef kShapeBorder = RGB(192, 192, 255);

// One row of the label table: its place in twips, font, colour, alignment, whether the label sizes
// itself, and its caption.
struct LabelDesign {
    Place place;
    const char* fontName;
    double fontSize;
    bool bold;
    ColorRef colour;
    Alignment alignment;
    bool autoSize;
    const char* caption;
};
// Only the two headings size themselves to their text; the three 8.25-point lines keep the widths
// they were designed with.
const LabelDesign kLabel2_2{{1080, 120, 2175, 540}, "Times New Roman", 24, true, RGB(255, 0, 0), Alignment::Center,
                            true, "Brevanta"};
const LabelDesign kLabel3_2{{1560, 480, 1785, 375}, "Georgia", 15.75, true, RGB(0, 255, 0), Alignment::Center, true,
                            "Scrivel"};
// The notice and Text1 both run from 240 to 4455, which is 120 twips inside the rounded border on
// each side, since the border runs from 120 to 4575.
const LabelDesign kLabel4_1{{240, 960, 4215, 255}, "Times New Roman", 8.25, false, RGB(0, 0, 0), Alignment::Center,
                            false, "Your dreams stay in your own files."};
const LabelDesign kLabel16_1{{1680, 1200, 1335, 255}, "Times New Roman", 8.25, false, RGB(0, 0, 0), Alignment::Left,
                             false, "Version 1.00.2006"};
const LabelDesign kLabel6_1{{1320, 1440, 2055, 255}, "Times New Roman", 8.25, false, RGB(0, 0, 0), Alignment::Center,
                            false, "Scrivel Dream Journal (RTF)"};

constexpr Place kText1{240, 1920, 4215, 1095};
constexpr ColorRef kText1Fore = RGB(0, 0, 192);

Label* makeLabel(QWidget* w, const LabelDesign& d)
{
    FontSettings f;
    // Font names are read as Latin-1, while captions are decoded as UTF-8, so a caption may hold
    // characters outside Latin-1.
    f.name = QString::fromLatin1(d.fontName);
    f.size = d.fontSize;
    f.bold = d.bold;
    auto* l = new Label(w, f, false, false, true);
    l->Move(d.place.left, d.place.top, d.place.width, d.place.height);
    l->setTextAlignment(d.alignment);
    l->setForeColor(d.colour);
    l->setCaption(QString::fromUtf8(d.caption));
    l->setAutoSize(d.autoSize);
    return l;
}

} // namespace

frmAbout::frmAbout() : Form(QStringLiteral("frmAbout"))
{
}

QString frmAbout::disclaimer()
{
    // The doubled line breaks leave a blank line between the two paragraphs in the multi-line box.
    return QStringLiteral(
        "Please note: the dream interpretations in this program are offered for reflection and "
        "entertainment only. They are not medical, psychological or psychiatric advice, and they are "
        "no diagnosis of anything. If your dreams, your sleep or your feelings trouble you, please talk "
        "to a doctor or a qualified therapist.\r\n\r\n"
        "Your journal stays yours: Scrivel saves it only where you choose and sends nothing over the "
        "internet.");
}

FormDesign frmAbout::design() const
{
    FormDesign d;
    d.caption = QStringLiteral("About Scrivel 1.0");
    d.accessibleRole = WindowRole::Dialog;
    d.border = true;
    d.resizable = false;
    d.minButton = false;
    d.maxButton = false;
    d.showInTaskbar = false;
    // Centred on its owner; it is shown without one, so on the screen.
    d.startUpPosition = StartUpPosition::CenterScreen;
    d.width = kWidth;
    d.height = kHeight;
    d.backColor = vbInactiveCaptionText;
    d.iconResource = assets::path(u"icons/about/32");
    // Escape closes the dialog even though it has no close button of its own.
    d.escapeCloses = true;
    return d;
}

void frmAbout::createControls(FormWindow& w)
{
    Controls ui;
    ui.Shape1_1 = new ShapeControl(&w, ShapeKind::RoundedRectangle);
    // The border is inset 120 twips at the left and top, and 120 + 4455 = 4575 leaves 135 twips to
    // the right edge of the 4710-wide window.
    ui.Shape1_1->Move(kShape1.left, kShape1.top, kShape1.width, kShape1.height);
    ui.Shape1_1->setBorderColor(kShapeBorder);

    ui.Label2_2 = makeLabel(&w, kLabel2_2);
    ui.Label3_2 = makeLabel(&w, kLabel3_2);
    ui.Label4_1 = makeLabel(&w, kLabel4_1);
    ui.Label16_1 = makeLabel(&w, kLabel16_1);
    ui.Label6_1 = makeLabel(&w, kLabel6_1);

    TextBoxDesign text;
    text.multiLine = true;
    text.scrollBars = ScrollBars::Vertical;
    text.fontName = QStringLiteral("MS Sans Serif");
    text.fontSize = 8.25;
    text.foreColor = kText1Fore;
    text.backColor = vbMenuBar;
    ui.Text1 = new TextBox(&w, text);
    ui.Text1->Move(kText1.left, kText1.top, kText1.width, kText1.height);
    // The text is set once, when the controls are made, so this box never reads a file and starts
    // with the disclaimer already in it.
    ui.Text1->setText(disclaimer());
    ui.Text1->editor()->setAccessibleName(QStringLiteral("Disclaimer"));
    m_ui = ui;
}

void frmAbout::Form_Load()
{
    // Above every window that is not itself topmost; the result is ignored.
    ResumeNext steps;
    steps([&] { SetWindowTopmost(window()); });
}

} // namespace pages
