#pragma once
// Everything the generator writes, and the contact sheets for looking at it.

#include "Common.h"

#include <QString>

namespace art {

Output drawEverything();

// Contact sheets of the pictures in an assets folder, written as PNG files
// into `folder`.
void composeReview(const QString& assets, const QString& folder);

} // namespace art
