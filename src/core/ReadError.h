#pragma once

#include <stdexcept>
#include <string>

namespace core {

// A dictionary file that is missing or cannot be read. This is not a
// "not found" result: the search stops, and the window tells the user which
// file failed and why.
class ReadError : public std::runtime_error {
public:
    ReadError(std::string path, std::string reason)
        : std::runtime_error("Could not read \"" + path + "\": " + reason)
        , m_path(std::move(path))
        , m_reason(std::move(reason))
    {
    }

    const std::string& path() const noexcept { return m_path; }
    const std::string& reason() const noexcept { return m_reason; }

private:
    std::string m_path;
    std::string m_reason;
};

} // namespace core
