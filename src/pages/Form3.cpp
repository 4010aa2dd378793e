/*
 * Builds the credits window: an orange text block, two olive headings over etched frames for
 * programming and art, and a column of underlined orange links placed from the kCredits table.
 * createControls walks the table in order and decides for each row whether its link goes on the
 * window or inside its group's frame. Each link is stored under its own array index, which need
 * not follow table order. Form_Load fills the text block afterwards from creditsCaption.
 */
#include "pages/Form3.h"

#include "assets/AssetIndex.h"
#include "pages/PageParts.h"

#include <optional>

namespace pages {

using namespace platform;

namespace {

// --- design (twips; colours RGB) ----------------------------------------------

constexpr ColorRef kGrey = RGB(224, 224, 224);
constexpr ColorRef kOrange = RGB(255, 128, 0);
constexpr ColorRef kOlive = RGB(192, 192, 0);

// Each Place is left, top, width and height on the window's inside, in twips. A frame's left and
// top are subtracted from the places of links that go inside it.
constexpr Place kLabel1{120, 240, 4695, 2895};
constexpr Place kLabel2_0{960, 2040, 2895, 375};
constexpr Place kFrame1_0{120, 2400, 4695, 4095};
// The art heading sits just above its frame: the heading at 6480, the frame at 6960.
constexpr Place kLabel2_1{1560, 6480, 1815, 495};
constexpr Place kFrame1_1{120, 6960, 4695, 3495};

// Every link has this one height; only the width changes from row to row.
constexpr double kLinkHeight = 240;

enum class Group { Programming, Art };

// One link: its index in the array, its place on the window's inside (the
// first of each group lies on the window, the others in their group's
// frame), its hover colour (none: the control's default) and what it credits.
struct Credit {
    // The slot in vbwHyperlink1. Table order and index order differ; for example, 4 comes before
    // 3.
    int index;
    Group group;
    double left, top, width;
    std::optional<ColorRef> hover;
    const char* caption;
    const char* url;
};

// Top to bottom.
const Credit kCredits[] = {
    {0, Group::Programming, 840, 2640, 3090, RGB(0, 255, 0), "www.qt.io", "https://www.qt.io/"},
    {1, Group::Programming, 1320, 2880, 2145, RGB(0, 255, 0), "doc.qt.io", "https://doc.qt.io/"},
    {2, Group::Programming, 1320, 3240, 2220, RGB(0, 192, 192), "cmake.org", "https://cmake.org/"},
    {4, Group::Programming, 1320, 3600, 2280, RGB(0, 128, 128), "isocpp.org", "https://isocpp.org/"},
    {3, Group::Programming, 1440, 3960, 1890, RGB(255, 0, 255), "www.x.org", "https://www.x.org/wiki/"},
    {5, Group::Programming, 1200, 4320, 2490, RGB(255, 0, 255), "GoogleTest", "https://google.github.io/googletest/"},
    {13, Group::Programming, 960, 4680, 2895, std::nullopt, "Borderless Skinned Forms ",
     "https://www.x.org/releases/current/doc/xextproto/shape.html"},
    {11, Group::Programming, 600, 5040, 3480, std::nullopt, "RTF format (loc.gov)",
     "https://www.loc.gov/preservation/digital/formats/fdd/fdd000473.shtml"},
    {6, Group::Programming, 840, 5400, 3150, RGB(0, 0, 255), "www.freedesktop.org", "https://www.freedesktop.org/wiki/"},
    {7, Group::Programming, 600, 5760, 3675, RGB(0, 0, 255), "Splash: Qt's screen grab",
     "https://doc.qt.io/qt-6/qscreen.html"},
    {12, Group::Programming, 1440, 6120, 1950, RGB(255, 255, 0), "www.debian.org", "https://www.debian.org/"},
    {22, Group::Art, 1560, 7200, 1815, RGB(255, 255, 0), "DejaVu fonts", "https://dejavu-fonts.github.io/"},
    {24, Group::Art, 1080, 7560, 2715, RGB(0, 255, 255), "Liberation fonts",
     "https://github.com/liberationfonts/liberation-fonts"},
    {23, Group::Art, 1320, 7920, 2145, RGB(128, 255, 255), "Pink ribbon", "https://en.wikipedia.org/wiki/Pink_ribbon"},
    {17, Group::Art, 1320, 8280, 2115, RGB(0, 255, 0), "Superellipse", "https://en.wikipedia.org/wiki/Superellipse"},
    {25, Group::Art, 1200, 8640, 2355, RGB(0, 255, 0), "Box blur", "https://en.wikipedia.org/wiki/Box_blur"},
    {8, Group::Art, 1200, 9000, 2430, RGB(192, 0, 192), "Distance maps",
     "https://en.wikipedia.org/wiki/Distance_transform"},
    {9, Group::Art, 1200, 9360, 2295, RGB(192, 0, 192), "prng.di.unimi.it", "https://prng.di.unimi.it/"},
    {19, Group::Art, 1200, 9720, 2310, RGB(0, 0, 192), "imagemagick.org", "https://imagemagick.org/"},
    {18, Group::Art, 1200, 10080, 2370, RGB(0, 0, 192), "glowing glass buttons",
     "https://en.wikipedia.org/wiki/Aqua_(user_interface)"},
};

Label* makeLabel(QWidget* w, const Place& p, const FontSettings& font, ColorRef colour, const QString& caption,
                 bool wordWrap)
{
    // Every label made here is centred and coloured; only Label1 is made with wrapping.
    auto* l = new Label(w, font, false, wordWrap, true);
    l->Move(p.left, p.top, p.width, p.height);
    l->setTextAlignment(Alignment::Center);
    l->setForeColor(colour);
    l->setCaption(caption);
    return l;
}

} // namespace

Form3::Form3() : Form(QStringLiteral("Form3"))
{
}

QString Form3::creditsCaption()
{
    // Four literals joined at run time. Label1 is created with an empty caption and gets this text
    // in Form_Load.
    return QStringLiteral("If you want some good information on how to do ")
           + QStringLiteral("some of the cool things you see in this software, ")
           + QStringLiteral("then check out these AWESOME LINKS!! ")
           + QStringLiteral("A HUGE thanks goes to these people!!!!!");
}

FormDesign Form3::design() const
{
    FormDesign d;
    d.caption = QStringLiteral("             CREDITS & THX GOES TO:");
    d.accessibleName = QStringLiteral("Credits");
    d.accessibleRole = WindowRole::Dialog;
    d.left = 1470;
    d.top = 795;
    d.width = 4935;
    d.height = 10815;
    // Its links stay where they are when it is resized: a taller caption
    // than the design's must not cut off the last one.
    d.keepsDesignInside = true;
    d.backColor = kGrey;
    d.iconResource = assets::path(u"icons/credits/32");
    // Escape closes the window, which has no buttons of its own.
    d.escapeCloses = true;
    return d;
}

void Form3::createControls(FormWindow& w)
{
    Controls ui;
    FontSettings body;
    body.name = QStringLiteral("Verdana");
    body.size = 11.25;
    body.bold = true;
    ui.Label1 = makeLabel(&w, kLabel1, body, kOrange, QString(), true);

    FontSettings heading;
    heading.name = QStringLiteral("Verdana");
    heading.size = 14.25;
    heading.bold = true;
    ui.Label2[0] = makeLabel(&w, kLabel2_0, heading, kOlive, QStringLiteral("PROGRAMING"), false);
    // The frames share the window's grey, the same back colour the links are given.
    ui.Frame1[0] = new Frame(&w, kGrey, Frame::Border::Etched);
    ui.Frame1[0]->Move(kFrame1_0.left, kFrame1_0.top, kFrame1_0.width, kFrame1_0.height);
    ui.Label2[1] = makeLabel(&w, kLabel2_1, heading, kOlive, QStringLiteral("ART"), false);
    ui.Frame1[1] = new Frame(&w, kGrey, Frame::Border::Etched);
    ui.Frame1[1]->Move(kFrame1_1.left, kFrame1_1.top, kFrame1_1.width, kFrame1_1.height);

    // One settings object serves every link: caption, url and hover colour are overwritten on each
    // row, and the font and colours stay.
    LinkSettings link;
    link.font.name = QStringLiteral("Verdana");
    link.font.size = 9.75;
    link.font.bold = true;
    link.font.underline = true;
    link.foreColor = kOrange;
    link.backColor = kGrey;
    const Credit* previous = nullptr;
    for (const Credit& c : kCredits) {
        const int g = c.group == Group::Programming ? 0 : 1;
        const Place& frame = g == 0 ? kFrame1_0 : kFrame1_1;
        // The first link of a group sits on the window, the others in the frame.
        const bool first = !previous || previous->group != c.group;
        QWidget* container = first ? static_cast<QWidget*>(&w) : ui.Frame1[g];
        const double left = first ? c.left : c.left - frame.left;
        const double top = first ? c.top : c.top - frame.top;
        link.caption = QString::fromUtf8(c.caption);
        link.url = QString::fromUtf8(c.url);
        link.hoverColour = c.hover;
        // Stored by c.index, so every index in the table must be distinct and fit vbwHyperlink1.
        ui.vbwHyperlink1[c.index] = makeHyperlink(container, left, top, c.width, kLinkHeight, link);
        ui.vbwHyperlink1[c.index]->setObjectName(QStringLiteral("vbwHyperlink1_%1").arg(c.index));
        previous = &c;
    }
    m_ui = ui;
}

void Form3::Form_Load()
{
    // Runs after createControls, so Label1 exists here.
    m_ui->Label1->setCaption(creditsCaption());
}

} // namespace pages
