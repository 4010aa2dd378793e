#pragma once
// The control words the RTF reader knows: what each one does, and the
// destinations (groups whose text goes somewhere else than the body) it
// handles. A word not in the table is skipped.

#include <string_view>

namespace rtf {

enum class Dest : unsigned char {
    Body,
    FontTable,
    ColorTable,
    ListTable,
    List,
    ListLevel,
    ListOverrideTable,
    ListOverride,
    ListText, // text a reader shows in place of a list's bullet or number
    PnText,   // the same for the older \pn paragraph numbering
    Pn,
    BackColor,
    Generator,
};

enum class Cmd : unsigned char {
    Unknown,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCpg,
    Deff,
    FontTable,
    ColorTable,
    ListTable,
    List,
    ListLevel,
    ListOverrideTable,
    ListOverride,
    ListId,
    LevelNfc,
    Ls,
    Ilvl,
    ListText,
    PnText,
    Pn,
    PnBullet,
    PnNumbered,
    PnNone,
    SkipDestination,
    BodyDestination,
    BackColorDestination,
    GeneratorDestination,
    Red,
    Green,
    Blue,
    FontCharset,
    CodePage,
    Par,
    SoftBreak, // \sect, \page, \row: end the paragraph when it holds text
    Pard,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    FontSize,
    Font,
    ForeColor,
    BackColor,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    Unicode,
    UnicodeSkip,
    Char, // inserts CmdInfo::ch
};

struct CmdInfo {
    Cmd cmd = Cmd::Unknown;
    char16_t ch = 0;
};

// Destinations that may follow \* and that we handle; any other word after
// \* makes the whole group ignorable.
bool isKnownDestination(Cmd cmd);

// What `word` (without its backslash and parameter) does.
CmdInfo lookup(std::string_view word);

} // namespace rtf
