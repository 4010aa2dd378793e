// Find and Replace in the journal's rich text box, and what the journal
// says about each search.

#include "platform/accessibletext/Announce.h"
#include "journal/Form1.h"
#include "StandInForm.h"
#include "platform/richtextbox/RichTextBox.h"
#include "platform/window/Screen.h"
#include "widgets/finddialog/TextFinder.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

using namespace platform;
using namespace widgets;
using textsearch::MatchOptions;
using Found = TextFinder::Found;

// Tests TextFinder's find, replace and replace-all on a RichTextBox, and how the journal form
// reports each search in its find dialog, its status panel and a screen-reader announcement.
// Data-driven cases set a text and a selection, run the finder, then compare its Found result, the
// new selection and the text. The search starts from the box's current selection, so each case
// sets the selection before building the finder. Registering TextFinder::Found as a metatype lets
// it be a QTest data column and be read back by QFETCH.
Q_DECLARE_METATYPE(TextFinder::Found)

namespace {

// "plain BOLD plain": the middle word bold.
void typeWithBoldMiddle(RichTextBox& box, const QString& text, int start, int length)
{
    // The text is set first so the bold applies to the new characters. The caret then goes back to
    // 0 with nothing selected, so a later search starts at the start of the text. For "plain BOLD
    // plain" with start 6 and length 4, only "BOLD" ends up bold.
    box.SetText(text);
    box.SetSelStart(start);
    box.SetSelLength(length);
    box.SetSelBold(true);
    box.SetSelStart(0);
}

// Each character's boldness as a string of 'b' and '.'.
QString boldness(RichTextBox& box)
{
    QString out;
    // Walks each block and each fragment in it. A fragment is a run of one character format, so
    // all its characters get the same mark, and DemiBold or heavier counts as bold. Blocks are
    // joined by '|' with none after the last: "ab\ncd" with only b bold gives ".b|..".
    for (QTextBlock b = box.document()->firstBlock(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            out += QString(f.length(), f.charFormat().fontWeight() >= QFont::DemiBold ? u'b' : u'.');
        }
        if (b.next().isValid())
            out += u'|';
    }
    return out;
}

} // namespace

class JournalFindTest : public QObject {
    Q_OBJECT

private slots:
    // Positions in the sea text: "Sea" at 0, "sea" at 8, the line break at 11, the "sea" of
    // "seashell" at 12, and the last "sea" at 21. A forward search starts after the selection and
    // a backward one before it. In "wraps to the start", the selection 21+3 ends at 24, the end of
    // the text, so the search wraps and finds "Sea" at 0, reported as AfterWrapping.
    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<Found>("found");
        QTest::addColumn<int>("start"); // of the selection afterwards

        const QString sea = QStringLiteral("Sea and sea\nseashell sea");
        QTest::newRow("next, any case") << sea << 0 << 0 << "sea" << false << false << false << Found::Yes << 0;
        QTest::newRow("next after the selection") << sea << 0 << 3 << "sea" << false << false << false << Found::Yes << 8;
        QTest::newRow("match case skips the capital") << sea << 0 << 0 << "sea" << true << false << false << Found::Yes << 8;
        QTest::newRow("into the next paragraph") << sea << 8 << 3 << "sea" << false << false << false << Found::Yes << 12;
        QTest::newRow("whole words skip seashell") << sea << 8 << 3 << "sea" << false << true << false << Found::Yes << 21;
        QTest::newRow("wraps to the start") << sea << 21 << 3 << "sea" << false << false << false << Found::AfterWrapping << 0;
        QTest::newRow("previous") << sea << 21 << 3 << "sea" << false << false << true << Found::Yes << 12;
        QTest::newRow("previous wraps to the end") << sea << 0 << 3 << "sea" << false << false << true << Found::AfterWrapping << 21;
        // With match case, only "Sea" at 0 fits. It is already selected, so the search after 3
        // finds nothing, wraps, and lands on the same 0; this counts as AfterWrapping, not Yes.
        QTest::newRow("the only match, wrapped onto itself") << sea << 0 << 3 << "Sea" << true << false << false << Found::AfterWrapping << 0;
        QTest::newRow("not found keeps the selection") << sea << 4 << 3 << "moon" << false << false << false << Found::No << 4;
        QTest::newRow("not found as a whole word") << sea << 0 << 0 << "shell" << false << true << false << Found::No << 0;
        // An empty search text finds nothing and leaves the selection at 4 with length 0.
        QTest::newRow("nothing to find") << sea << 4 << 0 << "" << false << false << false << Found::No << 4;
        // "sea sea" needs a space, but in the text "sea" at 8 is followed by the paragraph break
        // at 11, so there is no match.
        QTest::newRow("not across a paragraph break") << sea << 0 << 0 << "sea sea" << false << false << false << Found::No << 0;
    }
    void find()
    {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, what);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWords);
        QFETCH(bool, backward);
        QFETCH(Found, found);
        QFETCH(int, start);
        RichTextBox box;
        box.SetText(text);
        box.SetSelStart(selStart);
        box.SetSelLength(selLength);
        // Built only after the selection is set, because find starts from the box's selection at
        // the time of the call.
        TextFinder finder(box);
        QCOMPARE(finder.find(what, MatchOptions{matchCase, wholeWords}, backward), found);
        QCOMPARE(box.SelStart(), start);
        // With match case off, the selected text may be "Sea" for "sea", hence the
        // case-insensitive comparison. On No, the length must be unchanged as well as the start.
        if (found != Found::No)
            QCOMPARE(box.SelText().compare(what, Qt::CaseInsensitive), 0);
        else
            QCOMPARE(box.SelLength(), selLength);
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("with");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("count");
        // "cat" occurs at 0 ("Cat"), 8, 12 (inside "catalogue") and 22. Any case gives 4. Match
        // case drops the capital at 0, giving 3. Whole words drop "catalogue", giving 3.
        const QString cat = QStringLiteral("Cat and cat\ncatalogue cat");
        QTest::newRow("any case") << cat << "cat" << "dog" << false << false << "dog and dog\ndogalogue dog" << 4;
        QTest::newRow("match case") << cat << "cat" << "dog" << true << false << "Cat and dog\ndogalogue dog" << 3;
        QTest::newRow("whole words") << cat << "cat" << "dog" << false << true << "dog and dog\ncatalogue dog" << 3;
        QTest::newRow("longer replacement") << cat << "cat" << "tiger" << false << true << "tiger and tiger\ncatalogue tiger" << 3;
        // "cats" holds "cat", yet the count stays 3: text put in by a replacement is not searched
        // again.
        QTest::newRow("replacement holds the word") << cat << "cat" << "cats" << false << true << "cats and cats\ncatalogue cats" << 3;
        // Only "Cat " at 0 has the trailing space. The "cat" before the line break and the one at
        // the end have none, so one match is removed.
        QTest::newRow("removed") << cat << "cat " << "" << false << false << "and cat\ncatalogue cat" << 1;
        QTest::newRow("not found") << cat << "bird" << "dog" << false << false << cat << 0;
    }
    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(QString, with);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWords);
        QFETCH(QString, expected);
        QFETCH(int, count);
        RichTextBox box;
        box.SetText(text);
        TextFinder finder(box);
        QCOMPARE(finder.replaceAll(what, with, MatchOptions{matchCase, wholeWords}), count);
        QCOMPARE(box.Text(), expected);
        // One step of undo takes all of it back.
        box.undo();
        QCOMPARE(box.Text(), text);
    }

    // The replacement takes the formatting of the first character it
    // replaces, as word processors do; the text around keeps its own.
    void formattingAroundAReplacement_data()
    {
        // The replacement takes the bold of the first matched character. "n BO" starts on the
        // plain 'n', so "n-bo" is all plain and only "LD" stays bold. "D pl" starts on the bold
        // 'D', so "d-PL" is all bold, giving seven b's from index 6.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bold");
        QTest::newRow("the bold word") << "BOLD" << "BRAVE" << "plain BRAVE plain" << "......bbbbb......";
        QTest::newRow("the plain words") << "plain" << "calm" << "calm BOLD calm" << ".....bbbb.....";
        QTest::newRow("starting plain, ending bold") << "n BO" << "n-bo" << "plain-boLD plain" << "........bb......";
        QTest::newRow("starting bold, ending plain") << "D pl" << "d-PL" << "plain BOLd-PLain" << "......bbbbbbb...";
    }
    void formattingAroundAReplacement()
    {
        QFETCH(QString, what);
        QFETCH(QString, with);
        QFETCH(QString, text);
        QFETCH(QString, bold);
        RichTextBox box;
        typeWithBoldMiddle(box, QStringLiteral("plain BOLD plain"), 6, 4);
        // Match case on, so in the second row "plain" matches both plain words and never the bold
        // "BOLD".
        TextFinder(box).replaceAll(what, with, MatchOptions{true, false});
        QCOMPARE(box.Text(), text);
        QCOMPARE(boldness(box), bold);
        // Replace one at a time gives the same.
        typeWithBoldMiddle(box, QStringLiteral("plain BOLD plain"), 6, 4);
        TextFinder one(box);
        // find selects the first match. Each replace replaces the selected match and selects the
        // next one. The loop ends when the selection is empty or no longer equals the search text,
        // which happens once no match is left.
        one.find(what, MatchOptions{true, false}, false);
        while (box.SelLength() > 0 && box.SelText() == what)
            one.replace(what, with, MatchOptions{true, false});
        QCOMPARE(box.Text(), text);
        QCOMPARE(boldness(box), bold);
    }

    // Replace replaces only a selection that is a match, then selects the
    // next match.
    void replaceOneAtATime()
    {
        RichTextBox box;
        box.SetText(QStringLiteral("owl, owl and owl"));
        TextFinder finder(box);
        const MatchOptions any;
        QCOMPARE(finder.replace(QStringLiteral("owl"), QStringLiteral("bat"), any), Found::Yes);
        QCOMPARE(box.Text(), QStringLiteral("owl, owl and owl")); // nothing selected: only found
        QCOMPARE(box.SelStart(), 0);
        // Now the selection at 0 is a match: it becomes "bat", and the next "owl" at 5 is
        // selected.
        QCOMPARE(finder.replace(QStringLiteral("owl"), QStringLiteral("bat"), any), Found::Yes);
        QCOMPARE(box.Text(), QStringLiteral("bat, owl and owl"));
        QCOMPARE(box.SelStart(), 5);
        // Replaces the "owl" at 5 and selects the one at 13. The next call replaces that one and,
        // finding no match after it, returns No.
        finder.replace(QStringLiteral("owl"), QStringLiteral("bat"), any);
        QCOMPARE(finder.replace(QStringLiteral("owl"), QStringLiteral("bat"), any), Found::No);
        QCOMPARE(box.Text(), QStringLiteral("bat, bat and bat"));
    }

    // What the journal says in its dialog and its status panel.
    void theJournalSaysWhatASearchDid()
    {
        setScreenFontSource([] { return QStringList{QStringLiteral("Arial")}; });
        StandInForm main{QStringLiteral("frm_Main"), QStringLiteral("Main")};
        QTemporaryDir recovery;
        journal::Form1 form;
        form.setRecoveryFolder(recovery.path());
        form.setLinks({&main, nullptr});
        form.Load();
        RichTextBox* box = form.controls()->RichTextBox1;
        box->SetText(QStringLiteral("a moon, a Moon"));
        auto status = [&] { return form.controls()->StatusBar1->Panels(QStringLiteral("status")).Text(); };

        journal::JournalFind& find = *form.find();
        form.controls()->menu.mnuFind->choose();
        QVERIFY(find.dialog().isVisible());
        QVERIFY(!find.dialog().Replacing());
        find.dialog().setFindWhat(QStringLiteral("moon"));
        // Any case: "moon" at 2 and "Moon" at 10. The first two Find Next calls leave the status
        // empty; the third wraps back to 2 and shows the forward wrap message in both the panel
        // and the dialog's note.
        form.controls()->menu.mnuFindNext->choose();
        QCOMPARE(box->SelStart(), 2);
        QCOMPARE(status(), QString());
        form.controls()->menu.mnuFindNext->choose();
        QCOMPARE(box->SelStart(), 10);
        form.controls()->menu.mnuFindNext->choose();
        QCOMPARE(box->SelStart(), 2);
        QCOMPARE(status(), journal::JournalFind::wrappedText(false));
        QCOMPARE(find.dialog().Note(), status());
        // Find Previous from 2 wraps backward to 10, with the backward wrap message.
        form.controls()->menu.mnuFindPrevious->choose();
        QCOMPARE(box->SelStart(), 10);
        QCOMPARE(status(), journal::JournalFind::wrappedText(true));

        find.dialog().setFindWhat(QStringLiteral("sun"));
        form.controls()->menu.mnuFindNext->choose();
        QCOMPARE(status(), QStringLiteral("\"sun\" was not found."));
        // Said for a screen reader too, from the window that has the dialog.
        QCOMPARE(platform::announcer(&find.dialog())->accessibleName(), status());

        form.controls()->menu.mnuReplace->choose();
        QVERIFY(find.dialog().Replacing());
        // Replace takes the text selected by the last Find Previous, "Moon" at 10, as its search
        // text.
        QCOMPARE(find.dialog().FindWhat(), QStringLiteral("Moon")); // the selection
        find.dialog().setReplaceWith(QStringLiteral("star"));
        emit find.dialog().ReplaceAll();
        QCOMPARE(box->Text(), QStringLiteral("a star, a star"));
        QCOMPARE(status(), QStringLiteral("Replaced 2 occurrences."));
        QCOMPARE(platform::announcer(&find.dialog())->accessibleName(), status());
        // The text now holds only "star", so a second Replace All finds nothing and says so.
        emit find.dialog().ReplaceAll();
        QCOMPARE(status(), QStringLiteral("\"Moon\" was not found."));

        // A message is about the text as it was: the next edit takes it away.
        QTest::keyClicks(box, QStringLiteral("!"));
        QCOMPARE(status(), QString());
        find.dialog().setFindWhat(QStringLiteral("star"));
        emit find.dialog().ReplaceAll();
        QCOMPARE(status(), QStringLiteral("Replaced 2 occurrences."));
        box->undo();
        QCOMPARE(status(), QString());
        find.dialog().setFindWhat(QStringLiteral("sun"));
        form.controls()->menu.mnuFindNext->choose();
        QCOMPARE(status(), QStringLiteral("\"sun\" was not found."));
        // Clearing the modified flag keeps New from raising the save question, which has no
        // scripted answer here.
        box->document()->setModified(false); // New asks nothing
        form.New();
        QCOMPARE(status(), QString());
        // Another message in the panel since is not the search's to clear.
        form.controls()->menu.mnuFindNext->choose();
        // A message set by someone else after the search's own is left alone when typing clears
        // search messages.
        form.controls()->StatusBar1->Panels(QStringLiteral("status")).setText(QStringLiteral("other"));
        QTest::keyClicks(box, QStringLiteral("x"));
        QCOMPARE(status(), QStringLiteral("other"));

        // Cleared so that Unload closes without the save question.
        box->SetDataChanged(false);
        form.Unload();
        main.Unload();
        setScreenFontSource({});
    }
};

QTEST_MAIN(JournalFindTest)
#include "journal_find_test.moc"
