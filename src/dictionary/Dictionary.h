#pragma once
// The dream dictionary: a plain-text file, one entry a line, lines ended by
// CR LF. Each line is the headword, one separator character and the
// interpretation. A search finds the first line whose first L characters,
// lower-cased, equal the search word of L characters. When the line's
// headword is the word itself, the answer is the rest of the line after one
// separator character; when the line belongs to a longer headword ("cot"
// finding "cottage"), the answer names it: that headword, ": " and the
// line's interpretation. Answers are lower-cased, with spaces trimmed from
// both ends.
//
// Where a line's headword ends: at its first TAB, the separator the shipped
// dictionary uses; a line without a TAB ends its headword at the first
// character that is not a word character (SymbolIndex.h), so that older
// files written with a space or a hyphen after the headword still answer.
//
// Lines are cut only at CR LF; a lone CR or LF stays inside its line. Every
// piece counts, the empty ones too, and an empty text has no lines at all.
// Decoding and lower-casing are described in TextCodec.h.
//
// Missing or unreadable files throw ReadError; they are never "not found".

#include "core/LineReader.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dict {

using WordArray = std::vector<std::u32string>;

// Reads the whole file at `path` and cuts it into lines. Throws ReadError.
WordArray loadwords(const std::string& path);

// Cuts decoded text into lines at CR LF.
WordArray splitLines(std::u32string_view text);

// The headword of `line` by the rule above: the text before its first TAB,
// or in a line without one its leading run of word characters. Whatever
// reads the dictionary's headwords (the search, the symbol index, the
// spelling's word list) takes them by this rule.
std::u32string_view headwordOf(std::u32string_view line);

// The line at `index` (which must be in range).
const std::u32string& getword(std::size_t index, const WordArray& wordarray);

// The answer that line `word`, which begins with the search word `wordd`,
// gives for it. Empty optional (the lookup's "fails") when `word` is no
// longer than `wordd`. Otherwise, when the character after the word is the
// line's separator (its first TAB; in a line without a TAB, any character
// that is not a word character), or the word already runs past the line's
// TAB, the last (|word| - |wordd| - 1) characters; else the line's whole
// headword, ": " and the interpretation after the headword's separator.
// Lower-cased, spaces trimmed.
std::optional<std::u32string> getanswer(std::u32string_view word, std::u32string_view wordd);

// Scans the lines in order for the first one that begins with `wordd`
// (compared with the lower-cased head of the line) and answers with
// getanswer(). Not found when no line matches or when the first match has no
// room for an interpretation.
std::optional<std::u32string> findanswer(std::u32string_view wordd, const WordArray& wordarray);

// The search as the program runs it: reads the file afresh and scans its
// bytes in place, decoding only what it compares. Same result as
// findanswer(wordd, loadwords(path)). Throws ReadError. `bufferBytes` is the
// reader's starting buffer and `longestPiece` the most it holds (see
// LineReader.h); memory stays within a few times that, whatever the file,
// except for the line that matches, which is kept whole.
std::optional<std::u32string> lookup(const std::string& path, std::u32string_view wordd,
                                     std::size_t bufferBytes = core::kReadBuffer,
                                     std::size_t longestPiece = core::kLongestPiece);

// The search over bytes already in memory.
std::optional<std::u32string> lookupInBytes(std::string_view bytes, std::u32string_view wordd);

// A whole headword found: the headword as the line has it, and its
// interpretation, both lower-cased, spaces trimmed.
struct WholeAnswer {
    std::u32string headword;
    std::u32string interpretation;
    bool operator==(const WholeAnswer&) const = default;
};

// The first line whose headword, lower-cased, is exactly `word` (already
// lower-cased), where the search's prefix rule would stop at a longer one.
// Word forms are lines of their own in the shipped dictionary, so "flew"
// finds its line. The file is read and decoded as the search reads it.
// Throws ReadError.
std::optional<WholeAnswer> lookupWhole(const std::string& path, std::u32string_view word);
std::optional<WholeAnswer> lookupWholeInBytes(std::string_view bytes, std::u32string_view word);

} // namespace dict
