#pragma once

#include "TextCodec.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace dict {

// The search over a dictionary's bytes, fed in pieces of whole lines.
//
// The file's encoding depends on the whole file (UTF-8 only when every byte
// of it is valid UTF-8), but a search wants to stop at the first match. So
// the scan keeps both readings apart: the first line that matches when read
// as UTF-8 and the first that matches when read as Windows-1252, while it
// validates the bytes as it goes. It stops as soon as the answer is settled;
// for an absent word it reads the whole file once. A line whose first byte
// is ASCII and differs from the word's first letter is rejected by both
// readings with one comparison, which is the common case.
class LookupScan {
public:
    explicit LookupScan(std::u32string_view word);

    // `lines`: whole lines, each ended by CR LF. Returns true when the result
    // can no longer change.
    bool feed(std::string_view lines);

    // The rest of the file: the lines after the last CR LF (the last of them
    // possibly empty). Settles the result.
    void finish(std::string_view rest);

    // The answer once feed() has returned true or finish() has run; before
    // that, nothing.
    std::optional<std::u32string> result() const;

private:
    struct Match {
        bool found = false;
        std::string line; // raw bytes, without the CR LF
    };

    void line(const char* begin, const char* end);
    bool settled() const;
    void validate(std::string_view bytes);
    bool matches1252(const unsigned char* p, std::size_t size) const;
    bool matchesUtf8(const unsigned char* p, std::size_t size) const;

    std::u32string m_word;
    std::array<char32_t, 256> m_lowered1252{};
    bool m_utf8 = true;         // every byte seen so far is valid UTF-8
    bool m_bom = false;         // the file starts with a UTF-8 byte-order mark
    bool m_seenBytes = false;
    bool m_firstLine = true;
    bool m_finished = false;
    Match m_utf8Match;
    Match m_1252Match;
};

} // namespace dict
