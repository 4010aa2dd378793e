#pragma once
// Splits RTF bytes into tokens, one at a time and without recursion: the
// reader keeps its own group stack. Every malformed sequence becomes some
// token or is dropped; the tokenizer never fails.

#include <string_view>

namespace rtf {

struct Token {
    enum class Kind : unsigned char {
        End,           // no more input
        GroupStart,    // {
        GroupEnd,      // }
        ControlWord,   // \word or \wordN; `text` holds the letters
        ControlSymbol, // \ and one non-letter; `byte` holds it
        HexByte,       // \'hh; `byte` holds the value
        Text,          // literal bytes; never contains \ { } CR or LF
        Binary,        // the data of \binN; `text` holds it
    };

    Kind kind = Kind::End;
    bool hasParam = false;
    unsigned char byte = 0;
    int param = 0;
    // ControlWord: the letters, empty when the word is longer than
    // kMaxWordLength (such a word is consumed whole and means nothing).
    std::string_view text;
};

class Tokenizer {
public:
    static constexpr int kMaxWordLength = 32;
    // Numeric parameters saturate at +-kMaxParam instead of overflowing.
    static constexpr int kMaxParam = 2147483647;

    explicit Tokenizer(std::string_view input) noexcept
        : m_p(input.data())
        , m_end(input.data() + input.size())
    {
    }

    Token next() noexcept;

    // Consumes the rest of the current group up to and including its closing
    // brace. Nested groups, escaped braces and \bin data are honoured.
    // Returns false when the input ends first.
    bool skipGroup() noexcept;

private:
    // Reads the letters and parameter after a backslash; m_p is on the first
    // letter. Handles \bin by turning it into a Binary token.
    Token controlWord() noexcept;

    const char* m_p;
    const char* m_end;
};

} // namespace rtf
