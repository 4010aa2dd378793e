/*
 * Maps RTF control words to the reader's command codes through one table built on first use, and
 * says which destination commands the reader handles after \*. lookup() gives a default CmdInfo
 * (Cmd::Unknown, no character) for any word missing from the table. Several words share one code:
 * every underline variant becomes Underline, \highlight and \chcbpat act as \cb, and \pnlvl and
 * \pnlvlbody both mean numbered.
 */
#include "rtf/RtfCommands.h"

#include "rtf/FormatProperties.h"

#include <unordered_map>

namespace rtf {

// SkipDestination is included, so a starred group that names one of the skipped words is taken as
// handled rather than as an unknown word.
bool isKnownDestination(Cmd cmd)
{
    switch (cmd) {
    case Cmd::FontTable:
    case Cmd::ColorTable:
    case Cmd::ListTable:
    case Cmd::ListOverrideTable:
    case Cmd::ListText:
    case Cmd::PnText:
    case Cmd::Pn:
    case Cmd::SkipDestination:
    case Cmd::BodyDestination:
    case Cmd::BackColorDestination:
    case Cmd::GeneratorDestination:
        return true;
    default:
        return false;
    }
}

namespace {

// The function-local static is built once, on the first call. Its keys are string_views of string
// literals or of a constexpr array, all of which live for the whole program, so they never dangle.
const std::unordered_map<std::string_view, CmdInfo>& commandTable()
{
    static const std::unordered_map<std::string_view, CmdInfo> table = [] {
        std::unordered_map<std::string_view, CmdInfo> t;
        // emplace keeps the first entry for a word, so adding a word twice leaves its first
        // meaning in place. ch stays 0 for every command except Char.
        auto add = [&t](std::string_view word, Cmd cmd, char16_t ch = 0) { t.emplace(word, CmdInfo{cmd, ch}); };
        add("ansi", Cmd::Ansi);
        add("mac", Cmd::Mac);
        add("pc", Cmd::Pc);
        add("pca", Cmd::Pca);
        add("ansicpg", Cmd::AnsiCpg);
        add("deff", Cmd::Deff);
        add("fonttbl", Cmd::FontTable);
        add("colortbl", Cmd::ColorTable);
        add("listtable", Cmd::ListTable);
        add("list", Cmd::List);
        add("listlevel", Cmd::ListLevel);
        add("listoverridetable", Cmd::ListOverrideTable);
        add("listoverride", Cmd::ListOverride);
        add("listid", Cmd::ListId);
        add("levelnfc", Cmd::LevelNfc);
        add("ls", Cmd::Ls);
        add("ilvl", Cmd::Ilvl);
        add("listtext", Cmd::ListText);
        add("pntext", Cmd::PnText);
        add("pn", Cmd::Pn);
        add("pnlvlblt", Cmd::PnBullet);
        add("pnlvlbody", Cmd::PnNumbered);
        add("pnlvl", Cmd::PnNumbered);
        add("pnlvlcont", Cmd::PnNone);
        add("red", Cmd::Red);
        add("green", Cmd::Green);
        add("blue", Cmd::Blue);
        add("fcharset", Cmd::FontCharset);
        add("cpg", Cmd::CodePage);
        // Spelled by the shared constant from FormatProperties.h, so the word matches the group
        // described there.
        add(kBackColorWord, Cmd::BackColorDestination);
        add("generator", Cmd::GeneratorDestination);

        // Groups whose content is not document text. Some of them name
        // files or links (\template, \fldinst, \nextfile, \objdata); they
        // are skipped unread.
        for (std::string_view word : {
                 "stylesheet", "info", "pict", "object", "objdata", "result", "header", "headerl", "headerr",
                 "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "atnid",
                 "atnauthor", "atndate", "atnref", "comment", "fldinst", "filetbl", "revtbl", "rsidtbl",
                 "shp", "shpinst", "shppict", "nonshppict", "shptxt", "shprslt", "sp", "sn", "sv", "do",
                 "template", "xe", "tc", "tcn", "txe", "rxe", "bkmkstart", "bkmkend", "docvar", "userprops",
                 "ftnsep", "ftnsepc", "aftnsep", "aftnsepc", "ftncn", "aftncn", "pgdsctbl", "themedata",
                 "colorschememapping", "datastore", "latentstyles", "xmlnstbl", "mmathPr",
                 "pnseclvl", "falt", "panose", "fname", "leveltext", "levelnumbers", "listname",
                 "listpicture", "pntxta", "pntxtb", "nextfile", "keywords", "title", "subject", "author",
                 "operator", "doccomm", "company", "private", "htmltag", "mhtmltag", "blipuid",
                 "picprop", "fchars", "lchars", "background", "protusertbl", "wgrffmtfilter",
                 "passwordhash", "datafield", "formfield", "ud"}) {
            add(word, Cmd::SkipDestination);
        }
        // A field's shown result is read as ordinary body text, while its \fldinst instructions
        // are skipped above.
        add("field", Cmd::BodyDestination);
        add("fldrslt", Cmd::BodyDestination);

        add("par", Cmd::Par);
        // By the SoftBreak rule these end a paragraph only when it holds text, so empty section,
        // page or row marks add no blank paragraphs.
        add("sect", Cmd::SoftBreak);
        add("page", Cmd::SoftBreak);
        add("row", Cmd::SoftBreak);
        add("nestrow", Cmd::SoftBreak);
        add("pard", Cmd::Pard);
        add("plain", Cmd::Plain);
        add("b", Cmd::Bold);
        add("i", Cmd::Italic);
        for (std::string_view word :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
              "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"}) {
            add(word, Cmd::Underline);
        }
        add("ulnone", Cmd::UnderlineNone);
        add("strike", Cmd::Strike);
        add("striked", Cmd::Strike);
        add("fs", Cmd::FontSize);
        add("f", Cmd::Font);
        add("cf", Cmd::ForeColor);
        add("cb", Cmd::BackColor);
        add("highlight", Cmd::BackColor);
        add("chcbpat", Cmd::BackColor);
        add("ql", Cmd::AlignLeft);
        add("qc", Cmd::AlignCenter);
        add("qr", Cmd::AlignRight);
        add("qj", Cmd::AlignJustify);
        add("qd", Cmd::AlignJustify);
        add("li", Cmd::LeftIndent);
        add("ri", Cmd::RightIndent);
        add("fi", Cmd::FirstIndent);
        add("u", Cmd::Unicode);
        add("uc", Cmd::UnicodeSkip);

        // Table cells become tabs, so a row's cells stay in one paragraph separated by tabs until
        // \row ends it.
        add("tab", Cmd::Char, u'\t');
        add("cell", Cmd::Char, u'\t');
        add("nestcell", Cmd::Char, u'\t');
        add("line", Cmd::Char, 0x2028); // QTextDocument's line break within a paragraph
        add("emdash", Cmd::Char, 0x2014);
        add("endash", Cmd::Char, 0x2013);
        add("bullet", Cmd::Char, 0x2022);
        add("lquote", Cmd::Char, 0x2018);
        add("rquote", Cmd::Char, 0x2019);
        add("ldblquote", Cmd::Char, 0x201C);
        add("rdblquote", Cmd::Char, 0x201D);
        add("emspace", Cmd::Char, 0x2003);
        add("enspace", Cmd::Char, 0x2002);
        add("qmspace", Cmd::Char, 0x2005);
        add("zwj", Cmd::Char, 0x200D);
        add("zwnj", Cmd::Char, 0x200C);
        add("zwbo", Cmd::Char, 0x200B);
        add("ltrmark", Cmd::Char, 0x200E);
        add("rtlmark", Cmd::Char, 0x200F);
        return t;
    }();
    return table;
}

} // namespace

// Words are matched exactly and case-sensitively. The word comes without its backslash and
// parameter, so \fs24 is looked up as "fs".
CmdInfo lookup(std::string_view word)
{
    const auto& table = commandTable();
    const auto it = table.find(word);
    return it == table.end() ? CmdInfo{} : it->second;
}

} // namespace rtf
