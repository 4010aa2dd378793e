/*
 * Checks a picture button control by calling its mouse handlers and timer tick directly. A
 * hit-test override stands in for what lies under the cursor. Each test then compares the raised
 * events, the state, the hover flag, the leave timer and the shown picture's colour. init gives
 * each test a fresh button with red normal, green hover and blue down pictures, so one pixel tells
 * which picture is shown, and cleanup deletes it. Further tests cover keyboard clicks, real
 * pointer events in a shown window, setters, sizing and property persistence.
 */
#include "controls/picturebutton/PictureButton.h"
#include "platform/forms/PropertyBag.h"
#include "platform/window/Screen.h"
#include "platform/window/Windowing.h"

#include <QKeyEvent>
#include <QTest>

using controls::PictureButton;
using namespace platform;

namespace {

// Every pixel has the one colour, so reading any pixel tells which picture is shown; the default
// 10x6 is the size sizeFollowsThePictureShown expects in the normal state.
Picture solid(QColor colour, QSize size = QSize(10, 6))
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return Picture::fromImage(img);
}

// One notification of the platform, or a change of what lies under the cursor.
struct Step {
    // Move, Down and Up call the matching handler with the button value, Tick calls the timer
    // tick, and Over and Away only change what the hit-test override returns; button is 0 for
    // none, 1 left and 2 right, as the handler test's comment has it.
    enum Op { Move, Down, Up, Tick, Over, Away } op;
    short button = 0;
};

} // namespace

// Registering these list types lets QTest use them as data columns; the key events are pointers
// because each is sent and then deleted by the test loop.
Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(QList<QKeyEvent*>)

class PictureButtonTest : public QObject {
    Q_OBJECT

    QWidget m_host;
    // The button is created with m_host as parent but deleted in cleanup, so no button survives
    // into the next test.
    PictureButton* m_button = nullptr;
    // Read by the hit-test override: true makes every point resolve to the button's window, false
    // to an empty handle.
    bool m_over = false;
    // Records the raised signals in order; tests join it with spaces and compare it to the
    // expected string.
    QStringList m_log;

private slots:
    void init()
    {
        m_over = false;
        m_log.clear();
        // The lambda reads m_button and m_over when it is called, so it may be installed before
        // the button exists; the point it gets is ignored.
        setWindowFromPointOverride([this](QPoint) { return m_over ? WindowHandle::ours(m_button) : WindowHandle(); });
        m_button = new PictureButton(&m_host);
        m_button->setPicture(solid(Qt::red));
        m_button->setPictureHover(solid(Qt::green));
        m_button->setPictureDown(solid(Qt::blue));
        connect(m_button, &PictureButton::MouseMove, this, [this](short&, short&, float&, float&) { m_log << "MouseMove"; });
        connect(m_button, &PictureButton::MouseDown, this, [this](short&, short&, float&, float&) { m_log << "MouseDown"; });
        connect(m_button, &PictureButton::MouseUp, this, [this](short&, short&, float&, float&) { m_log << "MouseUp"; });
        connect(m_button, &PictureButton::MouseEnter, this, [this] { m_log << "MouseEnter"; });
        connect(m_button, &PictureButton::MouseLeave, this, [this] { m_log << "MouseLeave"; });
        connect(m_button, &PictureButton::PropertyChanged, this, [this](const QString& n) { m_log << "changed " + n; });
        m_log.clear();
    }

    void cleanup()
    {
        delete m_button;
        m_button = nullptr;
        // The installed lambda captures this fixture and the deleted button, so an empty function
        // replaces it.
        setWindowFromPointOverride({});
    }

    // state is 0 for normal, 1 for hover and 2 for down, which the final colour check maps to red,
    // green and blue.
    void stateMachine_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QString>("events");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("hovering");
        QTest::addColumn<bool>("timer");

        using S = Step;
        // Entering raises MouseMove before MouseEnter and starts the leave timer; a second move
        // inside raises only MouseMove.
        QTest::newRow("plain move in, then inside")
            << QList<S>{{S::Over}, {S::Move, 0}, {S::Move, 0}}
            << "MouseMove MouseEnter MouseMove" << 1 << true << true;
        QTest::newRow("press and release over it")
            << QList<S>{{S::Over}, {S::Move, 0}, {S::Down, 1}, {S::Up, 1}}
            << "MouseMove MouseEnter MouseDown MouseUp" << 1 << true << true;
        // Away changes nothing by itself; only the tick sees that the cursor left, raises
        // MouseLeave and stops the timer.
        QTest::newRow("leave is seen at the next tick")
            << QList<S>{{S::Over}, {S::Move, 0}, {S::Away}, {S::Tick}}
            << "MouseMove MouseEnter MouseLeave" << 0 << false << false;
        // The pressed move after Away is still raised as MouseMove, but MouseLeave waits for the
        // tick, so the release outside ends in state 0.
        QTest::newRow("drag out and release outside")
            << QList<S>{{S::Over}, {S::Move, 0}, {S::Down, 1}, {S::Away}, {S::Move, 1}, {S::Tick}, {S::Up, 1}}
            << "MouseMove MouseEnter MouseDown MouseMove MouseLeave MouseUp" << 0 << false << false;
        // Moves with button 2 or 3 are reported but never enter: no MouseEnter, no timer, state 0.
        QTest::newRow("right button moves change nothing")
            << QList<S>{{S::Over}, {S::Move, 2}, {S::Move, 3}}
            << "MouseMove MouseMove" << 0 << false << false;
        QTest::newRow("right press keeps the picture, release over shows hover")
            << QList<S>{{S::Over}, {S::Down, 2}}
            << "MouseDown" << 0 << false << false;
        // A right release over the button shows the hover picture (state 1) while hovering and the
        // timer stay off.
        QTest::newRow("right release over it")
            << QList<S>{{S::Over}, {S::Down, 2}, {S::Up, 2}}
            << "MouseDown MouseUp" << 1 << false << false;
        // A left-button move while hovering, then a plain move, raises a second MouseEnter with no
        // MouseLeave between them.
        QTest::newRow("pressed move, then a plain move enters again")
            << QList<S>{{S::Over}, {S::Move, 0}, {S::Move, 1}, {S::Move, 0}}
            << "MouseMove MouseEnter MouseMove MouseMove MouseEnter" << 1 << true << true;
        // Coming back while the left button is held raises no MouseEnter; the release over it
        // shows hover without starting hover tracking.
        QTest::newRow("drag back on after leaving")
            << QList<S>{{S::Over}, {S::Move, 0}, {S::Down, 1}, {S::Away}, {S::Move, 1}, {S::Tick}, {S::Over}, {S::Move, 1}, {S::Up, 1}}
            << "MouseMove MouseEnter MouseDown MouseMove MouseLeave MouseMove MouseUp" << 1 << false << false;
        QTest::newRow("a tick while over does nothing")
            << QList<S>{{S::Over}, {S::Move, 0}, {S::Tick}}
            << "MouseMove MouseEnter" << 1 << true << true;
    }

    void stateMachine()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(QString, events);
        QFETCH(int, state);
        QFETCH(bool, hovering);
        QFETCH(bool, timer);
        for (const Step& s : steps) {
            switch (s.op) {
            // The position 15,15 and shift 0 are the same in every step, so only m_over decides
            // whether a step happens over the button.
            case Step::Move: m_button->handleMouseMove(s.button, 0, 15, 15); break;
            case Step::Down: m_button->handleMouseDown(s.button, 0, 15, 15); break;
            case Step::Up: m_button->handleMouseUp(s.button, 0, 15, 15); break;
            case Step::Tick: m_button->handleTimerTick(); break;
            case Step::Over: m_over = true; break;
            case Step::Away: m_over = false; break;
            }
        }
        QCOMPARE(m_log.join(' '), events);
        QCOMPARE(int(m_button->state()), state);
        QCOMPARE(m_button->hovering(), hovering);
        QCOMPARE(m_button->leaveTimerRunning(), timer);
        // Pixel (2,2) lies inside the 10x6 picture.
        const QColor shown = m_button->shownImage().pixelColor(2, 2);
        const QColor expected = state == 1 ? Qt::green : state == 2 ? Qt::blue : Qt::red;
        QCOMPARE(shown, expected);
    }

    // The keyboard presses as a click does: the pressed picture while the
    // key is down, Click when it comes up, and no mouse events.
    void keysPressLikeAClick_data()
    {
        QTest::addColumn<QList<QKeyEvent*>>("events"); // sent in order; nullptr: the focus leaves
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("pressedShown");
        using K = QKeyEvent;
        // repeat marks autorepeat presses; each event is allocated here and deleted in the test
        // loop after it is sent.
        auto down = [](int key, Qt::KeyboardModifiers m = Qt::NoModifier, bool repeat = false) {
            return new K(QEvent::KeyPress, key, m, QString(), repeat);
        };
        auto up = [](int key, Qt::KeyboardModifiers m = Qt::NoModifier) { return new K(QEvent::KeyRelease, key, m); };
        const auto keypad = Qt::KeypadModifier;
        const auto ctrl = Qt::ControlModifier;
        QTest::newRow("space") << QList<K*>{down(Qt::Key_Space), up(Qt::Key_Space)} << 1 << true;
        QTest::newRow("return") << QList<K*>{down(Qt::Key_Return), up(Qt::Key_Return)} << 1 << true;
        QTest::newRow("keypad enter") << QList<K*>{down(Qt::Key_Enter, keypad), up(Qt::Key_Enter, keypad)} << 1
                                      << true;
        QTest::newRow("held with repeats")
            << QList<K*>{down(Qt::Key_Space), down(Qt::Key_Space, {}, true), down(Qt::Key_Space, {}, true),
                         up(Qt::Key_Space)}
            << 1 << true;
        // Ctrl+Space and a letter give neither a click nor the pressed picture.
        QTest::newRow("ctrl+space") << QList<K*>{down(Qt::Key_Space, ctrl), up(Qt::Key_Space, ctrl)} << 0 << false;
        QTest::newRow("a letter") << QList<K*>{down(Qt::Key_A), up(Qt::Key_A)} << 0 << false;
        // Losing focus while Space is held cancels the press: the pressed picture was shown, but
        // the later release does not click.
        QTest::newRow("focus leaves while held") << QList<K*>{down(Qt::Key_Space), nullptr, up(Qt::Key_Space)} << 0
                                                 << true;
        // Releasing Return while Space is held does not end the press; the Space release clicks
        // once.
        QTest::newRow("another key released first")
            << QList<K*>{down(Qt::Key_Space), up(Qt::Key_Return), up(Qt::Key_Space)} << 1 << true;
    }

    void keysPressLikeAClick()
    {
        QFETCH(QList<QKeyEvent*>, events);
        QFETCH(int, clicks);
        QFETCH(bool, pressedShown);
        int clicked = 0;
        int clickedWhilePressed = 0;
        connect(m_button, &PictureButton::Click, this, [&] { ++clicked; });
        bool sawPressed = false;
        for (QKeyEvent* e : events) {
            if (!e) {
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QCoreApplication::sendEvent(m_button, &out);
                continue;
            }
            QCoreApplication::sendEvent(m_button, e);
            // Checked after every event, so sawPressed keeps the last observation of state 2, and
            // clickedWhilePressed stays 0 only if Click never arrives while the button still shows
            // pressed.
            if (m_button->state() == 2) {
                sawPressed = m_button->shownImage().pixelColor(0, 0) == QColor(Qt::blue);
                clickedWhilePressed += clicked;
            }
            delete e;
        }
        QCOMPARE(clicked, clicks);
        QCOMPARE(clickedWhilePressed, 0); // the click comes with the key's release
        QCOMPARE(sawPressed, pressedShown);
        // m_over is never set here, so after the key comes up the button returns to state 0 rather
        // than hover.
        QCOMPARE(m_button->state(), short(0)); // nothing under the cursor
        QCOMPARE(m_button->shownImage().pixelColor(0, 0), QColor(Qt::red));
        QVERIFY2(!m_log.contains("MouseDown") && !m_log.contains("MouseUp"), qPrintable(m_log.join(", ")));
    }

    void handlersMayChangeTheButtonTheControlActsOn()
    {
        // A MouseMove handler turning a left-button move into a right-button
        // one makes the control ignore the move.
        connect(m_button, &PictureButton::MouseMove, this, [](short& button, short&, float&, float&) { button = 2; });
        m_over = true;
        m_button->handleMouseMove(1, 0, 0, 0);
        // State 0 shows that the control acted on the value the handler wrote back.
        QCOMPARE(int(m_button->state()), 0);
    }

    // Through the toolkit's own delivery of pointer events to a shown window:
    // a left press and release inside click; a release outside, a press that
    // began outside or the right button do not; a double click is one Click
    // and one DblClick.
    void clicksThroughRealPointerEvents_data()
    {
        // "in" and "out" give the press and release positions in that order; "double" and "right"
        // are handled separately.
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("doubleClicks");
        QTest::newRow("press and release inside") << "in in" << 1 << 0;
        QTest::newRow("press inside, release outside") << "in out" << 0 << 0;
        QTest::newRow("press outside, release inside") << "out in" << 0 << 0;
        QTest::newRow("right button inside") << "right" << 0 << 0;
        QTest::newRow("double click") << "double" << 1 << 1;
    }

    void clicksThroughRealPointerEvents()
    {
        QFETCH(QString, gesture);
        QFETCH(int, clicks);
        QFETCH(int, doubleClicks);
        QWidget host;
        host.resize(120, 80);
        auto* button = new PictureButton(&host);
        button->setPicture(solid(Qt::red, QSize(40, 20)));
        button->setPictureHover(solid(Qt::green, QSize(40, 20)));
        button->setPictureDown(solid(Qt::blue, QSize(40, 20)));
        button->move(20, 20);
        int clicked = 0, doubleClicked = 0;
        connect(button, &PictureButton::Click, this, [&] { ++clicked; });
        connect(button, &PictureButton::DblClick, this, [&] { ++doubleClicked; });
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QWindow* window = host.windowHandle();
        // The 40x20 button at (20,20) covers x 20 to 59 and y 20 to 39, so (40,30) is inside it
        // and (100,70) is outside it but still within the 120x80 host.
        const QPoint inside(40, 30), outside(100, 70);
        if (gesture == "double") {
            QTest::mouseDClick(window, Qt::LeftButton, {}, inside);
        } else if (gesture == "right") {
            QTest::mouseClick(window, Qt::RightButton, {}, inside);
        } else {
            const QStringList at = gesture.split(u' ');
            QTest::mousePress(window, Qt::LeftButton, {}, at[0] == "in" ? inside : outside);
            // The move to the release point comes first, so the button sees the pointer reach or
            // leave it before the release.
            QTest::mouseMove(window, at[1] == "in" ? inside : outside);
            QTest::mouseRelease(window, Qt::LeftButton, {}, at[1] == "in" ? inside : outside);
        }
        QCOMPARE(clicked, clicks);
        QCOMPARE(doubleClicked, doubleClicks);
    }

    // Replacing the hover picture in state 0 raises PropertyChanged exactly once and leaves the
    // red normal picture on screen.
    void setterRedrawsInTheCurrentStateThenReports()
    {
        QCOMPARE(int(m_button->state()), 0);
        m_button->setPictureHover(solid(Qt::yellow));
        QCOMPARE(m_log, QStringList{"changed PictureHover"});
        QCOMPARE(m_button->shownImage().pixelColor(1, 1), QColor(Qt::red));
    }

    // The 20x9 hover picture takes effect only on entering; the tick after the cursor leaves
    // restores the normal 10x6 size.
    void sizeFollowsThePictureShown()
    {
        m_button->setPictureHover(solid(Qt::green, QSize(20, 9)));
        QCOMPARE(m_button->size(), QSize(10, 6));
        m_over = true;
        m_button->handleMouseMove(0, 0, 0, 0);
        QCOMPARE(m_button->size(), QSize(20, 9));
        m_over = false;
        m_button->handleTimerTick();
        QCOMPARE(m_button->size(), QSize(10, 6));
    }

    // A button with no pictures keeps a size of 1635 by 855 twips, turned into pixels with the
    // screen's twips per pixel, whatever the 5x5 resize asked for; at 15 twips per pixel that is
    // 109 by 57.
    void freshInstanceShowsAClearedImageInTheHiddenBoxSize()
    {
        m_host.show();
        PictureButton fresh(&m_host);
        fresh.show();
        fresh.resize(5, 5); // the container sizes it; the resize redraws
        QCOMPARE(fresh.size(), QSize(qRound(1635 / twipsPerPixelX()), qRound(855 / twipsPerPixelY())));
    }

    void picturesPersistUnderTheirNamesWithoutRegardToCase()
    {
        PropertyBag bag;
        m_button->WriteProperties(bag);
        // The names come in this order; the extra parentheses stop the macro from splitting the
        // list at its commas.
        QCOMPARE(bag.names(), (QStringList{"Picture", "PictureHover", "PictureDown"}));

        PropertyBag stored; // as a form's data holds them: lower-case names
        stored.WriteProperty("_extentx", 1720);
        stored.WriteProperty("picture", bag.ReadProperty("Picture"));
        stored.WriteProperty("picturedown", bag.ReadProperty("PictureDown"));
        PictureButton loaded(&m_host);
        // Names match regardless of case, and the unrelated _extentx entry does not stop the
        // pictures from loading.
        loaded.ReadProperties(stored);
        QVERIFY(!loaded.Picture().isNull());
        QVERIFY(loaded.PictureHover().isNull()); // missing entry: empty
        QCOMPARE(loaded.PictureDown().image().pixelColor(0, 0), QColor(Qt::blue));
    }
};

QTEST_MAIN(PictureButtonTest)
#include "picture_button_test.moc"
