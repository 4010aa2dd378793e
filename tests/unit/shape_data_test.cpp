/*
 * Tests the conversion of a pixel mask into bands of rectangles, the word layout of region data,
 * and the carrier image that holds that data three bytes to a pixel. Masks drawn as text become
 * cells for bandsFromMask. Rectangle lists go through encodeRegionData into encodeCarrier, or
 * through encodeShape in one step, and come back through decodeCarrier, decodeRegionData or
 * decodeShape. Tables of named spoilers each change one field of a valid encoding, and the tests
 * expect the decoders to refuse it.
 */
#include "shape/ShapeData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

using shape::Bytes;
using shape::Rect;
using shape::Rects;

namespace shape {
// Lets googletest print a Rect as {left,top,right,bottom} in failure messages; it is found by
// argument-dependent lookup, so it must stay in namespace shape.
void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
} // namespace shape

namespace {

// A mask drawn as text: '#' inside, anything else outside.
struct MaskCase {
    const char* name;
    // Every row must have the same length, because bandsOf takes the width from the first row
    // only.
    std::vector<std::string> rows;
    Rects expected;
};

// Flattens the rows row by row into one cell per character, 1 for '#' and 0 otherwise; a row of
// another width would shift every later cell.
Rects bandsOf(const std::vector<std::string>& rows)
{
    const int height = static_cast<int>(rows.size());
    // No rows gives a 0 by 0 mask.
    const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    std::vector<std::uint8_t> cells;
    for (const std::string& row : rows)
        for (char c : row)
            cells.push_back(c == '#' ? 1 : 0);
    return shape::bandsFromMask(width, height, cells);
}

class MaskToBands : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskToBands, GivesMaximalBandsInOrder)
{
    const MaskCase& c = GetParam();
    const Rects rects = bandsOf(c.rows);
    // Expected rectangles run top to bottom, and left to right within a band; equal neighbouring
    // rows share one band.
    EXPECT_EQ(rects, c.expected);
    EXPECT_TRUE(shape::isBanded(rects));
}

// Example: in same_left_other_right_splits, row 0 has the run 0..2 and rows 1 and 2 have the run
// 0..3, so the rows give {0,0,2,1} and one merged {0,1,3,3}.
const MaskCase kMaskCases[] = {
    {"empty", {"....", "...."}, {}},
    {"single_pixel_in_corner", {"...", "..#"}, {{2, 1, 3, 2}}},
    {"full_rows_merge", {"###", "###", "###"}, {{0, 0, 3, 3}}},
    {"runs_at_both_edges", {"#..#"}, {{0, 0, 1, 1}, {3, 0, 4, 1}}},
    {"one_pixel_gap_keeps_runs_apart", {"##.##"}, {{0, 0, 2, 1}, {3, 0, 5, 1}}},
    {"two_run_band_merges", {".#.##", ".#.##", "....."}, {{1, 0, 2, 2}, {3, 0, 5, 2}}},
    {"empty_row_separates_equal_rows", {".##.", "....", ".##."}, {{1, 0, 3, 1}, {1, 2, 3, 3}}},
    {"same_left_other_right_splits", {"##..", "###.", "###."}, {{0, 0, 2, 1}, {0, 1, 3, 3}}},
    {"second_run_changes_splits_band",
     {"#.#.", "#.##", "#.##"},
     {{0, 0, 1, 1}, {2, 0, 3, 1}, {0, 1, 1, 3}, {2, 1, 4, 3}}},
    {"band_returns_after_other_band",
     {"##..", ".##.", "##.."},
     {{0, 0, 2, 1}, {1, 1, 3, 2}, {0, 2, 2, 3}}},
    {"ring_with_hole",
     {"####", "#..#", "#..#", "####"},
     {{0, 0, 4, 1}, {0, 1, 1, 3}, {3, 1, 4, 3}, {0, 3, 4, 4}}},
};

// The case name becomes the test name, so googletest accepts only letters, digits and underscores
// in it.
INSTANTIATE_TEST_SUITE_P(Table, MaskToBands, testing::ValuesIn(kMaskCases),
                         [](const testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

TEST(MaskToBands, ShortMaskGivesNothing)
{
    // A 3 by 2 mask needs six cells; five are too few, and the result is expected to be empty.
    const std::vector<std::uint8_t> cells(5, 1);
    EXPECT_TRUE(shape::bandsFromMask(3, 2, cells).empty());
}

// --- the byte layouts -------------------------------------------------------

Bytes le32(std::initializer_list<std::int64_t> words)
{
    // Each value becomes four little-endian bytes, so 48 gives 30 00 00 00; a negative value keeps
    // its two's-complement low bytes.
    Bytes out;
    for (std::int64_t w : words)
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(w) >> (8 * i)));
    return out;
}

// Two bands: rows 2..4 with the runs 10..20 and 30..35, then rows 4..9 with the single run 5..40.
const Rects kTwoBands = {{10, 2, 20, 4}, {30, 2, 35, 4}, {5, 4, 40, 9}};

TEST(RegionData, LayoutOfTwoBands)
{
    // Header words: size 32, type 1, count 3, data bytes 48 (3 × 16), then the bounding box
    // 5,2,40,9; the three rectangles follow as four words each.
    const Bytes expected = le32({32, 1, 3, 48, 5, 2, 40, 9,  //
                                 10, 2, 20, 4, 30, 2, 35, 4, 5, 4, 40, 9});
    EXPECT_EQ(shape::encodeRegionData(kTwoBands), expected);
    EXPECT_EQ(shape::countBands(kTwoBands), 2u);
    EXPECT_EQ(shape::boundingBox(kTwoBands), (Rect{5, 2, 40, 9}));
}

TEST(RegionData, EmptyRegionIsHeaderOnly)
{
    const Bytes data = shape::encodeRegionData({});
    // With no rectangles the count, the data size and the bounding box are all zero.
    EXPECT_EQ(data, le32({32, 1, 0, 0, 0, 0, 0, 0}));
    const auto back = shape::decodeRegionData(data);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->empty());
}

TEST(Carrier, LayoutOfOneRectangle)
{
    // 48 bytes of region data: 12 words, 13 pixels, 39 bytes padded to 40.
    const Rects one = {{1, 2, 0x030201, 4}};
    const auto bmp = shape::encodeShape(one);
    ASSERT_TRUE(bmp.has_value());

    Bytes expected = {'B', 'M'};
    // Fields in order: file size 94 (54 header bytes plus the 40-byte row), reserved 0, pixel
    // offset 54, info header size 40, width 13, height 1.
    const Bytes header = le32({54 + 40, 0, 54, 40, 13, 1});
    expected.insert(expected.end(), header.begin(), header.end());
    expected.insert(expected.end(), {1, 0, 24, 0});                // planes, bits per pixel
    const Bytes rest = le32({0, 40, 0, 0, 0, 0});                   // compression ... important
    expected.insert(expected.end(), rest.begin(), rest.end());
    // Only the low three bytes of each word are stored, one pixel per word, so 0x030201 gives the
    // bytes 01 02 03.
    for (std::uint32_t word : {32u, 1u, 1u, 16u, 1u, 2u, 0x030201u, 4u, 1u, 2u, 0x030201u, 4u})
        expected.insert(expected.end(), {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                                         static_cast<std::uint8_t>(word >> 16)});
    expected.insert(expected.end(), {0, 0, 0, 0});                  // spare pixel and padding
    EXPECT_EQ(*bmp, expected);
}

TEST(Carrier, RoundTripsRegionData)
{
    for (std::size_t n : {0u, 1u, 2u, 3u, 4u, 7u}) {
        Rects rects;
        // Each rectangle covers rows 2i..2i+1, so each forms its own band, and its right edge
        // i+3+n always lies past its left edge i.
        for (std::size_t i = 0; i < n; ++i)
            rects.push_back({static_cast<std::int32_t>(i), static_cast<std::int32_t>(2 * i),
                             static_cast<std::int32_t>(i + 3 + n), static_cast<std::int32_t>(2 * i + 1)});
        const Bytes data = shape::encodeRegionData(rects);
        const auto bmp = shape::encodeCarrier(data);
        ASSERT_TRUE(bmp.has_value()) << n;
        // The 54 header bytes leave 2 modulo 4, and the row adds a multiple of four.
        EXPECT_EQ(bmp->size() % 4, 2u) << "54 header bytes plus a row padded to four";
        // The region byte count is passed in because the padded row can hold bytes past the data.
        EXPECT_EQ(shape::decodeCarrier(*bmp, data.size()), data) << n;
        EXPECT_EQ(shape::decodeShape(*bmp, data.size()), rects) << n;
    }
}

TEST(Carrier, RefusesWordsAboveTwentyFourBits)
{
    // The left edge -1 becomes the word 0xFFFFFFFF and 0x1000000 needs 25 bits; 0xFFFFFF is the
    // largest value that still fits a pixel.
    EXPECT_FALSE(shape::encodeShape({{-1, 0, 5, 1}}).has_value());
    EXPECT_FALSE(shape::encodeShape({{0, 0, 0x1000000, 1}}).has_value());
    EXPECT_TRUE(shape::encodeShape({{0, 0, 0xFFFFFF, 1}}).has_value());
    // Three bytes, less than one whole word, are refused as well.
    EXPECT_FALSE(shape::encodeCarrier(Bytes{1, 2, 3}).has_value());
}

// --- invalid region data ----------------------------------------------------

struct BadRegionCase {
    const char* name;
    std::function<void(Bytes&)> spoil;
};

// Overwrites word number `word` in little-endian order; the buffer must already hold that word.
void setWord(Bytes& b, std::size_t word, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[4 * word + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Words of the three-rectangle data: 0..7 header, 8..11 first rectangle,
// 12..15 second, 16..19 third.
const BadRegionCase kBadRegionCases[] = {
    {"header_size_not_32", [](Bytes& b) { setWord(b, 0, 40); }},
    {"type_not_rectangles", [](Bytes& b) { setWord(b, 1, 2); }},
    {"count_too_high", [](Bytes& b) { setWord(b, 2, 4); setWord(b, 3, 64); }},
    {"count_too_low", [](Bytes& b) { setWord(b, 2, 2); setWord(b, 3, 32); }},
    {"count_overflows", [](Bytes& b) { setWord(b, 2, 0x10000000); setWord(b, 3, 0); }},
    {"huge_count", [](Bytes& b) { setWord(b, 2, 0xFFFFFFFF); setWord(b, 3, 0xFFFFFFF0); }},
    {"buffer_size_not_16_per_rect", [](Bytes& b) { setWord(b, 3, 47); }},
    {"truncated_by_one_byte", [](Bytes& b) { b.pop_back(); }},
    {"truncated_by_one_rect", [](Bytes& b) { b.resize(b.size() - 16); }},
    {"truncated_header", [](Bytes& b) { b.resize(20); }},
    {"nothing", [](Bytes& b) { b.clear(); }},
    {"trailing_bytes", [](Bytes& b) { b.insert(b.end(), 16, 0); }},
    {"bands_out_of_order",
     [](Bytes& b) {
         // third rectangle (band 4..9) moved in front of the first band
         Bytes moved(b.begin() + 64, b.begin() + 80);
         // The third rectangle, words 16..19, is moved to directly after the header, at word 8, so
         // the later band comes first.
         b.erase(b.begin() + 64, b.begin() + 80);
         b.insert(b.begin() + 32, moved.begin(), moved.end());
     }},
    {"runs_out_of_order_in_band", [](Bytes& b) { setWord(b, 12, 0); setWord(b, 14, 8); }},
    {"runs_touch_in_band", [](Bytes& b) { setWord(b, 12, 20); }},
    {"runs_overlap_in_band", [](Bytes& b) { setWord(b, 12, 15); }},
    {"bands_overlap", [](Bytes& b) { setWord(b, 17, 3); }},
    {"band_rows_differ", [](Bytes& b) { setWord(b, 15, 5); }},
    {"empty_rectangle", [](Bytes& b) { setWord(b, 18, 5); }},
    {"upside_down_rectangle", [](Bytes& b) { setWord(b, 17, 10); setWord(b, 19, 9); }},
    {"bounding_box_wrong", [](Bytes& b) { setWord(b, 6, 41); }},
};

class BadRegionData : public testing::TestWithParam<BadRegionCase> {};

TEST_P(BadRegionData, DecodesToNothing)
{
    // The unspoilt data must decode, so a refusal afterwards comes from the spoiler alone.
    Bytes data = shape::encodeRegionData(kTwoBands);
    ASSERT_TRUE(shape::decodeRegionData(data).has_value()) << "the unspoilt data must decode";
    GetParam().spoil(data);
    EXPECT_FALSE(shape::decodeRegionData(data).has_value());

    // The same data inside a carrier is refused as well.
    while (data.size() % 4)
        data.pop_back();
    // A pixel carries only 24 bits, so the carrier check runs only when the data, cut to whole
    // words, has a zero fourth byte in each word; huge_count, with its 0xFFFFFFFF word, is skipped
    // there.
    bool wordsFit = true;
    for (std::size_t i = 3; i < data.size(); i += 4)
        wordsFit = wordsFit && data[i] == 0;
    if (wordsFit) {
        const auto bmp = shape::encodeCarrier(data);
        ASSERT_TRUE(bmp.has_value());
        EXPECT_FALSE(shape::decodeShape(*bmp, data.size()).has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BadRegionData, testing::ValuesIn(kBadRegionCases),
                         [](const testing::TestParamInfo<BadRegionCase>& info) { return info.param.name; });

// --- invalid carriers -------------------------------------------------------

struct BadCarrierCase {
    const char* name;
    // A spoiler may change the carrier bytes, the region byte count passed to the decoders, or
    // both.
    std::function<void(Bytes& bmp, std::size_t& regionBytes)> spoil;
};

// Offsets follow the BMP header: 1 is the second magic byte, 10 the pixel offset, 14 the info
// header size, 18..21 the width, 22..25 the height, 26 the planes, 28 the bits per pixel and 30
// the compression.
const BadCarrierCase kBadCarrierCases[] = {
    {"not_bm", [](Bytes& b, std::size_t&) { b[1] = 'A'; }},
    {"pixel_offset", [](Bytes& b, std::size_t&) { b[10] = 58; }},
    {"info_header_size", [](Bytes& b, std::size_t&) { b[14] = 12; }},
    {"two_rows_high", [](Bytes& b, std::size_t&) { b[22] = 2; }},
    {"top_down", [](Bytes& b, std::size_t&) { b[22] = 0xFF; b[23] = 0xFF; b[24] = 0xFF; b[25] = 0xFF; }},
    {"planes", [](Bytes& b, std::size_t&) { b[26] = 2; }},
    {"thirty_two_bits", [](Bytes& b, std::size_t&) { b[28] = 32; }},
    {"compressed", [](Bytes& b, std::size_t&) { b[30] = 1; }},
    {"too_narrow_for_the_data", [](Bytes&, std::size_t& n) { n += 8; }},
    {"negative_width", [](Bytes& b, std::size_t&) { b[21] = 0x80; }},
    {"zero_width", [](Bytes& b, std::size_t&) { b[18] = b[19] = b[20] = b[21] = 0; }},
    {"width_far_beyond_the_data", [](Bytes& b, std::size_t&) { b[18] = b[19] = b[20] = 0xFF; b[21] = 0x7F; }},
    {"asked_for_more_than_the_row", [](Bytes& b, std::size_t& n) { n = (b.size() - 54) / 3 * 4 + 4; }},
    {"row_cut_short", [](Bytes& b, std::size_t&) { b.resize(b.size() - 4); }},
    {"header_cut_short", [](Bytes& b, std::size_t&) { b.resize(40); }},
    {"size_not_in_words", [](Bytes&, std::size_t& n) { n -= 2; }},
};

class BadCarrier : public testing::TestWithParam<BadCarrierCase> {};

TEST_P(BadCarrier, DecodesToNothing)
{
    const Bytes data = shape::encodeRegionData(kTwoBands);
    // The valid carrier of the 80-byte two-band data; decoding it must succeed before it is
    // spoiled, so each refusal comes from the change alone.
    Bytes bmp = *shape::encodeCarrier(data);
    std::size_t n = data.size();
    ASSERT_TRUE(shape::decodeCarrier(bmp, n).has_value());
    GetParam().spoil(bmp, n);
    EXPECT_FALSE(shape::decodeCarrier(bmp, n).has_value());
    EXPECT_FALSE(shape::decodeShape(bmp, n).has_value());
}

INSTANTIATE_TEST_SUITE_P(Table, BadCarrier, testing::ValuesIn(kBadCarrierCases),
                         [](const testing::TestParamInfo<BadCarrierCase>& info) { return info.param.name; });

} // namespace
