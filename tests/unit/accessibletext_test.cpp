// The units of a text as a screen reader asks for them: tables of what the
// unit at, before and after an offset is, and the two promises every answer
// keeps whatever the text: stepping unit by unit ends and loses nothing.

#include "platform/accessibletext/TextBoundaries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::accessibletext::Span;
using platform::accessibletext::TextUnits;
using platform::accessibletext::Unit;

namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

std::string spanText(const TextUnits& units, Span s)
{
    if (s.start < 0)
        return "<invalid>";
    return units.text().mid(s.start, s.end - s.start).toStdString();
}

const char* unitName(Unit u)
{
    switch (u) {
    case Unit::Character: return "character";
    case Unit::Word: return "word";
    case Unit::Sentence: return "sentence";
    case Unit::Line: return "line";
    case Unit::Paragraph: return "paragraph";
    case Unit::All: return "all";
    }
    return "?";
}

struct Case {
    const char* text;
    std::vector<int> lineStarts;
    Unit unit;
    int offset;
    const char* at;
    const char* before;
    const char* after;
};

} // namespace

TEST(TextUnits, AnswersTheUnitAtBeforeAndAfterAnOffset)
{
    const Case cases[] = {
        // The search box after typing "dog": the caret at its end still
        // stands on the word (stepping back by word read nothing, or "do").
        {"dog", {}, Unit::Word, 3, "dog", "", ""},
        {"dog", {}, Unit::Word, 0, "dog", "", ""},
        {"dog", {}, Unit::Character, 2, "g", "o", ""},
        {"dog", {}, Unit::Character, 3, "", "g", ""},
        {"dog", {}, Unit::Line, 3, "dog", "", ""},
        // Spaces and punctuation go with the word before them.
        {"a black dog, barking.", {}, Unit::Word, 9, "dog, ", "black ", "barking."},
        {"a black dog, barking.", {}, Unit::Word, 11, "dog, ", "black ", "barking."},
        {"  dog", {}, Unit::Word, 0, "  ", "", "dog"},
        {"don't run", {}, Unit::Word, 2, "don't ", "", "run"},
        {"...", {}, Unit::Word, 1, "...", "", ""},
        // Letters with accents and characters outside the basic plane are
        // one character each, never half of one.
        {"cafe\xcc\x81!", {}, Unit::Character, 3, "e\xcc\x81", "f", "!"},
        {"\xf0\x9f\x90\x95 dog", {}, Unit::Character, 1, "\xf0\x9f\x90\x95", "", " "},
        {"I fell. Then I flew!", {}, Unit::Sentence, 10, "Then I flew!", "I fell. ", ""},
        // Shown lines of a wrapped box, and hard line breaks.
        {"one two three", {0, 4, 8}, Unit::Line, 5, "two ", "one ", "three"},
        {"one\ntwo\n", {}, Unit::Line, 4, "two\n", "one\n", ""},
        {"one\ntwo\n", {}, Unit::Line, 8, "", "two\n", ""},
        {"one\ntwo", {}, Unit::Line, 7, "two", "one\n", ""},
        // Wrapping never runs a line over a line break.
        {"one\ntwo", {0}, Unit::Line, 5, "two", "one\n", ""},
        {"one\ntwo", {}, Unit::Paragraph, 1, "one\n", "", "two"},
        {"one\ntwo", {}, Unit::All, 2, "one\ntwo", "", ""},
        {"", {}, Unit::Word, 0, "", "", ""},
        {"", {}, Unit::Line, 0, "", "", ""},
        // Outside the text: an invalid answer, not a guess.
        {"dog", {}, Unit::Word, 4, "<invalid>", "<invalid>", "<invalid>"},
        {"dog", {}, Unit::Word, -3, "<invalid>", "<invalid>", "<invalid>"},
    };
    for (const Case& c : cases) {
        const TextUnits units(q(c.text), c.lineStarts);
        SCOPED_TRACE(std::string(unitName(c.unit)) + " at " + std::to_string(c.offset) + " in \"" + c.text + "\"");
        EXPECT_EQ(spanText(units, units.at(c.offset, c.unit)), c.at);
        EXPECT_EQ(spanText(units, units.before(c.offset, c.unit)), c.before);
        EXPECT_EQ(spanText(units, units.after(c.offset, c.unit)), c.after);
    }
}

TEST(TextUnits, StepsThroughEveryTextWithoutLoopingOrLosingACharacter)
{
    const char* texts[] = {
        "dog",
        "a black dog, barking.",
        "  leading and trailing  ",
        "one\ntwo\n\nfour\n",
        "I fell. Then I flew! Did I?",
        "cafe\xcc\x81 \xf0\x9f\x90\x95\xf0\x9f\x90\x95 na\xc3\xafve",
        "!!!",
        "\n",
        "x",
    };
    const Unit unitsToWalk[] = {Unit::Character, Unit::Word, Unit::Sentence, Unit::Line, Unit::Paragraph, Unit::All};
    for (const char* t : texts) {
        const QString text = q(t);
        // Shown lines every 5 code units, as a narrow box would wrap.
        std::vector<int> lines;
        for (int i = 0; i < text.size(); i += 5)
            lines.push_back(i);
        const TextUnits units(text, lines);
        for (Unit unit : unitsToWalk) {
            SCOPED_TRACE(std::string(unitName(unit)) + " through \"" + t + "\"");
            // Every offset inside the text lies in its unit, which is never
            // empty; the unit after begins where it ends.
            for (int offset = 0; offset < text.size(); ++offset) {
                const Span s = units.at(offset, unit);
                ASSERT_LE(s.start, offset);
                ASSERT_LT(offset, s.end);
                ASSERT_EQ(units.after(offset, unit).start, s.end);
            }
            // Forward from the start, unit after unit: ends within one step
            // per code unit and gives the whole text back.
            QString joined;
            Span s = units.at(0, unit);
            for (int steps = 0; !s.empty(); ++steps) {
                ASSERT_LE(steps, text.size());
                joined += text.mid(s.start, s.end - s.start);
                s = units.after(s.start, unit);
            }
            EXPECT_EQ(joined.toStdString(), t);
            // Backward from the end, likewise.
            QString back;
            s = units.at(int(text.size()), unit);
            if (s.empty())
                s = units.before(int(text.size()), unit);
            for (int steps = 0; !s.empty(); ++steps) {
                ASSERT_LE(steps, text.size());
                back.prepend(text.mid(s.start, s.end - s.start));
                s = units.before(s.start, unit);
            }
            EXPECT_EQ(back.toStdString(), t);
        }
    }
}

TEST(TextUnits, AttributeRunsAreNeverEmptyInsideTheText)
{
    struct RunCase {
        const char* text;
        std::vector<int> starts;
        int offset;
        Span run;
    };
    const RunCase cases[] = {
        {"dog", {}, 0, {0, 3}},
        {"dog", {}, 3, {0, 3}}, // at the end: the last run, not an empty one
        {"dog", {0, 0, 3, 3}, 1, {0, 3}}, // empty and repeated changes are dropped
        {"bold plain", {5, 0}, 4, {0, 5}},
        {"bold plain", {5}, 5, {5, 10}},
        {"bold plain", {5, 99, -4}, 10, {5, 10}},
        {"", {}, 0, {0, 0}},
        {"dog", {}, 7, {-1, -1}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(std::string("run at ") + std::to_string(c.offset) + " in \"" + c.text + "\"");
        EXPECT_EQ(TextUnits(q(c.text)).run(c.offset, c.starts), c.run);
    }
}
