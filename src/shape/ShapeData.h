#pragma once
// Window outlines as shape data.
//
// A window's outline is the set of its background picture's pixels that are
// not the key colour. It is kept as a banded region: each row is cut into
// runs of inside pixels, consecutive rows with identical runs form a band,
// and every run of a band becomes one rectangle. The rectangles are sorted
// by top, then by left; all rectangles of a band share top and bottom, and
// within a band they neither overlap nor touch. Rows without runs separate
// bands. Coordinates are pixels; right and bottom are exclusive.
//
// The region travels as region data (little-endian):
//    0  u32  header size, always 32
//    4  u32  type, always 1 (rectangles)
//    8  u32  number of rectangles n
//   12  u32  size of the rectangle buffer, 16 * n
//   16  4 x i32  bounding box: left, top, right, bottom
//   32  n x (4 x i32)  the rectangles: left, top, right, bottom
// which makes 32 + 16 * n bytes.
//
// The program ships that region data inside a carrier picture: an
// uncompressed 24-bit Windows bitmap one pixel high. Pixel k holds the k-th
// 32-bit word of the region data as blue + 256 * green + 65536 * red, so
// every word must stay below 2^24. The row has one spare black pixel after
// the data and is padded with zero bytes to a multiple of four; for region
// data of N bytes the bitmap is N / 4 + 1 pixels wide.
//
// Nothing here throws on bad input: decoders answer std::nullopt.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace shape {

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;   // exclusive
    std::int32_t bottom = 0;  // exclusive

    bool operator==(const Rect&) const = default;
    bool contains(std::int32_t x, std::int32_t y) const
    {
        return x >= left && x < right && y >= top && y < bottom;
    }
};

using Rects = std::vector<Rect>;
using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint32_t kHeaderSize = 32;
inline constexpr std::uint32_t kRectSize = 16;
inline constexpr std::uint32_t kTypeRectangles = 1;
inline constexpr std::size_t kBmpHeaderSize = 54;

// The banded region of a mask of `width` x `height` cells in row-major
// order; a non-zero cell is inside. `inside` must hold width * height cells
// (fewer gives an empty region).
Rects bandsFromMask(int width, int height, std::span<const std::uint8_t> inside);

// True when `rects` are in banded order: each rectangle is non-empty, a
// rectangle either continues the band of the one before it (same top and
// bottom, starting right of its end with a gap) or starts a new band at or
// below the bottom of the previous band.
bool isBanded(const Rects& rects);

// Number of bands (distinct top/bottom pairs) of banded rectangles.
std::size_t countBands(const Rects& rects);

// Smallest rectangle holding every rectangle; all zero for none.
Rect boundingBox(const Rects& rects);

// True when the point is inside one of the rectangles.
bool contains(const Rects& rects, std::int32_t x, std::int32_t y);

// Region data for banded rectangles.
Bytes encodeRegionData(const Rects& rects);

// The rectangles of region data, or nullopt when the header is wrong, the
// counts do not match the byte count, the bounding box does not match the
// rectangles or the rectangles are not banded.
std::optional<Rects> decodeRegionData(std::span<const std::uint8_t> data);

// The carrier bitmap for region data; nullopt when the size is not a
// multiple of four or a word does not fit into 24 bits.
std::optional<Bytes> encodeCarrier(std::span<const std::uint8_t> regionData);

// The first `regionBytes` bytes of region data carried by a bitmap; nullopt
// when the bitmap is not a carrier (wrong header fields, too narrow, cut
// short) or `regionBytes` is not a multiple of four.
std::optional<Bytes> decodeCarrier(std::span<const std::uint8_t> bmp, std::size_t regionBytes);

// Width in pixels of the carrier for region data of `regionBytes` bytes.
constexpr std::int32_t carrierWidth(std::size_t regionBytes)
{
    return static_cast<std::int32_t>(regionBytes / 4 + 1);
}

// Both steps at once: rectangles to carrier bitmap, and back.
std::optional<Bytes> encodeShape(const Rects& rects);
std::optional<Rects> decodeShape(std::span<const std::uint8_t> bmp, std::size_t regionBytes);

} // namespace shape
