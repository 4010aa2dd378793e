#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace dict {

// The reader's starting buffer, in bytes.
constexpr std::size_t kReadBuffer = 256 * 1024;

// Reads a file front to back through a small buffer and hands it over in
// pieces that end exactly after a CR LF, so that no line is split between
// two pieces; the last piece (atEnd true) holds whatever follows the last
// CR LF. The handler returns true to stop early. A line longer than the
// buffer grows the buffer. Throws ReadError with the path and the system's
// reason when the file cannot be opened or read.
//
// Streaming keeps memory small and the bytes in cache: a search over a
// 100 MB file touches each byte about twice and allocates nothing per line.
//
// `bufferBytes` is the starting buffer size; tests pass tiny buffers to put
// the pieces' edges at every offset of a file.
void readLines(const std::string& path,
               const std::function<bool(std::string_view lines, bool atEnd)>& handler,
               std::size_t bufferBytes = kReadBuffer);

} // namespace dict
