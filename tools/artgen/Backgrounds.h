#pragma once
// The four large pictures: splash screen and the three shaped windows'
// backgrounds (outside their outlines in the key colour).

#include <QImage>

namespace art {

QImage splashPicture();
QImage mainBackground();
QImage informationBackground();
QImage donationBackground();

} // namespace art
