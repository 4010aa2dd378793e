// Linked into every test of the sanitizer build.
//
// LeakSanitizer scans the heap from an exit handler that it installs before
// anything else, so handlers registered later run first. Qt's worker threads
// (image conversion and scaling run on the global thread pool) are joined when
// the application object goes away, but a joined worker may still be inside
// the C library's thread teardown, freeing its thread-local storage. If the
// leak scan suspends such a thread it can crash the scanner itself. Waiting
// here until this process is down to its own thread closes that window.

#include <dirent.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

int threadCount()
{
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return -1;
    int n = 0;
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.')
            ++n;
    closedir(dir);
    return n;
}

void waitForOtherThreads()
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(2);
    while (threadCount() > 1 && steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(1));
}

[[maybe_unused]] const bool registered = std::atexit(waitForOtherThreads) == 0;

} // namespace
