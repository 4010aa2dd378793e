#include "forms/main/frm_Main.h"

#include "platform/accessibletext/Announce.h"
#include "assets/AssetIndex.h"
#include "controls/picturebutton/ButtonArt.h"
#include "forms/main/DictionarySearch.h"
#include "platform/FailurePolicy.h"
#include "dictionary/NotFoundNotice.h"
#include "platform/window/Screen.h"
#include "platform/Services.h"
#include "forms/main/SymbolCompletion.h"
#include "platform/window/Windowing.h"
#include "msgbox/msgFrm.h"

#include <algorithm>

namespace forms {

using namespace platform;

namespace {

// Colours of the two boxes (&H00BBGGRR&).
constexpr ColorRef kNavy = 0x00800000;
constexpr ColorRef kLightBlue = 0x00FFDFC8;

// The picture buttons (twips), each with its tool tip.
struct MainButton {
    controls::ButtonPlace place;
    const char* tip;
};
const MainButton kPictureButton4{{"close", "close", 10560, 1200, 975, 240, "Close"}, "Close program"};
const MainButton kPictureButton2{{"journal", "journal", 2400, 1320, 1200, 585, "Dream Journal"},
                                 "Keep a journel of your dreams"};
const MainButton kPictureButton3{{"goodies", "goodies", 8160, 1320, 1020, 540, "Other Goodies"},
                                 "More dream information"};
const MainButton kPictureButton1{{"search", "search", 6240, 3240, 2400, 585, "Search & Display"},
                                 "Press to search interpretations. "};
const MainButton kPictureButton5{{"ribbon", "ribbon", 480, 1080, 600, 720, "Donate to breast cancer research"},
                                 "  DONATE TO BREAST CANCER RESEARCH !   \\(-_-)/  "};

} // namespace

frm_Main::frm_Main() : Form(QStringLiteral("frm_Main"))
{
}

FormDesign frm_Main::design() const
{
    FormDesign d;
    d.caption = QString(); // no caption text: the window is its picture
    d.accessibleName = QStringLiteral("Dream Dictionary");
    d.border = false;
    d.showInTaskbar = false;
    d.inWindowSwitcher = true;
    d.scaleMode = ScaleMode::Pixels;
    d.autoRedraw = true;
    d.left = 2760;
    d.top = 2760;
    d.width = 11700;
    d.height = 7050;
    d.picture = controls::artwork("main/background");
    d.iconResource = assets::path(u"icons/main/32");
    return d;
}

void frm_Main::createControls(FormWindow& w)
{
    // The window's own pixels are in its scale; convert the design's twips.
    const double tx = twipsPerPixelX();
    const double ty = twipsPerPixelY();
    auto px = [](double twips, double tpp) { return twips / tpp; };

    Controls ui;
    ui.PicHiddenData = shape::makeShapeCarrier(w, 18491, controls::artwork("main/carrier"));

    auto makeButton = [&w, tx, ty](const MainButton& b) {
        controls::PictureButton* button = controls::makePictureButton(&w, b.place, 1 / tx, 1 / ty);
        button->setToolTipText(QString::fromUtf8(b.tip));
        return button;
    };
    ui.PictureButton4 = makeButton(kPictureButton4);
    ui.PictureButton2 = makeButton(kPictureButton2);
    ui.PictureButton3 = makeButton(kPictureButton3);
    ui.PictureButton1 = makeButton(kPictureButton1);

    TextBoxDesign wordDesign;
    wordDesign.alignment = Alignment::Center;
    wordDesign.fontName = QStringLiteral("Times New Roman");
    wordDesign.fontSize = 14.25;
    wordDesign.bold = true;
    wordDesign.italic = true;
    wordDesign.foreColor = kNavy;
    wordDesign.backColor = kLightBlue;
    ui.wordd = new TextBox(&w, wordDesign);
    ui.wordd->setObjectName(QStringLiteral("wordd"));
    ui.wordd->Move(px(3240, tx), px(3360, ty), px(2535, tx), px(360, ty));
    ui.wordd->setToolTipText(QStringLiteral("Insert search words or symbols here!"));
    // Named after the label painted beside it on the background.
    ui.wordd->editor()->setAccessibleName(QStringLiteral("Dream symbol"));

    TextBoxDesign answerDesign;
    answerDesign.multiLine = true;
    answerDesign.scrollBars = ScrollBars::Vertical;
    answerDesign.alignment = Alignment::Center;
    answerDesign.locked = true;
    answerDesign.maxLength = 1900;
    answerDesign.fontName = QStringLiteral("Arial");
    answerDesign.fontSize = 12;
    answerDesign.bold = true;
    answerDesign.italic = true;
    answerDesign.foreColor = kNavy;
    answerDesign.backColor = kLightBlue;
    ui.answer = new TextBox(&w, answerDesign);
    ui.answer->setObjectName(QStringLiteral("answer"));
    ui.answer->Move(px(1080, tx), px(3840, ty), px(9495, tx), px(2175, ty));
    ui.answer->setToolTipText(QStringLiteral("Definitions and interpretations are displayed here"));
    ui.answer->editor()->setAccessibleName(QStringLiteral("Interpretation"));
    ui.answer->setMousePointer(4);

    ui.PictureButton5 = makeButton(kPictureButton5);
    // A screen reader would read the tip's drawing as punctuation.
    ui.PictureButton5->setAccessibleDescription(QStringLiteral("Opens the donation page"));

    // Tab order: wordd, answer, PictureButton5, then the buttons that only
    // keyboard users reach by Tab: search, journal, goodies, close.
    chainTabOrder({ui.wordd->editor(), ui.answer->editor(), ui.PictureButton5, ui.PictureButton1,
                   ui.PictureButton2, ui.PictureButton3, ui.PictureButton4});

    connect(ui.PictureButton1, &controls::PictureButton::Click, this, [this] { Search(); });
    connect(ui.PictureButton2, &controls::PictureButton::Click, this, [this] { openSingle(m_links.journal); });
    connect(ui.PictureButton3, &controls::PictureButton::Click, this, [this] { openSingle(m_links.information); });
    connect(ui.PictureButton5, &controls::PictureButton::Click, this, [this] { openSingle(m_links.donation); });
    connect(ui.PictureButton4, &controls::PictureButton::Click, this, [this] { Unload(); });
    connect(ui.wordd, &TextBox::KeyPress, this, [this](short& keyAscii) {
        if (keyAscii == 13)
            Search();
    });
    connect(ui.wordd, &TextBox::GotFocus, this, [this] {
        if (!m_ui)
            return;
        m_ui->wordd->setSelStart(0);
        m_ui->wordd->setSelLength(int(m_ui->wordd->Text().size()));
    });
    // Headwords offered while a word is typed; a click on one searches it.
    auto* completion = new SymbolCompletion(w, *ui.wordd, [this] { return m_appFolder.isEmpty() ? appPath() : m_appFolder; });
    connect(completion, &SymbolCompletion::Chosen, this, [this] { Search(); });
    m_ui = ui;
    ui.wordd->editor()->setFocus();
}

void frm_Main::Form_Load()
{
    shape::ApplyHiddenShape(*this, *m_ui->PicHiddenData, kShapeBytes);
}

void frm_Main::Form_MouseMove(MouseArgs& args)
{
    shape::DragWithMouse(*this, drag, args.Button, args.X, args.Y);
}

void frm_Main::openSingle(Form* form)
{
    if (!form)
        return;
    form->Load();
    form->Show(false);
}

void frm_Main::Search()
{
    if (!m_ui)
        return;
    // The lower-cased word goes back into the box first: it stays there
    // whatever the search does.
    const QString word = lowerCased(m_ui->wordd->Text());
    m_ui->wordd->setText(word);
    const SearchOutcome outcome = searchDictionary(m_appFolder.isEmpty() ? appPath() : m_appFolder, word);
    switch (outcome.kind) {
    case SearchOutcome::Kind::Found:
        m_ui->answer->setText(outcome.interpretation);
        // The answer appears in another box than the one typed in: a
        // screen reader would say only the word written back.
        announce(window(), m_ui->answer->Text());
        return;
    case SearchOutcome::Kind::FileError:
        MsgBox(window(),
               tr("The dream dictionary could not be read, so nothing was looked up.\n\n"
                  "File: %1\nReason: %2\n\n"
                  "Check that the file is there and can be read, then search again.")
                   .arg(outcome.errorPath, outcome.errorReason),
               48, tr("Dream Dictionary"));
        return;
    case SearchOutcome::Kind::NotFound: {
        const dict::NotFoundNotice& n = dict::notFoundNotice();
        bool noPointer = n.noPointer;
        QString b1 = QString::fromStdString(n.button1);
        QString b2 = QString::fromStdString(n.button2);
        QString b3 = QString::fromStdString(n.button3);
        ColorRef colour = n.color;
        float x = n.x;
        float y = n.y;
        short intensity = n.intensity;
        msgbox::msg_Box(QString::fromStdString(n.prompt), n.flags, QString::fromStdString(n.caption), noPointer,
                        QString::fromStdString(n.checkboxText), b1, b2, b3, colour, x, y, intensity);
        return;
    }
    }
}

void frm_Main::Form_Unload()
{
    // The closing animation: every failing step is skipped; the window moves
    // down and right while it shrinks, until its top passes the screen's
    // bottom, as fast as the window system moves it: no pause and no event
    // processing in between.
    // Each step is 10 twips, or one pixel where 10 twips are less than that
    // (below 72 dots per inch), so that every step moves the window.
    const double stepY = std::max(10.0, twipsPerPixelY());
    const double stepX = std::max(10.0, twipsPerPixelX());
    ResumeNext steps;
    steps([&] { setWindowState(WindowState::Normal); });
    for (;;) {
        steps([&] { setTop(Top() + stepY); });
        steps([&] { setLeft(Left() + stepX); });
        steps([&] { setWidth(Width() - 60); });
        steps([&] { setHeight(Height() - 60); });
        syncWindowSystem(); // each move is done before the next, as the screen shows it
        bool again = false;
        if (!steps([&] { again = Top() < screenHeightTwips(); }) || !again)
            break;
    }
}

} // namespace forms
