#pragma once
// A growing array of plain values straight on pages of memory of its own,
// for the symbol index's large tables. Building an index of a big
// dictionary is mostly filling fresh memory, and what costs is the
// memory, not the filling: a vector that doubles copies what it holds and
// faults each new 4 kB page in one by one. This array reserves address
// space only, grows in place (the pages move, never their bytes), takes
// its pages in 2 MB pieces where the system offers them, and starts out
// zeroed by the system, so a table of empty slots costs nothing to clear.
//
// Values are trivially copyable; new ones read as all-zero bytes, but for
// those written past the end (up to capacity()) before extend() takes them
// in: they keep what was written.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <type_traits>
#include <utility>

namespace dict {

template <typename T> class PageArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    PageArray() = default;
    // Room for `count` values before the first move; more is taken as needed.
    explicit PageArray(std::size_t count) { reserve(count); }
    ~PageArray() { release(); }
    PageArray(PageArray&& other) noexcept { swap(other); }
    PageArray& operator=(PageArray&& other) noexcept
    {
        PageArray(std::move(other)).swap(*this);
        return *this;
    }
    PageArray(const PageArray&) = delete;
    PageArray& operator=(const PageArray&) = delete;

    T* data() { return m_data; }
    const T* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    T& operator[](std::size_t i) { return m_data[i]; }
    const T& operator[](std::size_t i) const { return m_data[i]; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    T& back() { return m_data[m_size - 1]; }

    // `count` more values at the end, zero; returns the first.
    T* extend(std::size_t count)
    {
        if (m_size + count > m_capacity)
            reserve(std::max(m_size + count, m_capacity * 2));
        T* at = m_data + m_size;
        m_size += count;
        return at;
    }
    void push_back(const T& value) { *extend(1) = value; }
    // Drops values from the end (their pages stay until trim()).
    void shrink(std::size_t size) { m_size = size; }

    // Gives the system back the pages past the last value.
    void trim()
    {
        const std::size_t keep = pagesFor(m_size);
        if (keep < m_bytes) {
            if (keep == 0) {
                release();
                return;
            }
            ::munmap(reinterpret_cast<char*>(m_data) + keep, m_bytes - keep);
            m_bytes = keep;
            m_capacity = keep / sizeof(T);
        }
    }

    // Bytes of memory the values take, in whole pages.
    std::size_t memoryBytes() const { return pagesFor(m_size); }

    void reserve(std::size_t count)
    {
        if (count <= m_capacity)
            return;
        const std::size_t bytes = pagesFor(count);
        void* p = m_data ? ::mremap(m_data, m_bytes, bytes, MREMAP_MAYMOVE)
                         : ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                                  -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        if (bytes >= kHugePage)
            ::madvise(p, bytes, MADV_HUGEPAGE); // a hint: refused or ignored, small pages serve
        m_data = static_cast<T*>(p);
        m_bytes = bytes;
        m_capacity = bytes / sizeof(T);
    }

private:
    static constexpr std::size_t kPage = 4096;
    static constexpr std::size_t kHugePage = 2 * 1024 * 1024;
    static std::size_t pagesFor(std::size_t count) { return (count * sizeof(T) + kPage - 1) / kPage * kPage; }

    void release()
    {
        if (m_data)
            ::munmap(m_data, m_bytes);
        m_data = nullptr;
        m_size = m_capacity = m_bytes = 0;
    }
    void swap(PageArray& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_bytes, other.m_bytes);
    }

    T* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0; // values
    std::size_t m_bytes = 0;    // mapped
};

} // namespace dict
