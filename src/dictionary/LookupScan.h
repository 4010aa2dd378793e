#pragma once

#include "core/TextCodec.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dict {

// The search over a dictionary's bytes, fed in pieces of whole lines.
//
// The file's encoding depends on the whole file (UTF-8 only when every byte
// of it is valid UTF-8), but a search wants to stop at the first match. So
// the scan keeps both readings apart: the first line that matches when read
// as UTF-8 and the first that matches when read as Windows-1252.
//
// Validating costs more than finding lines, and most searches never need it:
// when neither reading finds a line the answer is "not found" in any
// encoding, and when both find the same line of plain ASCII the answer is
// that line in any encoding. So validation starts only when the answer comes
// to depend on the encoding; the bytes already passed are then checked once
// through `checkPrefix`, and every later piece as it comes. Without a
// `checkPrefix` (bytes held in memory) every piece is validated as it comes.
//
// A line is rejected by one table lookup on its first byte when no reading
// of that byte can begin the word, which is the common case.
//
// A line too long for one piece comes in parts (feedPartOfLine). Its first
// part decides whether it matches, so it must hold at least the word's
// bytes (four a character, and a byte-order mark); a line that matches is
// kept whole, since its rest is the answer, and any other is passed over
// without being kept.
class LookupScan {
public:
    // Whether the file's bytes before `end` are valid UTF-8.
    using PrefixCheck = std::function<bool(std::uint64_t end)>;

    LookupScan(std::u32string_view word, PrefixCheck checkPrefix);

    // `lines`: whole lines, each ended by CR LF, starting at byte `offset` of
    // the file. Returns true when the result can no longer change.
    bool feed(std::string_view lines, std::uint64_t offset);

    // `part`: part of one line that goes on in the next piece, starting at
    // byte `offset` of the file; no CR LF in it, and not cut between a CR
    // and an LF or inside a UTF-8 sequence. The first such part after a
    // piece that ended a line starts a line. Returns as feed() does.
    bool feedPartOfLine(std::string_view part, std::uint64_t offset);

    // The rest of the file, starting at `offset`: the lines after the last
    // CR LF (the last of them possibly empty). Settles the result.
    void finish(std::string_view rest, std::uint64_t offset);

    // The answer once feed() has returned true or finish() has run; before
    // that, nothing.
    std::optional<std::u32string> result() const;

private:
    struct Match {
        bool found = false;
        std::uint64_t offset = 0; // of the line in the file
        std::string line;         // raw bytes, without the CR LF
    };

    void line(const char* begin, const char* end);
    void startPiece(std::string_view bytes, std::uint64_t offset);
    bool openLineMatched() const;
    void extendOpenLine(std::string_view bytes);
    void closeOpenLine();
    bool settled() const;
    bool sameAnswerEitherWay() const;
    void startValidating();
    void validate(std::string_view bytes);
    bool matches1252(const unsigned char* p, std::size_t size) const;
    bool matchesUtf8(const unsigned char* p, std::size_t size) const;

    std::u32string m_word;
    PrefixCheck m_checkPrefix;
    std::array<char32_t, 256> m_lowered1252{};
    std::array<bool, 256> m_mayStartWord{}; // first bytes some reading can match
    bool m_utf8 = true;        // every byte validated so far is valid UTF-8
    bool m_validating = false; // every piece from the current one on is validated
    bool m_bom = false;        // the file starts with a UTF-8 byte-order mark
    bool m_seenBytes = false;
    bool m_finished = false;
    bool m_lineOpen = false;   // the last part fed was of a line that goes on
    std::uint64_t m_openLine = 0; // offset of that line in the file
    std::string_view m_piece;  // the piece being scanned
    std::uint64_t m_pieceOffset = 0;
    Match m_utf8Match;
    Match m_1252Match;
};

} // namespace dict
