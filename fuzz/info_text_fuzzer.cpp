// libFuzzer target for the decoding of the information pages' text files
// (platform::decodeTextFile, the dictionary's rule). Checked against Qt's own
// UTF-8 decoder and a Windows-1252 table written out here:
//   - bytes Qt reads as valid UTF-8 decode to what QString::fromUtf8 gives,
//     a leading byte-order mark dropped;
//   - any other bytes decode as Windows-1252: one character per byte, none
//     lost, each the table's character;
//   - the text never holds a lone surrogate;
//   - it never has more UTF-16 units than the file has bytes, since the
//     information page reads "as many characters as the file has bytes".

#include "platform/TextFileDecoding.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "text decoding check failed: %s\n", what);
    std::abort();
}

// Windows-1252 for bytes 0x80-0x9F; the five it leaves undefined stay the
// control character of the same number. Every other byte is its Latin-1 self.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t windows1252(std::uint8_t byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kHigh1252[byte - 0x80] : char16_t(byte);
}

bool hasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = platform::decodeTextFile(bytes);

    if (hasLoneSurrogate(text))
        fail("the text holds a lone surrogate");
    if (text.size() > bytes.size())
        fail("the text has more UTF-16 units than the file has bytes");

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Asked for its verdict only (decode() is lazy: the conversion to
    // QString does the work).
    const QString qtText = utf8.decode(bytes);
    (void)qtText;
    if (!utf8.hasError()) {
        const QByteArrayView bom("\xEF\xBB\xBF");
        const QByteArrayView body = bytes.startsWith(bom) ? bytes.sliced(bom.size()) : bytes;
        if (text != QString::fromUtf8(body))
            fail("valid UTF-8 decodes to other text than QString::fromUtf8 gives");
        return 0;
    }
    if (text.size() != bytes.size())
        fail("the Windows-1252 reading lost or added characters");
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (text.at(i).unicode() != windows1252(data[i]))
            fail("a byte decodes to another character than Windows-1252 has");
    return 0;
}
