#pragma once
// The frame of the program's plain message boxes: a caption bar and a close
// box, no minimise or maximise box (window managers that read the window's
// allowed functions draw none).

#include <QWidget>

namespace platform {

inline void giveCloseBoxOnly(QWidget& dialog)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

} // namespace platform
