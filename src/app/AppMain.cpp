#include "AppMain.h"

#include "SearchWindow.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {

bool platformChosen(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return true;
    return false;
}

} // namespace

int run(int argc, char** argv)
{
    // The program places its own windows and reads the screen behind them,
    // which needs X11; on a Wayland desktop it runs through XWayland.
    if (!platformChosen(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            std::fprintf(stderr,
                         "dreamdict: no X display (DISPLAY is not set); start it from a desktop session "
                         "or under Xvfb, for example: xvfb-run -a %s\n",
                         argv[0]);
            return 2;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dreamdict"));
    QApplication::setApplicationDisplayName(QStringLiteral("Dream Dictionary"));

    forms::SearchWindow window(QApplication::applicationDirPath());
    window.show();
    return QApplication::exec();
}

} // namespace app
