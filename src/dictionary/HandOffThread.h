#pragma once
// A second thread that does one kind of work on batches handed to it, in
// the order they were handed, so that a producer and its consumer run side
// by side on two cores. At most `depth` batches wait: a producer that runs
// ahead waits for the worker. An exception the work throws comes back to
// the producer from its next hand(), drain() or finish(). Destroying the
// thread drops what still waits and joins it.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace dict {

template <typename Batch> class HandOffThread {
public:
    HandOffThread(std::function<void(Batch&)> work, std::size_t depth)
        : m_work(std::move(work)), m_depth(depth), m_thread([this] { run(); })
    {
    }
    ~HandOffThread()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
            m_waiting.clear();
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    HandOffThread(const HandOffThread&) = delete;
    HandOffThread& operator=(const HandOffThread&) = delete;

    void hand(Batch batch)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_failure || m_waiting.size() < m_depth; });
        rethrow();
        m_waiting.push_back(std::move(batch));
        m_handed.fetch_add(1, std::memory_order_release);
        const bool asleep = m_asleep;
        lock.unlock();
        if (asleep)
            m_changed.notify_all();
    }

    // A batch the work is done with, to be filled again (its memory is
    // warm and mapped), or a new one.
    Batch recycled()
    {
        const std::lock_guard lock(m_mutex);
        if (m_done.empty())
            return Batch{};
        Batch batch = std::move(m_done.back());
        m_done.pop_back();
        return batch;
    }

    // Returns once every batch handed so far is done.
    void drain()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_failure || (m_waiting.empty() && !m_busy); });
        rethrow();
    }

    // drain(), and the thread ends.
    void finish()
    {
        drain();
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (!m_stop && m_waiting.empty()) {
                // The next batch is seldom far off: waiting for it awake
                // spares both threads the cost of a wake-up.
                const std::size_t handed = m_handed.load(std::memory_order_relaxed);
                lock.unlock();
                for (int spin = 0; spin < kSpins && m_handed.load(std::memory_order_acquire) == handed; ++spin)
                    pause();
                lock.lock();
            }
            m_asleep = true;
            m_changed.wait(lock, [this] { return m_stop || !m_waiting.empty(); });
            m_asleep = false;
            if (m_waiting.empty())
                return; // stopped
            Batch batch = std::move(m_waiting.front());
            m_waiting.pop_front();
            m_busy = true;
            lock.unlock();
            m_changed.notify_all();
            std::exception_ptr failure;
            try {
                m_work(batch);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            m_busy = false;
            if (m_done.size() < m_depth)
                m_done.push_back(std::move(batch));
            if (failure) {
                m_failure = failure;
                m_waiting.clear();
                m_changed.notify_all();
                return;
            }
            m_changed.notify_all();
        }
    }
    void rethrow()
    {
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

    static constexpr int kSpins = 10000; // about 0.2 to 1 ms
    static void pause()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#else
        std::this_thread::yield();
#endif
    }

    std::function<void(Batch&)> m_work;
    const std::size_t m_depth;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_waiting;
    std::vector<Batch> m_done;
    bool m_busy = false;
    bool m_asleep = false; // the worker waits for the condition
    std::atomic<std::size_t> m_handed{0};
    bool m_stop = false;
    std::exception_ptr m_failure;
    std::thread m_thread; // last: it starts once the rest is set up
};

} // namespace dict
