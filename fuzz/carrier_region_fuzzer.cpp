// libFuzzer target for the shaped windows' outlines: the carrier picture that
// holds region data, and the import of region data into a Region.
//
// Input layout: byte 0 picks what the rest is.
//   even: region data. Region::fromRgnData must either refuse it or give a
//         region that keeps the banded invariant of Region.h, covers exactly
//         the union of the data's non-empty rectangles, and reads back equal
//         from its own region data. The strict codec (shape::decodeRegionData)
//         must accept only data it writes back byte for byte, and cover the
//         same pixels as the Region.
//   odd:  a carrier. Bytes 1-2 (little-endian) are the region byte count,
//         the rest is the bitmap file. Whatever shape::decodeCarrier accepts,
//         the program's own path (the picture decoded by Qt, then its bitmap
//         bits) must read the same bytes; the carrier the codec writes for
//         those bytes must decode to them again; and the decoded bytes go on
//         into the region import as above.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Region.h"
#include "shape/ShapeData.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <span>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "carrier/region check failed: %s\n", what);
    std::abort();
}

void check(bool ok, const char* what)
{
    if (!ok)
        fail(what);
}

// The invariant Region.h states.
void checkBanded(const std::vector<platform::RegionRect>& rects)
{
    std::size_t bandStart = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const platform::RegionRect& r = rects[i];
        check(r.left < r.right && r.top < r.bottom, "empty rectangle in a region");
        if (i == 0)
            continue;
        const platform::RegionRect& p = rects[i - 1];
        if (r.top == p.top) {
            check(r.bottom == p.bottom, "rectangles of one band differ in bottom");
            check(r.left > p.right, "rectangles of one band overlap or touch");
            continue;
        }
        check(r.top >= p.bottom, "bands overlap or are out of order");
        if (r.top == p.bottom) {
            // Touching bands must differ in their edges.
            std::size_t next = i;
            while (next < rects.size() && rects[next].top == r.top)
                ++next;
            bool same = next - i == i - bandStart;
            for (std::size_t k = 0; same && k < i - bandStart; ++k)
                same = rects[bandStart + k].left == rects[i + k].left && rects[bandStart + k].right == rects[i + k].right;
            check(!same, "touching bands with equal edges were not merged");
        }
        bandStart = i;
    }
}

struct InputRect {
    std::int32_t left, top, right, bottom;
};

std::int32_t le32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
                                     | std::uint32_t(p[3]) << 24);
}

bool coveredBy(const std::vector<InputRect>& rects, std::int64_t x, std::int64_t y)
{
    return std::any_of(rects.begin(), rects.end(), [&](const InputRect& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

// Probe coordinates around an edge: the pixel before it and the one at it.
void addProbes(std::set<std::int32_t>& out, std::int32_t edge)
{
    out.insert(edge);
    if (edge > std::numeric_limits<std::int32_t>::min())
        out.insert(edge - 1);
}

void checkRegionData(std::span<const std::uint8_t> data)
{
    const QByteArrayView view(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    const std::optional<platform::Region> region = platform::Region::fromRgnData(view);
    const std::optional<shape::Rects> strict = shape::decodeRegionData(data);

    if (strict) {
        check(shape::isBanded(*strict), "strict decoder accepted unbanded rectangles");
        const shape::Bytes again = shape::encodeRegionData(*strict);
        check(std::equal(again.begin(), again.end(), data.begin(), data.end()),
              "strict decoder accepted data it does not write back byte for byte");
        check(region.has_value(), "region import refused data the strict decoder accepts");
    }
    if (!region)
        return;

    checkBanded(region->rects());
    const QByteArray written = region->toRgnData();
    const std::optional<platform::Region> back = platform::Region::fromRgnData(written);
    check(back.has_value(), "a region's own data was refused");
    check(*back == *region, "a region's own data reads back to a different region");
    check(back->toRgnData() == written, "region data is not a fixed point");
    const std::optional<shape::Rects> strictBack =
        shape::decodeRegionData(std::span(reinterpret_cast<const std::uint8_t*>(written.constData()),
                                          static_cast<std::size_t>(written.size())));
    check(strictBack.has_value(), "the strict decoder refuses a region's own data");

    // Coverage: the region holds exactly the union of the input rectangles.
    // Probed at every rectangle edge and one pixel before it, on a bounded grid.
    const std::size_t count = std::min<std::size_t>(le32(data.data() + 8) & 0xFFFFFFFFu, (data.size() - 32) / 16);
    std::vector<InputRect> input;
    std::set<std::int32_t> xs;
    std::set<std::int32_t> ys;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* q = data.data() + 32 + i * 16;
        const InputRect r{le32(q), le32(q + 4), le32(q + 8), le32(q + 12)};
        input.push_back(r);
        if (xs.size() < 24) {
            addProbes(xs, r.left);
            addProbes(xs, r.right);
        }
        if (ys.size() < 24) {
            addProbes(ys, r.top);
            addProbes(ys, r.bottom);
        }
    }
    for (std::int32_t y : ys)
        for (std::int32_t x : xs) {
            const bool expected = coveredBy(input, x, y);
            check(region->contains(x, y) == expected, "region covers other pixels than its data's rectangles");
            if (strict)
                check(shape::contains(*strict, x, y) == expected, "strict decoder covers other pixels");
        }
}

void checkCarrier(std::span<const std::uint8_t> bmp, std::size_t regionBytes)
{
    const std::optional<shape::Bytes> decoded = shape::decodeCarrier(bmp, regionBytes);
    if (!decoded)
        return;
    check(decoded->size() == regionBytes, "carrier decoded to the wrong byte count");
    for (std::size_t i = 3; i < decoded->size(); i += 4)
        check((*decoded)[i] == 0, "a carried word does not fit in 24 bits");

    // The codec's own carrier for these bytes decodes to them again.
    const std::optional<shape::Bytes> rewritten = shape::encodeCarrier(*decoded);
    check(rewritten.has_value(), "the codec cannot write a carrier for bytes it decoded");
    check(shape::decodeCarrier(*rewritten, regionBytes) == decoded, "carrier round trip differs");

    // The program's path: the picture as Qt decodes it, then its bitmap bits.
    QByteArray file(reinterpret_cast<const char*>(bmp.data()), static_cast<qsizetype>(bmp.size()));
    QBuffer buffer(&file);
    QImageReader reader(&buffer, "BMP");
    const QImage image = reader.read();
    if (!image.isNull()) {
        const QByteArray bits = platform::Bitmap::fromImage(image).bits(static_cast<qsizetype>(regionBytes));
        const auto* bitsData = reinterpret_cast<const std::uint8_t*>(bits.constData());
        check(std::equal(bitsData, bitsData + bits.size(), decoded->begin(), decoded->end()),
              "the picture's bitmap bits differ from the carrier decoder");
    }
    checkRegionData(*decoded);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool limited = (QImageReader::setAllocationLimit(64), true);
    (void)limited;
    if (size < 1)
        return 0;
    if ((data[0] & 1) == 0) {
        checkRegionData(std::span(data + 1, size - 1));
        return 0;
    }
    if (size < 3)
        return 0;
    const std::size_t regionBytes = std::size_t(data[1]) | std::size_t(data[2]) << 8;
    checkCarrier(std::span(data + 3, size - 3), regionBytes);
    return 0;
}
