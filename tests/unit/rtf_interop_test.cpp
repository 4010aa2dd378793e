// RTF from and to other programs. tests/fixtures/rtf/{libreoffice,abiword,
// pandoc}.rtf are what those programs wrote for sample.html; reading them
// needs no peer. The Live tests run the installed peers both ways: the peer
// converts sample.html to RTF for us to read, and converts what we write to
// a format of its own that the test inspects. A peer that is not installed
// is skipped.

#include "rtf/FormatProperties.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"
#include "rtf_support.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextList>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace rtftest;

// What every peer keeps of sample.html; `rich` peers also keep colours,
// sizes and alignment (pandoc's document model has none of them).
void expectSample(const QTextDocument& doc, bool rich)
{
    const QString text = rawText(doc);
    EXPECT_TRUE(text.contains(QStringLiteral("Plain bold italic under strike café"))) << text.toStdString();
    EXPECT_EQ(styleOf(formatOf(doc, QStringLiteral("bold"))), QStringLiteral("b"));
    EXPECT_EQ(styleOf(formatOf(doc, QStringLiteral("italic"))), QStringLiteral("i"));
    EXPECT_EQ(styleOf(formatOf(doc, QStringLiteral("under"))), QStringLiteral("u"));
    EXPECT_EQ(styleOf(formatOf(doc, QStringLiteral("strike"))), QStringLiteral("s"));
    EXPECT_EQ(styleOf(formatOf(doc, QStringLiteral("Plain"))), QStringLiteral("plain"));

    for (const char* name : {"First bullet", "Second bullet"}) {
        const QString item = QString::fromLatin1(name);
        const QTextBlock b = doc.find(item).block();
        ASSERT_TRUE(b.isValid()) << item.toStdString();
        // The block text must equal the item exactly, so no bullet character or tab is left in
        // front of it as text.
        EXPECT_EQ(b.text(), item) << "one bullet, drawn by us, not a character in the text";
        // The block must sit in a QTextList whose style rtf::isBulletStyle() accepts; a numbered
        // list or a paragraph outside any list fails here.
        EXPECT_TRUE(b.textList() && rtf::isBulletStyle(b.textList()->format().style())) << item.toStdString();
    }
    // Both items must be in the very same QTextList object, so two neighbouring bullets read as
    // one list and not as two one-item lists.
    EXPECT_EQ(doc.find(QStringLiteral("First bullet")).block().textList(),
              doc.find(QStringLiteral("Second bullet")).block().textList());

    if (!rich)
        return;
    // Colour and alignment are checked on the same paragraph; paragraphOf() starts with the
    // alignment word, so startsWith() ignores any indents that follow it.
    EXPECT_EQ(styleOf(formatOf(doc, QStringLiteral("Red centered"))), QStringLiteral("fg=#ff0000"));
    EXPECT_TRUE(paragraphOf(doc.find(QStringLiteral("Red centered")).block()).startsWith(u"center"));
    // The size is compared as an exact point value, the 18 points the sample gives "Big right".
    EXPECT_EQ(formatOf(doc, QStringLiteral("Big right")).fontPointSize(), 18);
    EXPECT_TRUE(paragraphOf(doc.find(QStringLiteral("Big right")).block()).startsWith(u"right"));
    // "End" must carry the yellow background and nothing else, not even a foreground colour.
    EXPECT_EQ(styleOf(formatOf(doc, QStringLiteral("End"))), QStringLiteral("bg=#ffff00"));
}

// One stored peer file: its name under tests/fixtures/rtf and whether expectSample() also checks
// colours, sizes and alignment for it.
struct FixtureCase {
    const char* file;
    bool rich;
};

// googletest calls this to print a parameter in test output, so a failing case shows its file name
// instead of the struct's raw bytes.
void PrintTo(const FixtureCase& c, std::ostream* os)
{
    *os << c.file;
}

class PeerFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(PeerFixture, OpensWithTextAndFormatting)
{
    // sourceFile() reads from the source tree, not the build folder, and returns empty bytes after
    // recording a failure when the file is missing.
    const QByteArray rtf = sourceFile(QStringLiteral("tests/fixtures/rtf/") + QString::fromLatin1(GetParam().file));
    QTextDocument doc;
    // The assertion stops the test when the bytes are not taken as RTF, so an unread document is
    // not checked field by field.
    ASSERT_TRUE(rtf::read(rtf, doc).isRtf);
    expectSample(doc, GetParam().rich);
}

INSTANTIATE_TEST_SUITE_P(Rtf, PeerFixture,
                         testing::Values(FixtureCase{"libreoffice.rtf", true}, FixtureCase{"abiword.rtf", true},
                                         FixtureCase{"pandoc.rtf", false}),
                         [](const testing::TestParamInfo<FixtureCase>& info) {
                             // Names each instance after the file up to its first dot, so
                             // "libreoffice.rtf" gives "libreoffice", a name of letters only.
                             return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
                         });

// --- Live peers -----------------------------------------------------------

class Peer {
public:
    // QStandardPaths::findExecutable() searches PATH and returns an empty string when no such
    // program exists, which installed() turns into false.
    explicit Peer(const char* program)
        : m_program(QStandardPaths::findExecutable(QString::fromLatin1(program)))
    {
    }
    bool installed() const { return !m_program.isEmpty(); }

    // Runs a shell command in `dir` with HOME there too, so that the peers
    // keep their settings out of the real home folder.
    static bool run(const QTemporaryDir& dir, const QString& command)
    {
        // The command runs inside the temporary folder, so relative paths such as in/ and ours.rtf
        // resolve there; timeout stops a hung peer after 300 seconds, and both output streams go
        // to peer.log. For dir /tmp/x the line reads: cd '/tmp/x' && HOME='/tmp/x' timeout 300
        // <command> >peer.log 2>&1.
        const QString line = QStringLiteral("cd '%1' && HOME='%1' timeout 300 %2 >peer.log 2>&1").arg(dir.path(), command);
        // std::system() returns the shell's status, which is nonzero when cd fails, the peer exits
        // with an error or timeout stops it.
        const int status = std::system(line.toLocal8Bit().constData());
        if (status != 0) {
            QFile log(dir.filePath(QStringLiteral("peer.log")));
            log.open(QIODevice::ReadOnly);
            // The peer's own messages go into the failure, and the false result lets the caller's
            // ASSERT_TRUE end the test.
            ADD_FAILURE() << command.toStdString() << " failed: " << log.readAll().toStdString();
        }
        return status == 0;
    }

private:
    // Full path of the program, empty when it is not on PATH.
    QString m_program;
};

// Returns the whole file, or empty bytes after recording a failure, so a peer that wrote nothing
// fails through the later checks with their messages.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no " << path.toStdString();
        return {};
    }
    return f.readAll();
}

// True only when the file opens and every byte is written.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// sample.html, built as the journal would build it.
void sampleDocument(QTextDocument& doc)
{
    // Each letter of `style` turns on one style, so "b" gives bold and "is" would give italic and
    // strike; a default QColor is invalid and leaves that brush unset, and the size defaults to 12
    // points.
    auto look = [](const char* style = "", QColor fore = {}, QColor back = {}, double points = 12) {
        QTextCharFormat f;
        f.setFontFamilies(QStringList{QStringLiteral("Liberation Serif")});
        f.setFontPointSize(points);
        if (std::strchr(style, 'b'))
            f.setFontWeight(QFont::Bold);
        // std::strchr() returns a null pointer when the letter is absent, which converts to false.
        f.setFontItalic(std::strchr(style, 'i'));
        f.setFontUnderline(std::strchr(style, 'u'));
        f.setFontStrikeOut(std::strchr(style, 's'));
        if (fore.isValid())
            f.setForeground(fore);
        if (back.isValid())
            f.setBackground(back);
        return f;
    };
    QTextCursor c(&doc);
    // Gives the first paragraph mark the same plain look as the text, as each insertBlock() below
    // does for the later paragraphs.
    c.setBlockCharFormat(look());
    c.insertText(QStringLiteral("Plain "), look());
    c.insertText(QStringLiteral("bold"), look("b"));
    c.insertText(QStringLiteral(" "), look());
    c.insertText(QStringLiteral("italic"), look("i"));
    c.insertText(QStringLiteral(" "), look());
    c.insertText(QStringLiteral("under"), look("u"));
    c.insertText(QStringLiteral(" "), look());
    c.insertText(QStringLiteral("strike"), look("s"));
    c.insertText(QStringLiteral(" café"), look());
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    // insertBlock() starts a new paragraph with this alignment, and the text inserted next goes
    // into it.
    c.insertBlock(centre, look());
    c.insertText(QStringLiteral("Red centered"), look("", QColor(255, 0, 0)));
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right, look());
    c.insertText(QStringLiteral("Big right"), look("", {}, {}, 18));
    QTextBlockFormat bullet;
    // The left margin is in pixels, twice the default bullet indent converted from twips, while
    // the hanging first line stays in twips as the negative BulletFirstLineIndent property that
    // paragraphOf() reports as hang.
    bullet.setLeftMargin(rtf::kDefaultBulletIndent * 2 / rtf::kTwipsPerPixel);
    bullet.setProperty(rtf::BulletFirstLineIndent, -rtf::kDefaultBulletIndent);
    c.insertBlock(bullet, look());
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::ListDisc);
    lf.setIndent(0);
    // createList() makes the paragraph just inserted the list's first item; indent 0 keeps Qt from
    // adding its own list indentation on top of the margin.
    QTextList* list = c.createList(lf);
    c.insertText(QStringLiteral("First bullet"), look());
    // Giving the next block format the list's object index makes the second item join the same
    // list instead of standing outside it.
    bullet.setObjectIndex(list->objectIndex());
    c.insertBlock(bullet, look());
    c.insertText(QStringLiteral("Second bullet"), look());
    // A default block format has no object index and no margin, so "End" is left outside the list.
    c.insertBlock(QTextBlockFormat(), look());
    c.insertText(QStringLiteral("End"), look("", {}, QColor(255, 255, 0)));
}

// `html` with runs of white space made single spaces, as peers wrap lines.
QString flat(const QByteArray& bytes)
{
    // For example "<p>\n  <b>bold</b>" becomes "<p> <b>bold</b>", so the patterns below can use
    // single spaces.
    return QString::fromUtf8(bytes).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

void expectMatches(const QString& text, const QStringList& patterns)
{
    for (const QString& p : patterns) {
        // A failed pattern prints the whole flattened output, which shows what the peer actually
        // wrote.
        EXPECT_TRUE(QRegularExpression(p).match(text).hasMatch()) << "no " << p.toStdString() << " in\n"
                                                                  << text.toStdString();
    }
}

// Tags and spaces that may stand between an opening tag and the text it styles.
const QString kTags = QStringLiteral("(?:\\s|<[^>]*>)*");

// Writes our RTF for the sample as ours.rtf in dir, the name the peer commands read after run()
// changes into dir.
QString writeSample(const QTemporaryDir& dir)
{
    QTextDocument doc;
    sampleDocument(doc);
    const QString path = dir.filePath(QStringLiteral("ours.rtf"));
    EXPECT_TRUE(writeAll(path, rtf::write(doc)));
    return path;
}

QString sampleHtml()
{
    const char* root = std::getenv("DD_SOURCE_DIR");
    // DD_SOURCE_DIR, when set, overrides the SOURCE_DIR the tests were built with, as sourceFile()
    // does.
    return QString::fromLocal8Bit(root ? root : SOURCE_DIR) + QStringLiteral("/tests/fixtures/rtf/sample.html");
}

TEST(RtfLive, LibreOffice)
{
    if (!Peer("soffice").installed())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // -env:UserInstallation keeps LibreOffice's profile inside the temporary folder and --headless
    // runs it without a window; the trailing space lets the options of each call be appended.
    const QString soffice = QStringLiteral("soffice -env:UserInstallation=file://%1/profile --headless ").arg(dir.path());

    // The HTML (StarWriter) filter makes LibreOffice read sample.html as a text document; the RTF
    // lands in in/ named after the input, hence in/sample.rtf below.
    ASSERT_TRUE(Peer::run(dir, soffice + QStringLiteral("--infilter='HTML (StarWriter)' --convert-to rtf --outdir in '%1'")
                                             .arg(sampleHtml())));
    QTextDocument doc;
    // read()'s result is not asserted here; bytes it rejects leave the new document empty, which
    // expectSample() then reports.
    rtf::read(readAll(dir.filePath(QStringLiteral("in/sample.rtf"))), doc);
    expectSample(doc, true);

    writeSample(dir);
    // The second pass goes the other way: LibreOffice turns our RTF into HTML in out/, whose
    // markup the patterns below check.
    ASSERT_TRUE(Peer::run(dir, soffice + QStringLiteral("--convert-to html --outdir out ours.rtf")));
    const QString html = flat(readAll(dir.filePath(QStringLiteral("out/ours.html"))));
    // The list pattern needs both items as <li> entries after one <ul>, in order, with only tags
    // and spaces between them.
    expectMatches(html, {
        QStringLiteral("<b>bold</b>"),
        QStringLiteral("<i>italic</i>"),
        QStringLiteral("<u>under</u>"),
        QStringLiteral("<strike>") + kTags + QStringLiteral("strike"),
        QStringLiteral(" café<"),
        QStringLiteral("<p align=\"center\"[^>]*>") + kTags + QStringLiteral("Red centered"),
        QStringLiteral("<font color=\"#ff0000\">") + kTags + QStringLiteral("Red centered"),
        QStringLiteral("<p align=\"right\"[^>]*>") + kTags + QStringLiteral("Big right"),
        QStringLiteral("font-size: 18pt\">Big right"),
        QStringLiteral("<ul> <li>") + kTags + QStringLiteral("First bullet") + kTags + QStringLiteral("<li>") + kTags
            + QStringLiteral("Second bullet"),
        QStringLiteral("background: #ffff00\">End<"),
    });
    // A bullet character anywhere in the HTML would mean the bullet travelled as text next to or
    // instead of the list.
    EXPECT_FALSE(html.contains(u'•')) << "bullets must be a list, not characters";
}

TEST(RtfLive, AbiWord)
{
    if (!Peer("abiword").installed())
        GTEST_SKIP() << "AbiWord is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // The format AbiWord writes is chosen by --to, here RTF read back below.
    ASSERT_TRUE(Peer::run(dir, QStringLiteral("abiword --to=rtf -o in.rtf '%1'").arg(sampleHtml())));
    QTextDocument doc;
    rtf::read(readAll(dir.filePath(QStringLiteral("in.rtf"))), doc);
    expectSample(doc, true);

    // AbiWord's own format shows how it understood our file.
    writeSample(dir);
    ASSERT_TRUE(Peer::run(dir, QStringLiteral("abiword --to=abw -o ours.abw ours.rtf")));
    const QString abw = flat(readAll(dir.filePath(QStringLiteral("ours.abw"))));
    // Builds a pattern for one AbiWord run: a <c> element whose props hold `prop` as a whole
    // property ending at ';' or the closing quote, and whose text is exactly `text`. For example
    // run("font-size:18pt", "Big right") matches <c props="font-family:X; font-size:18pt">Big
    // right</c>.
    auto run = [](const char* prop, const char* text) {
        return QStringLiteral("<c props=\"[^\"]*\\b%1\\s*[;\"][^>]*>%2</c>").arg(QString::fromLatin1(prop), QString::fromUtf8(text));
    };
    // An empty prop leaves only the run's text to match, so the two alignment patterns check the
    // paragraph; (?:(?!</p>).)* crosses any text except a closing </p>, keeping each bullet item
    // inside its own list paragraph.
    expectMatches(abw, {
        run("font-weight:bold", "bold"),
        run("font-style:italic", "italic"),
        run("text-decoration:underline", "under"),
        run("text-decoration:line-through", "strike"),
        run("font-weight:normal", "Plain "),
        run("color:ff0000", "Red centered"),
        run("font-size:18pt", "Big right"),
        run("bgcolor:ffff00", "End"),
        QStringLiteral("<p [^>]*text-align:center[^>]*>") + kTags + run("", "Red centered"),
        QStringLiteral("<p [^>]*text-align:right[^>]*>") + kTags + run("", "Big right"),
        QStringLiteral("<p [^>]*list-style:Bullet List[^>]*>(?:(?!</p>).)*First bullet"),
        QStringLiteral("<p [^>]*list-style:Bullet List[^>]*>(?:(?!</p>).)*Second bullet"),
        QStringLiteral(" café<"),
    });
}

TEST(RtfLive, Pandoc)
{
    if (!Peer("pandoc").installed())
        GTEST_SKIP() << "pandoc is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // -s makes pandoc write a complete RTF document rather than a fragment.
    ASSERT_TRUE(Peer::run(dir, QStringLiteral("pandoc -s -f html -t rtf -o in.rtf '%1'").arg(sampleHtml())));
    QTextDocument doc;
    rtf::read(readAll(dir.filePath(QStringLiteral("in.rtf"))), doc);
    expectSample(doc, false);

    writeSample(dir);
    ASSERT_TRUE(Peer::run(dir, QStringLiteral("pandoc -f rtf -t html -o ours.html ours.rtf")));
    const QString html = flat(readAll(dir.filePath(QStringLiteral("ours.html"))));
    // The first pattern needs the whole first paragraph with each style in its HTML tag and the
    // spaces between words kept; the <p> inside each list item is optional, so either list form
    // passes.
    expectMatches(html, {
        QStringLiteral("<p>Plain <strong>bold</strong> <em>italic</em> <u>under</u> <del>strike</del> café</p>"),
        QStringLiteral("<ul> <li>(?:<p>)?First bullet(?:</p>)?</li> <li>(?:<p>)?Second bullet"),
        QStringLiteral("<p>End</p>"),
    });
}

} // namespace
