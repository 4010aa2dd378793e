#include "core/RegularFile.h"

#include "core/ReadError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

// The system's own words for a folder, and words in the same style for the
// other kinds of file.
std::string notRegularFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return std::strerror(EISDIR);
    if (S_ISFIFO(mode))
        return "Is a named pipe, not a regular file";
    if (S_ISSOCK(mode))
        return "Is a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "Is a device, not a regular file";
    return "Is not a regular file";
}

} // namespace

int openRegularFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == EWOULDBLOCK) {
        // Another program holds a lease on the file (only regular files
        // take one) and has been asked to give it up: wait for it as any
        // other reader does.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0)
        throw ReadError(path, std::strerror(errno));
    struct stat st {};
    std::string refused;
    if (::fstat(fd, &st) != 0)
        refused = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        refused = notRegularFile(st.st_mode);
    if (!refused.empty()) {
        ::close(fd);
        throw ReadError(path, refused);
    }
    // Reads wait for data as usual from here on.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

} // namespace core
