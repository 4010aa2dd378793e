// Shows the journal's About box alone, as the journal's About command does,
// and says "ready" once it is shown.

#include "platform/window/Screen.h"
#include "pages/frmAbout.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installFontSubstitutes();
    pages::frmAbout about;
    platform::Form* link = &about;
    link->Load();
    link->Show(false);
    QTimer::singleShot(0, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return QApplication::exec();
}
