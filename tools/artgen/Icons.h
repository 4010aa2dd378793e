#pragma once
// Small pictures: the message box's icon strip, the journal's toolbar, the
// window icons and the application icon.

#include "Common.h"

namespace art {

void drawIcons(Output& out);

} // namespace art
