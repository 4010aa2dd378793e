#pragma once
// Reading a written dream for the symbols a reader would name.
//
// The dictionary's own lines give the matches (SymbolIndex.h); its
// companion file, symbols.txt beside it, tells how to count them:
//
//     FORM<TAB>HEADWORD   a word form or other spelling ("flew", "colour"),
//                         counted under its headword
//     !<TAB>HEADWORD      a headword whose everyday use is usually not the
//                         symbol ("saw", "well"): counted only where the
//                         text uses it as the symbol
//     -<TAB>WORD          filler ("the", "dream"): never counted
//     # ...               a comment
//
// A marked headword counts where an article (a, an, the), a possessive
// (my, your, ..., a word with 's), a number or an adjective-like word
// stands right before it ("a saw", "the old well", "grandma's well"), and
// always in one of its word forms (its plural: "wells"). Filler is never
// counted, whether the word stands for itself or is a form of its headword.
// Without a companion file every headword counts as it is found.
//
// Only matches cost work: a headword's rules are looked up once per reading
// and kept, and the words before a match are read only for marked ones.

#include "dictionary/SymbolIndex.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace dict {

class SymbolForms {
public:
    SymbolForms() = default;

    // Reads a companion file; a missing file gives no rules (every headword
    // counts as found). Other failures throw ReadError.
    static SymbolForms fromFile(const std::string& path);
    static SymbolForms fromText(std::string_view text);

    // The companion of a dictionary file: symbols.txt in its folder, read
    // again only when it changes. Never null.
    static std::shared_ptr<const SymbolForms> forDictionary(const std::string& dictionaryPath);

    // The headword a word form counts under; the form itself when it is no
    // form of another. Lower-case UTF-8.
    std::string_view mainOf(std::string_view form) const;
    bool isForm(std::string_view word) const { return m_main.count(std::string(word)) > 0; }
    bool isMarked(std::string_view headword) const { return m_marked.count(std::string(headword)) > 0; }
    bool isFiller(std::string_view word) const { return m_filler.count(std::string(word)) > 0; }
    bool empty() const { return m_main.empty() && m_marked.empty() && m_filler.empty(); }

private:
    std::unordered_map<std::string, std::string> m_main;
    std::unordered_set<std::string> m_marked;
    std::unordered_set<std::string> m_filler;
};

// One symbol of a reading: the headword it counts under (lower-case UTF-8)
// and where it occurs, in text order.
struct ReadSymbol {
    std::string headword;
    std::vector<SymbolIndex::Match> occurrences;
};

// The symbols of `text` in order of first appearance.
std::vector<ReadSymbol> readSymbols(const SymbolIndex& index, const SymbolForms& forms, std::u16string_view text);
std::vector<ReadSymbol> readSymbols(const SymbolIndex& index, const SymbolForms& forms, std::u32string_view text);

// Whether the word before `begin` makes a marked headword there the symbol
// (see above). Exposed for tests.
bool usedAsSymbol(std::u32string_view text, std::size_t begin);

} // namespace dict
