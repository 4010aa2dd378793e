/*
 * Qt Test cases for RichTextBox, a text-editing widget whose journal API reads and sets formatting
 * on the selection. Tri-state values read as empty (std::nullopt) when the selection mixes
 * formats. The helpers in the unnamed namespace load kJournal through rtf::read and select text by
 * word. They also turn each Sel property into a string and back, so that data rows can name a
 * property and a value, and they serialise the document with rtf::write so that one byte
 * comparison shows whether a call changed anything. The cases cover property reads and writes and
 * their survival through SaveFile and LoadFile, twip measurements, DataChanged, the SelChange and
 * MouseDown signals, undo, paste filtering, file errors, hostile or very large journals, and
 * printing.
 */
#include "platform/richtextbox/RichTextBox.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"
#include "platform/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextList>

#include <csignal>
#include <sys/stat.h>
#include <sys/resource.h>

using platform::RichTextBox;
using platform::RuntimeError;

namespace {

// One paragraph of each kind the selection properties must tell apart.
const char kJournal[] = R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}{\f1 Courier New;}}{\colortbl;\red255\green0\blue0;})"
                        R"(\f0\fs24 plain {\b bold} {\i\ul\strike styled} {\f1\fs36\cf1 big}\par)"
                        R"(\qc centred\par)"
                        R"(\pard\qr right\par)"
                        R"(\pard{\pntext\'b7\tab}{\*\pn\pnlvlblt}\li720\fi-360 dot\par)"
                        R"(\pard last})";

// Fills the document straight from RTF text through rtf::read rather than through LoadFile. It
// then clears DataChanged, so each case starts with an unmodified box.
void loadRtf(RichTextBox& box, const char* rtf)
{
    // QByteArrayView of a C string stops at the terminating zero.
    rtf::read(QByteArrayView(rtf), *box.document());
    box.SetDataChanged(false);
}

// Selects from the start of `from` to the end of `to` (both words of Text()).
void select(RichTextBox& box, const QString& from, const QString& to)
{
    const QString text = box.Text();
    const int start = static_cast<int>(text.indexOf(from));
    // The search for `to` starts at `start`, so the end lies after `from`. For "plain" to "bold"
    // in kJournal's text, start is 0, "bold" is found at 6, and end is 6 + 4 = 10. If `to` is
    // missing, indexOf gives -1 and end drops below start.
    const int end = static_cast<int>(text.indexOf(to, start) + to.size());
    // QVERIFY2 in a void helper records the failure and returns from select only, before a bad
    // selection is set.
    QVERIFY2(start >= 0 && end >= start, qPrintable(from + u'/' + to));
    box.SetSelStart(start);
    box.SetSelLength(end - start);
}

// Matches the way the box reports booleans: a value for uniform text, and std::nullopt, read as
// "mixed", when the selection differs.
QString triState(std::optional<bool> v)
{
    return v ? (*v ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("mixed");
}

// A selection property as text: true/false/mixed, a name, a size, a colour.
QString read(const RichTextBox& box, const QString& property)
{
    if (property == u"SelBold")
        return triState(box.SelBold());
    if (property == u"SelItalic")
        return triState(box.SelItalic());
    if (property == u"SelUnderline")
        return triState(box.SelUnderline());
    if (property == u"SelStrikeThru")
        return triState(box.SelStrikeThru());
    if (property == u"SelBullet")
        return triState(box.SelBullet());
    if (property == u"SelAlignment")
        return box.SelAlignment() ? QString::number(*box.SelAlignment()) : QStringLiteral("mixed");
    // As the data rows show, a mixed font name reads as an empty string and a mixed size as 0, so
    // these two need no "mixed" word.
    if (property == u"SelFontName")
        return box.SelFontName();
    if (property == u"SelFontSize")
        return QString::number(box.SelFontSize());
    if (property == u"SelColor")
        return box.SelColor() ? box.SelColor()->name() : QStringLiteral("mixed");
    // qFatal stops the whole run on a property name that a data row misspelled, so such a row can
    // never pass silently.
    qFatal("unknown property %s", qPrintable(property));
}

// Only "true" gives true, "mixed" gives no value, and any other text gives false.
std::optional<bool> parseTriState(const QString& v)
{
    return v == u"mixed" ? std::nullopt : std::optional<bool>(v == u"true");
}

// The reverse of read: the strings it accepts are the ones read produces, so a row's value can be
// written and then read back for comparison.
void write(RichTextBox& box, const QString& property, const QString& value)
{
    if (property == u"SelBold")
        box.SetSelBold(parseTriState(value));
    else if (property == u"SelItalic")
        box.SetSelItalic(parseTriState(value));
    else if (property == u"SelUnderline")
        box.SetSelUnderline(parseTriState(value));
    else if (property == u"SelStrikeThru")
        box.SetSelStrikeThru(parseTriState(value));
    else if (property == u"SelBullet")
        box.SetSelBullet(parseTriState(value));
    else if (property == u"SelAlignment")
        box.SetSelAlignment(value == u"mixed" ? std::nullopt : std::optional<int>(value.toInt()));
    else if (property == u"SelFontName")
        box.SetSelFontName(value);
    else if (property == u"SelFontSize")
        box.SetSelFontSize(value.toDouble());
    else if (property == u"SelColor")
        box.SetSelColor(value == u"mixed" ? std::nullopt : std::optional<QColor>(QColor(value)));
    else
        qFatal("unknown property %s", qPrintable(property));
}

// Serialises the document and the background colour as rtf::write would. Two equal results mean
// that nothing a saved file holds has changed.
QByteArray saved(const RichTextBox& box)
{
    return rtf::write(*box.document(), box.BackColor());
}

// Gives an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Like select, these checks end only the helper, and the calling case is marked as failed.
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Opens the paste entry points that QTextEdit keeps protected.
struct PasteProbe : RichTextBox {
    using RichTextBox::canInsertFromMimeData;
    using RichTextBox::insertFromMimeData;
};

// Counts page objects in the PDF. "[^s]" excludes the "/Type /Pages" tree node, so a document with
// three pages gives 3. Latin-1 maps every byte to one character, so binary streams cannot break
// the count.
int pdfPages(const QByteArray& pdf)
{
    return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

} // namespace

// Each slot that ends in _data supplies the rows for the slot of the same name without the suffix,
// and Qt Test runs the slot once per row.
class RichTextBoxTest : public QObject {
    Q_OBJECT

private slots:
    void readsSelectionProperties_data();
    void readsSelectionProperties();
    void writingMixedBackChangesNothing_data();
    void writingMixedBackChangesNothing();
    void setsSelectionPropertiesThatSurviveSaving_data();
    void setsSelectionPropertiesThatSurviveSaving();
    void formatsWhatIsTypedNextWithoutASelection();
    void switchesBulletsAndResetsTheirIndent();
    void selectsAndReplacesText();
    void refusesInvalidValues_data();
    void refusesInvalidValues();
    void measuresInTwips();
    void tracksDataChanged();
    void reportsSelectionChanges();
    void reportsMouseDown_data();
    void reportsMouseDown();
    void undoes_data();
    void undoes();
    void pastesOnlyTextAndHtml();
    void neverLoadsResourcesOfPastedHtml();
    void savesAndLoadsEverything();
    void loadsAFileBeforeTheTextItHolds();
    void makesRoomForABarAboveTheText();
    void failedSaveLeavesThePreviousFileWhole();
    void reportsSaveFailuresWithPathAndReason_data();
    void reportsSaveFailuresWithPathAndReason();
    void refusesFilesItCannotRead_data();
    void refusesFilesItCannotRead();
    void loadsOtherFilesAsPlainText_data();
    void loadsOtherFilesAsPlainText();
    void loadsHostileJournals_data();
    void loadsHostileJournals();
    void loadsAHundredMegabyteJournal();
    void printsTheSelectionOrEverything();
};

// The columns give the first and last words to select, the property to read, and the expected text
// from read. In kJournal, "plain" is unformatted, "bold" is bold, "styled" is italic, underlined
// and struck through, and "big" is Courier New in red at \fs36.
void RichTextBoxTest::readsSelectionProperties_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");

    QTest::newRow("bold") << "bold" << "bold" << "SelBold" << "true";
    QTest::newRow("not bold") << "plain" << "plain" << "SelBold" << "false";
    // "plain" through "bold" covers one plain run and one bold run, so the value differs across
    // them.
    QTest::newRow("partly bold") << "plain" << "bold" << "SelBold" << "mixed";
    QTest::newRow("italic") << "styled" << "styled" << "SelItalic" << "true";
    QTest::newRow("partly italic") << "bold" << "styled" << "SelItalic" << "mixed";
    QTest::newRow("underline") << "styled" << "styled" << "SelUnderline" << "true";
    QTest::newRow("strike") << "styled" << "styled" << "SelStrikeThru" << "true";
    QTest::newRow("not strike") << "big" << "big" << "SelStrikeThru" << "false";
    QTest::newRow("font") << "big" << "big" << "SelFontName" << "Courier New";
    QTest::newRow("mixed font") << "styled" << "big" << "SelFontName" << "";
    // \fs counts half-points, so \fs36 is 18 points. With "plain" at \fs24, that is 12 points, so
    // selecting both sizes reads 0.
    QTest::newRow("size") << "big" << "big" << "SelFontSize" << "18";
    QTest::newRow("mixed size") << "plain" << "big" << "SelFontSize" << "0";
    QTest::newRow("colour") << "big" << "big" << "SelColor" << "#ff0000";
    QTest::newRow("mixed colour") << "styled" << "big" << "SelColor" << "mixed";
    QTest::newRow("left") << "plain" << "plain" << "SelAlignment" << "0";
    // In these rows 0 is left, 1 is right and 2 is centre: \qc gives 2 and \qr gives 1.
    QTest::newRow("centre") << "centred" << "centred" << "SelAlignment" << "2";
    QTest::newRow("right") << "right" << "right" << "SelAlignment" << "1";
    QTest::newRow("mixed alignment") << "centred" << "right" << "SelAlignment" << "mixed";
    QTest::newRow("bullet") << "dot" << "dot" << "SelBullet" << "true";
    QTest::newRow("no bullet") << "last" << "last" << "SelBullet" << "false";
    // The "right" paragraph has no bullet and the "dot" paragraph has one.
    QTest::newRow("mixed bullet") << "right" << "dot" << "SelBullet" << "mixed";
    // A selection that ends where a paragraph starts does not take that paragraph in.
    QTest::newRow("up to the start of a paragraph") << "plain" << "big\n" << "SelAlignment" << "0";
}

// Every row loads a fresh box, so no row sees another row's selection or edits.
void RichTextBoxTest::readsSelectionProperties()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, property);
    QFETCH(QString, value);
    RichTextBox box;
    loadRtf(box, kJournal);
    select(box, from, to);
    QCOMPARE(read(box, property), value);
}

// For each property, the value that read reports for a mixed selection: "mixed" for the optional
// ones, "" for the font name and "0" for the size.
void RichTextBoxTest::writingMixedBackChangesNothing_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("mixed");
    for (const char* p : {"SelBold", "SelItalic", "SelUnderline", "SelStrikeThru", "SelBullet", "SelAlignment", "SelColor"})
        QTest::newRow(p) << p << "mixed";
    QTest::newRow("SelFontName") << "SelFontName" << "";
    QTest::newRow("SelFontSize") << "SelFontSize" << "0";
}

// The selection from "plain" to "dot" spans every run and paragraph kind in kJournal, so each
// property differs across it. Writing the mixed value back must leave the saved bytes equal and
// DataChanged false.
void RichTextBoxTest::writingMixedBackChangesNothing()
{
    QFETCH(QString, property);
    QFETCH(QString, mixed);
    RichTextBox box;
    loadRtf(box, kJournal);
    select(box, QStringLiteral("plain"), QStringLiteral("dot"));
    const QByteArray before = saved(box);
    write(box, property, mixed);
    QCOMPARE(saved(box), before);
    QVERIFY(!box.DataChanged());
}

void RichTextBoxTest::setsSelectionPropertiesThatSurviveSaving_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::newRow("bold on") << "SelBold" << "true";
    QTest::newRow("bold off") << "SelBold" << "false";
    QTest::newRow("italic") << "SelItalic" << "true";
    QTest::newRow("underline") << "SelUnderline" << "true";
    QTest::newRow("strike") << "SelStrikeThru" << "true";
    QTest::newRow("font") << "SelFontName" << "Times New Roman";
    // 10.5 points is 21 half-points, the unit RTF's \fs uses, so a size that is not a whole number
    // can be stored exactly.
    QTest::newRow("half-point size") << "SelFontSize" << "10.5";
    QTest::newRow("colour") << "SelColor" << "#008000";
    QTest::newRow("centre") << "SelAlignment" << "2";
    QTest::newRow("right") << "SelAlignment" << "1";
    QTest::newRow("left") << "SelAlignment" << "0";
    QTest::newRow("bullets on") << "SelBullet" << "true";
    QTest::newRow("bullets off") << "SelBullet" << "false";
}

// Writes one property over "bold" through "dot" and reads it back at once. It also notes what the
// untouched "last" paragraph reads, then saves, reopens in a new box, and checks both places
// again.
void RichTextBoxTest::setsSelectionPropertiesThatSurviveSaving()
{
    QFETCH(QString, property);
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.rtf"));

    RichTextBox box;
    loadRtf(box, kJournal);
    select(box, QStringLiteral("bold"), QStringLiteral("dot"));
    write(box, property, value);
    QCOMPARE(read(box, property), value);
    QVERIFY(box.DataChanged());
    // "last" lies outside the edited range, so its value shows that the write stayed inside the
    // selection.
    select(box, QStringLiteral("last"), QStringLiteral("last"));
    const QString outside = read(box, property);

    // Saved and opened again, the selection and the paragraph outside it
    // read as before.
    box.SaveFile(path);
    RichTextBox reopened;
    reopened.LoadFile(path);
    select(reopened, QStringLiteral("bold"), QStringLiteral("dot"));
    QCOMPARE(read(reopened, property), value);
    select(reopened, QStringLiteral("last"), QStringLiteral("last"));
    QCOMPARE(read(reopened, property), outside);
}

// With an empty selection at position 1, SetSelBold and SetSelColor apply to the caret, not to any
// text. Only the "X" typed next takes them, and "a" stays not bold.
void RichTextBoxTest::formatsWhatIsTypedNextWithoutASelection()
{
    RichTextBox box;
    box.SetText(QStringLiteral("ab"));
    box.SetSelStart(1);
    box.SetSelBold(true);
    box.SetSelColor(QColor(0, 0, 255));
    // keyClicks sends key events straight to the widget, which does not need to be shown for them.
    QTest::keyClicks(&box, QStringLiteral("X"));
    QCOMPARE(box.Text(), QStringLiteral("aXb"));
    select(box, QStringLiteral("X"), QStringLiteral("X"));
    QCOMPARE(box.SelBold(), std::optional<bool>(true));
    QCOMPARE(box.SelColor(), std::optional<QColor>(QColor(0, 0, 255)));
    select(box, QStringLiteral("a"), QStringLiteral("a"));
    QCOMPARE(box.SelBold(), std::optional<bool>(false));
}

// Bullets on a selection of two paragraphs put both into one list. Turning the bullets off keeps
// the hanging indent, which only ResetBulletIndent clears.
void RichTextBoxTest::switchesBulletsAndResetsTheirIndent()
{
    RichTextBox box;
    box.SetText(QStringLiteral("one\ntwo\nthree"));
    select(box, QStringLiteral("one"), QStringLiteral("two"));
    box.SetSelBullet(true);
    QCOMPARE(box.SelBullet(), std::optional<bool>(true));
    const QTextBlock one = box.document()->firstBlock();
    QVERIFY(one.textList() && one.textList() == one.next().textList());
    QCOMPARE(one.blockFormat().leftMargin(), 24.0); // 360 twips: room for the bullet

    box.SetSelBullet(false);
    QCOMPARE(box.SelBullet(), std::optional<bool>(false));
    QCOMPARE(one.blockFormat().leftMargin(), 24.0); // the indent stays...
    // The negative first-line indent equals the left margin, so the first line starts back at the
    // edge where the bullet sits.
    QCOMPARE(one.blockFormat().textIndent(), -24.0);

    box.ResetBulletIndent(); // ...until the journal resets it
    QCOMPARE(box.document()->firstBlock().blockFormat().leftMargin(), 0.0);
    QCOMPARE(box.document()->firstBlock().blockFormat().textIndent(), 0.0);
    // Block 2, "three", was never selected and must still read no margin after the reset.
    QCOMPARE(box.document()->findBlockByNumber(2).blockFormat().leftMargin(), 0.0);
}

void RichTextBoxTest::selectsAndReplacesText()
{
    RichTextBox box;
    box.SetText(QStringLiteral("first line\nsecond"));
    // In "first line\nsecond", position 6 is the "l" of "line", and 8 characters reach
    // "line\nsec".
    box.SetSelStart(6);
    box.SetSelLength(8);
    QCOMPARE(box.SelText(), QStringLiteral("line\nsec"));
    QCOMPARE(box.Text().mid(box.SelStart(), box.SelLength()), box.SelText());

    // "\r\n" becomes one paragraph break, giving "first " + "row\nthird " + "ond". The caret ends
    // after the inserted text at 6 + 10 = 16 with nothing selected.
    box.SetSelText(QStringLiteral("row\r\nthird "));
    QCOMPARE(box.Text(), QStringLiteral("first row\nthird ond"));
    QCOMPARE(box.SelStart(), 16);
    QCOMPARE(box.SelLength(), 0);

    box.SetSelStart(1000); // past the end: the caret goes to the end
    QCOMPARE(box.SelStart(), static_cast<int>(box.Text().size()));
    box.SetSelStart(0);
    // A length past the end stops at the end, so the selection is the whole text.
    box.SetSelLength(1000);
    QCOMPARE(box.SelText(), box.Text());
}

// Each row names one setter to call with a value it must refuse: a negative position or length,
// alignment 3, a font size below zero or beyond 1638, a negative width or height, or an invalid
// colour.
void RichTextBoxTest::refusesInvalidValues_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("negative SelStart") << "SelStart";
    QTest::newRow("negative SelLength") << "SelLength";
    QTest::newRow("alignment 3") << "SelAlignment";
    QTest::newRow("negative size") << "SelFontSize-";
    QTest::newRow("size beyond 1638") << "SelFontSize+";
    QTest::newRow("negative width") << "Width";
    QTest::newRow("negative height") << "Height";
    QTest::newRow("invalid background") << "BackColor";
}

// Every refused value must throw RuntimeError and leave the content, the widget size and the caret
// exactly as they were.
void RichTextBoxTest::refusesInvalidValues()
{
    QFETCH(QString, what);
    RichTextBox box;
    loadRtf(box, kJournal);
    box.resize(300, 200);
    // The caret is put at a position other than 0, so a refused call that moved it would show.
    box.SetSelStart(3);
    const QByteArray before = saved(box);
    const QSize size = box.size();
    // The lambda lets one QVERIFY_THROWS_EXCEPTION cover whichever setter the row names.
    auto attempt = [&] {
        if (what == u"SelStart")
            box.SetSelStart(-1);
        else if (what == u"SelLength")
            box.SetSelLength(-1);
        else if (what == u"SelAlignment")
            box.SetSelAlignment(3);
        else if (what == u"SelFontSize-")
            box.SetSelFontSize(-2);
        else if (what == u"SelFontSize+")
            box.SetSelFontSize(5000);
        else if (what == u"Width")
            box.SetWidth(-15);
        else if (what == u"Height")
            box.SetHeight(-15);
        else if (what == u"BackColor")
            box.SetBackColor(QColor());
    };
    QVERIFY_THROWS_EXCEPTION(RuntimeError, attempt());
    QCOMPARE(saved(box), before);
    QCOMPARE(box.size(), size);
    QCOMPARE(box.SelStart(), 3);
}

// Width and Height are in twips, at 1440 to the inch. At 96 DPI that is 1440 / 96 = 15 twips a
// pixel, so 3000 by 1500 twips is 200 by 100 pixels. At other resolutions the pixel sizes would
// not be these whole numbers, so the case is skipped.
void RichTextBoxTest::measuresInTwips()
{
    RichTextBox box;
    if (box.logicalDpiX() != 96 || box.logicalDpiY() != 96)
        QSKIP("the screen is not at 96 DPI");
    box.SetWidth(3000);
    box.SetHeight(1500);
    QCOMPARE(box.size(), QSize(200, 100)); // 15 twips a pixel
    QCOMPARE(box.Width(), 3000);
    QCOMPARE(box.Height(), 1500);
    // Zero is accepted, unlike the negative widths refused above.
    box.SetWidth(0);
    QCOMPARE(box.Width(), 0);
}

// SetText, a format change and typing each set DataChanged. LoadFile and SetDataChanged(false)
// clear it.
void RichTextBoxTest::tracksDataChanged()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("j.rtf"));
    writeFile(path, kJournal);
    RichTextBox box;
    box.SetText(QStringLiteral("x"));
    QVERIFY(box.DataChanged());
    box.LoadFile(path);
    QVERIFY(!box.DataChanged());
    select(box, QStringLiteral("plain"), QStringLiteral("plain"));
    box.SetSelItalic(true);
    QVERIFY(box.DataChanged());
    box.SetDataChanged(false);
    QTest::keyClicks(&box, QStringLiteral("typed"));
    QVERIFY(box.DataChanged());
}

void RichTextBoxTest::reportsSelectionChanges()
{
    RichTextBox box;
    box.SetText(QStringLiteral("hello world"));
    QSignalSpy spy(&box, &RichTextBox::SelChange);
    // Moving the caret from 0 to 3 sends one SelChange.
    box.SetSelStart(3);
    QCOMPARE(spy.count(), 1);
    box.SetSelStart(3); // no change, no signal
    QCOMPARE(spy.count(), 1);
    // Changing only the length counts as a change too.
    box.SetSelLength(4);
    QCOMPARE(spy.count(), 2);
    QTest::keyClick(&box, Qt::Key_Right);
    QCOMPARE(spy.count(), 3);
    // Each typed character moves the caret, so "ab" adds two signals, giving 5.
    QTest::keyClicks(&box, QStringLiteral("ab"));
    QCOMPARE(spy.count(), 5);

    // New content is a new selection, once, also with the caret at 0 before
    // and after: what it reads there is the new text's.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("j.rtf"));
    writeFile(path, "{\\rtf1 {\\b bold} start}");
    box.SetSelStart(0);
    spy.clear();
    box.LoadFile(path);
    QCOMPARE(spy.count(), 1);
    // The caret is at 0 both before and after the load, yet the signal fired, and SelBold now
    // reads the loaded text, which starts bold.
    QCOMPARE(box.SelBold(), std::optional<bool>(true));
    box.SetText(QString());
    QCOMPARE(spy.count(), 2);
    // Empty text still sends one signal and reads not bold.
    QCOMPARE(box.SelBold(), std::optional<bool>(false));
    // A file that cannot be read changes nothing and reports nothing.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, box.LoadFile(dir.filePath(QStringLiteral("missing.rtf"))));
    // The failed load leaves the count at 2.
    QCOMPARE(spy.count(), 2);
}

// The expected values are the ones MouseDown sends. Left, right and middle buttons give 1, 2 and
// 4; Shift gives 1, and Control with Alt together gives 6.
void RichTextBoxTest::reportsMouseDown_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("vbButton");
    QTest::addColumn<int>("vbShift");
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers() << 1 << 0;
    QTest::newRow("right with shift") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << 2 << 1;
    QTest::newRow("middle with ctrl and alt") << Qt::MiddleButton
                                              << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << 4 << 6;
}

void RichTextBoxTest::reportsMouseDown()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, vbButton);
    QFETCH(int, vbShift);
    RichTextBox box;
    box.resize(300, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy spy(&box, &RichTextBox::MouseDown);
    // The press goes to the viewport, the child widget that shows the text and receives mouse
    // events.
    QTest::mousePress(box.viewport(), button, modifiers, QPoint(10, 20));
    QCOMPARE(spy.count(), 1);
    const QList<QVariant> args = spy.takeFirst();
    QCOMPARE(args.at(0).toInt(), vbButton);
    QCOMPARE(args.at(1).toInt(), vbShift);
    // Coordinates arrive in twips: pixels × 1440 / DPI. At 96 DPI the press at (10, 20) reports
    // 150 and 300.
    const double twips = 1440.0 / box.logicalDpiX();
    QCOMPARE(args.at(2).toDouble(), 10 * twips);
    QCOMPARE(args.at(3).toDouble(), 20 * 1440.0 / box.logicalDpiY());
}

// Both key combinations must undo, and both rows run the same steps.
void RichTextBoxTest::undoes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void RichTextBoxTest::undoes()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("j.txt"));
    writeFile(path, "abc");
    RichTextBox box;
    box.LoadFile(path);
    // A file just loaded through LoadFile has no undo history, so the undo key leaves "abc" in
    // place.
    QTest::keyClick(&box, Qt::Key(key), modifiers); // nothing to undo after loading
    QCOMPARE(box.Text(), QStringLiteral("abc"));

    box.SetSelStart(3);
    QTest::keyClicks(&box, QStringLiteral("de"));
    select(box, QStringLiteral("a"), QStringLiteral("a"));
    box.SetSelBold(true);
    // The first undo takes back the bold on "a".
    QTest::keyClick(&box, Qt::Key(key), modifiers);
    QCOMPARE(box.SelBold(), std::optional<bool>(false));
    // The second undo takes both typed characters out in one step and restores "abc".
    QTest::keyClick(&box, Qt::Key(key), modifiers);
    QCOMPARE(box.Text(), QStringLiteral("abc"));
}

// Image data is refused. HTML keeps its formatting, so "strong" reads bold. Plain text goes in as
// it is at the caret, here the end of the text.
void RichTextBoxTest::pastesOnlyTextAndHtml()
{
    PasteProbe box;
    QMimeData image;
    image.setImageData(QImage(4, 4, QImage::Format_RGB32));
    QMimeData html;
    html.setHtml(QStringLiteral("<p>x <b>strong</b> y</p>"));
    QMimeData text;
    text.setText(QStringLiteral("plain\nlines"));

    QVERIFY(!box.canInsertFromMimeData(&image));
    QVERIFY(box.canInsertFromMimeData(&html));
    QVERIFY(box.canInsertFromMimeData(&text));

    // Inserting the refused image leaves the box empty.
    box.insertFromMimeData(&image);
    QCOMPARE(box.Text(), QString());
    box.insertFromMimeData(&html);
    select(box, QStringLiteral("strong"), QStringLiteral("strong"));
    QCOMPARE(box.SelBold(), std::optional<bool>(true));
    box.SetSelStart(static_cast<int>(box.Text().size()));
    box.insertFromMimeData(&text);
    QVERIFY(box.Text().endsWith(QStringLiteral("plain\nlines")));
}

// Pasted HTML names one picture by an absolute file URL and one by a name relative to the base
// URL. After painting, the document must hold neither as the 7×9 red image that exists on disk.
void RichTextBoxTest::neverLoadsResourcesOfPastedHtml()
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("secret.png"));
    QImage red(7, 9, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(picture));
    const QUrl url = QUrl::fromLocalFile(picture);

    PasteProbe box;
    box.resize(300, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QMimeData html;
    html.setHtml(QStringLiteral("<p>before<img src=\"%1\"><img src=\"secret.png\">after</p>").arg(url.toString()));
    // The base URL points at the folder that holds the picture, so the relative "secret.png" would
    // resolve to it if it were ever fetched.
    box.document()->setBaseUrl(QUrl::fromLocalFile(dir.path() + u'/'));
    box.insertFromMimeData(&html);
    box.grab(); // lays out and paints, asking for the images

    for (const QUrl& u : {url, QUrl(QStringLiteral("secret.png"))}) {
        const QVariant loaded = box.document()->resource(QTextDocument::ImageResource, u);
        // A resource of any other size, or no resource at all, passes. Only a load of the real
        // file gives 7×9.
        QVERIFY2(qvariant_cast<QImage>(loaded).size() != red.size(), qPrintable(u.toString()));
    }
    // The text around the images is still pasted.
    QVERIFY(box.Text().contains(QStringLiteral("before")));
}

void RichTextBoxTest::savesAndLoadsEverything()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.rtf"));
    // An older file already stands at the path, so the save must replace it.
    writeFile(path, "an older journal");

    RichTextBox box;
    loadRtf(box, kJournal);
    box.SetBackColor(QColor(255, 250, 205));
    box.SaveFile(path);
    // The folder holds only the journal afterwards, so saving leaves no other file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("journal.rtf")});

    RichTextBox reopened;
    reopened.SetBackColor(QColor(0, 0, 64));
    reopened.LoadFile(path);
    QCOMPARE(reopened.Text(), box.Text());
    // The file carries the colour for other readers; opening it replaces the
    // text, not the box's colour.
    QCOMPARE(reopened.BackColor(), QColor(0, 0, 64));
    reopened.SetBackColor(QColor(255, 250, 205));
    // Once the colours match, the reloaded box serialises to the same bytes, so loading lost
    // nothing that saving wrote.
    QCOMPARE(saved(reopened), saved(box));
    // The file on disk holds exactly what rtf::write produces for the box.
    QCOMPARE(fileBytes(path), saved(box));

    // Nor does a file without the colour, or a plain text file, change it.
    writeFile(path, "{\\rtf1 plain}");
    reopened.LoadFile(path);
    QCOMPARE(reopened.BackColor(), QColor(255, 250, 205));
    writeFile(path, "plain text");
    reopened.LoadFile(path);
    QCOMPARE(reopened.BackColor(), QColor(255, 250, 205));
}

// What the box held stays, after the file's text, with its formatting.
void RichTextBoxTest::loadsAFileBeforeTheTextItHolds()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copy.rtf"));
    writeFile(path, "{\\rtf1\\ansi {\\b Dream} of a door.\\par}");
    RichTextBox box;
    box.SetText(QStringLiteral("typed first\nand more"));
    select(box, QStringLiteral("typed"), QStringLiteral("typed"));
    box.SetSelItalic(true);
    QSignalSpy spy(&box, &RichTextBox::SelChange);
    // The file's paragraph ends in \par, so its text comes first with a line break, followed by
    // the box's old text with the old italics still on "typed".
    box.LoadFileKeepingText(path);
    QCOMPARE(box.Text(), QStringLiteral("Dream of a door.\ntyped first\nand more"));
    QCOMPARE(box.SelStart(), 0);
    // The load sends SelChange once and leaves the caret at 0.
    QCOMPARE(spy.count(), 1);
    select(box, QStringLiteral("Dream"), QStringLiteral("Dream"));
    QCOMPARE(box.SelBold(), std::optional<bool>(true));
    select(box, QStringLiteral("typed"), QStringLiteral("typed"));
    QCOMPARE(box.SelItalic(), std::optional<bool>(true));
    QCOMPARE(box.SelBold(), std::optional<bool>(false));
    // A file that cannot be read leaves the text as it was.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, box.LoadFileKeepingText(dir.filePath(QStringLiteral("missing.rtf"))));
    QCOMPARE(box.Text(), QStringLiteral("Dream of a door.\ntyped first\nand more"));
}

// A bar above the text takes room from the text while it shows, and gives
// it back when it hides; it follows the box's width.
void RichTextBoxTest::makesRoomForABarAboveTheText()
{
    RichTextBox box;
    box.resize(300, 200);
    auto* bar = new QLabel(QStringLiteral("a note about the text"));
    bar->hide();
    // SetTopBar takes the hidden label as a child of the box, as the parent check below confirms.
    box.SetTopBar(bar);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect inside = box.contentsRect();
    QCOMPARE(bar->parentWidget(), static_cast<QWidget*>(&box));
    QCOMPARE(box.viewport()->geometry().top(), inside.top());

    bar->show();
    // Once shown, the bar spans the full inside width at the height of its size hint.
    QCOMPARE(bar->geometry(), QRect(inside.left(), inside.top(), inside.width(), bar->sizeHint().height()));
    // QRect::bottom() is top + height - 1, so the viewport's first row is the one just below the
    // bar.
    QCOMPARE(box.viewport()->geometry().top(), bar->geometry().bottom() + 1);
    QCOMPARE(box.viewport()->geometry().bottom(), inside.bottom());
    // After a resize the bar still spans the width, and the viewport stays below it.
    box.resize(400, 200);
    QCOMPARE(bar->width(), box.contentsRect().width());
    QCOMPARE(box.viewport()->geometry().top(), bar->geometry().bottom() + 1);

    bar->hide();
    QCOMPARE(box.viewport()->geometry().top(), box.contentsRect().top());
}

void RichTextBoxTest::failedSaveLeavesThePreviousFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.rtf"));
    writeFile(path, "OLD JOURNAL");
    RichTextBox box;
    loadRtf(box, kJournal);

    // The disk fills up half-way: no file may grow beyond 64 bytes.
    rlimit old {};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // 64 bytes is less than kJournal's saved form, so the save stops part-way through the file.
    small.rlim_cur = 64;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    QString message;
    try {
        box.SaveFile(path);
    } catch (const RuntimeError& e) {
        message = e.message();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY2(message.startsWith(path) && message.contains(QStringLiteral("unchanged")), qPrintable(message));
    // The system's reason survives a write that stopped part-way.
    QVERIFY2(message.contains(QStringLiteral("too large")), qPrintable(message));
    // The earlier contents stay byte for byte, and the next check shows that no partial or extra
    // file remains.
    QCOMPARE(fileBytes(path), QByteArray("OLD JOURNAL"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("journal.rtf")});
}

// The reason is put in plain words where the folder shows it.
void RichTextBoxTest::reportsSaveFailuresWithPathAndReason_data()
{
    QTest::addColumn<QString>("name"); // inside a temporary folder that holds a file "file"
    QTest::addColumn<QString>("reason"); // a pattern
    QTest::newRow("missing folder") << "missing/j.rtf" << "the folder .*/missing does not exist;.*\\); nothing was written$";
    QTest::newRow("a file for a folder") << "file/j.rtf" << "/file is not a folder\\); nothing was written$";
    // An empty name makes the path the temporary folder itself.
    QTest::newRow("a folder for a file") << "" << "is a folder, not a file\\); nothing was written$";
}

void RichTextBoxTest::reportsSaveFailuresWithPathAndReason()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // The file named "file" gives the second row a plain file where a folder is needed. At the
    // end, its unchanged contents show that the failed save did not touch it.
    writeFile(dir.filePath(QStringLiteral("file")), "a file");
    const QString path = name.isEmpty() ? dir.path() : dir.filePath(name);
    RichTextBox box;
    box.SetText(QStringLiteral("x"));
    try {
        box.SaveFile(path);
        QFAIL(qPrintable(QStringLiteral("saved to ") + path));
    } catch (const RuntimeError& e) {
        QCOMPARE(e.subject(), path);
        QVERIFY2(e.reason().contains(QRegularExpression(reason)), qPrintable(e.reason()));
    }
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("file"))), QByteArray("a file"));
}

// Each row gives the name to create in a fresh folder and the exact reason that LoadFile must
// report. An empty name stands for the folder itself.
void RichTextBoxTest::refusesFilesItCannotRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "nothing.rtf" << "the file does not exist";
    QTest::newRow("folder") << "" << "this is a folder, not a file";
    // Opening a named pipe waited for a writer; /dev/zero never ended.
    QTest::newRow("named pipe") << "pipe.rtf" << "the file could not be opened (Is a named pipe, not a regular file)";
    QTest::newRow("endless device") << "zero.rtf" << "the file could not be opened (Is a device, not a regular file)";
    // 300 MB is over the size that LoadFile accepts, and the message gives the size in MB.
    QTest::newRow("over 256 MB") << "huge.rtf" << "the file is too large to open (300 MB)";
}

void RichTextBoxTest::refusesFilesItCannotRead()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = name.isEmpty() ? dir.path() : dir.filePath(name);
    if (name == "pipe.rtf")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (name == "zero.rtf")
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    if (name == "huge.rtf") { // sparse: nothing is written but the start
        writeFile(path, "{\\rtf1 ");
        // 300 << 20 is 314572800 bytes. The resize extends the file without writing the rest, so
        // the test stays fast.
        QVERIFY(QFile::resize(path, qint64(300) << 20));
    }
    RichTextBox box;
    loadRtf(box, kJournal);
    // DataChanged is set beforehand, so a failed load that cleared it would show.
    box.SetDataChanged(true);
    const QByteArray before = saved(box);
    try {
        box.LoadFile(path);
        QFAIL("loaded");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.subject(), path);
        QCOMPARE(e.reason(), reason);
    }
    QCOMPARE(saved(box), before);
    QVERIFY(box.DataChanged());
}

void RichTextBoxTest::loadsOtherFilesAsPlainText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // Each row gives a file that does not start as RTF and the text it must load as.
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9 \xE2\x98\xBE") << QString::fromUtf8("café ☾");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFhello") << QStringLiteral("hello");
    // The bytes are not valid UTF-8, so they are read as Windows-1252, where 0xE9 is é and 0x80 is
    // the euro sign.
    QTest::newRow("Windows-1252") << QByteArray("caf\xE9 \x80") << QString::fromUtf8("café €");
    // "{\rtf1" is recognised only at the very start, so the whole file here is plain text.
    QTest::newRow("RTF later in the file") << QByteArray("note {\\rtf1 x}") << QStringLiteral("note {\\rtf1 x}");
    QTest::newRow("empty") << QByteArray() << QString();
}

void RichTextBoxTest::loadsOtherFilesAsPlainText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    writeFile(path, bytes);
    RichTextBox box;
    // The box starts from kJournal, so there is earlier formatting for the plain load to replace.
    loadRtf(box, kJournal);
    box.LoadFile(path);
    QCOMPARE(box.Text(), text);
    QCOMPARE(box.SelBullet(), std::optional<bool>(false));
}

// Hostile journals through the real LoadFile: each loads what it holds, and
// nothing but the program's RuntimeError could escape (none does here).
void RichTextBoxTest::loadsHostileJournals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The groups nest a million deep and are never closed, yet only "deep" is text.
    QTest::newRow("a million open braces") << "{\\rtf1 " + QByteArray(1000000, '{') + "deep" << QStringLiteral("deep");
    // The \bin count exceeds the bytes left in the file, so everything after "a" is taken as
    // binary and dropped.
    QTest::newRow("\\bin of 2^31 bytes") << QByteArray("{\\rtf1 a\\bin2147483648 xyz}b}") << QStringLiteral("a");
    QTest::newRow("\\bin of 2^63 bytes") << QByteArray("{\\rtf1 a\\bin9223372036854775808 xyz}b}") << QStringLiteral("a");
    // A negative count skips nothing, so "xyz" stays as text after "a".
    QTest::newRow("\\bin of minus 5 bytes") << QByteArray("{\\rtf1 a\\bin-5 xyz}") << QStringLiteral("axyz");
    QTest::newRow("\\bin beyond the end") << QByteArray("{\\rtf1 a\\bin100 xy") << QStringLiteral("a");
    // A header with nothing after it loads as empty text.
    QTest::newRow("only \"{\\rtf\"") << QByteArray("{\\rtf") << QString();
    // The test's journal cut at a handful of places, mid-word, mid-group:
    // its text as far as it goes.
    const QByteArray journal(kJournal);
    // Each cut is a byte offset into kJournal with the text up to it. For example, "plain" + 3
    // keeps "pla", and the first cut at 6 ends inside the header, before any text.
    const std::pair<qsizetype, QString> cuts[] = {
        {6, QString()},
        {journal.indexOf("plain") + 3, QStringLiteral("pla")},
        {journal.indexOf("bold}") + 2, QStringLiteral("plain bo")},
        {journal.indexOf("centred") + 4, QStringLiteral("plain bold styled big\ncent")},
        {journal.indexOf("dot") + 1, QStringLiteral("plain bold styled big\ncentred\nright\nd")},
    };
    // The row names carry the offset so that a failing cut can be found.
    for (const auto& [cut, text] : cuts)
        QTest::addRow("journal cut at %d", int(cut)) << journal.left(cut) << text;
}

void RichTextBoxTest::loadsHostileJournals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.rtf"));
    writeFile(path, bytes);
    RichTextBox box;
    loadRtf(box, kJournal);
    // Set first, so the load's clearing of DataChanged is visible.
    box.SetDataChanged(true);
    box.LoadFile(path);
    QCOMPARE(box.Text(), text);
    QVERIFY(!box.DataChanged());
    // What was loaded saves and loads again unchanged.
    const QByteArray again = saved(box);
    RichTextBox reloaded;
    rtf::read(again, *reloaded.document());
    QCOMPARE(reloaded.Text(), box.Text());
}

// A hundred megabytes, well under the 256 MB that LoadFile takes: a journal
// with a large picture, which the reader skips. Generated on disk a megabyte
// at a time. (A hundred megabytes of text load too, but take about twenty
// seconds and 800 MB here: too slow for a test.)
void RichTextBoxTest::loadsAHundredMegabyteJournal()
{
    // 100 << 20 is 104857600 bytes.
    constexpr qint64 kSize = qint64(100) << 20;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.rtf"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The header, a first paragraph, and an open picture group whose hex data fills almost all
        // of the file.
        f.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 first night\\par {\\pict\\pngblip ");
        const QByteArray hex(1 << 20, 'a');
        // The loop checks the size before each write of a whole megabyte, so the file ends at or
        // just over 100 MB.
        while (f.size() < kSize)
            f.write(hex);
        // The brace closes the picture group, and "last night" follows as the second paragraph.
        // That gives "first night\nlast night" in two blocks, with nothing of the picture in the
        // text.
        f.write("}last {\\b night}}");
    }
    RichTextBox box;
    box.LoadFile(path);
    QCOMPARE(box.Text(), QStringLiteral("first night\nlast night"));
    QCOMPARE(box.document()->blockCount(), 2);
}

void RichTextBoxTest::printsTheSelectionOrEverything()
{
    QTemporaryDir dir;
    RichTextBox box;
    QStringList lines;
    // 300 lines are enough to fill more than two pages.
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("dream line %1").arg(i);
    box.SetText(lines.join(u'\n'));

    auto print = [&](const QString& name) {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name));
        // SelPrint prints the selection when there is one and the whole text when there is none.
        // The PDF's page count shows which of the two was printed.
        box.SelPrint(printer);
        return pdfPages(fileBytes(dir.filePath(name)));
    };
    const int everything = print(QStringLiteral("all.pdf"));
    QVERIFY2(everything > 2, qPrintable(QString::number(everything)));
    select(box, QStringLiteral("dream line 7\n"), QStringLiteral("dream line 8"));
    QCOMPARE(print(QStringLiteral("selection.pdf")), 1);
    // Printing leaves the selection as it was.
    QCOMPARE(box.SelText(), QStringLiteral("dream line 7\ndream line 8"));
}

QTEST_MAIN(RichTextBoxTest)
#include "richtextbox_test.moc"
