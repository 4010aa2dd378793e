#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The reader's starting buffer, in bytes.
constexpr std::size_t kReadBuffer = 256 * 1024;

// The largest piece the reader hands out, in bytes; the buffer never grows
// beyond it.
constexpr std::size_t kLongestPiece = 1024 * 1024;

// Reads a regular file front to back through a small buffer and hands it
// over in pieces that end exactly after a CR LF, so that no line is split
// between two pieces; the last piece (atEnd) holds whatever follows the last
// CR LF. A line longer than the buffer grows the buffer up to the longest
// piece; a line longer than that comes in several pieces marked
// lineContinues, so that memory stays bounded whatever the file holds (a
// file of a gigabyte of NUL bytes is one line). Every failure throws
// ReadError with the path and the reason; anything but a regular file (a
// folder, a named pipe, a device) is refused before a byte is read.
//
// Streaming keeps memory small and the bytes in cache: a search over a
// 100 MB file touches each byte about twice and allocates nothing per line.
// `bufferBytes` is the starting buffer size; tests pass tiny buffers to put
// the pieces' edges at every offset of a file, and a small `longestPiece` to
// cut long lines at every offset.
class LineReader {
public:
    struct Piece {
        std::string_view lines;
        std::uint64_t offset = 0; // of the piece's first byte in the file
        bool atEnd = false;
        // The piece is part of one line that goes on in the next piece: it
        // holds no CR LF, ends neither between a CR and an LF nor inside a
        // UTF-8 sequence of valid text. It follows a piece that ended a line
        // (the piece then holds the line's start) or another such piece.
        bool lineContinues = false;
    };

    explicit LineReader(std::string path, std::size_t bufferBytes = kReadBuffer,
                        std::size_t longestPiece = kLongestPiece);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next piece. Valid until the next call; not to be called after a
    // piece at the end.
    Piece next();

    // Hands the bytes [0, end) of the file to `sink` once more, in pieces
    // that never split a UTF-8 sequence of valid text, without disturbing
    // next().
    void reread(std::uint64_t end, const std::function<void(std::string_view)>& sink) const;

private:
    std::string m_path;
    int m_fd = -1;
    std::size_t m_longest = 0; // bytes; the buffer grows up to this
    std::vector<char> m_buffer;
    std::size_t m_filled = 0;   // bytes in m_buffer
    std::size_t m_handedOut = 0; // of them, given out by the last next()
    std::uint64_t m_offset = 0; // file offset of m_buffer[0]
};

// The whole file through a LineReader, piece by piece (the pieces of a long
// line included). The handler returns true to stop.
void readLines(const std::string& path,
               const std::function<bool(std::string_view lines, bool atEnd)>& handler,
               std::size_t bufferBytes = kReadBuffer);

} // namespace core
