#include "dictionary/NotFoundNotice.h"

namespace dict {

namespace {

// The spacing inside these lines is part of the text: it centres each line
// in the message box's label. Do not reflow.
constexpr const char* kPrompt =
    "      Please try typing a similar word . Here are some examples:    \r\n"
    "                                             apple = fruit                                 \r\n"
    "                                          car = automobile                                                                           \r\n"
    "                                         cat = animal = pet                                                                         \r\n"
    "                                   Also try plural or non-plural.                                                \r\n"
    "                                         ex: mouse = mice                                   ";

constexpr std::uint32_t rgb(unsigned r, unsigned g, unsigned b)
{
    return r + 256u * g + 65536u * b;
}

} // namespace

const NotFoundNotice& notFoundNotice()
{
    static const NotFoundNotice notice{
        kPrompt,
        69,
        "          PLEASE REDEFINE YOUR ENTRY",
        false,
        "Don't display this dialog again.",
        "",
        "",
        "",
        rgb(255, 255, 204),
        0.0f,
        0.0f,
        18,
    };
    return notice;
}

} // namespace dict
