/*
 * Wraps the core decoder: the bytes become UTF-32 code points, which fromUcs4 turns into a
 * QString.
 */
#include "platform/TextFileDecoding.h"

#include "core/TextCodec.h"

#include <string_view>

namespace platform {

QString decodeTextFile(QByteArrayView bytes)
{
    const std::u32string text = core::decodeText(std::string_view(bytes.data(), size_t(bytes.size())));
    return QString::fromUcs4(text.data(), qsizetype(text.size()));
}

} // namespace platform
