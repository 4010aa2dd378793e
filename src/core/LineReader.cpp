#include "core/LineReader.h"

#include "core/ReadError.h"
#include "core/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

// Offset just past the last CR LF in [0, size), or 0 when there is none.
// Looks for the last LF and the last CR before it in turn, so that a run of
// lone LFs or lone CRs costs one search, not one a byte.
std::size_t endOfLastLine(const char* data, std::size_t size)
{
    std::size_t end = size;
    for (;;) {
        const void* lf = ::memrchr(data, '\n', end);
        if (!lf)
            return 0;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
        if (at > 0 && data[at - 1] == '\r')
            return at + 1;
        // This LF ends no line, and none follows it: a CR LF before it
        // starts at the last CR before it or earlier.
        const void* cr = ::memrchr(data, '\r', at);
        if (!cr)
            return 0;
        const auto c = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
        if (data[c + 1] == '\n')
            return c + 2;
        end = c;
    }
}

// Where to cut [0, size) so that no UTF-8 sequence is split: before the
// last lead byte when the sequence it starts may be incomplete.
std::size_t characterBoundary(const char* data, std::size_t size)
{
    for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(data[size - back]);
        if ((byte & 0xC0) != 0x80)
            return byte < 0x80 ? size - back + 1 : size - back;
    }
    return size; // not text in any case: cut anywhere
}

// Where to cut a buffer full of one line: not inside a UTF-8 sequence, and
// not between a CR and the LF that may follow it.
std::size_t cutInsideLine(const char* data, std::size_t size)
{
    std::size_t cut = characterBoundary(data, size);
    if (cut > 0 && data[cut - 1] == '\r')
        --cut;
    return cut;
}

} // namespace

LineReader::LineReader(std::string path, std::size_t bufferBytes, std::size_t longestPiece)
    : m_path(std::move(path))
    , m_buffer(bufferBytes > 0 ? bufferBytes : 1)
{
    // Never shorter than a few bytes, so that a cut inside a line always
    // leaves something to hand out.
    m_longest = std::max({longestPiece, m_buffer.size(), std::size_t{8}});

    m_fd = openRegularFile(m_path);
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

LineReader::~LineReader()
{
    ::close(m_fd);
}

LineReader::Piece LineReader::next()
{
    // Drop what the last call handed out.
    std::memmove(m_buffer.data(), m_buffer.data() + m_handedOut, m_filled - m_handedOut);
    m_filled -= m_handedOut;
    m_offset += m_handedOut;
    m_handedOut = 0;
    for (;;) {
        if (m_filled == m_buffer.size()) {
            // One line fills the whole buffer.
            if (m_buffer.size() >= m_longest) {
                m_handedOut = cutInsideLine(m_buffer.data(), m_filled);
                return {std::string_view(m_buffer.data(), m_handedOut), m_offset, false, true};
            }
            m_buffer.resize(std::min(m_buffer.size() * 2, m_longest));
        }
        const ssize_t got = ::read(m_fd, m_buffer.data() + m_filled, m_buffer.size() - m_filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw ReadError(m_path, std::strerror(errno));
        }
        if (got == 0) {
            m_handedOut = m_filled;
            return {std::string_view(m_buffer.data(), m_filled), m_offset, true};
        }
        m_filled += static_cast<std::size_t>(got);
        const std::size_t complete = endOfLastLine(m_buffer.data(), m_filled);
        if (complete > 0) {
            m_handedOut = complete;
            return {std::string_view(m_buffer.data(), complete), m_offset, false};
        }
    }
}

void LineReader::reread(std::uint64_t end, const std::function<void(std::string_view)>& sink) const
{
    std::vector<char> buffer(kReadBuffer);
    std::uint64_t at = 0;
    std::size_t kept = 0; // bytes carried over from the last round
    while (at < end) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size() - kept, end - at));
        const ssize_t got = ::pread(m_fd, buffer.data() + kept, want, static_cast<off_t>(at));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw ReadError(m_path, std::strerror(errno));
        }
        if (got == 0)
            throw ReadError(m_path, "the file changed while it was being read");
        at += static_cast<std::uint64_t>(got);
        const std::size_t filled = kept + static_cast<std::size_t>(got);
        const std::size_t cut = at == end ? filled : characterBoundary(buffer.data(), filled);
        sink(std::string_view(buffer.data(), cut));
        kept = filled - cut;
        std::memmove(buffer.data(), buffer.data() + cut, kept);
    }
    if (kept > 0)
        sink(std::string_view(buffer.data(), kept));
}

void readLines(const std::string& path,
               const std::function<bool(std::string_view lines, bool atEnd)>& handler,
               std::size_t bufferBytes)
{
    LineReader reader(path, bufferBytes);
    for (;;) {
        const LineReader::Piece piece = reader.next();
        if (handler(piece.lines, piece.atEnd) || piece.atEnd)
            return;
    }
}

} // namespace core
