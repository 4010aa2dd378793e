// The status bar: panels by index and key, what each kind shows, greyed
// indicators, the Insert toggle, Refresh painting at once, and the clock
// that wakes only when a shown text can change.

#include "platform/statusbar/ClockText.h"
#include "platform/statusbar/KeyboardIndicators.h"
#include "platform/RuntimeError.h"
#include "platform/window/Screen.h"
#include "platform/statusbar/StatusBar.h"

#include <QSignalSpy>
#include <QAccessible>
#include <QTest>
#include <QWindow>

using namespace platform;

namespace {

// A fixed US English locale, so the date and time panels format the same way on any machine and
// the expected strings below hold.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
// A fixed instant fed to the bar's clock. Its 30 seconds fall mid-minute, so the time panel reads
// 4:05 AM and nothing changes while a test runs.
const QDateTime kMorning(QDate(2026, 12, 16), QTime(4, 5, 30));

// The journal's six panels.
const StatusPanelDesign kPanels[] = {
    {.key = "status", .style = sbrText, .width = 2640},
    {.style = sbrCaps},
    {.style = sbrNum},
    {.style = sbrIns},
    {.style = sbrDate, .text = "1/1/1999"},
    {.style = sbrTime, .text = "12:00 AM"},
};

// Pointers to the LockState flags, in the same order as panels 2, 3 and 4 (caps, num, insert). A
// test indexes this with the panel index minus 2.
bool LockState::*const kLocks[] = {&LockState::capsLock, &LockState::numLock, &LockState::insert};

// Builds a host widget holding a bar with the fixed locale, the fixed clock and the six journal
// panels. By default it also shows the host and waits until it is exposed, so that paints and
// grabs work on a real window.
struct Window {
    QWidget host;
    StatusBar* bar;
    explicit Window(bool show = true)
    {
        host.resize(760, 200);
        // The bar is parented to the host, so it is deleted along with the Window.
        bar = new StatusBar(&host);
        bar->setClockLocale(kUs);
        // Replaces the real time, so the date and time panels show kMorning.
        bar->setClock([] { return kMorning; });
        for (const StatusPanelDesign& d : kPanels)
            bar->addPanel(d);
        if (show) {
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
        }
    }
};

// Counts the paint events a widget receives and remembers what a panel
// showed at each.
class PaintWatch : public QObject {
public:
    // Filters the bar's events from construction on. The filter goes away when the watch is
    // destroyed, so a watch made mid-test counts only the paints that follow.
    PaintWatch(StatusBar& bar, int panel) : m_bar(bar), m_panel(panel) { bar.installEventFilter(this); }
    int paints = 0;
    QStringList shown;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            // Records the panel's text at the moment of each paint. Tests can then check what was
            // actually painted, not only what the panel holds afterwards.
            shown << m_bar.Panels(m_panel).shownText();
        }
        // Returning false lets the paint go on to the bar as usual.
        return false;
    }

private:
    StatusBar& m_bar;
    int m_panel;
};

// Pixels of a panel's inside darker than mid-grey: the text's strokes.
int darkPixels(StatusBar& bar, int index)
{
    const StatusPanel& p = bar.Panels(index);
    // Converts the panel's twips to pixels and insets the area by 2 pixels at the sides, 4 at the
    // top and 2 at the bottom. This keeps the panel's edges out of the count, so only drawn text
    // can add dark pixels.
    const QRect r(qRound(p.Left() / twipsPerPixelX()) + 2, 4, qRound(p.Width() / twipsPerPixelX()) - 4,
                  bar.height() - 6);
    const QImage img = bar.grab(r).toImage();
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            dark += qGray(img.pixel(x, y)) < 80;
    return dark;
}

} // namespace

class StatusBarTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function and data row. It drops any forced lock state, so an indicator
    // state set by one test cannot carry into the next.
    void cleanup() { KeyboardIndicators::instance().overrideState(std::nullopt); }

    void panelsByIndexAndKey();
    void unknownPanelsAndBadWidthsAreErrors();
    void eachKindShowsItsText_data();
    void eachKindShowsItsText();
    void indicatorsAreGreyedWhileTheLockIsOff_data();
    void indicatorsAreGreyedWhileTheLockIsOff();
    void insertKeyFlipsTheInsertIndicator_data();
    void insertKeyFlipsTheInsertIndicator();
    void refreshPaintsBeforeReturning();
    void clockTexts_data();
    void clockTexts();
    void clockWakesJustAfterTheTextCanChange_data();
    void clockWakesJustAfterTheTextCanChange();
    void clockRepaintsWhenTheMinuteTurns();
    void clockSleepsWhileHiddenOrUnneeded();
    void barIsDockedAlongTheBottom();
};

void StatusBarTest::panelsByIndexAndKey()
{
    Window w;
    // Panels count from 1. Panel 1 has the key "status", and panel 6 is the time.
    QCOMPARE(w.bar->PanelCount(), 6);
    QCOMPARE(w.bar->Panels(QStringLiteral("status")).Index(), 1);
    // Looking a panel up by key and by index gives the very same object, so the test compares
    // addresses.
    QCOMPARE(&w.bar->Panels(QStringLiteral("status")), &w.bar->Panels(1));
    QCOMPARE(w.bar->Panels(2).Style(), sbrCaps);
    QCOMPARE(w.bar->Panels(6).Style(), sbrTime);
    // Widths round-trip through whole pixels; lefts add up with the gaps.
    QCOMPARE(w.bar->Panels(2).Width(), 1440.0);
    QCOMPARE(w.bar->Panels(1).Left(), 0.0);
    // The test uses >= rather than == because the bar may leave a gap between panels.
    QVERIFY(w.bar->Panels(2).Left() >= w.bar->Panels(1).Width());
    QVERIFY(w.bar->Panels(3).Left() >= w.bar->Panels(2).Left() + 1440);
    // Widening the first panel pushes every later panel right.
    w.bar->Panels(1).setWidth(3000);
    QVERIFY(w.bar->Panels(2).Left() >= 3000);
}

void StatusBarTest::unknownPanelsAndBadWidthsAreErrors()
{
    Window w;
    // Indexes run from 1 to PanelCount(). Both 0 and 7 fall outside that range.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, w.bar->Panels(0));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, w.bar->Panels(7));
    // Key lookup matches case exactly, and an empty key matches no panel.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, w.bar->Panels(QStringLiteral("Status")));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, w.bar->Panels(QString()));
    // A second panel with an existing key is refused.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, w.bar->addPanel({.key = "status"}));
    // Negative and NaN widths are both refused.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, w.bar->Panels(1).setWidth(-15));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, w.bar->Panels(1).setWidth(qQNaN()));
    // The refused addPanel left the panel list unchanged.
    QCOMPARE(w.bar->PanelCount(), 6);
}

void StatusBarTest::eachKindShowsItsText_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    // A text panel whose design gives no text shows an empty string.
    QTest::newRow("text panel, empty") << 1 << "";
    QTest::newRow("caps") << 2 << "CAPS";
    QTest::newRow("num") << 3 << "NUM";
    QTest::newRow("insert") << 4 << "INS";
    // The date and time panels ignore their design text ("1/1/1999", "12:00 AM"). They show
    // kMorning formatted in kUs.
    QTest::newRow("date, not the stored text") << 5 << "12/16/2026";
    QTest::newRow("time, not the stored text") << 6 << "4:05 AM";
}

void StatusBarTest::eachKindShowsItsText()
{
    QFETCH(int, index);
    QFETCH(QString, shown);
    Window w;
    QCOMPARE(w.bar->Panels(index).shownText(), shown);
    // Text is stored for every kind, but only a text panel shows it.
    w.bar->Panels(index).setText(QStringLiteral("Please Wait... (Loading Fonts)"));
    QCOMPARE(w.bar->Panels(index).Text(), QStringLiteral("Please Wait... (Loading Fonts)"));
    QCOMPARE(w.bar->Panels(index).shownText(),
             index == 1 ? QStringLiteral("Please Wait... (Loading Fonts)") : shown);
}

void StatusBarTest::indicatorsAreGreyedWhileTheLockIsOff_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("spoken"); // while on
    QTest::newRow("caps") << 2 << "Caps Lock";
    QTest::newRow("num") << 3 << "Num Lock";
    QTest::newRow("insert") << 4 << "Overwrite";
}

void StatusBarTest::indicatorsAreGreyedWhileTheLockIsOff()
{
    QFETCH(int, index);
    QFETCH(QString, spoken);
    // Picks the lock flag for this row's panel. For example, index 3 maps to kLocks[1], which is
    // numLock.
    bool LockState::*const lock = kLocks[index - 2];
    Window w;
    // A default LockState has every lock off, so forcing it greys all three indicators.
    LockState off;
    KeyboardIndicators::instance().overrideState(off);
    QVERIFY(w.bar->Panels(index).greyed());
    // Zero dark pixels means the greyed word is drawn only in light strokes.
    QCOMPARE(darkPixels(*w.bar, index), 0);
    // A screen reader hears the state, not just the word.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w.bar);
    // Accessible children count from 0, so panel index maps to child index - 1.
    QVERIFY(bar && bar->child(index - 1));
    QCOMPARE(bar->child(index - 1)->text(QAccessible::Name), spoken + QStringLiteral(" off"));

    LockState on;
    // Only this row's lock is turned on. The loop at the end then checks that the others were not
    // affected.
    on.*lock = true;
    // The watch is attached before the state changes, so it counts only the paint that the change
    // itself causes.
    PaintWatch watch(*w.bar, index);
    KeyboardIndicators::instance().overrideState(on);
    QVERIFY(!w.bar->Panels(index).greyed());
    QCOMPARE(bar->child(index - 1)->text(QAccessible::Name), spoken + QStringLiteral(" on"));
    QTRY_VERIFY(watch.paints > 0); // the change repaints by itself
    QVERIFY(darkPixels(*w.bar, index) > 10);
    // The other indicators stay greyed.
    for (int other : {2, 3, 4}) {
        if (other != index)
            QVERIFY(w.bar->Panels(other).greyed());
    }
}

void StatusBarTest::insertKeyFlipsTheInsertIndicator_data()
{
    // Modifiers are stored as a plain int, and each row builds its QKeyboardModifiers from it.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<bool>("flips");
    QTest::newRow("Insert") << int(Qt::NoModifier) << false << true;
    QTest::newRow("keypad Insert") << int(Qt::KeypadModifier) << false << true;
    // An auto-repeated press, as when the key is held down, must not flip the state again.
    QTest::newRow("held down, repeating") << int(Qt::NoModifier) << true << false;
    QTest::newRow("Shift+Insert pastes") << int(Qt::ShiftModifier) << false << false;
    QTest::newRow("Ctrl+Insert copies") << int(Qt::ControlModifier) << false << false;
}

void StatusBarTest::insertKeyFlipsTheInsertIndicator()
{
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(bool, flips);
    Window w;
    KeyboardIndicators& keys = KeyboardIndicators::instance();
    // The starting state is read rather than assumed. The expectations are stated relative to it.
    const bool before = keys.state().insert;
    // Counting changed emissions shows that the one press flipped the state once, not once for the
    // window and again for a widget.
    QSignalSpy changed(&keys, &KeyboardIndicators::changed);
    // A key goes to the window first and then down the widgets; a press
    // counts once.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Insert, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
    // The event is sent to the QWindow, the route a real key press takes.
    QCoreApplication::sendEvent(w.host.windowHandle(), &press);
    QCOMPARE(keys.state().insert, flips ? !before : before);
    QCOMPARE(changed.count(), flips ? 1 : 0);
    // The insert panel is greyed exactly when insert is off, right after the press.
    QCOMPARE(w.bar->Panels(4).greyed(), !keys.state().insert);
    if (flips) {
        // A second plain press returns to the starting state, which shows that the key toggles
        // rather than sets.
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Insert, Qt::KeyboardModifiers(modifiers));
        QCoreApplication::sendEvent(w.host.windowHandle(), &again);
        QCOMPARE(keys.state().insert, before);
    }
}

void StatusBarTest::refreshPaintsBeforeReturning()
{
    Window w;
    // Flushes the paints left over from showing the window, so the watch starts from zero.
    QCoreApplication::processEvents();
    PaintWatch watch(*w.bar, 1);
    w.bar->Panels(QStringLiteral("status")).setText(QStringLiteral("Please Wait... (Loading Fonts)"));
    // Writing the text alone only schedules a paint ...
    QCOMPARE(watch.paints, 0);
    // ... Refresh paints it now, with the new text.
    w.bar->Refresh();
    QCOMPARE(watch.paints, 1);
    // Exactly one paint happened, and it already carried the new text.
    QCOMPARE(watch.shown, QStringList{QStringLiteral("Please Wait... (Loading Fonts)")});
    QVERIFY(darkPixels(*w.bar, 1) > 10);
    // Flushes again and takes a new baseline before the second Refresh.
    QCoreApplication::processEvents();
    const int before = watch.paints;
    w.bar->Panels(QStringLiteral("status")).setText(QString());
    w.bar->Refresh();
    QCOMPARE(watch.paints, before + 1);
    // Refresh also paints at once when the text is cleared to empty.
    QCOMPARE(watch.shown.constLast(), QString());
}

void StatusBarTest::clockTexts_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    // The time has 59 seconds, yet every row expects 16:07 or 4:07 PM. The minute is truncated,
    // never rounded up.
    const QDateTime afternoon(QDate(2027, 3, 5), QTime(16, 7, 59));
    QTest::newRow("US morning") << kUs << kMorning << "12/16/2026" << "4:05 AM";
    QTest::newRow("US afternoon") << kUs << afternoon << "3/5/2027" << "4:07 PM";
    // In US format, midnight is 12:00 AM, not 0:00.
    QTest::newRow("US midnight") << kUs << QDateTime(QDate(2027, 1, 1), QTime(0, 0)) << "1/1/2027" << "12:00 AM";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << afternoon << "05.03.2027" << "16:07";
    QTest::newRow("C locale: seconds dropped") << QLocale::c() << afternoon << "5 Mar 2027" << "16:07";
    QTest::newRow("British") << QLocale(QLocale::English, QLocale::UnitedKingdom) << afternoon << "05/03/2027"
                             << "16:07";
}

void StatusBarTest::clockTexts()
{
    QFETCH(QLocale, locale);
    QFETCH(QDateTime, at);
    QFETCH(QString, date);
    QFETCH(QString, time);
    // dateText and timeText are the plain formatting functions, tested here without a bar.
    QCOMPARE(dateText(at.date(), locale), date);
    QCOMPARE(timeText(at.time(), locale), time);
    // Seconds never show in these: the clock wakes once a minute.
    QVERIFY(!timeShowsSeconds(locale));
}

void StatusBarTest::clockWakesJustAfterTheTextCanChange_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<bool>("seconds");
    QTest::newRow("on the minute") << QTime(4, 5, 0) << false;
    QTest::newRow("just before the minute") << QTime(4, 5, 59, 999) << false;
    QTest::newRow("mid-minute") << QTime(4, 5, 30, 250) << false;
    // From this start the loop crosses midnight. 11:59 PM becoming 12:00 AM must still count as a
    // change.
    QTest::newRow("before midnight") << QTime(23, 59, 59, 990) << false;
    QTest::newRow("seconds, on the second") << QTime(4, 5, 30) << true;
    QTest::newRow("seconds, just before") << QTime(4, 5, 30, 999) << true;
}

// Follows the clock through several wakes: each lands just after a
// boundary, where the text changes, and after the first one the waits are
// a whole unit, never shorter than a second.
void StatusBarTest::clockWakesJustAfterTheTextCanChange()
{
    QFETCH(QTime, start);
    QFETCH(bool, seconds);
    // With seconds shown, the text can change every second. Otherwise it changes every minute.
    const int unit = seconds ? 1000 : 60000;
    QDateTime now(QDate(2026, 12, 16), start);
    // The seconds case uses a fixed hh:mm:ss format rather than the locale's, so every second
    // gives new text.
    QString shown = seconds ? now.toString(QStringLiteral("hh:mm:ss")) : timeText(now.time(), kUs);
    for (int wake = 0; wake < 5; ++wake) {
        // The first wait may be any part of a unit, but it is never zero. For example, starting on
        // the minute at 4:05:00 means waiting for 4:06:00, not firing at once.
        const int wait = msUntilNextChange(now.time(), seconds);
        QVERIFY(wait > 0);
        QVERIFY(wait <= unit + kClockMarginMs);
        // Each wake lands kClockMarginMs past a boundary. From there, the next boundary plus the
        // same margin is exactly one unit away.
        if (wake > 0)
            QCOMPARE(wait, unit);
        now = now.addMSecs(wait);
        // The simulated time after the wait is at most kClockMarginMs past a whole unit.
        QVERIFY(now.time().msecsSinceStartOfDay() % unit <= kClockMarginMs);
        const QString next = seconds ? now.toString(QStringLiteral("hh:mm:ss")) : timeText(now.time(), kUs);
        // The text must differ at each wake, so no wake is spent on a text that has not yet
        // changed.
        QVERIFY2(next != shown, qPrintable(next));
        shown = next;
    }
}

void StatusBarTest::clockRepaintsWhenTheMinuteTurns()
{
    // The start is 40 ms before midnight, so a single wake turns both the minute and the day.
    QDateTime now(QDate(2026, 12, 16), QTime(23, 59, 59, 960));
    Window w;
    // The clock reads `now` by reference. Moving `now` forward changes what the bar sees the next
    // time the timer fires.
    w.bar->setClock([&] { return now; });
    QCOMPARE(w.bar->Panels(6).shownText(), QStringLiteral("11:59 PM"));
    const int wait = w.bar->clockTimerInterval();
    // The bar's timer waits the 40 ms left to the minute, plus the margin.
    QCOMPARE(wait, 40 + kClockMarginMs);
    // Flushes pending paints, so the watch sees only the paint caused by the wake.
    QCoreApplication::processEvents();
    PaintWatch time(*w.bar, 6);
    // Moves the clock to where it will stand when the timer fires: midnight plus the margin.
    now = now.addMSecs(wait);
    QTRY_COMPARE(w.bar->Panels(6).shownText(), QStringLiteral("12:00 AM"));
    // The date panel changes on the same wake as the time panel.
    QCOMPARE(w.bar->Panels(5).shownText(), QStringLiteral("12/17/2026"));
    QTRY_VERIFY(time.paints > 0);
    // The first paint after the wake already showed the new minute.
    QCOMPARE(time.shown.constFirst(), QStringLiteral("12:00 AM"));
    // The next wake is a minute away.
    QVERIFY(w.bar->clockTimerInterval() >= 1000);
    // After landing the margin past midnight, the next change is one whole minute off.
    QCOMPARE(w.bar->clockTimerInterval(), 60000);
}

void StatusBarTest::clockSleepsWhileHiddenOrUnneeded()
{
    Window hidden(false);
    // An interval of -1 means the clock timer is not running. It does not run while the bar has
    // never been shown.
    QCOMPARE(hidden.bar->clockTimerInterval(), -1);
    hidden.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hidden.host));
    // Showing the host starts the timer. Hiding it stops the timer again.
    QVERIFY(hidden.bar->clockTimerInterval() >= 1000);
    hidden.host.hide();
    QCOMPARE(hidden.bar->clockTimerInterval(), -1);

    // This bar has only a text panel and a caps panel. Its shown texts never depend on the time,
    // so the timer stays off even while shown.
    QWidget host;
    auto* bar = new StatusBar(&host);
    bar->addPanel({.key = "status"});
    bar->addPanel({.style = sbrCaps});
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(bar->clockTimerInterval(), -1);
}

void StatusBarTest::barIsDockedAlongTheBottom()
{
    Window w;
    // The bar spans the host's full width and sits flush with its bottom edge.
    QCOMPARE(w.bar->y(), w.host.height() - w.bar->height());
    QCOMPARE(w.bar->width(), w.host.width());
    // The bar follows a resize of the host.
    w.host.resize(500, 320);
    QCOMPARE(w.bar->y(), 320 - w.bar->height());
    QCOMPARE(w.bar->width(), 500);
    // A height the window sets (in twips) keeps the bar on the bottom edge.
    w.bar->setHeight(375);
    // The height is given in twips and rounded to whole pixels.
    QCOMPARE(w.bar->height(), qRound(375 / twipsPerPixelY()));
    QCOMPARE(w.bar->y(), 320 - w.bar->height());
    // Set before the window shows, it holds once shown.
    QWidget later;
    later.resize(400, 300);
    auto* bar = new StatusBar(&later);
    // 40 pixels in twips, set while the host is still hidden. Once shown, the bar sits 40 pixels
    // high at y = 300 - 40 = 260.
    bar->setHeight(40 * twipsPerPixelY());
    later.show();
    QVERIFY(QTest::qWaitForWindowExposed(&later));
    QCOMPARE(bar->geometry(), QRect(0, 260, 400, 40));
}

// Creates the application object and runs every private slot of StatusBarTest as a test.
QTEST_MAIN(StatusBarTest)
#include "statusbar_test.moc"
