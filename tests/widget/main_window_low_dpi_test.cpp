// The main window's closing slide on a display under 72 dots per inch, where
// a step of 10 twips is less than half a pixel.
#include "platform/window/Screen.h"
#include "forms/main/frm_Main.h"

#include <QApplication>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

class MainWindowLowDpiTest : public QObject {
    Q_OBJECT
private slots:
    void theClosingSlideEndsBelow72Dpi()
    {
        QVERIFY2(platform::twipsPerPixelY() > 20.0, qPrintable(QString::number(platform::twipsPerPixelY())));
        forms::frm_Main f;
        f.Show();
        int lastY = f.window()->y();
        int moves = 0;
        // A slide that never advances would never return: fail instead of
        // waiting for the test runner's limit.
        std::atomic<bool> done{false};
        std::thread watchdog([&done] {
            for (int i = 0; i < 600 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!done) {
                std::fprintf(stderr, "FAIL: the closing slide did not end within a minute\n");
                std::_Exit(1);
            }
        });
        f.window()->installEventFilter(this);
        m_moves = &moves;
        m_lastY = &lastY;
        f.Unload();
        done = true;
        watchdog.join();
        QVERIFY(!f.isLoaded());
        QVERIFY(moves > 0);
        QVERIFY(lastY >= platform::screenSizePixels().height() - 1);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Move && m_moves) {
            ++*m_moves;
            *m_lastY = static_cast<QWidget*>(watched)->y();
        }
        return false;
    }

private:
    int* m_moves = nullptr;
    int* m_lastY = nullptr;
};

int main(int argc, char** argv)
{
    qputenv("QT_FONT_DPI", "60");
    QApplication app(argc, argv);
    MainWindowLowDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_low_dpi_test.moc"
