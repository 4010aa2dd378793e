// In-process timings on a real display:
//   message box: from the msg_Box call until the box is shown with its
//   shadow and waits for a button;
//   search: from the Enter key in the search box until the answer is shown.
// Prints the median of each in milliseconds.
#include "forms/main/DictionarySearch.h"
#include "platform/window/Screen.h"
#include "forms/main/frm_Main.h"
#include "msgbox/msgFrm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    platform::installFontSubstitutes();
    const QString appFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath();

    forms::frm_Main main;
    main.setAppFolder(appFolder);
    main.Show();
    QTest::qWait(200);

    // The message box, as the not-found notice shows it.
    std::vector<double> box;
    QElapsedTimer clock;
    auto& f = msgbox::msgFrm::instance();
    QObject::connect(&f, &msgbox::msgFrm::aboutToWait, &f, [&] {
        QTimer::singleShot(0, &f, [&] {
            box.push_back(clock.nsecsElapsed() / 1e6);
            f.controls()->cmd1[1]->click();
        });
    });
    for (int i = 0; i < 41; ++i) {
        main.controls()->wordd->setText(QStringLiteral("zzzz-not-a-word"));
        clock.start();
        main.Search();
    }

    // The search, from Enter to the answer.
    std::vector<double> search;
    for (int i = 0; i < 201; ++i) {
        main.controls()->wordd->setText(QStringLiteral("zebra"));
        main.controls()->answer->setText(QString());
        clock.start();
        QTest::keyClick(main.controls()->wordd->editor(), Qt::Key_Return);
        main.window()->repaint();
        search.push_back(clock.nsecsElapsed() / 1e6);
        if (main.controls()->answer->Text().isEmpty()) {
            std::fprintf(stderr, "no answer for 'zebra'\n");
            return 1;
        }
    }
    std::printf("%.2f %.2f\n", median(box), median(search));
    main.Unload();
    return 0;
}
