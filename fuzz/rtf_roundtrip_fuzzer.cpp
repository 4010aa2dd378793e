// libFuzzer target for the RTF writer's round trip. Any bytes are read into a
// document (the first), written, read again (the second) and written again:
//   - the second document has the first one's text and formatting, block by
//     block and run by run: text, bold, italic, underline, strike-through,
//     font family, point size, fore and back colours, alignment, indents and
//     bullets with their level;
//   - the background colour survives;
//   - both written byte strings are the same: after one round the writer is
//     a fixed point.

#include "rtf/FormatProperties.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QString colourOf(const QTextCharFormat& f, QTextFormat::Property property)
{
    if (!f.hasProperty(property))
        return QStringLiteral("auto");
    const QBrush brush = f.brushProperty(property);
    return brush.style() == Qt::NoBrush ? QStringLiteral("auto") : brush.color().name();
}

// What a run of text looks like; a format without family or size shows the
// document's default font.
QString lookOf(const QTextDocument& doc, const QTextCharFormat& f)
{
    QString family = f.fontFamilies().toStringList().value(0);
    if (family.isEmpty())
        family = doc.defaultFont().family();
    const double points = f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF();
    QString out = family + u' ' + QString::number(points) + QStringLiteral("pt");
    if (f.fontWeight() >= QFont::DemiBold)
        out += QStringLiteral(" b");
    if (f.fontItalic())
        out += QStringLiteral(" i");
    if (f.fontUnderline())
        out += QStringLiteral(" u");
    if (f.fontStrikeOut())
        out += QStringLiteral(" s");
    out += QStringLiteral(" fg=") + colourOf(f, QTextFormat::ForegroundBrush);
    out += QStringLiteral(" bg=") + colourOf(f, QTextFormat::BackgroundBrush);
    return out;
}

QString paragraphOf(const QTextBlock& block)
{
    const QTextBlockFormat f = block.blockFormat();
    const Qt::Alignment a = f.alignment();
    QString out = (a & Qt::AlignHCenter) ? QStringLiteral("center")
                  : (a & Qt::AlignJustify) ? QStringLiteral("justify")
                  : (a & Qt::AlignRight) ? QStringLiteral("right")
                                         : QStringLiteral("left");
    auto twips = [](double pixels) { return QString::number(std::lround(pixels * rtf::kTwipsPerPixel)); };
    out += QStringLiteral(" li=") + twips(f.leftMargin()) + QStringLiteral(" ri=") + twips(f.rightMargin())
        + QStringLiteral(" fi=") + twips(f.textIndent());
    if (const QTextList* list = block.textList()) {
        if (rtf::isBulletStyle(list->format().style())) {
            out += QStringLiteral(" bullet level=") + QString::number(list->format().intProperty(rtf::ListLevel));
            if (f.hasProperty(rtf::BulletFirstLineIndent))
                out += QStringLiteral(" hang=") + QString::number(f.intProperty(rtf::BulletFirstLineIndent));
        } else {
            out += QStringLiteral(" list");
        }
    }
    return out;
}

// One line per block: its paragraph settings, then each run of equally
// looking text. Runs, not fragments: Qt may split a run where formats differ
// only in what RTF does not keep.
QString describe(const QTextDocument& doc)
{
    QString out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        out += u'[' + paragraphOf(b) + u']';
        QString runLook;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString look = lookOf(doc, fragment.charFormat());
            if (look != runLook) {
                out += QStringLiteral(" {") + look + QStringLiteral("} ");
                runLook = look;
            }
            out += fragment.text();
        }
        out += u'\n';
    }
    return out;
}

[[noreturn]] void differs(const char* what, const QByteArray& first, const QByteArray& second)
{
    std::fprintf(stderr, "round trip: %s\n--- first\n%s\n--- second\n%s\n", what, first.constData(),
                 second.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QFont font(QStringLiteral("Arial"), 12);
    QTextDocument first;
    first.setDefaultFont(font);
    const rtf::ReadResult read1 =
        rtf::read(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), first);
    if (!read1.isRtf)
        return 0;
    const QByteArray written = rtf::write(first, read1.background);

    QTextDocument second;
    second.setDefaultFont(font);
    const rtf::ReadResult read2 = rtf::read(written, second);
    if (!read2.isRtf)
        differs("the written RTF does not read as RTF", written, {});
    if (second.toPlainText() != first.toPlainText())
        differs("plain text", first.toPlainText().toUtf8(), second.toPlainText().toUtf8());
    const QString look1 = describe(first);
    const QString look2 = describe(second);
    if (look1 != look2)
        differs("formatting", look1.toUtf8(), look2.toUtf8());
    if (read1.background != read2.background)
        differs("background colour", read1.background ? read1.background->name().toUtf8() : "none",
                read2.background ? read2.background->name().toUtf8() : "none");

    const QByteArray rewritten = rtf::write(second, read2.background);
    if (rewritten != written)
        differs("the writer is not a fixed point", written, rewritten);
    return 0;
}
