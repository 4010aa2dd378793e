// Shows the program's message box once and prints what it returned:
//   msgbox_probe X Y [intensity [checkbox text]]
// X and Y: the screen point the pointer aims at (0 for the cursor).
// MSGBOX_PROBE_LINES=N in the environment: a message of N lines instead of
// the not-found notice.
#include "dictionary/NotFoundNotice.h"
#include "platform/window/Screen.h"
#include "msgbox/msgFrm.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    platform::installFontSubstitutes();
    const dict::NotFoundNotice& n = dict::notFoundNotice();
    float x = argc > 1 ? float(std::atof(argv[1])) : 0;
    float y = argc > 2 ? float(std::atof(argv[2])) : 0;
    short intensity = argc > 3 ? short(std::atoi(argv[3])) : n.intensity;
    QString prompt = QString::fromStdString(n.prompt);
    if (const int lines = qEnvironmentVariableIntValue("MSGBOX_PROBE_LINES"); lines > 0) {
        QStringList text;
        for (int i = 1; i <= lines; ++i)
            text << QStringLiteral("Line %1 of a long message.").arg(i);
        prompt = text.join(QStringLiteral("\r\n"));
    }
    bool noPointer = false;
    QString b1, b2, b3;
    platform::ColorRef colour = n.color;
    QTimer::singleShot(0, [&] {
        QObject::connect(&msgbox::msgFrm::instance(), &msgbox::msgFrm::aboutToWait, [] {
            std::printf("shown\n");
            std::fflush(stdout);
        });
        const short result = msgbox::msg_Box(prompt, n.flags,
                                             QString::fromStdString(n.caption), noPointer,
                                             QString::fromStdString(n.checkboxText), b1, b2, b3, colour, x, y,
                                             intensity);
        std::printf("result %d\n", result);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return app.exec();
}
