// libFuzzer target for the RTF reader. Besides crashes, leaks and hangs it
// checks one property: what the writer makes of a document, the reader reads
// back to a document the writer writes byte for byte the same.

#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QTextDocument doc;
    const rtf::ReadResult result =
        rtf::read(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), doc);
    if (!result.isRtf)
        return 0;

    const QByteArray written = rtf::write(doc, result.background);
    QTextDocument again;
    const rtf::ReadResult back = rtf::read(written, again);
    const QByteArray rewritten = rtf::write(again, back.background);
    if (!back.isRtf || rewritten != written || again.toPlainText() != doc.toPlainText()) {
        std::fprintf(stderr, "round trip differs\n--- first\n%s\n--- second\n%s\n", written.constData(),
                     rewritten.constData());
        std::abort();
    }
    return 0;
}
