#pragma once
// The dream dictionary: a plain-text file, one entry a line, lines ended by
// CR LF. Each line is the headword, one separator character and the
// interpretation. A search finds the first line whose first L characters,
// lower-cased, equal the search word of L characters, and shows the rest of
// that line after one separator character, lower-cased and with spaces
// trimmed from both ends.
//
// Lines are cut only at CR LF; a lone CR or LF stays inside its line. Every
// piece counts, the empty ones too, and an empty text has no lines at all.
// Decoding and lower-casing are described in TextCodec.h.
//
// Missing or unreadable files throw ReadError; they are never "not found".

#include "LineReader.h"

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

// The line at `index` (which must be in range).
const std::u32string& getword(std::size_t index, const WordArray& wordarray);

// The interpretation that line `word` gives for the search word `wordd`:
// the last (|word| - |wordd| - 1) characters, lower-cased, spaces trimmed.
// Empty optional (the lookup's "fails") when `word` is no longer than `wordd`.
std::optional<std::u32string> getanswer(std::u32string_view word, std::u32string_view wordd);

// Scans the lines in order for the first one that begins with `wordd`
// (compared with the lower-cased head of the line). Not found when no line
// matches or when the first match has no room for an interpretation.
std::optional<std::u32string> findanswer(std::u32string_view wordd, const WordArray& wordarray);

// The search as the program runs it: reads the file afresh and scans its
// bytes in place, decoding only what it compares. Same result as
// findanswer(wordd, loadwords(path)). Throws ReadError. `bufferBytes` is the
// reader's starting buffer and `longestPiece` the most it holds (see
// LineReader.h); memory stays within a few times that, whatever the file,
// except for the line that matches, which is kept whole.
std::optional<std::u32string> lookup(const std::string& path, std::u32string_view wordd,
                                     std::size_t bufferBytes = kReadBuffer,
                                     std::size_t longestPiece = kLongestPiece);

// The search over bytes already in memory.
std::optional<std::u32string> lookupInBytes(std::string_view bytes, std::u32string_view wordd);

} // namespace dict
