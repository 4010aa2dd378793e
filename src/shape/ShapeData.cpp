/*
 * Converts window outlines between a pixel mask, a banded list of rectangles, the region data byte
 * layout, and a one-row 24-bit bitmap that carries that data. bandsFromMask builds the rectangles,
 * and encodeRegionData and encodeCarrier turn them into bytes. decodeCarrier and decodeRegionData
 * reverse those steps, checking each stage, and encodeShape and decodeShape chain the two halves.
 * Every multi-byte value goes through the little-endian put and get helpers.
 */
#include "shape/ShapeData.h"

#include <algorithm>
#include <limits>

namespace shape {

namespace {

// Lowest byte first: 0x01020304 is stored as 04 03 02 01.
void putU32(Bytes& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 24));
}

void putU16(Bytes& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void putI32(Bytes& out, std::int32_t v) { putU32(out, static_cast<std::uint32_t>(v)); }

std::uint32_t getU32(std::span<const std::uint8_t> in, std::size_t at)
{
    return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8
        | static_cast<std::uint32_t>(in[at + 2]) << 16 | static_cast<std::uint32_t>(in[at + 3]) << 24;
}

std::uint16_t getU16(std::span<const std::uint8_t> in, std::size_t at)
{
    return static_cast<std::uint16_t>(in[at] | in[at + 1] << 8);
}

std::int32_t getI32(std::span<const std::uint8_t> in, std::size_t at)
{
    return static_cast<std::int32_t>(getU32(in, at));
}

Rect getRect(std::span<const std::uint8_t> in, std::size_t at)
{
    return {getI32(in, at), getI32(in, at + 4), getI32(in, at + 8), getI32(in, at + 12)};
}

std::size_t rowBytes(std::int32_t width)
{
    // Three bytes per pixel, rounded up to a multiple of four: a width of 5 needs 15 bytes and is
    // stored as 16.
    return (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
}

struct Run {
    int left;
    int right;
    bool operator==(const Run&) const = default;
};

} // namespace

Rects bandsFromMask(int width, int height, std::span<const std::uint8_t> inside)
{
    Rects rects;
    if (width <= 0 || height <= 0
        || inside.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return rects;

    // current holds the runs of the open band. It is empty after a row with no inside cells, so
    // the next non-empty row always starts a new band.
    std::vector<Run> current;
    std::vector<Run> row;
    std::size_t bandStart = 0;  // index in `rects` of the open band's first rectangle
    for (int y = 0; y < height; ++y) {
        row.clear();
        const std::uint8_t* cells = inside.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        // Collects the row's runs as half-open [left, right) ranges.
        for (int x = 0; x < width;) {
            if (!cells[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && cells[x])
                ++x;
            row.push_back({start, x});
        }
        // Example: rows 0 and 1, each with the single run [2,5), give one rectangle {2,0,5,2}. A
        // row 2 with runs [2,5) and [7,8) then opens a new band of two rectangles with top 2.
        if (!row.empty() && row == current) {
            // Same runs as the row above: the open band grows by one row.
            for (std::size_t i = bandStart; i < rects.size(); ++i)
                rects[i].bottom = y + 1;
            continue;
        }
        current = row;
        // bandStart marks where the new band's rectangles begin, so only they grow when later rows
        // repeat.
        bandStart = rects.size();
        for (const Run& run : row)
            rects.push_back({run.left, y, run.right, y + 1});
    }
    return rects;
}

bool isBanded(const Rects& rects)
{
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const Rect& r = rects[i];
        if (r.left >= r.right || r.top >= r.bottom)
            return false;
        if (i == 0)
            continue;
        const Rect& p = rects[i - 1];
        const bool sameBand = r.top == p.top && r.bottom == p.bottom;
        // In the same band, a rectangle must start strictly right of the previous right edge.
        // Otherwise it must start at or below the previous bottom, which also rejects a rectangle
        // that shares the top but not the bottom.
        if (sameBand ? r.left <= p.right : r.top < p.bottom)
            return false;
    }
    return true;
}

std::size_t countBands(const Rects& rects)
{
    std::size_t bands = 0;
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (i == 0 || rects[i].top != rects[i - 1].top || rects[i].bottom != rects[i - 1].bottom)
            ++bands;
    return bands;
}

Rect boundingBox(const Rects& rects)
{
    if (rects.empty())
        return {};
    // Starting from the first rectangle instead of zeros keeps the origin out of the box when
    // every rectangle lies away from it.
    Rect box = rects.front();
    for (const Rect& r : rects) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

bool contains(const Rects& rects, std::int32_t x, std::int32_t y)
{
    return std::any_of(rects.begin(), rects.end(), [&](const Rect& r) { return r.contains(x, y); });
}

Bytes encodeRegionData(const Rects& rects)
{
    Bytes out;
    out.reserve(kHeaderSize + kRectSize * rects.size());
    // Writes the rectangles as given, without checking banding; encodeShape checks it first.
    const auto count = static_cast<std::uint32_t>(rects.size());
    putU32(out, kHeaderSize);
    putU32(out, kTypeRectangles);
    putU32(out, count);
    putU32(out, count * kRectSize);
    const Rect box = boundingBox(rects);
    for (std::int32_t v : {box.left, box.top, box.right, box.bottom})
        putI32(out, v);
    for (const Rect& r : rects)
        for (std::int32_t v : {r.left, r.top, r.right, r.bottom})
            putI32(out, v);
    return out;
}

std::optional<Rects> decodeRegionData(std::span<const std::uint8_t> data)
{
    if (data.size() < kHeaderSize)
        return std::nullopt;
    if (getU32(data, 0) != kHeaderSize || getU32(data, 4) != kTypeRectangles)
        return std::nullopt;
    // Widening to 64 bits keeps count * kRectSize from wrapping for counts near 2^32.
    const std::uint64_t count = getU32(data, 8);
    const std::uint64_t bufferSize = getU32(data, 12);
    // The byte count must match exactly: two rectangles need a 2 * 16 = 32-byte buffer and 32 + 32
    // = 64 bytes in all.
    if (bufferSize != count * kRectSize || kHeaderSize + bufferSize != data.size())
        return std::nullopt;

    Rects rects;
    rects.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        rects.push_back(getRect(data, kHeaderSize + i * kRectSize));
    // The stored bounding box must equal the one recomputed from the rectangles.
    if (!isBanded(rects) || getRect(data, 16) != boundingBox(rects))
        return std::nullopt;
    return rects;
}

std::optional<Bytes> encodeCarrier(std::span<const std::uint8_t> regionData)
{
    // The limit keeps the pixel row, three bytes for each of the N / 4 + 1 pixels, within int32.
    if (regionData.size() % 4 != 0
        || regionData.size() / 4 + 1 > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 3))
        return std::nullopt;
    // Example: 64 bytes of region data are 16 words, so the width is 17 pixels, the row 51 bytes
    // padded to 52, and the file 54 + 52 = 106 bytes.
    const std::int32_t width = carrierWidth(regionData.size());
    const std::size_t row = rowBytes(width);

    Bytes out;
    out.reserve(kBmpHeaderSize + row);
    out.push_back('B');
    out.push_back('M');
    // The standard file header and the 40-byte BITMAPINFOHEADER follow: height 1, one plane, 24
    // bits, no compression, and zero resolution and palette counts.
    putU32(out, static_cast<std::uint32_t>(kBmpHeaderSize + row));
    putU16(out, 0);
    putU16(out, 0);
    putU32(out, static_cast<std::uint32_t>(kBmpHeaderSize));
    putU32(out, 40);
    putI32(out, width);
    putI32(out, 1);
    putU16(out, 1);
    putU16(out, 24);
    putU32(out, 0);
    putU32(out, static_cast<std::uint32_t>(row));
    putI32(out, 0);
    putI32(out, 0);
    putU32(out, 0);
    putU32(out, 0);

    for (std::size_t at = 0; at < regionData.size(); at += 4) {
        // A word whose high byte is not zero cannot be held in a pixel, so the whole encoding
        // fails and the partial output is discarded.
        if (regionData[at + 3] != 0)
            return std::nullopt;
        // blue, green, red: the word's three low bytes in order.
        out.push_back(regionData[at]);
        out.push_back(regionData[at + 1]);
        out.push_back(regionData[at + 2]);
    }
    out.resize(kBmpHeaderSize + row, 0);  // the spare black pixel and the padding
    return out;
}

std::optional<Bytes> decodeCarrier(std::span<const std::uint8_t> bmp, std::size_t regionBytes)
{
    if (regionBytes % 4 != 0 || bmp.size() < kBmpHeaderSize)
        return std::nullopt;
    if (bmp[0] != 'B' || bmp[1] != 'M' || getU32(bmp, 10) != kBmpHeaderSize || getU32(bmp, 14) != 40
        || getI32(bmp, 22) != 1 || getU16(bmp, 26) != 1 || getU16(bmp, 28) != 24 || getU32(bmp, 30) != 0)
        return std::nullopt;
    const std::int32_t width = getI32(bmp, 18);
    // The bitmap needs at least one pixel per wanted word; wider bitmaps are accepted and the
    // remaining pixels are ignored.
    if (width <= 0 || static_cast<std::size_t>(width) < regionBytes / 4)
        return std::nullopt;
    if (bmp.size() < kBmpHeaderSize + rowBytes(width))
        return std::nullopt;

    Bytes out;
    out.reserve(regionBytes);
    for (std::size_t k = 0; k < regionBytes / 4; ++k) {
        // Pixels start right after the 54-byte header, three bytes each, and each becomes a word
        // again with a zero high byte.
        const std::size_t at = kBmpHeaderSize + 3 * k;
        out.push_back(bmp[at]);
        out.push_back(bmp[at + 1]);
        out.push_back(bmp[at + 2]);
        out.push_back(0);
    }
    return out;
}

std::optional<Bytes> encodeShape(const Rects& rects)
{
    // Banding is checked here because encodeRegionData does not check it.
    if (!isBanded(rects))
        return std::nullopt;
    return encodeCarrier(encodeRegionData(rects));
}

std::optional<Rects> decodeShape(std::span<const std::uint8_t> bmp, std::size_t regionBytes)
{
    const std::optional<Bytes> data = decodeCarrier(bmp, regionBytes);
    if (!data)
        return std::nullopt;
    return decodeRegionData(*data);
}

} // namespace shape
