#pragma once
// Keeps the symbol index of one dictionary file up to date without ever
// making its caller wait: the index is built on a thread of its own, once,
// and again whenever the file changes (another size, time of change or
// file). Until a build is done the caller gets the index it had, or none.
//
// Every window that reads the same file shares one keeper (forFile), so the
// file is indexed once for the program.

#include "dictionary/SymbolIndex.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace dict {

class SymbolIndexKeeper {
public:
    struct State {
        std::shared_ptr<const SymbolIndex> index; // the last one built; null before
        bool building = false;
        // Why the file could not be read, in the system's words; the index
        // is then null.
        std::optional<std::string> failure;
    };

    explicit SymbolIndexKeeper(std::string path);
    ~SymbolIndexKeeper();
    SymbolIndexKeeper(const SymbolIndexKeeper&) = delete;
    SymbolIndexKeeper& operator=(const SymbolIndexKeeper&) = delete;

    static std::shared_ptr<SymbolIndexKeeper> forFile(const std::string& path);

    const std::string& path() const { return m_path; }

    // Looks at the file (one stat call) and starts a build when it changed
    // since the last one began; returns at once.
    State current();

    // `listener` is called on the builder's thread after each build ends,
    // until it is removed; removing waits for a call under way.
    int addListener(std::function<void()> listener);
    void removeListener(int id);

private:
    struct Stamp {
        bool exists = false;
        unsigned long long device = 0, inode = 0, size = 0;
        long long changedSec = 0, changedNsec = 0, modifiedSec = 0, modifiedNsec = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const std::string& path);
    void build();

    const std::string m_path;
    std::mutex m_mutex;
    State m_state;
    std::optional<Stamp> m_builtFrom; // what the running or last build read
    std::map<int, std::function<void()>> m_listeners;
    int m_nextListener = 1;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

} // namespace dict
