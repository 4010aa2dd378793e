/*
 * Reads the dictionary's source text into entries, checks them as a whole, and writes the
 * generated dictionary, its companion list and a summary. parseSource splits a file into
 * blank-line-separated blocks, each a headword, '=' alias lines, an optional '! symbol' marker and
 * meaning lines, and records problems as Diagnostics carrying file and line. parseWordList reads a
 * filler list of one word per line. check runs over the whole entry list at once, because
 * duplicates and shared phrases are found across all entries, and returns a Report of errors,
 * warnings and counters. generateDictionary, generateCompanion, countOf and reportText turn the
 * same entries and report into text.
 */
#include "DictSource.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace dictgen {

namespace {

// Strips spaces and tabs from the front and spaces, tabs and carriage returns from the back, so a
// line ending in "\r\n" loses its "\r"; an all-blank string comes back empty.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool startsWith(std::string_view s, std::string_view prefix)
{
    // substr clamps to the string's length, so a prefix longer than s compares unequal instead of
    // throwing.
    return s.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view s, std::string_view suffix)
{
    // The size test must come first, or s.size() - suffix.size() would wrap around for a short s.
    // An empty suffix always matches, which lets britishSpelling try the bare word through its ""
    // endings.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool isLetterOrDigit(char c)
{
    // Only ASCII lower-case letters and digits count; upper case and every byte of 0x80 and above
    // are neither.
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Headwords and aliases: lower-case letters and digits, single spaces,
// hyphens, apostrophes and the marks of abbreviations people type ("st.
// bernard", "b&b", "a/c"), beginning with a letter or digit and ending with
// one or an abbreviation's full stop ("a.i.").
std::optional<std::string> nameFault(std::string_view name)
{
    // The first fault found is the one reported: case and character set character by character,
    // then the two ends, then double spaces. Example: "Cat" is reported as not lower case, "-cat"
    // as beginning wrongly, and "a.i." passes because a trailing full stop is allowed.
    if (name.empty())
        return "is empty";
    for (char c : name) {
        if (c >= 'A' && c <= 'Z')
            return "is not lower case";
        if (!isLetterOrDigit(c) && std::string_view(" -'.&/").find(c) == std::string_view::npos)
            return std::string("has the character '") + c +
                   "' (letters, digits, spaces, hyphens, apostrophes, '.', '&' and '/' only)";
    }
    if (!isLetterOrDigit(name.front()) || !(isLetterOrDigit(name.back()) || name.back() == '.'))
        return "must begin with a letter or digit and end with one or a full stop";
    if (name.find("  ") != std::string_view::npos)
        return "has two spaces in a row";
    return std::nullopt;
}

// Lower-case words of a text: letters, digits and apostrophes inside words.
std::vector<std::string> words(std::string_view text)
{
    // Splits on anything that is not an ASCII letter, digit or in-word apostrophe. An apostrophe
    // only joins a word already begun, and trailing ones are dropped, so "'Tis the cats' toy"
    // gives "tis", "the", "cats", "toy". Non-ASCII bytes split words.
    std::vector<std::string> out;
    std::string word;
    auto flush = [&] {
        while (!word.empty() && word.back() == '\'')
            word.pop_back();
        if (!word.empty())
            out.push_back(word);
        word.clear();
    };
    for (char raw : text) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(raw)));
        if (isLetterOrDigit(c) || (c == '\'' && !word.empty()))
            word += c;
        else
            flush();
    }
    // The final flush catches a word that runs to the end of the text.
    flush();
    return out;
}

bool isValidUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte fixes the sequence length: below 0x80 one byte, 110xxxxx two, 1110xxxx
        // three, 11110xxx four. Any other lead, such as a stray continuation byte, gives 0 and
        // fails.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A sequence running past the end fails, as do the leads 0xC0 and 0xC1. Example: "é" is C3
        // A9, so n = 2, C3 passes the 0xC2 bound and A9 is a continuation byte.
        if (n == 0 || i + n > s.size() || (n == 2 && c < 0xC2))
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

// Characters of a UTF-8 text, for its length as a reader sees it.
std::size_t characters(std::string_view s)
{
    // Counts every byte that is not a continuation byte (10xxxxxx), one per UTF-8 lead: "café" is
    // five bytes and four characters. The count matches characters only for valid UTF-8, which
    // parseSource checks before building entries.
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Words that carry no meaning of their own in an interpretation: what is
// left of a meaning without them and the headword's own words says
// something about the symbol.
const std::unordered_set<std::string> kStockWords = {
    "a", "an", "the", "in", "of", "to", "it", "its", "is", "are", "be", "being", "your", "you", "this", "that",
    "dream", "dreams", "dreaming", "dreamed", "dreamt", "means", "mean", "meaning", "suggests", "suggest",
    "symbolizes", "symbolize", "symbol", "represents", "represent", "stands", "stand", "for", "may", "might",
    "can", "could", "often", "usually", "points", "point", "reflects", "reflect", "seeing", "see", "seen",
    "something", "and", "or", "as", "on", "with", "about", "simply", "just", "only", "having", "has", "have",
    "one", "some", "sign", "signs", "shows", "show", "itself", "yourself", "there", "here", "will", "would",
};

} // namespace

std::string Diagnostic::text() const
{
    // Formats as "file:line: error: message", or with "warning: " when the error flag is false.
    return file + ":" + std::to_string(line) + ": " + (error ? "error: " : "warning: ") + message;
}

void parseSource(std::string_view text, const std::string& file, std::vector<Entry>& entries,
                 std::vector<Diagnostic>& diagnostics)
{
    // Every parsing problem is an error; parsing goes on after one, so a file reports all its
    // faults in one pass.
    auto fault = [&](int line, std::string message) { diagnostics.push_back({file, line, std::move(message), true}); };
    if (!isValidUtf8(text)) {
        fault(1, "the file is not valid UTF-8");
        return;
    }
    // A UTF-8 byte-order mark is dropped before the first line is read, so it cannot become part
    // of the first headword.
    if (startsWith(text, "\xEF\xBB\xBF"))
        text.remove_prefix(3);

    // open holds the entry whose block is being read; inMeaning turns true at its first meaning
    // line, after which alias and marker lines are refused.
    std::optional<Entry> open;
    bool inMeaning = false;
    bool orphan = false; // a block that began without a headword: skipped to its end
    // Ends the current block. The open entry, if any, is pushed even with an empty meaning (after
    // reporting it), and all block state is reset so the next non-blank line starts a new
    // headword.
    auto close = [&] {
        if (open) {
            if (open->meaning.empty())
                fault(open->line, "'" + open->headword + "' has an empty meaning");
            entries.push_back(std::move(*open));
        }
        open.reset();
        inMeaning = false;
        orphan = false;
    };

    int number = 0;
    std::size_t start = 0;
    // start may equal text.size(), so a last line without a newline is still read, and a text
    // ending in "\n" gives one final empty line that closes the block and breaks.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // The comment test looks at the raw line, so only a '#' in the first column makes a
        // comment, and a comment line neither closes nor interrupts the block it sits in.
        if (startsWith(raw, "#"))
            continue;
        const std::string_view line = trim(raw);
        // Blank lines separate entries.
        if (line.empty()) {
            close();
            if (end == text.size())
                break;
            continue;
        }
        // After an alias or marker line with no headword, lines are skipped until the next blank
        // line, where close() clears orphan.
        if (orphan)
            continue;
        // With no entry open, any line not starting with '=' or '!' becomes the headword. It is
        // kept even when nameFault objects, so later checks still see the entry.
        if (!open) {
            if (startsWith(line, "=") || startsWith(line, "!")) {
                fault(number, std::string(startsWith(line, "=") ? "alias" : "marker") +
                                  " line before any headword: it points to no entry");
                orphan = true;
                continue;
            }
            Entry entry;
            entry.headword = std::string(line);
            entry.file = file;
            entry.line = number;
            if (const auto why = nameFault(line))
                fault(number, "headword '" + std::string(line) + "' " + *why);
            open = std::move(entry);
            continue;
        }
        if (startsWith(line, "=")) {
            if (inMeaning) {
                fault(number, "alias line inside the meaning of '" + open->headword + "'");
                continue;
            }
            // Everything after '=' is a comma-separated list, each alias trimmed. Example: "=
            // kitten, , kitty" adds "kitten" and "kitty" and reports one empty alias. aliases and
            // aliasLines are pushed together and stay the same length.
            std::string_view rest = line.substr(1);
            for (;;) {
                const std::size_t comma = rest.find(',');
                const std::string_view alias = trim(rest.substr(0, comma));
                if (alias.empty()) {
                    fault(number, "empty alias for '" + open->headword + "': it points nowhere");
                } else {
                    if (const auto why = nameFault(alias))
                        fault(number, "alias '" + std::string(alias) + "' " + *why);
                    open->aliases.emplace_back(alias);
                    open->aliasLines.push_back(number);
                }
                if (comma == std::string_view::npos)
                    break;
                rest.remove_prefix(comma + 1);
            }
            continue;
        }
        if (startsWith(line, "!")) {
            // Only the exact line "! symbol", before the meaning begins, is accepted; it sets
            // symbolOnly, which generateCompanion writes as a '!' line.
            if (inMeaning)
                fault(number, "marker line inside the meaning of '" + open->headword + "'");
            else if (line != "! symbol")
                fault(number, "unknown marker '" + std::string(line) + "' (only '! symbol')");
            else
                open->symbolOnly = true;
            continue;
        }
        // The TAB is reported, and the copy below still turns it into a space.
        if (line.find('\t') != std::string_view::npos)
            fault(number, "TAB in the meaning of '" + open->headword + "'");
        // meaningLine is the first meaning line, where check reports everything about the meaning.
        if (!inMeaning)
            open->meaningLine = number;
        inMeaning = true;
        // Consecutive meaning lines are joined with one space.
        if (!open->meaning.empty())
            open->meaning += ' ';
        // Runs of spaces inside a line become one, as between lines.
        bool space = false;
        for (char c : line) {
            if (c == ' ' || c == '\t') {
                space = true;
                continue;
            }
            if (space)
                open->meaning += ' ';
            space = false;
            open->meaning += c;
        }
        if (end == text.size())
            break;
    }
    // Closes the last block when the text does not end with a blank line.
    close();
}

std::vector<std::string> parseWordList(std::string_view text, const std::string& file,
                                       std::vector<Diagnostic>& diagnostics)
{
    // out keeps the words in file order; seen only detects repeats.
    std::vector<std::string> out;
    std::set<std::string> seen;
    int number = 0;
    std::istringstream in{std::string(text)};
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        const std::string_view line = trim(raw);
        // Unlike parseSource, '#' is tested after trimming, so indented comments are skipped too;
        // trim also removes the "\r" that getline leaves.
        if (line.empty() || startsWith(line, "#"))
            continue;
        // A faulty or repeated word is reported as an error and left out; the first occurrence of
        // a repeated word is the one kept.
        if (const auto why = nameFault(line))
            diagnostics.push_back({file, number, "word '" + std::string(line) + "' " + *why, true});
        else if (!seen.insert(std::string(line)).second)
            diagnostics.push_back({file, number, "word '" + std::string(line) + "' is listed twice", true});
        else
            out.emplace_back(line);
    }
    return out;
}

// --- British spelling ---------------------------------------------------------

std::optional<std::string> britishSpelling(std::string_view word)
{
    // Words spelled apart from any pattern.
    static const std::unordered_map<std::string, std::string> kWords = {
        {"grey", "gray"}, {"greys", "grays"}, {"greyish", "grayish"},
        {"aeroplane", "airplane"}, {"aeroplanes", "airplanes"}, {"pyjamas", "pajamas"}, {"pyjama", "pajama"},
        {"jewellery", "jewelry"}, {"tyre", "tire"}, {"tyres", "tires"}, {"mould", "mold"}, {"moulds", "molds"},
        {"mouldy", "moldy"}, {"moulding", "molding"}, {"plough", "plow"}, {"ploughs", "plows"},
        {"cheque", "check"}, {"cheques", "checks"}, {"programme", "program"}, {"programmes", "programs"},
        {"storey", "story"}, {"storeys", "stories"}, {"sceptic", "skeptic"}, {"sceptical", "skeptical"},
        {"aluminium", "aluminum"}, {"moustache", "mustache"}, {"moustaches", "mustaches"}, {"ageing", "aging"},
        {"fulfil", "fulfill"}, {"fulfils", "fulfills"}, {"fulfilment", "fulfillment"}, {"enrol", "enroll"},
        {"enrolment", "enrollment"}, {"instalment", "installment"}, {"skilful", "skillful"},
        {"skilfully", "skillfully"}, {"wilful", "willful"}, {"defence", "defense"}, {"offence", "offense"},
        {"licence", "license"}, {"pretence", "pretense"}, {"judgement", "judgment"},
        {"acknowledgement", "acknowledgment"}, {"manoeuvre", "maneuver"}, {"kerb", "curb"}, {"gaol", "jail"},
        {"cosy", "cozy"}, {"practise", "practice"}, {"practised", "practiced"}, {"practising", "practicing"},
        {"artefact", "artifact"}, {"sulphur", "sulfur"}, {"anaemia", "anemia"}, {"anaesthetic", "anesthetic"},
        {"paediatric", "pediatric"}, {"encyclopaedia", "encyclopedia"}, {"foetus", "fetus"},
        {"oesophagus", "esophagus"}, {"oestrogen", "estrogen"}, {"haemorrhage", "hemorrhage"},
        {"leukaemia", "leukemia"}, {"diarrhoea", "diarrhea"}, {"woollen", "woolen"}, {"marvellous", "marvelous"},
        {"learnt", "learned"}, {"centred", "centered"}, {"centring", "centering"},
    };
    // The rules are tried in a fixed order and the first American form found is returned: the
    // fixed table, -our, -re, -ise/-yse, then a doubled l. Returns nullopt when none applies.
    // Expects one lower-case word, as words() produces.
    const std::string w(word);
    if (const auto it = kWords.find(w); it != kWords.end())
        return it->second;

    // -our: colour, harbour, honourable, favourite, neighbourhood.
    static const std::set<std::string> kOurWords = {
        "flour", "scour", "detour", "devour", "contour", "glamour", "paramour", "troubadour", "velour", "downpour",
        "amour", "tambour", "hour", "pour", "sour", "tour", "four", "your", "dour", "our",
    };
    static const std::array<std::string_view, 14> kOurEndings = {
        "", "s", "ed", "ing", "ful", "fully", "ite", "ites", "able", "ably", "less", "hood", "hoods", "al",
    };
    // Each ending is stripped in turn; the base left must end in "our", be at least five letters
    // long and not be a listed word. Example: "honourable" with "able" leaves "honour" and gives
    // "honorable"; "hour" is too short and "flour" is listed.
    for (std::string_view ending : kOurEndings) {
        if (!endsWith(word, ending))
            continue;
        const std::string_view base = word.substr(0, word.size() - ending.size());
        if (base.size() >= 5 && endsWith(base, "our") && !kOurWords.count(std::string(base)))
            return std::string(base.substr(0, base.size() - 3)) + "or" + std::string(ending);
    }

    // -re: centre, theatre, fibre, meagre (but ogre, acre, genre, timbre).
    static const std::set<std::string> kReWords = {"timbre", "macabre", "ogre", "maugre"};
    // The same scheme for -re with "" and "s": "centres" leaves "centre", giving "center" + "s".
    // "acre" is under five letters, and "genre" ends in none of "tre", "bre" or "gre".
    for (std::string_view ending : {std::string_view(""), std::string_view("s")}) {
        if (!endsWith(word, ending))
            continue;
        const std::string_view base = word.substr(0, word.size() - ending.size());
        if (base.size() >= 5 && (endsWith(base, "tre") || endsWith(base, "bre") || endsWith(base, "gre")) &&
            !kReWords.count(std::string(base)))
            return std::string(base.substr(0, base.size() - 2)) + "er" + std::string(ending);
    }

    // -ise and -yse where American English writes -ize and -yze.
    static const std::set<std::string> kIzeStems = {
        "organ", "real", "recogn", "apolog", "critic", "symbol", "social", "emphas", "memor", "special", "summar",
        "visual", "minim", "maxim", "modern", "author", "categor", "character", "civil", "colon", "hospital",
        "ideal", "immun", "legal", "mobil", "neutral", "optim", "prior", "sanit", "standard", "stabil", "steril",
        "tranquil", "util", "vandal", "fantas", "hypnot", "mesmer", "terror", "agon", "patron", "sympath", "harmon",
        "energ", "fertil", "person", "central", "final", "normal", "natural", "capital", "human", "global",
        "public", "industrial", "material", "vocal", "fossil", "ritual", "familiar", "general", "local", "moral",
        "polar", "popular", "rational", "theor", "trivial", "victim", "bapt", "scrutin", "jeopard", "demon",
        "romantic", "ostrac", "euthan", "dramat", "traumat", "magnet", "vapor", "crystall", "legitim",
    };
    static const std::set<std::string> kYzeStems = {"anal", "paral", "catal", "dial", "electrol", "hydrol"};
    static const std::array<std::string_view, 9> kIseEndings = {
        "e", "es", "ed", "ing", "ation", "ations", "er", "ers", "able",
    };
    // The stem before "is" or "ys" plus an ending must equal a listed stem: "organised" (stem
    // "organ", tail "ised") gives "organized" and "analyses" gives "analyzes", while "promise"
    // (stem "prom") is left alone.
    for (std::string_view ending : kIseEndings) {
        for (const auto& [infix, stems] : {std::pair{std::string_view("is"), &kIzeStems},
                                           std::pair{std::string_view("ys"), &kYzeStems}}) {
            const std::string tail = std::string(infix) + std::string(ending);
            if (!endsWith(word, tail))
                continue;
            const std::string stem(word.substr(0, word.size() - tail.size()));
            if (stems->count(stem))
                return stem + (infix == "is" ? "iz" : "yz") + std::string(ending);
        }
    }

    // A doubled l before a suffix: travelling, cancelled, modeller.
    static const std::set<std::string> kLStems = {
        "travel", "cancel", "label", "model", "fuel", "signal", "quarrel", "dial", "tunnel", "marvel", "counsel",
        "level", "duel", "jewel", "channel", "shovel", "spiral", "total", "equal", "pedal", "panel", "shrivel",
        "unravel", "snorkel", "swivel", "grovel", "yodel", "rival", "funnel", "libel", "pencil", "barrel", "bevel",
        "enamel", "gravel", "kennel", "marshal", "medal", "parcel", "pummel", "revel", "stencil", "trammel",
        "vial", "label", "towel", "chisel", "drivel", "hovel", "novel", "squirrel", "tassel",
    };
    static const std::array<std::string_view, 6> kLEndings = {"ed", "ing", "er", "ers", "ery", "ist"};
    // Drops one l of a doubled l: "travelling" minus "ling" leaves the listed stem "travel",
    // returned as "traveling". "spelling" leaves "spel", which is not listed.
    for (std::string_view ending : kLEndings) {
        const std::string tail = "l" + std::string(ending);
        if (!endsWith(word, tail))
            continue;
        const std::string stem(word.substr(0, word.size() - tail.size()));
        if (kLStems.count(stem))
            return stem + std::string(ending);
    }
    return std::nullopt;
}

// --- checks -------------------------------------------------------------------

bool Report::failed() const
{
    // One error is enough to fail a report; warnings alone never fail it.
    return errors() > 0;
}

int Report::errors() const
{
    // Counted on every call, not stored.
    return static_cast<int>(std::count_if(diagnostics.begin(), diagnostics.end(), [](const Diagnostic& d) {
        return d.error;
    }));
}

Report check(const std::vector<Entry>& entries)
{
    Report report;
    // error and warning differ only in the flag that Report::errors and Diagnostic::text read.
    auto error = [&](const std::string& file, int line, std::string message) {
        report.diagnostics.push_back({file, line, std::move(message), true});
    };
    auto warning = [&](const std::string& file, int line, std::string message) {
        report.diagnostics.push_back({file, line, std::move(message), false});
    };
    auto where = [](const std::string& file, int line) { return file + ":" + std::to_string(line); };

    // Every name that leads to an entry: headwords first, so that an alias
    // equal to a headword is reported at the alias.
    struct Place {
        const Entry* entry;
        int line;
        bool headword;
    };
    // Maps every name to where it was first given; try_emplace keeps the first, so each later
    // duplicate is the one reported.
    std::unordered_map<std::string, Place> names;
    for (const Entry& e : entries) {
        const auto [it, added] = names.try_emplace(e.headword, Place{&e, e.line, true});
        if (!added)
            error(e.file, e.line, "duplicate headword '" + e.headword + "', first at " +
                                      where(it->second.entry->file, it->second.line));
    }
    // Aliases go in only after all headwords, so an alias equal to any headword, earlier or later
    // in the list, meets the headword's Place and is reported at the alias line.
    for (const Entry& e : entries) {
        for (std::size_t i = 0; i < e.aliases.size(); ++i) {
            const std::string& alias = e.aliases[i];
            // Falls back to the headword's line when aliasLines is shorter than aliases.
            const int line = i < e.aliasLines.size() ? e.aliasLines[i] : e.line;
            if (alias == e.headword) {
                error(e.file, line, "alias '" + alias + "' is its own headword");
                continue;
            }
            const auto [it, added] = names.try_emplace(alias, Place{&e, line, false});
            if (added)
                continue;
            const Place& first = it->second;
            // Three kinds of clash: with a headword, with an earlier alias of the same entry, or
            // with another entry's alias.
            if (first.headword)
                error(e.file, line, "alias '" + alias + "' of '" + e.headword + "' is the headword of another entry at " +
                                        where(first.entry->file, first.line));
            else if (first.entry == &e)
                error(e.file, line, "alias '" + alias + "' is given twice for '" + e.headword + "'");
            else
                error(e.file, line, "alias '" + alias + "' of '" + e.headword + "' is already an alias of '" +
                                        first.entry->headword + "' at " + where(first.entry->file, first.line));
        }
    }

    // The same concept twice: two entries with one meaning.
    std::unordered_map<std::string, const Entry*> meanings;
    for (const Entry& e : entries) {
        if (e.meaning.empty())
            continue;
        // The key is the meaning's word sequence after words(), so differences of case,
        // punctuation and spacing do not hide a repeat: "A cat, asleep." and "a cat asleep" share
        // the key "a cat asleep ".
        std::string key;
        for (const std::string& w : words(e.meaning))
            key += w + ' ';
        const auto [it, added] = meanings.try_emplace(key, &e);
        if (!added)
            error(e.file, e.meaningLine, "'" + e.headword + "' has the same meaning as '" + it->second->headword +
                                             "' at " + where(it->second->file, it->second->line) +
                                             ": one concept, make one an alias of the other");
    }

    // Each word of a headword is checked by itself, so "grey cat" is reported through "grey".
    for (const Entry& e : entries) {
        for (const std::string& w : words(e.headword)) {
            if (const auto us = britishSpelling(w))
                error(e.file, e.line, "headword '" + e.headword + "' is British spelling ('" + w + "'): write '" +
                                          *us + "' and give '" + e.headword + "' as an alias");
        }
        if (e.meaning.empty())
            continue;
        // A hand-written "See also" is an error because generateDictionary appends its own.
        if (e.meaning.find("See also") != std::string::npos)
            error(e.file, e.meaningLine, "the meaning of '" + e.headword +
                                             "' has a 'See also': the build writes it from the scenario entries");

        // What is left of the meaning without stock words and the names of
        // the entry itself.
        std::set<std::string> own;
        for (const std::string& w : words(e.headword))
            own.insert(w);
        for (const std::string& alias : e.aliases)
            for (const std::string& w : words(alias))
                own.insert(w);
        // The meaning passes if at least one word is neither a stock word nor a word of the
        // headword or an alias. Example: headword "cat" with "A cat in a dream means a cat."
        // leaves nothing and is an error.
        const std::vector<std::string> meaningWords = words(e.meaning);
        const bool saysSomething = std::any_of(meaningWords.begin(), meaningWords.end(), [&](const std::string& w) {
            return !own.count(w) && !kStockWords.count(w);
        });
        if (!saysSomething)
            error(e.file, e.meaningLine, "the meaning of '" + e.headword + "' only restates its headword");

        // British spellings in meanings only warn; each occurrence adds to britishInMeanings, so
        // one meaning can add several.
        for (const std::string& w : meaningWords) {
            if (const auto us = britishSpelling(w)) {
                ++report.britishInMeanings;
                warning(e.file, e.meaningLine, "British spelling '" + w + "' in the meaning of '" + e.headword +
                                                   "': write '" + *us + "'");
            }
        }
        // Length is in characters, not bytes; 100 and 350 themselves are inside the range.
        const std::size_t length = characters(e.meaning);
        if (length < 100 || length > 350) {
            ++report.meaningLengthOutside;
            warning(e.file, e.meaningLine, "the meaning of '" + e.headword + "' has " + std::to_string(length) +
                                               " characters (100 to 350)");
        }
        // Any byte of 0x80 or above marks the meaning; the warning comes once per meaning, however
        // many such bytes it has.
        if (std::any_of(e.meaning.begin(), e.meaning.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            ++report.nonAscii;
            warning(e.file, e.meaningLine, "the meaning of '" + e.headword + "' has characters beyond ASCII");
        }
    }

    // Phrases of six words that many entries share, with "in a dream"
    // passed over, so that "A cat in a dream suggests" does not hide behind
    // its headword.
    std::unordered_map<std::string, int> phraseCount;
    std::unordered_map<std::string, const Entry*> phraseFirst;
    for (const Entry& e : entries) {
        std::vector<std::string> w = words(e.meaning);
        std::vector<std::string> kept;
        // Each "in a dream" is dropped before windows are cut, so "a cat in a dream suggests" and
        // "a cat suggests" yield the same words.
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (i + 2 < w.size() && w[i] == "in" && w[i + 1] == "a" && w[i + 2] == "dream") {
                i += 2;
                continue;
            }
            kept.push_back(w[i]);
        }
        // A set, so an entry counts once per phrase however often it repeats it; meanings with
        // fewer than six kept words add none.
        std::set<std::string> phrases;
        for (std::size_t i = 0; i + 6 <= kept.size(); ++i) {
            std::string phrase = kept[i];
            for (std::size_t k = 1; k < 6; ++k)
                phrase += ' ' + kept[i + k];
            phrases.insert(phrase);
        }
        for (const std::string& p : phrases) {
            // phraseFirst keeps the first entry in list order that has the phrase; the warning is
            // placed there.
            if (++phraseCount[p] == 1)
                phraseFirst[p] = &e;
        }
    }
    const std::size_t n = entries.size();
    for (const auto& [phrase, count] : phraseCount) {
        // More than 1% of the entries: with 1000 entries a phrase needs 11, and with fewer than
        // 100 entries one entry is already enough.
        if (static_cast<std::size_t>(count) * 100 > n)
            report.recurringPhrases.emplace_back(phrase, count);
    }
    // Most frequent first, ties in byte order, so the result does not depend on the unordered
    // map's iteration order.
    std::sort(report.recurringPhrases.begin(), report.recurringPhrases.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    for (const auto& [phrase, count] : report.recurringPhrases) {
        const Entry* first = phraseFirst[phrase];
        warning(first->file, first->meaningLine, "the phrase '" + phrase + "' is in " + std::to_string(count) + " of " +
                                                     std::to_string(n) + " entries (at most 1%)");
    }
    return report;
}

// --- output -------------------------------------------------------------------

std::map<std::string, std::vector<std::string>> scenarios(const std::vector<Entry>& entries)
{
    std::vector<std::string> heads;
    for (const Entry& e : entries)
        heads.push_back(e.headword);
    // After sorting, the headwords beginning with "h " or with "h-" form one contiguous run, so
    // lower_bound finds its first member and the loop stops at the first that does not match.
    std::sort(heads.begin(), heads.end());
    std::map<std::string, std::vector<std::string>> out;
    for (const std::string& h : heads) {
        // A whole word begins them: "dead dog" and "mother-in-law" for
        // "dead" and "mother", not "deadline". In byte order the headwords
        // that begin with "h " or "h-" each stand together.
        for (const char after : {' ', '-'}) {
            // Example: for "dead", the prefixes "dead " and "dead-" find "dead dog" but not
            // "deadline". Only headwords are searched, not aliases, and a headword with no match
            // gets no map entry.
            const std::string prefix = h + after;
            for (auto it = std::lower_bound(heads.begin(), heads.end(), prefix);
                 it != heads.end() && startsWith(*it, prefix); ++it)
                out[h].push_back(*it);
        }
    }
    return out;
}

std::string generateDictionary(const std::vector<Entry>& entries)
{
    const auto more = scenarios(entries);
    // Each line pairs a name viewed inside entries with a pointer into texts, so both vectors must
    // stay unchanged until the output is built.
    std::vector<std::pair<std::string_view, const std::string*>> lines;
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    for (const Entry& e : entries) {
        std::string text = e.meaning;
        // Appends " See also: a, b." with the scenarios in sorted order.
        if (const auto it = more.find(e.headword); it != more.end()) {
            text += " See also: ";
            for (std::size_t i = 0; i < it->second.size(); ++i)
                text += (i ? ", " : "") + it->second[i];
            text += '.';
        }
        texts.push_back(std::move(text));
    }
    // A headword and each of its aliases get their own line with the same text, matching countOf's
    // lines = concepts + aliases.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        lines.emplace_back(entries[i].headword, &texts[i]);
        for (const std::string& alias : entries[i].aliases)
            lines.emplace_back(alias, &texts[i]);
    }
    // Sorted by name in byte order; equal names then fall back to comparing the text pointers.
    std::sort(lines.begin(), lines.end());
    // Each line is name, TAB, text, CRLF. Example: "cat" with alias "kitten" gives a "cat" line
    // and a "kitten" line with the same text.
    std::string out;
    for (const auto& [head, text] : lines) {
        out += head;
        out += '\t';
        out += *text;
        out += "\r\n";
    }
    return out;
}

std::string generateCompanion(const std::vector<Entry>& entries, const std::vector<std::string>& filler)
{
    // forms pairs each alias with its headword and marked collects the '! symbol' headwords; each
    // group is sorted by itself and written after the header in the order forms, marked, filler.
    std::vector<std::pair<std::string, std::string>> forms;
    std::vector<std::string> marked;
    for (const Entry& e : entries) {
        for (const std::string& alias : e.aliases)
            forms.emplace_back(alias, e.headword);
        if (e.symbolOnly)
            marked.push_back(e.headword);
    }
    std::sort(forms.begin(), forms.end());
    std::sort(marked.begin(), marked.end());
    std::vector<std::string> fill(filler);
    std::sort(fill.begin(), fill.end());

    // The header lines start with '#', and every line ends in CRLF, as in the dictionary.
    std::string out = "# How Interpret Dream counts the dictionary's headwords; generated with the\r\n"
                      "# dictionary from assets/dictionary.\r\n"
                      "# FORM<TAB>HEADWORD  a word form or other spelling, counted under its headword\r\n"
                      "# !<TAB>HEADWORD     counted only where the text uses it as the symbol\r\n"
                      "# -<TAB>WORD         filler, never counted\r\n";
    for (const auto& [form, head] : forms)
        out += form + '\t' + head + "\r\n";
    for (const std::string& m : marked)
        out += "!\t" + m + "\r\n";
    for (const std::string& f : fill)
        out += "-\t" + f + "\r\n";
    return out;
}

Counts countOf(const std::vector<Entry>& entries)
{
    Counts c;
    c.concepts = static_cast<int>(entries.size());
    for (const Entry& e : entries)
        c.aliases += static_cast<int>(e.aliases.size());
    // lines equals the number of lines generateDictionary writes.
    c.lines = c.concepts + c.aliases;
    return c;
}

std::string reportText(const Report& report, const Counts& counts)
{
    std::string out;
    // Each figure goes on its own "name value" line with LF endings, followed by one "phrase count
    // text" line per recurring phrase in the report's order.
    auto line = [&](const char* name, long value) { out += std::string(name) + ' ' + std::to_string(value) + '\n'; };
    line("concepts", counts.concepts);
    line("aliases", counts.aliases);
    line("lines", counts.lines);
    line("errors", report.errors());
    line("recurring-phrases", static_cast<long>(report.recurringPhrases.size()));
    line("british-in-meanings", report.britishInMeanings);
    line("meaning-length-outside", report.meaningLengthOutside);
    line("non-ascii-meanings", report.nonAscii);
    for (const auto& [phrase, count] : report.recurringPhrases)
        out += "phrase " + std::to_string(count) + ' ' + phrase + '\n';
    return out;
}

} // namespace dictgen
