#pragma once
// What the program says when a search finds nothing: the arguments that the
// main window passes, unchanged, to the balloon message box.

#include <cstdint>
#include <string>

namespace dict {

struct NotFoundNotice {
    std::string prompt;       // six lines joined by CR LF, 639 characters
    std::int32_t flags;       // 69: information icon, Retry and Cancel, Retry default
    std::string caption;
    bool noPointer;
    std::string checkboxText;
    std::string button1;
    std::string button2;
    std::string button3;
    std::uint32_t color;      // 0x00BBGGRR
    float x;
    float y;
    std::int16_t intensity;
};

const NotFoundNotice& notFoundNotice();

} // namespace dict
