/*
 * Holds one constant CodePage for each supported single-byte code page, each pointing at an
 * upper-half table (Windows-1252's comes from the core text codec), and maps RTF code-page numbers
 * and font charsets onto them. The lookups return addresses of these namespace-scope objects, so
 * the pointers stay valid for the program's whole run. Unknown values give nullptr, and
 * windows1252() supplies the fall-back.
 */
#include "rtf/CodePages.h"

#include "core/TextCodec.h"

namespace rtf {
namespace {

#include "rtf/CodePageTables.inc"

constexpr CodePage k1250(kCp1250);
constexpr CodePage k1251(kCp1251);
constexpr CodePage k1252(core::kWindows1252Upper);
constexpr CodePage k1253(kCp1253);
constexpr CodePage k1254(kCp1254);
constexpr CodePage k1255(kCp1255);
constexpr CodePage k1256(kCp1256);
constexpr CodePage k1257(kCp1257);
constexpr CodePage k1258(kCp1258);
constexpr CodePage k874(kCp874);
constexpr CodePage k437(kCp437);
constexpr CodePage k850(kCp850);
constexpr CodePage kMacRoman(kCp10000);

} // namespace

// Grows out once and writes into the new tail, one UTF-16 unit per byte; for example, the bytes
// 'A', 0x80 append 'A' followed by m_upper[0].
void CodePage::append(const char* bytes, qsizetype size, QString& out) const
{
    const qsizetype start = out.size();
    out.resize(start + size);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data()) + start;
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        dst[i] = b < 0x80 ? char16_t(b) : m_upper[b - 0x80];
    }
}

const CodePage* codePageForNumber(int number)
{
    switch (number) {
    case 1250: return &k1250;
    case 1251: return &k1251;
    case 1252: return &k1252;
    case 1253: return &k1253;
    case 1254: return &k1254;
    case 1255: return &k1255;
    case 1256: return &k1256;
    case 1257: return &k1257;
    case 1258: return &k1258;
    case 874: return &k874;
    case 437: return &k437;
    case 850: return &k850;
    case 10000: return &kMacRoman;
    default: return nullptr;
    }
}

const CodePage* codePageForCharset(int charset)
{
    switch (charset) {
    // Charset numbers and code-page numbers are separate keys: charset 77 selects the same table
    // as code page 10000.
    case 77: return &kMacRoman;
    case 161: return &k1253;
    case 162: return &k1254;
    case 163: return &k1258;
    case 177: return &k1255;
    case 178: return &k1256;
    case 186: return &k1257;
    case 204: return &k1251;
    case 222: return &k874;
    case 238: return &k1250;
    case 254: return &k437;
    case 255: return &k850;
    default: return nullptr;
    }
}

const CodePage& windows1252()
{
    return k1252;
}

} // namespace rtf
