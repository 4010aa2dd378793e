/*
 * Loads a file's whole content once. The constructor opens and stats the file and refuses a
 * folder. It maps a regular file of 256 KiB or more read-only; otherwise, or when mapping fails,
 * it reads the file in 64 KiB chunks into m_buffer. Either way m_data and m_size describe the
 * bytes, and the destructor unmaps only when m_mapping was set.
 */
#include "FileBytes.h"

#include "ReadError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dict {

namespace {

// Files smaller than this are read into a buffer: mapping them costs more
// than the copy.
constexpr std::size_t kMapThreshold = 256 * 1024;

// Closes the descriptor on every way out of the constructor, throws included; a mapping stays
// valid after its descriptor closes.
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

std::string systemReason(int err)
{
    return std::strerror(err);
}

} // namespace

FileBytes::FileBytes(const std::string& path)
{
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw ReadError(path, systemReason(errno));

    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        throw ReadError(path, systemReason(errno));
    if (S_ISDIR(st.st_mode))
        throw ReadError(path, systemReason(EISDIR));

    if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) >= kMapThreshold) {
        const auto size = static_cast<std::size_t>(st.st_size);
        // MAP_POPULATE reads the pages in up front; on failure the code falls through to reading.
        void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd.get(), 0);
        if (p != MAP_FAILED) {
            ::madvise(p, size, MADV_SEQUENTIAL);
            m_mapping = p;
            m_data = static_cast<const char*>(p);
            m_size = size;
            return;
        }
    }

    // Read until end of file; the size from stat is only a hint (pipes,
    // files that change while we read).
    if (S_ISREG(st.st_mode))
        m_buffer.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        // An interrupted read is retried; 0 means end of file.
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw ReadError(path, systemReason(errno));
        }
        if (got == 0)
            break;
        m_buffer.append(chunk, static_cast<std::size_t>(got));
    }
    // Set only after the loop, since appending may move the buffer.
    m_data = m_buffer.data();
    m_size = m_buffer.size();
}

FileBytes::~FileBytes()
{
    if (m_mapping)
        ::munmap(m_mapping, m_size);
}

} // namespace dict
