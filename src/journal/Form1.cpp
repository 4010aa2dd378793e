#include "journal/Form1.h"

#include "assets/AssetIndex.h"
#include "platform/FailurePolicy.h"
#include "journal/Form1Design.h"
#include "journal/JournalTexts.h"
#include "platform/statusbar/KeyboardIndicators.h"
#include "platform/window/Screen.h"
#include "platform/Services.h"

#include <cmath>

namespace journal {

using namespace platform;

Form1::Form1() : Form(QStringLiteral("Form1"))
{
    connectKeeping();
    // The symbol panel takes its width from the text.
    connect(&m_symbols, &DreamSymbols::SideChanged, this, [this] { Form_Resize(); });
}

Form1::~Form1() = default;

FormDesign Form1::design() const
{
    FormDesign d;
    d.caption = kCaptionAtCreation;
    d.border = true;
    d.resizable = true;
    d.minButton = true;
    d.maxButton = true;
    d.scaleMode = ScaleMode::Twips;
    d.startUpPosition = StartUpPosition::CenterScreen;
    d.width = design::kFormWidth;
    d.height = design::kFormHeight;
    d.iconResource = assets::path(u"icons/journal/32");
    return d;
}

void Form1::createControls(FormWindow& w)
{
    Controls ui;
    // The menu bar first: the bars and the box are placed below it.
    const QList<QKeySequence> menuKeys = createMenus(w, ui.menu);

    ImageList images(16, 16);
    const QStringList pictures = assets::toolbarNames();
    for (int n = 0; n < design::kImageCount && n < pictures.size(); ++n)
        images.Add(assets::image(pictures.at(n)));

    ui.Toolbar1 = new Toolbar(&w, vbAlignTop);
    ui.Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    ui.Toolbar1->setImageList(images);
    for (const design::Button& b : design::kButtons) {
        if (!b.key) {
            ui.Toolbar1->addSeparator();
            continue;
        }
        ToolbarButtonDesign bd;
        bd.key = QString::fromUtf16(b.key);
        bd.toolTipText = QString::fromUtf16(b.toolTip);
        bd.image = b.image;
        ui.Toolbar1->addButton(bd);
    }
    ui.Toolbar1->setHeight(design::kToolbar1.height);
    // These follow the selection: a screen reader hears them on or off.
    for (int n : {design::kBoldButton, design::kItalicButton, design::kUnderlineButton, design::kStrikeoutButton,
                  design::kLeftButton, design::kCenterButton, design::kRightButton})
        ui.Toolbar1->Buttons(n).setShowsState(true);

    ui.Combo1 = new ComboBox(ui.Toolbar1, true);
    ui.Combo1->setObjectName(QStringLiteral("Combo1"));
    ui.Combo1->Move(design::kCombo1.left, design::kCombo1.top, design::kCombo1.width, design::kCombo1.height);
    ui.Combo2 = new ComboBox(ui.Toolbar1, false);
    ui.Combo2->setObjectName(QStringLiteral("Combo2"));
    ui.Combo2->Move(design::kCombo2.left, design::kCombo2.top, design::kCombo2.width, design::kCombo2.height);
    ui.Combo1->setAccessibleLabel(QStringLiteral("Font"));
    ui.Combo2->setAccessibleLabel(QStringLiteral("Font size"));

    ui.RichTextBox1 = new RichTextBox(&w);
    ui.RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    ui.RichTextBox1->setAccessibleName(QStringLiteral("Journal text"));
    // The window shows its own pop-up menu (the Edit menu) on a right click.
    ui.RichTextBox1->setContextMenuPolicy(Qt::NoContextMenu);
    // The menu's keys run the menu's commands also while the box has the focus.
    ui.RichTextBox1->SetWindowKeys(menuKeys);
    ui.RichTextBox1->move(0, w.clientTop() + int(std::lround(design::kRichTextBox1.top / twipsPerPixelY())));
    ui.RichTextBox1->SetWidth(int(design::kRichTextBox1.width));
    ui.RichTextBox1->SetHeight(int(design::kRichTextBox1.height));
    QFont designFont(QStringLiteral("Arial"));
    designFont.setPointSizeF(8.25);
    ui.RichTextBox1->SetFont(designFont);

    ui.StatusBar1 = new StatusBar(&w, vbAlignBottom);
    ui.StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    for (const design::Panel& p : design::kPanels) {
        StatusPanelDesign pd;
        if (p.key)
            pd.key = QString::fromUtf16(p.key);
        pd.style = p.style;
        pd.width = p.width;
        ui.StatusBar1->addPanel(pd);
    }
    ui.StatusBar1->setHeight(design::kStatusBar1.height);

    ui.CommonDialog1 = new CommonDialog(&w);
    ui.CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));
    // Until a file is chosen, the file dialogs open where people keep
    // documents, not in whatever folder the program was started from.
    ui.CommonDialog1->setInitDir(documentsFolder());

    RichTextBox* box = ui.RichTextBox1;
    // The Insert key switches the text between inserting and overwriting;
    // the status bar's INS shows which.
    KeyboardIndicators& keys = KeyboardIndicators::instance();
    const auto followInsertKey = [box, &keys] { box->setOverwriteMode(keys.state().insert); };
    connect(&keys, &KeyboardIndicators::changed, box, followInsertKey);
    followInsertKey();
    // Before the pop-up's handler below: Look Up needs the point clicked.
    m_symbols.attach(w, *box, *ui.menu.mnuTools, *ui.menu.mnuEdit);
    connect(box, &RichTextBox::SelChange, this, [this, box] { dispatchEvent(box, [this] { RichTextBox1_SelChange(); }); });
    connect(box, &RichTextBox::MouseDown, this, [this, box](int button, int shift, double x, double y) {
        dispatchEvent(box, [&] { RichTextBox1_MouseDown(button, shift, x, y); });
    });
    connect(box, &RichTextBox::PopupKey, this, [this, box](QPoint textPoint, QPoint screenPoint) {
        dispatchEvent(box, [&] { showPopup(textPoint, screenPoint, true); });
    });
    Toolbar* bar = ui.Toolbar1;
    connect(bar, &Toolbar::ButtonClick, this, [this, bar](const ToolbarButton& button) {
        dispatchEvent(bar, [&] { Toolbar1_ButtonClick(button); });
    });
    connect(ui.Combo1, &ComboBox::Click, this, [this] { Combo_Click(); });
    connect(ui.Combo2, &ComboBox::Click, this, [this] { Combo_Click(); });

    m_find = std::make_unique<JournalFind>(&w, *ui.RichTextBox1, *ui.StatusBar1, *ui.menu.mnuFind,
                                           *ui.menu.mnuFindNext, *ui.menu.mnuFindPrevious, *ui.menu.mnuReplace);
    m_spelling = std::make_unique<JournalSpelling>(*ui.RichTextBox1, *ui.StatusBar1, *ui.menu.mnuSpelling,
                                                   *ui.menu.mnuEdit);
    m_ui = ui;
}

void Form1::controlsDestroyed()
{
    m_recoveryTimer.stop();
    m_offered.clear(); // an offer left unanswered stands again next time
    m_symbols.detach();
    m_spelling.reset();
    m_find.reset();
    m_ui.reset();
}

// The load sequence: the fonts take a while on a system with many, so the
// status panel says so, painted before the loop starts. The window is put on
// the screen first, or there would be nothing to paint the message on.
void Form1::Form_Load()
{
    m_ui->StatusBar1->Panels(QStringLiteral("status")).setText(QStringLiteral("Please Wait... (Loading Fonts)"));
    Show();
    WaitUntilOnScreen();
    if (!m_ui)
        return; // closed by the window system meanwhile
    Controls& ui = *m_ui;
    ui.StatusBar1->Refresh();

    // Indexes 1 to FontCount: the font at index 0 is not offered, and the
    // last index, one past the end, gives an empty name and is skipped.
    const int n = FontCount();
    for (int index = 1; index <= n; ++index) {
        if (!Fonts(index).isEmpty())
            ui.Combo1->AddItem(Fonts(index));
    }
    for (int size = 8; size <= 72; ++size)
        ui.Combo2->AddItem(QString::number(size));

    ui.Combo1->setText(QStringLiteral("Arial"));
    ui.Combo2->setText(QStringLiteral("8"));
    QFont font = ui.RichTextBox1->Font();
    font.setFamily(ui.Combo1->Text());
    font.setPointSizeF(leadingNumber(ui.Combo2->Text()));
    ui.RichTextBox1->SetFont(font);

    ui.StatusBar1->Panels(QStringLiteral("status")).setText(QString());
    // Whoever opens a journal wants to write in it, not in the font box.
    ui.RichTextBox1->SetFocus();
    startKeeping();
}

// The box follows the window; a size the box refuses (the window made very
// small, or minimized) is skipped and the box keeps its last size that way.
void Form1::Form_Resize()
{
    if (!m_ui)
        return;
    // The box fills the inside between the toolbar and the status bar. The
    // design keeps outer size less fixed margins, which is the same for the
    // frame and menu bar it was drawn with; measured from the inside, no
    // band is left under a window manager's frame of another size.
    RichTextBox* box = m_ui->RichTextBox1;
    ResumeNext steps;
    steps([&] { box->SetWidth(int(std::lround(ScaleWidth() - m_symbols.sideWidth()))); });
    steps([&] { box->SetHeight(int(std::lround(ScaleHeight() - design::kRichTextBox1.top - m_ui->StatusBar1->Height()))); });
}

// Any move of the selection or the caret marks the journal as changed; the
// style buttons and the font boxes show the selection.
void Form1::RichTextBox1_SelChange()
{
    if (!m_ui)
        return;
    m_ui->RichTextBox1->SetDataChanged(true);
    mirrorSelection();
}

void Form1::mirrorSelection()
{
    Controls& ui = *m_ui;
    RichTextBox* box = ui.RichTextBox1;
    // One pass over the selection for all six settings.
    const RichTextBox::CharSettings sel = box->SelCharSettings();
    auto down = [](std::optional<bool> v) { return v.value_or(false) ? tbrPressed : tbrUnpressed; };
    ui.Toolbar1->Buttons(design::kBoldButton).setValue(down(sel.bold));
    ui.Toolbar1->Buttons(design::kItalicButton).setValue(down(sel.italic));
    ui.Toolbar1->Buttons(design::kUnderlineButton).setValue(down(sel.underline));
    ui.Toolbar1->Buttons(design::kStrikeoutButton).setValue(down(sel.strikeThru));

    // The name and the size read empty or 0 when mixed.
    if (!sel.fontName.isEmpty() && sel.fontSize != 0) {
        ui.Combo1->setText(sel.fontName);
        ui.Combo2->setText(sizeText(sel.fontSize));
    } else {
        ui.Combo1->setText(QString());
        ui.Combo2->setText(QString());
    }
}

void Form1::Toolbar1_ButtonClick(const ToolbarButton& button)
{
    runToolbarKey(button.Key());
}

void Form1::runToolbarKey(const QString& key)
{
    // Compared exactly, letter case included, in this order.
    struct KeyCommand {
        const char16_t* key;
        void (Form1::*run)();
    };
    static constexpr KeyCommand commands[] = {
        {u"Cut", &Form1::Cut},
        {u"Copy", &Form1::Copy},
        {u"Paste", &Form1::Paste},
        {u"Delete", &Form1::Delete},
        {u"Undo", &Form1::Undo},
        {u"Bold", &Form1::Bold},
        {u"Italic", &Form1::Italic},
        {u"Underline", &Form1::Underline},
        {u"Strikeout", &Form1::Strikeout},
        {u"FColor", &Form1::ForeColour},
        {u"BColor", &Form1::BackColour},
        {u"Bullet", &Form1::Bullets},
        {u"Left", &Form1::LeftAlign},
        {u"Center", &Form1::CenterAlign},
        {u"Right", &Form1::RightAlign},
    };
    for (const KeyCommand& c : commands) {
        if (key == QStringView(c.key)) {
            (this->*c.run)();
            return;
        }
    }
}

} // namespace journal
