#pragma once
// Single-byte code pages for the bytes of RTF text (\'hh and literal bytes
// above 0x7F). Qt 6.4 decodes only UTF-8/16/32 and Latin-1, so the tables
// live here.

#include <QString>

namespace rtf {

// The upper half of a single-byte code page: entry i is byte 0x80 + i.
class CodePage {
public:
    explicit constexpr CodePage(const char16_t* upper) : m_upper(upper) {}

    constexpr char16_t toUnicode(unsigned char byte) const
    {
        return byte < 0x80 ? char16_t(byte) : m_upper[byte - 0x80];
    }

    // Appends `bytes`, decoded; ASCII passes through unchanged.
    void append(const char* bytes, qsizetype size, QString& out) const;

private:
    const char16_t* m_upper;
};

// The code page for a Windows code-page number (\ansicpgN, \cpgN), or nullptr
// for one we have no table for (double-byte ones among them).
const CodePage* codePageForNumber(int number);

// The code page a font's \fcharsetN selects, or nullptr when the charset says
// nothing about bytes (0 = ANSI and 1 = default defer to the document's code
// page; 2 = symbol) or needs a double-byte table we do not have.
const CodePage* codePageForCharset(int charset);

// Windows-1252: the fall-back for everything unknown.
const CodePage& windows1252();

} // namespace rtf
