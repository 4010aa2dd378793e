// The information, donation, credits and About windows: the loading rule
// on every category button, single instances, closing and reopening, the
// credits caption and links, and the About box's settings.

#include "platform/FailurePolicy.h"
#include "pages/Form3.h"
#include "platform/window/Screen.h"
#include "pages/bcfrm.h"
#include "pages/frmAbout.h"
#include "pages/gds_frm.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <random>
#include <sys/stat.h>

using controls::PictureButton;

// Collects every https address that QDesktopServices would pass to a browser, once initTestCase
// registers it as the handler for that scheme.
class Browser : public QObject {
    Q_OBJECT
public:
    // Kept in click order with duplicates, so a link that opened twice would show two entries;
    // init empties it before each test function.
    QList<QUrl> opened;
public slots:
    // Must stay a slot: setUrlHandler calls it by its name "open", with the QUrl as its one
    // argument.
    void open(const QUrl& url) { opened << url; }
};

// All test functions share one temporary folder as the pages' application folder, and failure
// messages are collected in m_reports instead of being shown to a user.
class PagesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Every message the failure reporter received since init, in order, so tests can count reports
    // and check their wording.
    QStringList m_reports;
    Browser m_browser;

    // Truncate matters when a test rewrites a file with shorter contents: no old bytes may remain
    // after the new ones. A failed QVERIFY here returns only from this helper; the test is marked
    // failed but its body goes on.
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(m_dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Comparing the written count with the size catches a short write, not just a failed one.
        QCOMPARE(f.write(bytes), bytes.size());
    }

    // Finds the button by objectName anywhere under the form's window. qFatal ends the run instead
    // of returning null, because every caller dereferences the result at once.
    static PictureButton* button(platform::Form& form, const QString& name)
    {
        auto* b = form.window()->findChild<PictureButton*>(name);
        if (!b)
            qFatal("no button %s", qPrintable(name));
        return b;
    }

private slots:
    // The reporter ignores its widget argument and only records the message.
    void initTestCase()
    {
        platform::installFontSubstitutes();
        platform::setFailureReporter([this](QWidget*, const QString& message) { m_reports << message; });
        QDesktopServices::setUrlHandler("https", &m_browser, "open");
    }

    // Restores the defaults so nothing installed here outlives the test run.
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler("https");
        platform::setFailureReporter({});
    }

    // Removes every file a test may write, so a "missing file" case really finds none.
    // QFile::remove on an absent file just returns false. It does not delete directories, so the
    // sc.txt folder is removed by its own test.
    void init()
    {
        m_reports.clear();
        m_browser.opened.clear();
        for (const char* f : {"SF.txt", "di.txt", "sc.txt", "da.txt", "hw.txt", "colors.txt", "Breast Cancer.txt"})
            QFile::remove(m_dir.filePath(QString::fromLatin1(f)));
    }

    // --- the loading rule --------------------------------------------------------

    void eachCategoryButtonLoadsItsFileAfreshOnEveryClick_data()
    {
        // The button names do not follow the file order, so each row pairs a button's objectName
        // with the file that button reads.
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("file");
        QTest::newRow("Sigmund Freud") << "PictureButton3" << "SF.txt";
        QTest::newRow("Dream Interpreting") << "PictureButton6" << "di.txt";
        QTest::newRow("Sleep Cycle") << "PictureButton4" << "sc.txt";
        QTest::newRow("Dream Analysis") << "PictureButton2" << "da.txt";
        QTest::newRow("How & Why") << "PictureButton5" << "hw.txt";
        QTest::newRow("Colors") << "PictureButton7" << "colors.txt";
    }

    // The same loader has to decode both encodings. The first bytes (0x93, 0x94, 0xE9 are not
    // valid UTF-8) must come out as Windows-1252 curly quotes and é. The second file's bytes E2 98
    // BE must come out as UTF-8 U+263E.
    void eachCategoryButtonLoadsItsFileAfreshOnEveryClick()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, file);
        // Windows-1252 text (as such files were written) with CR LF breaks.
        writeFile(file, "First \x93" + file.toLatin1() + "\x94\r\nCaf\xe9 line\r\n");
        pages::gds_frm page;
        page.setAppFolder(m_dir.path());
        page.Show();
        button(page, buttonName)->handleClick();
        auto* text = page.controls()->Text1;
        // Each CR LF pair becomes a single "\n", so two lines give two line breaks in the expected
        // text.
        QCOMPARE(text->Text(), QString::fromUtf8("First \u201c") + file + QString::fromUtf8("\u201d\nCaf\u00e9 line\n"));

        // The user's edits are replaced by what the file holds now (UTF-8 this time).
        text->setText("my own notes");
        // This is shorter than the first contents, so it also relies on writeFile truncating.
        writeFile(file, "Changed on disk \xe2\x98\xbe\r\n");
        button(page, buttonName)->handleClick();
        QCOMPARE(text->Text(), QString::fromUtf8("Changed on disk \u263e\n"));
        // On failure this prints every collected report, one per line.
        QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
        page.Unload();
    }

    void aMissingFileKeepsTheTextAndIsReported()
    {
        // A first successful load puts file text in the box; the user's edit then replaces it, so
        // the failing click below is checked against the user's own text.
        writeFile("hw.txt", "How and why\r\n");
        pages::gds_frm page;
        page.setAppFolder(m_dir.path());
        page.Show();
        page.controls()->PictureButton5->handleClick();
        page.controls()->Text1->setText("what the user wrote");
        page.controls()->PictureButton7->handleClick(); // colors.txt is missing
        QCOMPARE(page.controls()->Text1->Text(), QStringLiteral("what the user wrote"));
        // Exactly one report, naming the file, for one failed click.
        QCOMPARE(m_reports.size(), 1);
        QVERIFY2(m_reports.first().contains("colors.txt") && m_reports.first().contains("could not be read"),
                 qPrintable(m_reports.first()));
        // A failed load must neither close nor hide the page.
        QVERIFY(page.isLoaded() && page.isVisible());

        // A file that is there but cannot be read: a folder of that name.
        QVERIFY(QDir(m_dir.path()).mkdir("sc.txt"));
        // A directory called sc.txt exists but cannot be read as a file, so it counts as a second
        // failure, not as a missing file.
        page.controls()->PictureButton4->handleClick();
        QCOMPARE(page.controls()->Text1->Text(), QStringLiteral("what the user wrote"));
        QCOMPARE(m_reports.size(), 2);
        QVERIFY(m_reports.last().contains("sc.txt"));
        // Removed here because init's QFile::remove would leave a directory in place for later
        // tests.
        QVERIFY(QDir(m_dir.path()).rmdir("sc.txt"));
        page.Unload();
    }

    // Files no one would call information: each shows as stored, or is
    // refused in plain words with the text box as it was and the page open.
    void oddInformationFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("sparseSize"); // bytes of hole after `bytes`
        QTest::addColumn<QString>("shown");     // what the box holds afterwards
        QTest::addColumn<QString>("report");    // part of the report; empty for none
        // An empty file still replaces "before" with empty text and is not reported.
        QTest::newRow("empty file: empty text") << QByteArray() << qint64(0) << QString() << QString();
        // Byte 26 once ended text input; the rule reads the file's whole
        // length, so it is a character like any other and the text goes on.
        QTest::newRow("byte 26 is a character")
            << QByteArray("before\x1A" "after\r\nmore") << qint64(0) << QStringLiteral("before\u001A" "after\nmore")
            << QString();
        // The length 4 is given explicitly; without it QByteArray would stop at the first NUL.
        QTest::newRow("NUL bytes") << QByteArray("a\0\0b", 4) << qint64(0) << QString::fromUtf16(u"a\0\0b", 4)
                                   << QString();
        // The 200 MB comes from a hole added by QFile::resize, not from written bytes. The
        // expected report also checks that the text box stays as it was.
        QTest::newRow("200 MB") << QByteArray("start") << qint64(200) * 1024 * 1024 << QStringLiteral("before")
                                << QStringLiteral("is too large to show (200 MB; a page shows at most 256 KB), so "
                                                  "the text shown was left as it was.");
        // 256 KB plus one byte (262145 bytes) is already refused, and is reported as 257 KB.
        QTest::newRow("one byte too many") << QByteArray(256 * 1024 + 1, 'x') << qint64(0) << QStringLiteral("before")
                                           << QStringLiteral("is too large to show (257 KB;");
        // "dream " is appended until the buffer reaches 262144 bytes: 43691 × 6 = 262146.
        // Truncating then cuts the last word so the file is exactly at the limit.
        QByteArray words;
        while (words.size() < 256 * 1024)
            words += "dream ";
        words.truncate(256 * 1024);
        // All of it is ASCII, so Latin-1 decoding gives the expected text.
        QTest::newRow("the largest shown") << words << qint64(0) << QString::fromLatin1(words) << QString();
    }

    void oddInformationFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, sparseSize);
        QFETCH(QString, shown);
        QFETCH(QString, report);
        writeFile("di.txt", bytes);
        if (sparseSize > 0)
            QVERIFY(QFile::resize(m_dir.filePath("di.txt"), bytes.size() + sparseSize));
        pages::gds_frm page;
        page.setAppFolder(m_dir.path());
        page.Show();
        // "before" marks what a refused file must leave in place.
        page.controls()->Text1->setText("before");
        page.controls()->PictureButton6->handleClick();
        QCOMPARE(page.controls()->Text1->Text(), shown);
        if (report.isEmpty()) {
            QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
        } else {
            QCOMPARE(m_reports.size(), 1);
            QVERIFY2(m_reports.first().contains("di.txt") && m_reports.first().contains(report),
                     qPrintable(m_reports.first()));
        }
        QVERIFY(page.isLoaded() && page.isVisible());
        page.Unload();
        QFile::remove(m_dir.filePath("di.txt"));
    }

    // Random bytes are Windows-1252 text: all of it is shown, nothing cut
    // at a NUL byte or a byte 26.
    void binaryInformationFileIsShownWhole()
    {
        // The seed is fixed at 26, so every run writes the same 64 KB.
        QByteArray bytes(64 * 1024, '\0');
        std::mt19937 rng(26);
        for (char& c : bytes)
            c = static_cast<char>(rng() & 0xFF);
        writeFile("sc.txt", bytes);
        pages::gds_frm page;
        page.setAppFolder(m_dir.path());
        page.Show();
        page.controls()->PictureButton4->handleClick();
        QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
        // Only the length is compared. Latin-1 and Windows-1252 differ in some bytes but give one
        // character per byte either way; lone CRs stay as they are.
        const QString expected = QString::fromLatin1(bytes).replace("\r\n", "\n");
        // One character a byte, each CR LF one line break.
        QCOMPARE(page.controls()->Text1->Text().size(), expected.size());
        page.Unload();
    }

    // Opening a named pipe waits for a writer: the page refuses it at once.
    void aNamedPipeIsRefused()
    {
        // Creates a FIFO under an information file's name. The page must notice the file type
        // before opening it, or the click would block waiting for a writer.
        QCOMPARE(::mkfifo(QFile::encodeName(m_dir.filePath("hw.txt")).constData(), 0600), 0);
        pages::gds_frm page;
        page.setAppFolder(m_dir.path());
        page.Show();
        page.controls()->Text1->setText("before");
        page.controls()->PictureButton5->handleClick();
        QCOMPARE(page.controls()->Text1->Text(), QStringLiteral("before"));
        QCOMPARE(m_reports.size(), 1);
        QVERIFY2(m_reports.first().contains("Is a named pipe, not a regular file"), qPrintable(m_reports.first()));
        page.Unload();
        // The FIFO is removed here, although init would also remove it.
        QFile::remove(m_dir.filePath("hw.txt"));
    }

    void theDonationPageLoadsItsTextByTheSameRule()
    {
        pages::bcfrm page;
        page.setAppFolder(m_dir.path());
        page.Show();
        auto* ui = page.controls();
        ui->Text1->setText("before");
        // The donation page reports a missing file just as the information page does, and keeps
        // "before".
        ui->PictureButton1->handleClick(); // the file is missing
        QCOMPARE(ui->Text1->Text(), QStringLiteral("before"));
        QCOMPARE(m_reports.size(), 1);
        QVERIFY(m_reports.first().contains("Breast Cancer.txt"));

        // Without a trailing line break, the text still ends where the file ends.
        writeFile("Breast Cancer.txt", "One in eight.\r\nSecond line.");
        ui->PictureButton1->handleClick();
        QCOMPARE(ui->Text1->Text(), QStringLiteral("One in eight.\nSecond line."));
        writeFile("Breast Cancer.txt", "Updated.");
        // A user edit is replaced by the file's current contents on the next click.
        ui->Text1->setText("edited");
        ui->PictureButton1->handleClick();
        QCOMPARE(ui->Text1->Text(), QStringLiteral("Updated."));
        page.Unload();
    }

    // --- windows: single instances, closing and reopening -------------------------

    void creditsTwiceGivesOneWindowThatOutlivesTheInformationPage()
    {
        // Declared before the page so it is destroyed after it: the page holds a pointer to it and
        // must not outlive it.
        pages::Form3 credits;
        pages::gds_frm page;
        page.setCredits(&credits);
        page.Show();
        page.controls()->PictureButton1->handleClick();
        QVERIFY(credits.isVisible());
        // A QPointer becomes null if the window is deleted, so a recreated window fails the next
        // comparison even at a reused address.
        QPointer<QWidget> first = credits.window();
        page.controls()->PictureButton1->handleClick();
        QCOMPARE(credits.window(), first.data());
        int shown = 0;
        // Counts visible top-level windows whose title holds "CREDITS"; exactly one shows the
        // second click reused the window.
        for (QWidget* w : QApplication::topLevelWidgets())
            shown += w->isVisible() && w->windowTitle().contains("CREDITS");
        QCOMPARE(shown, 1);

        // Unloading the information page through its close button must leave the credits window
        // loaded and shown.
        page.controls()->PictureButton8->handleClick(); // the X
        QVERIFY(!page.isLoaded());
        QVERIFY(credits.isLoaded() && credits.isVisible());
        credits.Unload();
    }

    void closeButtonsUnloadAndReopeningShowsAnEmptyTextBox()
    {
        writeFile("di.txt", "Interpreting\r\n");
        writeFile("Breast Cancer.txt", "Research\r\n");
        pages::gds_frm info;
        info.setAppFolder(m_dir.path());
        info.Show();
        info.controls()->PictureButton6->handleClick();
        QVERIFY(!info.controls()->Text1->Text().isEmpty());
        // Closing unloads the form, and Show loads it afresh, so the file text read earlier is
        // gone from the reopened box.
        info.controls()->PictureButton8->handleClick();
        QVERIFY(!info.isLoaded());
        info.Show();
        QCOMPARE(info.controls()->Text1->Text(), QString());
        info.Unload();

        pages::bcfrm donation;
        donation.setAppFolder(m_dir.path());
        donation.Show();
        donation.controls()->PictureButton1->handleClick();
        QVERIFY(!donation.controls()->Text1->Text().isEmpty());
        donation.controls()->PictureButton2->handleClick();
        QVERIFY(!donation.isLoaded());
        donation.Show();
        QCOMPARE(donation.controls()->Text1->Text(), QString());
        donation.Unload();
    }

    void shapedPagesTakeTheirOutline()
    {
        pages::gds_frm info;
        info.Show();
        const QRegion mask = info.window()->mask();
        QVERIFY(!mask.isEmpty());
        // (29, 38) is the bounding box's top-left corner, yet lies outside the mask, which shows
        // the corner is rounded.
        QVERIFY(!mask.contains(QPoint(29, 38)));  // the rounded corner is cut away
        QVERIFY(mask.contains(QPoint(476, 340)));
        // A QRect built from two points includes the bottom-right one, so the mask spans 895 by
        // 611 pixels.
        QCOMPARE(mask.boundingRect(), QRect(QPoint(29, 38), QPoint(923, 648)));
        info.Unload();

        pages::bcfrm donation;
        donation.Show();
        const QRegion ribbon = donation.window()->mask();
        QCOMPARE(ribbon.boundingRect(), QRect(QPoint(3, 7), QPoint(715, 503)));
        // every control of the page lies on the ribbon, whole
        auto* ui = donation.controls();
        // QRegion::contains(QRect) is true when the region merely overlaps the rectangle. The
        // subtraction being empty is what proves each control lies on the ribbon whole.
        for (QWidget* w : std::initializer_list<QWidget*>{ui->PictureButton1, ui->PictureButton2, ui->Text1,
                                                          ui->vbwHyperlink1, ui->vbwHyperlink2})
            QVERIFY2(ribbon.contains(w->geometry()) && (QRegion(w->geometry()) - ribbon).isEmpty(),
                     qPrintable(w->objectName()));
        donation.Unload();
    }

    // The donation page's two links, clicked: each hands its own address to
    // the browser, once.
    void theDonationLinksOpenTheirAddresses_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("address");
        QTest::newRow("Breast Cancer Donations")
            << 1 << "Breast Cancer Donations" << "https://www.komen.org/how-to-help/donate/";
        QTest::newRow("Make A Wish") << 2 << "Make A Wish" << "https://wish.org/donate";
    }
    void theDonationLinksOpenTheirAddresses()
    {
        QFETCH(int, link);
        QFETCH(QString, caption);
        QFETCH(QString, address);
        pages::bcfrm donation;
        donation.Show();
        // Link 1 and link 2 are separate members, chosen by the data row.
        platform::Hyperlink* l = link == 1 ? donation.controls()->vbwHyperlink1 : donation.controls()->vbwHyperlink2;
        QCOMPARE(l->Caption(), caption);
        QVERIFY(m_browser.opened.isEmpty());
        // (5, 5) lies inside the link. The https address goes through QDesktopServices to
        // m_browser.
        QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(5, 5));
        // Exactly one address per click, and it is this link's own.
        QCOMPARE(m_browser.opened, QList<QUrl>{QUrl(address)});
        QVERIFY(m_reports.isEmpty());
        donation.Unload();
    }

    void theLinesFlankTheCaptionAndLetADragReachThePage()
    {
        pages::gds_frm info;
        info.Show();
        auto* ui = info.controls();
        // Both lines at the caption's height, left and right of its words.
        QCOMPARE(ui->Line1->from(), QPoint(200, 120));
        QCOMPARE(ui->Line1->to(), QPoint(312, 120));
        QCOMPARE(ui->Line2->from(), QPoint(752, 120));
        QCOMPARE(ui->Line2->to(), QPoint(640, 120));
        const QImage shown = info.window()->grab().toImage();
        // A pixel on Line1 is black in the rendered window.
        QCOMPARE(QColor(shown.pixel(250, 120)), QColor(Qt::black));
        // The mouse over a line belongs to the page, so a drag there moves it.
        QCOMPARE(info.window()->childAt(QPoint(250, 120)), nullptr);
        QCOMPARE(info.window()->childAt(QPoint(700, 120)), nullptr);
        info.Unload();
    }

    // --- the credits page ------------------------------------------------------------

    void theCreditsCaptionIsJoinedExactly()
    {
        pages::Form3 credits;
        credits.Show();
        // Pieces of the caption are joined with exactly one space, with no doubled or missing
        // spaces.
        QCOMPARE(credits.controls()->Label1->Caption(),
                 QStringLiteral("If you want some good information on how to do some of the cool things you see "
                                "in this software, then check out these AWESOME LINKS!! A HUGE thanks goes to "
                                "these people!!!!!"));
        // The leading spaces of the title are part of the expected value.
        QCOMPARE(credits.window()->windowTitle(), QStringLiteral("             CREDITS & THX GOES TO:"));
        credits.Unload();
    }

    void theCreditsLinksAreTwentyWebAddresses()
    {
        pages::Form3 credits;
        credits.Show();
        // Indexed with gaps: unused indices (10, 14–16, 20, 21) hold null pointers, which the loop
        // below skips.
        const auto& links = credits.controls()->vbwHyperlink1;
        QList<int> used;
        for (int i = 0; i < int(links.size()); ++i)
            if (links[i])
                used << i;
        QCOMPARE(used, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 17, 18, 19, 22, 23, 24, 25}));
        for (int i : used) {
            const QUrl url(links[i]->Url(), QUrl::StrictMode);
            // StrictMode parsing, plus a host with an inner dot, rejects malformed or dotless
            // addresses.
            QVERIFY2(url.isValid() && url.scheme() == QStringLiteral("https") && url.host().contains(u'.') &&
                         !url.host().startsWith(u'.') && !url.host().endsWith(u'.'),
                     qPrintable(links[i]->Url()));
            QCOMPARE(links[i]->accessibleName(), links[i]->Caption());
            QVERIFY(!links[i]->Caption().trimmed().isEmpty());
        }
        // The trailing space in this caption is kept as it is.
        QCOMPARE(links[13]->Caption(), QStringLiteral("Borderless Skinned Forms "));
        QCOMPARE(links[18]->Caption(), QStringLiteral("glowing glass buttons"));
        QCOMPARE(links[11]->HoverColour(), platform::RGB(255, 0, 0));
        QCOMPARE(links[13]->HoverColour(), platform::RGB(255, 0, 0));
        QCOMPARE(links[22]->HoverColour(), platform::RGB(255, 255, 0));
        // The first link of each group lies on the window, the others in the group's frame.
        QCOMPARE(links[0]->parentWidget(), credits.window());
        QCOMPARE(links[22]->parentWidget(), credits.window());
        QCOMPARE(links[1]->parentWidget(), credits.controls()->Frame1[0]);
        QCOMPARE(links[18]->parentWidget(), credits.controls()->Frame1[1]);
        // Each row is one link: link 1 sits 240 twips under link 0, and every caption shows whole.
        QCOMPARE(links[1]->mapTo(credits.window(), QPoint()).y() - links[0]->y(), 16);
        for (int i : used)
            QVERIFY(links[i]->width() >= links[i]->fontMetrics().horizontalAdvance(links[i]->Caption()));

        QTest::mouseClick(links[13], Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(m_browser.opened, QList<QUrl>{QUrl(links[13]->Url())});
        credits.Unload();
    }

    // --- the About box -------------------------------------------------------------

    void theAboutBoxIsAFixedTopmostDialog()
    {
        pages::frmAbout about;
        platform::Form* asTheJournalSeesIt = &about;
        // Calls go through the platform::Form base, in Load then Show order, as other code holding
        // only a Form would make them.
        asTheJournalSeesIt->Load();
        asTheJournalSeesIt->Show(false);
        QWidget* w = about.window();
        QCOMPARE(w->windowTitle(), QStringLiteral("About Scrivel 1.0"));
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->size(), QSize(314, 233));
        auto* ui = about.controls();
        QCOMPARE(ui->Label2_2->Caption(), QStringLiteral("Brevanta"));
        QCOMPARE(ui->Label3_2->Caption(), QStringLiteral("Scrivel"));
        QCOMPARE(ui->Label16_1->Caption(), QStringLiteral("Version 1.00.2006"));
        const QString disclaimer = ui->Text1->Text();
        QVERIFY(disclaimer.contains("reflection and entertainment"));
        QVERIFY(disclaimer.contains("not medical, psychological"));
        QVERIFY(ui->Shape1_1->kind() == platform::ShapeKind::RoundedRectangle);
        about.Unload();
    }

    // --- accessibility -----------------------------------------------------------

    void everyButtonLinkAndPageHasAnAccessibleName()
    {
        pages::gds_frm info;
        pages::bcfrm donation;
        pages::Form3 credits;
        pages::frmAbout about;
        // Each form is shown before it is checked, so its window and controls exist.
        for (platform::Form* f : std::initializer_list<platform::Form*>{&info, &donation, &credits, &about}) {
            f->Show();
            QVERIFY2(!f->window()->accessibleName().trimmed().isEmpty(), qPrintable(f->name()));
            for (auto* b : f->window()->findChildren<PictureButton*>())
                QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(f->name() + " " + b->objectName()));
            for (auto* l : f->window()->findChildren<platform::Hyperlink*>())
                QCOMPARE(l->accessibleName(), l->Caption());
        }
        QCOMPARE(info.controls()->PictureButton3->accessibleName(), QStringLiteral("Sigmund Freud"));
        // The information page has eight picture buttons, each one checked by the loop above.
        QCOMPARE(info.window()->findChildren<PictureButton*>().size(), 8);
        // Unloaded only after all checks, so all four windows are open together while the loop
        // runs.
        for (platform::Form* f : std::initializer_list<platform::Form*>{&info, &donation, &credits, &about})
            f->Unload();
    }
};

// QTEST_MAIN creates the QApplication and runs the private slots in order. The .moc include is
// needed because Q_OBJECT classes are declared in this .cpp.
QTEST_MAIN(PagesTest)
#include "pages_test.moc"
