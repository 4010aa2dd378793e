#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dict {

// The whole content of a file, read once. Large files are memory-mapped so
// that a search over them copies nothing; the mapping is released with the
// object. Throws ReadError with the path and the system's reason on failure.
class FileBytes {
public:
    explicit FileBytes(const std::string& path);
    ~FileBytes();

    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    std::string_view bytes() const noexcept { return {m_data, m_size}; }

private:
    const char* m_data = nullptr;
    std::size_t m_size = 0;
    void* m_mapping = nullptr;
    std::string m_buffer; // used when the file is read rather than mapped
};

} // namespace dict
