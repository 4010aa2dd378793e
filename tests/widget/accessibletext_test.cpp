// The text controls as a screen reader reads them through their accessible
// text: the program's own answers on real line edits and editors, which
// must never loop, never drop a character and follow the caret.

#include "platform/accessibletext/AccessibleComboBox.h"
#include "platform/accessibletext/AccessibleText.h"
#include "platform/accessibletext/Announce.h"
#include "platform/forms/TextBox.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

using namespace platform;

namespace {

QAccessibleTextInterface* textOf(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->textInterface() : nullptr;
}

// The units of one kind from the start, unit after unit, as a reader steps
// through a text; stops after one step per character at most.
QStringList walk(QAccessibleTextInterface* t, QAccessible::TextBoundaryType type)
{
    QStringList units;
    int start = 0, end = 0;
    QString unit = t->textAtOffset(0, type, &start, &end);
    for (int steps = 0; !unit.isEmpty() && steps <= t->characterCount(); ++steps) {
        units << unit;
        unit = t->textAfterOffset(start, type, &start, &end);
    }
    return units;
}

} // namespace

class AccessibleTextTest : public QObject {
    Q_OBJECT

private slots:
    void everyTextControlIsReadThroughTheProgramsOwnText_data();
    void everyTextControlIsReadThroughTheProgramsOwnText();
    void attributeRunsCoverTheRichTextWithoutEmptyRuns();
    void caretAndSelectionAreTheControls();
    void editingGoesThroughTheControlUnlessItIsReadOnly();
    void tabNeverTypesIntoAMultiLineBox();
    void aClosedListBoxTellsItsChosenItem();
    void announcingShowsANotificationAndLeavesTheFocus();
};

void AccessibleTextTest::everyTextControlIsReadThroughTheProgramsOwnText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text box line") << "textbox-line";
    QTest::newRow("text box multi-line") << "textbox-multi";
    QTest::newRow("dialog line edit") << "lineedit";
    QTest::newRow("rich text") << "rich";
}

void AccessibleTextTest::everyTextControlIsReadThroughTheProgramsOwnText()
{
    QFETCH(QString, kind);
    QWidget window;
    window.resize(400, 200);
    QWidget* control = nullptr;
    const QString text = QStringLiteral("a black dog, barking");
    if (kind.startsWith(QLatin1String("textbox"))) {
        TextBoxDesign design;
        design.multiLine = kind == QLatin1String("textbox-multi");
        auto* box = new TextBox(&window, design);
        box->setText(text);
        control = box->editor();
    } else if (kind == QLatin1String("lineedit")) {
        giveAccessibleTextToLineEdits();
        control = new QLineEdit(text, &window);
    } else {
        auto* rich = new QTextEdit(&window);
        giveAccessibleText(rich);
        rich->setPlainText(text);
        control = rich;
    }
    control->resize(380, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    QVERIFY(dynamic_cast<AccessibleText*>(iface));
    QAccessibleTextInterface* t = textOf(control);
    QVERIFY(t);
    QCOMPARE(t->characterCount(), int(text.size()));
    QCOMPARE(walk(t, QAccessible::WordBoundary), (QStringList{"a ", "black ", "dog, ", "barking"}));
    QCOMPARE(walk(t, QAccessible::CharBoundary).join(QString()), text);
    QCOMPARE(walk(t, QAccessible::LineBoundary).join(QString()), text);
    // At the end of the text (the caret after typing) the word is the last
    // one, whole: the toolkit's own answer here looped for ever.
    int start = -5, end = -5;
    QCOMPARE(t->textAtOffset(int(text.size()), QAccessible::WordBoundary, &start, &end), QStringLiteral("barking"));
    QCOMPARE(start, 13);
    QCOMPARE(end, int(text.size()));
    QCOMPARE(t->textBeforeOffset(13, QAccessible::WordBoundary, &start, &end), QStringLiteral("dog, "));
    // Offsets outside the text answer nothing rather than a guess.
    QCOMPARE(t->textAtOffset(999, QAccessible::WordBoundary, &start, &end), QString());
    QCOMPARE(start, -1);
    QVERIFY(!t->characterRect(0).isEmpty());
}

void AccessibleTextTest::attributeRunsCoverTheRichTextWithoutEmptyRuns()
{
    QTextEdit rich;
    giveAccessibleText(&rich);
    rich.setHtml(QStringLiteral("<p>plain <b>bold</b> <i>it</i></p><p>next</p>"));
    rich.resize(300, 200);
    rich.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rich));
    QAccessibleTextInterface* t = textOf(&rich);
    QVERIFY(t);
    const int n = t->characterCount();
    QCOMPARE(t->text(0, n), QStringLiteral("plain bold it\nnext"));
    // Run after run from the start: contiguous, never empty, the whole text.
    QStringList runs;
    int offset = 0;
    while (offset < n) {
        int start = -1, end = -1;
        const QString attrs = t->attributes(offset, &start, &end);
        QCOMPARE(start, offset);
        QVERIFY2(end > start, qPrintable(QStringLiteral("empty run at %1").arg(offset)));
        runs << t->text(start, end) + QLatin1Char('|') + (attrs.contains(QLatin1String("font-weight:700")) ? "bold" : attrs.contains(QLatin1String("font-style:italic")) ? "italic" : "plain");
        offset = end;
    }
    // A line break goes with the text before it.
    QCOMPARE(runs, (QStringList{"plain |plain", "bold|bold", " |plain", "it\n|italic", "next|plain"}));
    int start = -1, end = -1;
    t->attributes(n, &start, &end);
    QCOMPARE(end, n);
    QVERIFY(start < end); // at the end: the last run, not an empty one
}

void AccessibleTextTest::caretAndSelectionAreTheControls()
{
    QLineEdit line(QStringLiteral("dog"));
    giveAccessibleTextToLineEdits();
    line.show();
    QVERIFY(QTest::qWaitForWindowExposed(&line));
    QAccessibleTextInterface* t = textOf(&line);
    QVERIFY(t);
    line.setCursorPosition(1);
    QCOMPARE(t->cursorPosition(), 1);
    QCOMPARE(t->selectionCount(), 0);
    t->setSelection(0, 1, 3);
    QCOMPARE(line.selectedText(), QStringLiteral("og"));
    int start = -1, end = -1;
    t->selection(0, &start, &end);
    QCOMPARE(start, 1);
    QCOMPARE(end, 3);
    t->removeSelection(0);
    QVERIFY(!line.hasSelectedText());
    t->setCursorPosition(99); // kept inside the text
    QCOMPARE(line.cursorPosition(), 3);

    QPlainTextEdit plain;
    giveAccessibleText(&plain);
    plain.setPlainText(QStringLiteral("one\ntwo"));
    QAccessibleTextInterface* p = textOf(&plain);
    p->setSelection(0, 2, 5);
    QCOMPARE(plain.textCursor().selectedText(), QStringLiteral("e\u2029t"));
    QCOMPARE(p->cursorPosition(), 5);
    QCOMPARE(QAccessible::queryAccessibleInterface(&plain)->state().multiLine, true);
}

void AccessibleTextTest::editingGoesThroughTheControlUnlessItIsReadOnly()
{
    QWidget window;
    auto* box = new TextBox(&window, TextBoxDesign{});
    box->setText(QStringLiteral("dog"));
    TextBoxDesign lockedDesign;
    lockedDesign.multiLine = true;
    lockedDesign.locked = true;
    auto* locked = new TextBox(&window, lockedDesign);
    locked->setText(QStringLiteral("answer"));
    int changes = 0;
    connect(box, &TextBox::Change, this, [&] { ++changes; });

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box->editor());
    QVERIFY(iface->editableTextInterface());
    iface->editableTextInterface()->replaceText(0, 3, QStringLiteral("snake"));
    QCOMPARE(box->Text(), QStringLiteral("snake"));
    QCOMPARE(changes, 1);
    iface->editableTextInterface()->insertText(99, QStringLiteral("s")); // past the end: at the end
    QCOMPARE(box->Text(), QStringLiteral("snakes"));
    iface->editableTextInterface()->deleteText(0, 1);
    QCOMPARE(box->Text(), QStringLiteral("nakes"));

    QAccessibleInterface* answer = QAccessible::queryAccessibleInterface(locked->editor());
    QVERIFY(!answer->editableTextInterface());
    QVERIFY(answer->state().readOnly);
    QVERIFY(!answer->state().editable);
}

void AccessibleTextTest::tabNeverTypesIntoAMultiLineBox()
{
    // The About box: one multi-line box and nothing else to move to.
    QWidget window;
    TextBoxDesign design;
    design.multiLine = true;
    auto* box = new TextBox(&window, design);
    box->setText(QStringLiteral("Please note"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    box->editor()->setFocus();
    QTRY_VERIFY(box->editor()->hasFocus());
    QTest::keyClick(box->editor(), Qt::Key_Tab);
    QTest::keyClick(box->editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(box->Text(), QStringLiteral("Please note"));
}

void AccessibleTextTest::aClosedListBoxTellsItsChosenItem()
{
    // The font dialog's colour list: Orca reads the value of a combo box
    // from its text when no child is selected ("Colour: combo box" before).
    giveAccessibleValueToComboBoxes();
    QWidget window;
    auto* label = new QLabel(QStringLiteral("&Colour:"), &window);
    auto* colours = new QComboBox(&window);
    label->setBuddy(colours);
    colours->addItems({QStringLiteral("Black"), QStringLiteral("Dark Red")});
    auto* sizes = new QComboBox(&window);
    sizes->setEditable(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(colours);
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Black"));
    QAccessibleTextInterface* t = iface->textInterface();
    QVERIFY(t);
    QCOMPARE(t->text(0, -1), QStringLiteral("Black"));
    colours->setCurrentIndex(1);
    QCOMPARE(t->text(0, t->characterCount()), QStringLiteral("Dark Red"));
    int start = 0, end = 0;
    QCOMPARE(t->textAtOffset(8, QAccessible::WordBoundary, &start, &end), QStringLiteral("Red"));
    // Labelled by its label, for the reader that says "Colour:" first.
    const auto labels = iface->relations(QAccessible::Label);
    QVERIFY(!labels.isEmpty());
    QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Colour:"));
    QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    // An editable one keeps the toolkit's interface: its edit tells the value.
    QVERIFY(!dynamic_cast<AccessibleComboBox*>(QAccessible::queryAccessibleInterface(sizes)));
}

void AccessibleTextTest::announcingShowsANotificationAndLeavesTheFocus()
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->setFocus();
    announce(box, QStringLiteral("3 symbols in the dream"));
    QWidget* carrier = announcer(&window);
    QVERIFY(carrier);
    QCOMPARE(carrier->window(), &window);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(carrier);
    QCOMPARE(iface->role(), QAccessible::Notification);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("3 symbols in the dream"));
    QCOMPARE(carrier->focusPolicy(), Qt::NoFocus);
    QCOMPARE(QApplication::focusWidget(), box);
    // One carrier a window, however often it speaks.
    announce(&window, QStringLiteral("again"));
    QCOMPARE(window.findChildren<QWidget*>(QStringLiteral("dd_announcer")).size(), 1);
}

QTEST_MAIN(AccessibleTextTest)
#include "accessibletext_test.moc"
