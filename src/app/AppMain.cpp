#include "app/AppMain.h"

#include "app/CommandLine.h"
#include "journal/Form1.h"
#include "platform/Termination.h"
#include "pages/Form3.h"
#include "pages/bcfrm.h"
#include "pages/frmAbout.h"
#include "pages/gds_frm.h"
#include "platform/window/Screen.h"
#include "app/frmSplash.h"
#include "platform/accessibletext/AccessibleComboBox.h"
#include "platform/accessibletext/AccessibleText.h"
#include "platform/forms/MainWindowKey.h"
#include "forms/main/frm_Main.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace app {

namespace {

bool platformChosen(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    // Qt takes the option with one dash or two.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}

// Every window of the program, one instance each for the program's life.
struct Windows {
    forms::frm_Main main;
    journal::Form1 journal;
    pages::gds_frm information;
    pages::bcfrm donation;
    pages::Form3 credits;
    pages::frmAbout about; // the journal's About command opens it
    frmSplash splash{[this] {
        main.Load();
        main.Show();
    }};

    Windows()
    {
        main.setLinks({&journal, &information, &donation});
        information.setCredits(&credits);
        // Closing the journal shows the main window again, loading it anew
        // when it was closed meanwhile.
        journal.setLinks({&main, &about});
    }
};

} // namespace

int run(int argc, char** argv)
{
    if (const std::optional<int> status = runTerminalCommand(argc, argv))
        return *status;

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
    // No application display name: the window system would add it to every
    // window's caption, and the journal's captions are exact.
    // The program ends when no window is left loaded, not when the last
    // visible one closes.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installFontSubstitutes();
    platform::limitDrawingCaches();
    // Screen readers read every line edit and closed list box of the
    // program, the toolkit's dialogs' too, through the program's own
    // interfaces.
    platform::giveAccessibleTextToLineEdits();
    platform::giveAccessibleValueToComboBoxes();
    // A shutdown or a closed terminal first lets the journal keep unsaved text.
    platform::Termination::catchSignals();

    Windows windows;
    platform::installMainWindowKey(windows.main);
    windows.splash.Load(); // the start-up sequence is the splash's load handler
    if (platform::Form::loadedCount() == 0)
        return 0;
    return QApplication::exec();
}

} // namespace app
