#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dict {

// The reader's starting buffer, in bytes.
constexpr std::size_t kReadBuffer = 256 * 1024;

// Reads a file front to back through a small buffer and hands it over in
// pieces that end exactly after a CR LF, so that no line is split between
// two pieces; the last piece (atEnd) holds whatever follows the last CR LF.
// A line longer than the buffer grows the buffer. Every failure throws
// ReadError with the path and the reason.
//
// Streaming keeps memory small and the bytes in cache: a search over a
// 100 MB file touches each byte about twice and allocates nothing per line.
// `bufferBytes` is the starting buffer size; tests pass tiny buffers to put
// the pieces' edges at every offset of a file.
class LineReader {
public:
    struct Piece {
        std::string_view lines;
        std::uint64_t offset = 0; // of the piece's first byte in the file
        bool atEnd = false;
    };

    explicit LineReader(std::string path, std::size_t bufferBytes = kReadBuffer);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next piece. Valid until the next call; not to be called after a
    // piece at the end.
    Piece next();

    // True for a regular file, which can be read again from its start.
    bool rereadable() const { return m_regular; }

    // Hands the bytes [0, end) of the file to `sink` once more, in pieces
    // that never split a UTF-8 sequence of valid text, without disturbing
    // next(). Only for a rereadable file.
    void reread(std::uint64_t end, const std::function<void(std::string_view)>& sink) const;

private:
    std::string m_path;
    int m_fd = -1;
    bool m_regular = false;
    std::vector<char> m_buffer;
    std::size_t m_filled = 0;   // bytes in m_buffer
    std::size_t m_handedOut = 0; // of them, given out by the last next()
    std::uint64_t m_offset = 0; // file offset of m_buffer[0]
};

// The whole file through a LineReader. The handler returns true to stop.
void readLines(const std::string& path,
               const std::function<bool(std::string_view lines, bool atEnd)>& handler,
               std::size_t bufferBytes = kReadBuffer);

} // namespace dict
