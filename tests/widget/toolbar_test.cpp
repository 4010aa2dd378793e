// The toolbar: buttons by index and key, clicks that hand over the button
// without latching it, the pressed look only the program sets, the flat
// hover look, separators, and controls placed inside the bar.

#include "platform/forms/Controls.h"
#include "platform/RuntimeError.h"
#include "platform/window/Screen.h"
#include "platform/toolbar/Toolbar.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using namespace platform;

namespace {

// A journal-like row: five buttons, separator, four, separator, two,
// separator, one, separator, three.
const ToolbarButtonDesign kRow[] = {
    {"Cut", "Cut", 1},           {"Copy", "Copy", 2},           {"Paste", "Paste", 3},
    {"Delete", "Delete", 4},     {"Undo", "Undo", 5},           {{}, {}, 0, tbrSeparator},
    {"Bold", "Bold", 6},         {"Italic", "Italic", 7},       {"Underline", "Underline", 8},
    {"Strikeout", "Strikeout", 9}, {{}, {}, 0, tbrSeparator},   {"FColor", "Fore Colour", 10},
    {"BColor", "Back Colour", 11}, {{}, {}, 0, tbrSeparator},   {"Bullet", "Bullet", 12},
    {{}, {}, 0, tbrSeparator},   {"Left", "Left Align", 13},    {"Center", "Center Align", 14},
    {"Right", "Right Align", 15},
};

// Makes count distinct 16 by 16 pictures. Because 37 shares no factor with 360, the hues for i
// from 0 to 15 all differ. The Window's list of 16 covers picture numbers 1 to 15 used by kRow.
ImageList colouredSquares(int count)
{
    ImageList list;
    for (int i = 0; i < count; ++i) {
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(QColor::fromHsv((i * 37) % 360, 200, 200));
        list.Add(img);
    }
    return list;
}

// Builds a shown host with a toolbar, 16 pictures and the kRow buttons, and waits until it is
// exposed. The result is 19 entries: 15 buttons and 4 separators. In index order, separators sit
// at 6, 11, 14 and 16.
struct Window {
    QWidget host;
    Toolbar* bar;
    Window()
    {
        host.resize(700, 200);
        bar = new Toolbar(&host);
        bar->setImageList(colouredSquares(16));
        for (const ToolbarButtonDesign& d : kRow)
            bar->addButton(d);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
    }
};

// The centre of a button's pixel rectangle, in the bar's own coordinates.
QPoint centreOf(const ToolbarButton& b)
{
    return b.pixelRect().center();
}

// Sends a mouse move that reports which buttons are held. This lets a test drag with a button down
// across the bar.
void moveMouse(QWidget* w, QPoint pos, Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

// Tells the bar the pointer has left it, so no button shows the hover look.
void leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

// Converts the grab to one fixed format, so two shots can be compared pixel for pixel.
QImage shot(QWidget* w, const QRect& r)
{
    return w->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class ToolbarTest : public QObject {
    Q_OBJECT
private slots:
    void buttonsByIndexAndKey_data();
    void buttonsByIndexAndKey();
    void unknownButtonsAreErrors_data();
    void unknownButtonsAreErrors();
    void duplicateKeysAndMissingPicturesAreRefused();
    void clickHandsOverTheButtonAndNeverLatches_data();
    void clickHandsOverTheButtonAndNeverLatches();
    void pressesThatAreNotClicks_data();
    void pressesThatAreNotClicks();
    void valueIsTheProgramsPressedLook();
    void flatUntilTheMouseIsOver();
    void separatorsAreNarrowGapsThatTakeNoClicks();
    void barIsDockedAcrossTheTop();
    void controlsSitInsideTheBar();
    void toolTipsComeFromTheButtons();
    void imageListNumbersFromOne();
    void keyboardMovesAlongTheUsableButtons_data();
    void keyboardMovesAlongTheUsableButtons();
    void assistiveToolsSeeTheButtonsAsChildren();
};

void ToolbarTest::buttonsByIndexAndKey_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("style");
    QTest::newRow("first") << 1 << "Cut" << int(tbrDefault);
    QTest::newRow("last before separator") << 5 << "Undo" << int(tbrDefault);
    QTest::newRow("separator") << 6 << "" << int(tbrSeparator);
    QTest::newRow("bold") << 7 << "Bold" << int(tbrDefault);
    QTest::newRow("strikeout") << 10 << "Strikeout" << int(tbrDefault);
    QTest::newRow("fore colour") << 12 << "FColor" << int(tbrDefault);
    QTest::newRow("separator 16") << 16 << "" << int(tbrSeparator);
    QTest::newRow("left") << 17 << "Left" << int(tbrDefault);
    QTest::newRow("last") << 19 << "Right" << int(tbrDefault);
}

void ToolbarTest::buttonsByIndexAndKey()
{
    QFETCH(int, index);
    QFETCH(QString, key);
    QFETCH(int, style);
    Window w;
    // The count includes the four separators.
    QCOMPARE(w.bar->ButtonCount(), 19);
    const ToolbarButton& b = w.bar->Buttons(index);
    QCOMPARE(b.Index(), index);
    QCOMPARE(b.Key(), key);
    QCOMPARE(int(b.Style()), style);
    // Separators have no key, so only keyed entries are also looked up by key.
    if (!key.isEmpty())
        QCOMPARE(&w.bar->Buttons(key), &b);
}

void ToolbarTest::unknownButtonsAreErrors_data()
{
    QTest::addColumn<QVariant>("address");
    QTest::newRow("index 0") << QVariant(0);
    QTest::newRow("index past the end") << QVariant(20);
    QTest::newRow("negative") << QVariant(-1);
    QTest::newRow("key in other case") << QVariant(QStringLiteral("bold"));
    QTest::newRow("key with a blank") << QVariant(QStringLiteral("Bold "));
    QTest::newRow("empty key (separators have none)") << QVariant(QString());
}

void ToolbarTest::unknownButtonsAreErrors()
{
    QFETCH(QVariant, address);
    Window w;
    // The QVariant holds either an int or a string. The test calls the Buttons overload that
    // matches it.
    if (address.typeId() == QMetaType::Int)
        QVERIFY_THROWS_EXCEPTION(RuntimeError, w.bar->Buttons(address.toInt()));
    else
        QVERIFY_THROWS_EXCEPTION(RuntimeError, w.bar->Buttons(address.toString()));
}

void ToolbarTest::duplicateKeysAndMissingPicturesAreRefused()
{
    Window w;
    // "Bold" already exists, so this add is refused. The picture number 17 in the next line is
    // past the 16 pictures in the list.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, w.bar->addButton({"Bold", "again", 1}));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, w.bar->addButton({"Print", "Print", 17}));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, w.bar->Buttons(1).setImage(99));
    // A 3-picture list cannot replace the current one, because buttons refer to pictures up to 15.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, w.bar->setImageList(colouredSquares(3)));
    // None of the refused calls changed the button list.
    QCOMPARE(w.bar->ButtonCount(), 19);
    // Separators share the empty key without clashing.
    w.bar->addSeparator();
    QCOMPARE(w.bar->ButtonCount(), 20);
}

void ToolbarTest::clickHandsOverTheButtonAndNeverLatches_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    // Each sampled button is clicked with the program's value at 0 and then at 1.
    for (int index : {1, 7, 10, 13, 17, 19}) {
        QTest::addRow("button %d up", index) << index << 0;
        QTest::addRow("button %d down", index) << index << 1;
    }
}

void ToolbarTest::clickHandsOverTheButtonAndNeverLatches()
{
    QFETCH(int, index);
    QFETCH(int, value);
    Window w;
    ToolbarButton& b = w.bar->Buttons(index);
    b.setValue(value);
    QStringList keys;
    QList<const ToolbarButton*> handed;
    // Keeps the address of the button handed over. This checks that the signal passes the bar's
    // own button, not a copy.
    connect(w.bar, &Toolbar::ButtonClick, this, [&](const ToolbarButton& clicked) {
        keys << clicked.Key();
        handed << &clicked;
    });
    QTest::mouseClick(w.bar, Qt::LeftButton, {}, centreOf(b));
    QCOMPARE(keys, QStringList{b.Key()});
    QCOMPARE(handed.value(0), &b);
    // The click leaves the value as the program set it: no toggle and no latch.
    QCOMPARE(b.Value(), value);
    // Every button stays as the program left it.
    for (int i = 1; i <= w.bar->ButtonCount(); ++i)
        QCOMPARE(w.bar->Buttons(i).Value(), i == index ? value : 0);
}

void ToolbarTest::pressesThatAreNotClicks_data()
{
    QTest::addColumn<int>("pressOn");   // button index, 0 for the bare bar
    QTest::addColumn<int>("releaseOn"); // button index, 0 for the bare bar
    QTest::addColumn<int>("mouseButton");
    QTest::addColumn<bool>("disabled");
    QTest::newRow("released beside it") << 7 << 8 << int(Qt::LeftButton) << false;
    QTest::newRow("released on the bare bar") << 7 << 0 << int(Qt::LeftButton) << false;
    QTest::newRow("pressed beside it") << 8 << 7 << int(Qt::LeftButton) << false;
    QTest::newRow("pressed on the bare bar") << 0 << 7 << int(Qt::LeftButton) << false;
    QTest::newRow("right button") << 7 << 7 << int(Qt::RightButton) << false;
    QTest::newRow("middle button") << 7 << 7 << int(Qt::MiddleButton) << false;
    QTest::newRow("disabled button") << 7 << 7 << int(Qt::LeftButton) << true;
    QTest::newRow("separator") << 6 << 6 << int(Qt::LeftButton) << false;
}

void ToolbarTest::pressesThatAreNotClicks()
{
    QFETCH(int, pressOn);
    QFETCH(int, releaseOn);
    QFETCH(int, mouseButton);
    QFETCH(bool, disabled);
    Window w;
    w.bar->Buttons(7).setEnabled(!disabled);
    QSignalSpy clicks(w.bar, &Toolbar::ButtonClick);
    // A point 5 pixels from the bar's right end, used as bare bar with no button under it.
    const QPoint bare(w.bar->width() - 5, w.bar->height() / 2);
    auto at = [&](int index) { return index ? centreOf(w.bar->Buttons(index)) : bare; };
    const auto button = Qt::MouseButton(mouseButton);
    QTest::mousePress(w.bar, button, {}, at(pressOn));
    // Moves to the release point with the button still held, as a real drag would.
    moveMouse(w.bar, at(releaseOn), button);
    QTest::mouseRelease(w.bar, button, {}, at(releaseOn));
    QCOMPARE(clicks.count(), 0);
    for (int i = 1; i <= w.bar->ButtonCount(); ++i)
        QCOMPARE(w.bar->Buttons(i).Value(), 0);
}

void ToolbarTest::valueIsTheProgramsPressedLook()
{
    Window w;
    // Clears any hover first, so the reference shot shows the resting look.
    leave(w.bar);
    ToolbarButton& bold = w.bar->Buttons(7);
    const QRect r = bold.pixelRect();
    const QImage up = shot(w.bar, r);
    bold.setValue(tbrPressed);
    const QImage down = shot(w.bar, r);
    QVERIFY2(up != down, "a button set down must look different");
    bold.setValue(tbrUnpressed);
    // Setting the value back to unpressed restores exactly the original pixels.
    QCOMPARE(shot(w.bar, r), up);
    // Only 0 and 1 are accepted. The refused values leave the value at 0.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, bold.setValue(2));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, bold.setValue(-1));
    QCOMPARE(bold.Value(), 0);
    // The other buttons keep their look.
    bold.setValue(tbrPressed);
    // Italic's rectangle is taken while Bold is pressed. Italic's pixels are then compared with
    // Bold up and down, and must match.
    const QRect italic = w.bar->Buttons(8).pixelRect();
    bold.setValue(tbrUnpressed);
    const QImage italicUp = shot(w.bar, italic);
    bold.setValue(tbrPressed);
    QCOMPARE(shot(w.bar, italic), italicUp);
}

void ToolbarTest::flatUntilTheMouseIsOver()
{
    Window w;
    leave(w.bar);
    ToolbarButton& cut = w.bar->Buttons(1);
    const QRect r = cut.pixelRect();
    const QImage rest = shot(w.bar, r);
    // At rest there is no edge: the button's border pixels are the bar's own.
    const QRgb background = shot(w.bar, QRect(w.bar->width() - 3, w.bar->height() / 2, 1, 1)).pixel(0, 0);
    // Every pixel of the button's top and bottom rows matches that colour.
    for (int x = 0; x < rest.width(); ++x) {
        QCOMPARE(rest.pixel(x, 0), background);
        QCOMPARE(rest.pixel(x, rest.height() - 1), background);
    }
    moveMouse(w.bar, centreOf(cut));
    const QImage hover = shot(w.bar, r);
    QVERIFY2(hover != rest, "the button under the mouse must show an edge");
    QTest::mousePress(w.bar, Qt::LeftButton, {}, centreOf(cut));
    const QImage held = shot(w.bar, r);
    QVERIFY2(held != hover, "a button held down must look pressed");
    // Held and dragged over a neighbour: neither shows pressed or raised.
    const QRect next = w.bar->Buttons(2).pixelRect();
    const QImage nextRest = shot(w.bar, next);
    moveMouse(w.bar, centreOf(w.bar->Buttons(2)), Qt::LeftButton);
    QCOMPARE(shot(w.bar, r), rest);
    QCOMPARE(shot(w.bar, next), nextRest);
    // Dragging back onto the held button shows it pressed again.
    moveMouse(w.bar, centreOf(cut), Qt::LeftButton);
    QCOMPARE(shot(w.bar, r), held);
    QTest::mouseRelease(w.bar, Qt::LeftButton, {}, centreOf(cut));
    leave(w.bar);
    // After release and leave, the button is back to its exact resting look.
    QCOMPARE(shot(w.bar, r), rest);
    // The pointer going from a button straight into a control inside the
    // bar leaves the button flat.
    auto* box = new ComboBox(w.bar, false);
    // The design position and size are in twips, relative to the bar.
    box->Move(6240, 0, 735, 315);
    moveMouse(w.bar, centreOf(cut));
    // Cut is under the pointer here, so it shows its edge.
    QVERIFY(shot(w.bar, r) != rest);
    QEvent enter(QEvent::Enter);
    // Only an Enter on the combo box is sent, with no Leave to the bar. That alone must put Cut
    // back to rest.
    QCoreApplication::sendEvent(box, &enter);
    QCOMPARE(shot(w.bar, r), rest);
}

void ToolbarTest::separatorsAreNarrowGapsThatTakeNoClicks()
{
    Window w;
    const QRect sep = w.bar->Buttons(6).pixelRect();
    const QRect undo = w.bar->Buttons(5).pixelRect();
    const QRect bold = w.bar->Buttons(7).pixelRect();
    QVERIFY(sep.width() > 0);
    // A separator is wider than zero but narrower than a button. It sits directly between Undo and
    // Bold.
    QVERIFY(sep.width() < undo.width());
    QCOMPARE(sep.left(), undo.right() + 1);
    QCOMPARE(bold.left(), sep.right() + 1);
    // Buttons left to right without overlap.
    for (int i = 2; i <= w.bar->ButtonCount(); ++i)
        QCOMPARE(w.bar->Buttons(i).pixelRect().left(), w.bar->Buttons(i - 1).pixelRect().right() + 1);
    // Hiding a button closes its gap.
    w.bar->Buttons(6).setVisible(false);
    // Hiding the separator moves Bold left to touch Undo.
    QCOMPARE(w.bar->Buttons(7).pixelRect().left(), undo.right() + 1);
}

void ToolbarTest::barIsDockedAcrossTheTop()
{
    Window w;
    QCOMPARE(w.bar->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(w.bar->width(), w.host.width());
    // 16 x 16 pictures make a bar 360 twips high at 96 DPI.
    QCOMPARE(qRound(w.bar->Height()), qRound(24 * twipsPerPixelY()));
    // The bar follows the host's width and stays at the top.
    w.host.resize(420, 300);
    QCOMPARE(w.bar->width(), 420);
    QCOMPARE(w.bar->y(), 0);
    // Aligned to the bottom, the bar moves to the host's lower edge.
    w.bar->setAlign(vbAlignBottom);
    QCOMPARE(w.bar->y(), 300 - w.bar->height());
    // A window may make it higher, never lower than its buttons.
    w.bar->setHeight(30 * twipsPerPixelY());
    QCOMPARE(w.bar->height(), 30);
    QCOMPARE(w.bar->y(), 300 - 30);
    // A height of 10 pixels is below the 24 the buttons need, so the bar stays 24 high.
    w.bar->setHeight(10 * twipsPerPixelY());
    QCOMPARE(w.bar->height(), 24);
    QCOMPARE(w.bar->y(), 300 - 24);
}

void ToolbarTest::controlsSitInsideTheBar()
{
    Window w;
    auto* names = new ComboBox(w.bar, true);
    auto* sizes = new ComboBox(w.bar, false);
    // A design position in twips, relative to the bar.
    names->Move(6240, 0, 2775, 315);
    QCOMPARE(names->parentWidget(), w.bar);
    // 6240 twips become whole pixels on the bar.
    QCOMPARE(names->x(), qRound(6240 / twipsPerPixelX()));
    QCOMPARE(names->y(), 0);
    // Placed after a button: its left edge a gap to the right of it,
    // centred in the bar's height.
    w.bar->placeControlAfter(*sizes, 19, 8 * twipsPerPixelX());
    QCOMPARE(sizes->x(), w.bar->Buttons(19).pixelRect().right() + 1 + 8);
    // Vertical centring uses integer division, so an odd leftover puts the extra pixel below.
    QCOMPARE(sizes->y(), (w.bar->height() - sizes->height()) / 2);
    // Clicks on a control inside the bar are the control's.
    QSignalSpy clicks(w.bar, &Toolbar::ButtonClick);
    // The click lands at the combo box's centre.
    QTest::mouseClick(names, Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);
    QWidget outsider;
    // A widget that is not inside the bar is refused. So is a button index past the 19 entries.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, w.bar->placeControlAfter(outsider, 1));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, w.bar->placeControlAfter(*sizes, 42));
}

void ToolbarTest::toolTipsComeFromTheButtons()
{
    Window w;
    for (int index : {1, 12, 18}) {
        const ToolbarButton& b = w.bar->Buttons(index);
        // Sends the tool-tip request the system would send when the pointer rests at the button's
        // centre.
        QHelpEvent help(QEvent::ToolTip, centreOf(b), w.bar->mapToGlobal(centreOf(b)));
        QCoreApplication::sendEvent(w.bar, &help);
        // QToolTip::text() is the text currently shown. It is polled until the tip appears.
        QTRY_COMPARE(QToolTip::text(), b.ToolTipText());
    }
    // The tool-tip text is the design's second field, not the key.
    QCOMPARE(w.bar->Buttons(12).ToolTipText(), QStringLiteral("Fore Colour"));
}

void ToolbarTest::imageListNumbersFromOne()
{
    // Every picture added is held at the list's 16 by 16 size.
    ImageList list(16, 16);
    QImage big(32, 24, QImage::Format_RGB32);
    big.fill(Qt::red);
    // Add returns the new picture's number, counting from 1.
    QCOMPARE(list.Add(big), 1);
    // A Picture is accepted as well as a QImage.
    QCOMPARE(list.Add(Picture::fromImage(big)), 2);
    QCOMPARE(list.Count(), 2);
    QCOMPARE(list.ListImage(1).size(), QSize(16, 16));
    // Numbers run from 1 to Count(), so 0 and 3 are refused.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, list.ListImage(0));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, list.ListImage(3));
    // Empty images and empty pictures are refused.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, list.Add(QImage()));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, list.Add(Picture()));
}

// The keyboard: the focus lands on the first usable button; the arrows,
// Home and End skip separators and disabled or hidden buttons and stop at the
// ends; Space and Enter click the button they are on when the key comes up.
void ToolbarTest::keyboardMovesAlongTheUsableButtons_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("clicked"); // keys of the buttons clicked, in order
    QTest::newRow("focus, space") << QList<int>{Qt::Key_Space} << "Cut";
    // From Cut, five Rights go Copy, Paste, Delete, Undo, then over separator 6 to Bold.
    QTest::newRow("right over a separator") << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                                                          Qt::Key_Right, Qt::Key_Return}
                                            << "Bold";
    // End goes to Right, the last usable button. Left then skips Center (disabled), Left (hidden)
    // and separator 16, landing on Bullet.
    QTest::newRow("disabled and hidden skipped") << QList<int>{Qt::Key_End, Qt::Key_Left, Qt::Key_Space} << "Bullet";
    QTest::newRow("left stops at the first") << QList<int>{Qt::Key_Left, Qt::Key_Left, Qt::Key_Enter} << "Cut";
    // Right at the last button stays on it.
    QTest::newRow("end stops at the last") << QList<int>{Qt::Key_End, Qt::Key_Right, Qt::Key_Space} << "Right";
    // Two Rights reach Paste, and Home goes back to Cut.
    QTest::newRow("home after moving") << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Home, Qt::Key_Space}
                                       << "Cut";
    QTest::newRow("arrows alone click nothing") << QList<int>{Qt::Key_Right, Qt::Key_Left} << "";
}

void ToolbarTest::keyboardMovesAlongTheUsableButtons()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, clicked);
    Window w;
    // Disables Center and hides Left, so the rows can check that both are skipped.
    w.bar->Buttons("Center").setEnabled(false);
    w.bar->Buttons("Left").setVisible(false);
    QStringList got;
    connect(w.bar, &Toolbar::ButtonClick, this, [&](const ToolbarButton& b) { got << b.Key(); });
    // Keyboard focus needs the window to be active. Focus is polled until the bar has it.
    w.host.activateWindow();
    w.bar->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.bar->hasFocus());
    for (int key : keys) {
        QTest::keyPress(w.bar, Qt::Key(key));
        // Every row ends with its clicking key. So `got` stays empty until the last key is
        // released, and any click before that came on a press.
        QVERIFY2(got.isEmpty(), "a click came before the key was released");
        QTest::keyRelease(w.bar, Qt::Key(key));
    }
    // Clicks are joined with commas. No click at all gives the empty string.
    QCOMPARE(got.join(","), clicked);
}

void ToolbarTest::assistiveToolsSeeTheButtonsAsChildren()
{
    Window w;
    auto* comboBox = new ComboBox(w.bar, false);
    comboBox->show();
    w.bar->Buttons("Bold").setEnabled(false);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w.bar);
    QVERIFY(bar);
    QCOMPARE(bar->role(), QAccessible::ToolBar);
    QStringList names;
    for (int i = 0; i < bar->childCount(); ++i)
        names << bar->child(i)->text(QAccessible::Name);
    // Separators are not children, so 19 entries give 15 buttons. The disabled Bold is still
    // listed.
    QCOMPARE(names.mid(0, 15).join(","), QStringLiteral("Cut,Copy,Paste,Delete,Undo,Bold,Italic,Underline,Strikeout,"
                                                         "Fore Colour,Back Colour,Bullet,Left Align,Center Align,"
                                                         "Right Align"));
    QCOMPARE(bar->childCount(), 16); // the fifteen buttons, then the combo box
    QCOMPARE(bar->child(15)->role(), QAccessible::ComboBox);
    // Bold is child 5, not 6, because the separator before it is left out.
    QAccessibleInterface* bold = bar->child(5);
    QCOMPARE(bold->role(), QAccessible::Button);
    QVERIFY(bold->state().disabled);
    QCOMPARE(bar->indexOfChild(bold), 5);
    QCOMPARE(bold->parent(), bar);
    // The same object each time, so that a tool can hold on to it.
    QCOMPARE(bar->child(5), bold);
    // Its press clicks, from the event loop.
    QStringList got;
    connect(w.bar, &Toolbar::ButtonClick, this, [&](const ToolbarButton& b) { got << b.Key(); });
    QAccessibleInterface* italic = bar->child(6);
    QVERIFY(italic->actionInterface());
    italic->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press does not click at once. The click arrives later from the event loop, which
    // QTRY_COMPARE waits for.
    QVERIFY(got.isEmpty());
    QTRY_COMPARE(got, QStringList{"Italic"});

    // A button that shows a state is heard as on or off; a command is not.
    QVERIFY(!italic->state().checkable);
    w.bar->Buttons("Italic").setShowsState(true);
    QVERIFY(italic->state().checkable);
    QVERIFY(!italic->state().checked);
    w.bar->Buttons("Italic").setValue(tbrPressed);
    QVERIFY(italic->state().checked);
    // Cut was never marked as showing a state, so it is not checkable.
    QVERIFY(!bar->child(0)->state().checkable); // Cut
}

// Creates the application object and runs every private slot of ToolbarTest as a test.
QTEST_MAIN(ToolbarTest)
#include "toolbar_test.moc"
