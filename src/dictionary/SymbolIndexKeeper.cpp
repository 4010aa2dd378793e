#include "dictionary/SymbolIndexKeeper.h"

#include "core/ReadError.h"

#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace dict {

using namespace core;

namespace {
constexpr int kBuildNice = 10;
}

SymbolIndexKeeper::SymbolIndexKeeper(std::string path) : m_path(std::move(path))
{
}

SymbolIndexKeeper::~SymbolIndexKeeper()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

std::shared_ptr<SymbolIndexKeeper> SymbolIndexKeeper::forFile(const std::string& path)
{
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<SymbolIndexKeeper>> keepers;
    const std::lock_guard lock(mutex);
    std::weak_ptr<SymbolIndexKeeper>& slot = keepers[path];
    std::shared_ptr<SymbolIndexKeeper> keeper = slot.lock();
    if (!keeper) {
        keeper = std::make_shared<SymbolIndexKeeper>(path);
        slot = keeper;
    }
    return keeper;
}

SymbolIndexKeeper::Stamp SymbolIndexKeeper::stampOf(const std::string& path)
{
    Stamp s;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = static_cast<unsigned long long>(st.st_size);
    s.changedSec = st.st_ctim.tv_sec;
    s.changedNsec = st.st_ctim.tv_nsec;
    s.modifiedSec = st.st_mtim.tv_sec;
    s.modifiedNsec = st.st_mtim.tv_nsec;
    return s;
}

SymbolIndexKeeper::State SymbolIndexKeeper::current()
{
    const Stamp now = stampOf(m_path);
    const std::lock_guard lock(m_mutex);
    if (!m_state.building && (!m_builtFrom || !(*m_builtFrom == now))) {
        if (m_thread.joinable())
            m_thread.join(); // ended already: building is false
        m_builtFrom = now;
        m_state.building = true;
        m_thread = std::thread([this] { build(); });
    }
    return m_state;
}

int SymbolIndexKeeper::addListener(std::function<void()> listener)
{
    const std::lock_guard lock(m_mutex);
    m_listeners.emplace(m_nextListener, std::move(listener));
    return m_nextListener++;
}

void SymbolIndexKeeper::removeListener(int id)
{
    const std::lock_guard lock(m_mutex);
    m_listeners.erase(id);
}

void SymbolIndexKeeper::build()
{
    // Behind whatever the user is doing: the window thread comes first when
    // both want a core. The index's own second thread starts from here and
    // takes the same place.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), kBuildNice);
    std::shared_ptr<const SymbolIndex> index;
    std::optional<std::string> failure;
    try {
        index = std::make_shared<const SymbolIndex>(SymbolIndex::fromFile(m_path, &m_stop));
    } catch (const ReadError& e) {
        failure = e.reason();
    } catch (const std::exception& e) { // out of memory, most likely: said like a read failure
        failure = e.what();
    }
    // Listeners are called under the lock, so that one removed is never
    // called after its removal returned.
    const std::lock_guard lock(m_mutex);
    if (m_stop)
        return;
    m_state.index = failure ? nullptr : index;
    m_state.failure = failure;
    m_state.building = false;
    for (const auto& [id, listener] : m_listeners)
        listener();
}

} // namespace dict
