/*
 * Streams a file through one growing buffer and hands the handler only prefixes that end just
 * after a CR LF, so no line is split between two calls. At end of file the handler gets the
 * leftover tail with atEnd true. Fd closes the descriptor on every exit, throws included, and each
 * failure throws ReadError with the path and the system's reason.
 */
#include "LineReader.h"

#include "ReadError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dict {

namespace {

// Holds one descriptor and closes it when destroyed; copying is deleted so it is closed once.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { if (m_fd >= 0) ::close(m_fd); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Offset just past the last CR LF in [0, size), or 0 when there is none.
std::size_t endOfLastLine(const char* data, std::size_t size)
{
    const char* p = data + size;
    while (p > data) {
        const void* lf = ::memrchr(data, '\n', static_cast<std::size_t>(p - data));
        if (!lf)
            return 0;
        const char* at = static_cast<const char*>(lf);
        // An LF without a CR before it is passed over and the search goes on before it: in
        // "x\r\ny\n" the LF at 4 is skipped and 3 is returned.
        if (at > data && at[-1] == '\r')
            return static_cast<std::size_t>(at - data) + 1;
        p = at;
    }
    return 0;
}

} // namespace

void readLines(const std::string& path,
               const std::function<bool(std::string_view lines, bool atEnd)>& handler,
               std::size_t bufferBytes)
{
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw ReadError(path, std::strerror(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        throw ReadError(path, std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        throw ReadError(path, std::strerror(EISDIR));
    ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);

    // A zero size would stay zero when doubled, so at least one byte.
    std::vector<char> buffer(bufferBytes > 0 ? bufferBytes : 1);
    std::size_t filled = 0;
    for (;;) {
        // No CR LF fits yet, so the buffer doubles, e.g. 4 to 8 bytes.
        if (filled == buffer.size())
            buffer.resize(buffer.size() * 2); // one line fills the whole buffer
        const ssize_t got = ::read(fd.get(), buffer.data() + filled, buffer.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw ReadError(path, std::strerror(errno));
        }
        if (got == 0) {
            // The tail after the last CR LF, possibly empty; the handler's answer is not used
            // here.
            handler(std::string_view(buffer.data(), filled), true);
            return;
        }
        filled += static_cast<std::size_t>(got);
        const std::size_t complete = endOfLastLine(buffer.data(), filled);
        if (complete == 0)
            continue;
        if (handler(std::string_view(buffer.data(), complete), false))
            return;
        // The unfinished line moves to the front so the next read appends to it.
        std::memmove(buffer.data(), buffer.data() + complete, filled - complete);
        filled -= complete;
    }
}

} // namespace dict
