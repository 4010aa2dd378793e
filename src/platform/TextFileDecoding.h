#pragma once
// How the program turns the bytes of a plain-text file into text: as the
// dictionary does (see TextCodec.h), UTF-8 when the whole file is valid UTF-8,
// otherwise Windows-1252, and a leading UTF-8 byte-order mark dropped.
// Pure logic: no files and no widgets, so the fuzzers and tests link it alone.

#include <QByteArrayView>
#include <QString>

namespace platform {

QString decodeTextFile(QByteArrayView bytes);

} // namespace platform
