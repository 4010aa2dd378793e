/*
 * Helpers shared by the RTF tests that turn a document into short strings the tests can compare.
 * readRtf() reads bytes into a fresh document and formatOf() finds a word's character format;
 * styleOf(), fontOf() and paragraphOf() render formats as words, rawText() gives the text and
 * describe() the whole document for diagnosis. Helpers that cannot find what they need record a
 * googletest failure and return an empty value, so the caller's comparison fails with a readable
 * message.
 */
#include "rtf_support.h"

#include "rtf/FormatProperties.h"

#include <QFile>
#include <QTextList>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace rtftest {

std::unique_ptr<QTextDocument> readRtf(std::string_view rtf, rtf::ReadResult* result)
{
    // Arial 12 pt is the fallback describe() shows for formats without family or size; `result`,
    // when not null, receives read()'s outcome.
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    const rtf::ReadResult r = rtf::read(bytes(rtf), *doc);
    if (result)
        *result = r;
    return doc;
}

QString rawText(const QTextDocument& doc)
{
    QString text;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // Blocks are joined with \n and none follows the last, so a document holding one empty
        // block gives "".
        if (b != doc.begin())
            text += u'\n';
        text += b.text();
    }
    return text;
}

QString styleOf(const QTextCharFormat& f)
{
    QStringList words;
    // Any weight from DemiBold up counts as bold.
    if (f.fontWeight() >= QFont::DemiBold)
        words << QStringLiteral("b");
    if (f.fontItalic())
        words << QStringLiteral("i");
    if (f.fontUnderline())
        words << QStringLiteral("u");
    if (f.fontStrikeOut())
        words << QStringLiteral("s");
    // A colour counts only when the property is set and its brush is not NoBrush, so a cleared
    // colour reads as absent.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        words << QStringLiteral("fg=") + f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        words << QStringLiteral("bg=") + f.background().color().name();
    return words.isEmpty() ? QStringLiteral("plain") : words.join(u' ');
}

QString fontOf(const QTextCharFormat& f)
{
    return f.fontFamilies().toStringList().value(0) + u' ' + QString::number(f.fontPointSize()) + QStringLiteral("pt");
}

QString paragraphOf(const QTextBlock& block)
{
    const QTextBlockFormat f = block.blockFormat();
    const Qt::Alignment a = f.alignment();
    QStringList words;
    // Centre is tested before justify and right, so an alignment carrying several of these bits
    // takes the first match.
    words << ((a & Qt::AlignHCenter) ? QStringLiteral("center")
                  : (a & Qt::AlignJustify) ? QStringLiteral("justify")
                  : (a & Qt::AlignRight) ? QStringLiteral("right")
                                         : QStringLiteral("left"));
    // Converts pixels back to twips, rounds and omits zero; a margin set from 720 twips prints
    // "li=720".
    auto length = [&words](const char* name, double pixels) {
        const long twips = std::lround(pixels * rtf::kTwipsPerPixel);
        if (twips != 0)
            words << QString::fromLatin1(name) + u'=' + QString::number(twips);
    };
    length("li", f.leftMargin());
    length("ri", f.rightMargin());
    length("fi", f.textIndent());
    if (const QTextList* list = block.textList()) {
        if (rtf::isBulletStyle(list->format().style())) {
            words << QStringLiteral("bullet");
            words << QStringLiteral("level=") + QString::number(list->format().intProperty(rtf::ListLevel));
            if (f.hasProperty(rtf::BulletFirstLineIndent))
                words << QStringLiteral("hang=") + QString::number(f.intProperty(rtf::BulletFirstLineIndent));
        } else {
            words << QStringLiteral("numbered");
        }
    }
    return words.join(u' ');
}

QTextCharFormat formatOf(const QTextDocument& doc, const QString& word)
{
    const QTextCursor found = doc.find(word, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull()) {
        ADD_FAILURE() << "no \"" << word.toStdString() << "\" in \"" << rawText(doc).toStdString() << '"';
        return {};
    }
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    // QTextCursor::charFormat() gives the format of the character before the position, so one past
    // the match start yields the word's first character.
    c.setPosition(found.selectionStart() + 1); // the format of the character before the caret
    return c.charFormat();
}

QString describe(const QTextDocument& doc)
{
    // A format without family or size shows the document's default font.
    auto look = [&doc](const QTextCharFormat& f) {
        QString family = f.fontFamilies().toStringList().value(0);
        if (family.isEmpty())
            family = doc.defaultFont().family();
        const double points = f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF();
        return family + u' ' + QString::number(points) + QStringLiteral("pt ") + styleOf(f);
    };
    QString out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        out += u'[' + paragraphOf(b) + QStringLiteral(" | mark ") + look(b.charFormat()) + u']';
        QString runLook;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QString fragmentLook = look(f.charFormat());
            // A new {look} is printed only when it differs from the previous fragment's, giving
            // lines like "[left | mark Arial 12pt plain] {Arial 12pt b} bold".
            if (fragmentLook != runLook) {
                out += QStringLiteral(" {") + fragmentLook + QStringLiteral("} ");
                runLook = fragmentLook;
            }
            out += f.text();
        }
        out += u'\n';
    }
    return out;
}

QByteArray sourceFile(const QString& relativePath)
{
    const char* root = std::getenv("DD_SOURCE_DIR");
    // DD_SOURCE_DIR, when set, overrides the build-time SOURCE_DIR.
    const QString path = QString::fromLocal8Bit(root ? root : SOURCE_DIR) + u'/' + relativePath;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return f.readAll();
}

} // namespace rtftest
