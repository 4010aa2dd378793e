#pragma once
// Opening a file that the program reads whole: the dictionary, the
// information texts, a journal. Opening a named pipe waits for a writer and
// reading a device may never end, so the file is opened without waiting,
// looked at, and refused unless it is a regular file.

#include <string>

namespace core {

// A descriptor of the regular file at `path`, open for reading in blocking
// mode; the caller closes it. Throws ReadError with the system's reason, or
// for anything but a regular file a reason such as "Is a named pipe, not a
// regular file".
int openRegularFile(const std::string& path);

} // namespace core
