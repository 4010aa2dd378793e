#pragma once
// The picture buttons: three pictures (normal, hover, pressed) each.

#include "Common.h"

namespace art {

void drawButtons(Output& out);

} // namespace art
