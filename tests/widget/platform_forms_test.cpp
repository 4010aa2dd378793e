/*
 * Checks the platform's form layer with a probe form that has a fixed design and one text box, and
 * counts its load and unload calls. Plain members of the form keep their values across an unload,
 * while the text box is rebuilt on each load and cleared in controlsDestroyed. Other tests cover
 * window lifetime, modal showing, twip geometry, text box limits, wrapped labels, failure
 * policies, back colours, picture boxes, menu bars, command button keys and timers.
 */
#include "platform/forms/Controls.h"
#include "platform/FailurePolicy.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "platform/window/Screen.h"
#include "platform/forms/TextBox.h"

#include <QPointer>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace platform;

namespace {

class ProbeForm : public Form {
public:
    ProbeForm() : Form(QStringLiteral("probe")) {}

    // Window-level variables: they outlive the window.
    int loads = 0;
    int unloads = 0;
    QString remembered;

    TextBox* box = nullptr;

protected:
    FormDesign design() const override
    {
        FormDesign d;
        d.border = false;
        d.scaleMode = ScaleMode::Pixels;
        // Geometry is given in twips; at 15 twips per pixel the 3000 twip width becomes 200
        // pixels, as the geometry test computes with qRound(3000 / tx).
        d.left = 1500;
        d.top = 750;
        d.width = 3000;
        d.height = 1500;
        return d;
    }
    void createControls(FormWindow& w) override
    {
        TextBoxDesign td;
        td.maxLength = 5;
        // The box has the window as parent; the reload test relies on a new box being built each
        // time the form loads.
        box = new TextBox(&w, td);
        box->Move(10, 10, 100, 20);
    }
    // Clearing the pointer keeps box from pointing at a destroyed control between an unload and
    // the next load.
    void controlsDestroyed() override { box = nullptr; }
    void Form_Load() override { ++loads; }
    void Form_Unload() override { ++unloads; }
};

} // namespace

class PlatformFormsTest : public QObject {
    Q_OBJECT

private slots:
    // Load on a loaded form is skipped, and loadedCount counts forms across the program, so 1 and
    // then 0 are expected.
    void loadUnloadKeepsVariablesAndResetsControls()
    {
        ProbeForm f;
        f.Load();
        f.Load(); // already loaded: nothing happens
        QCOMPARE(f.loads, 1);
        QCOMPARE(Form::loadedCount(), 1);
        f.box->setText(QStringLiteral("typed"));
        f.remembered = QStringLiteral("kept");
        f.Unload();
        QCOMPARE(f.unloads, 1);
        QVERIFY(!f.isLoaded());
        QCOMPARE(Form::loadedCount(), 0);
        f.Load();
        QCOMPARE(f.loads, 2);
        QCOMPARE(f.remembered, QStringLiteral("kept"));
        QCOMPARE(f.box->Text(), QString()); // controls start from their design
        f.Unload();
    }

    // An unloaded window is deleted later, but never after its form: it
    // would still deliver events (activation, paint) to a form that is gone.
    void anUnloadedWindowDoesNotOutliveItsForm()
    {
        // QPointer becomes null when the window is deleted, which shows whether the window
        // outlived f's scope.
        QPointer<FormWindow> window;
        {
            ProbeForm f;
            f.Show();
            window = f.window();
            f.Unload();
            QVERIFY(window); // not yet: it may be inside its own handler
        }
        QVERIFY(window.isNull());
    }

    // A second Show on a loaded form reuses the window and does not run Form_Load again.
    void showingALoadedFormShowsTheSameWindow()
    {
        ProbeForm f;
        f.Show();
        FormWindow* first = f.window();
        f.Show();
        QCOMPARE(f.window(), first);
        QCOMPARE(f.loads, 1);
        QVERIFY(f.isVisible());
        f.Unload();
    }

    void modalShowReturnsWhenTheFormHides()
    {
        ProbeForm f;
        bool hiddenFromInside = false;
        // Show(true) blocks until the form hides, so this zero-delay timer fires inside that wait;
        // using f as context ties the timer to the form.
        QTimer::singleShot(0, &f, [&] {
            hiddenFromInside = f.isVisible();
            f.Hide();
        });
        f.Show(true);
        QVERIFY(hiddenFromInside);
        QVERIFY(f.isLoaded());
        QVERIFY(!f.isVisible());
        f.Unload();
    }

    // With tx at 15: setLeft(300 twips) puts x at 20, setWidth(600 twips) makes 40 pixels, and the
    // refused -15 throws RuntimeError and keeps the earlier width.
    void geometryIsInTwipsAndRefusesBadValues()
    {
        ProbeForm f;
        f.Show();
        const double tx = twipsPerPixelX();
        QCOMPARE(f.window()->width(), qRound(3000 / tx));
        QCOMPARE(f.ScaleWidth(), double(f.window()->width())); // pixels inside
        f.setLeft(20 * tx);
        QCOMPARE(f.window()->x(), 20);
        f.setWidth(600 * tx / 15);
        const int width = f.window()->width();
        QVERIFY_THROWS_EXCEPTION(RuntimeError, f.setWidth(-15));
        QCOMPARE(f.window()->width(), width);
        f.Unload();
    }

    void textBoxCutsToMaxLength()
    {
        ProbeForm f;
        f.Load();
        f.box->setText(QStringLiteral("abcdefgh"));
        QCOMPARE(f.box->Text(), QStringLiteral("abcde"));
        // The selection from 1 with length 10 is cut to 4, the characters left in the
        // five-character text.
        f.box->setSelStart(1);
        f.box->setSelLength(10);
        QCOMPARE(f.box->SelLength(), 4);
        f.Unload();

        QWidget host;
        TextBoxDesign multi;
        multi.multiLine = true;
        multi.maxLength = 4;
        TextBox box(&host, multi);
        box.setText(QStringLiteral("ab\r\ncd")); // CR LF counts as two characters of the text set
        // a, b, CR and LF fill the limit of 4, so "cd" is dropped, and the CR LF pair reads back
        // as one newline.
        QCOMPARE(box.Text(), QStringLiteral("ab\n"));
    }

    void wrappedLabelGrowsDownward()
    {
        QWidget host;
        host.resize(400, 400);
        Label label(&host, FontSettings{}, true, true);
        label.resize(120, 10);
        label.setCaption(QStringLiteral("one line"));
        const int oneLine = label.height();
        // The width stays at 120 while the height grows to fit the extra lines.
        label.setCaption(QStringLiteral("many words that will not fit on a single line of this narrow label at all"));
        QCOMPARE(label.width(), 120);
        QVERIFY(label.height() > oneLine);
    }

    void failurePolicies()
    {
        // Steps ignored one by one.
        ResumeNext steps;
        QStringList ran;
        steps([&] { ran << "a"; });
        steps([&] { throw RuntimeError("b", "refused"); });
        steps([&] { ran << "c"; });
        QCOMPARE(ran, QStringList({"a", "c"}));
        QCOMPARE(steps.failures(), 1);

        // The command ends silently at the first failure.
        ran.clear();
        // The first throw ends the command, and the false result reports that it did not finish.
        QVERIFY(!endSilentlyOnError([&] {
            ran << "a";
            throw RuntimeError("b", "refused");
        }));
        QCOMPARE(ran, QStringList({"a"}));

        // No handling: the dispatcher reports and the program goes on.
        QString reported;
        setFailureReporter([&](QWidget*, const QString& message) { reported = message; });
        // With no handler the dispatcher passes the error to the reporter as the source, a colon
        // and the message.
        dispatchEvent(nullptr, [] { throw RuntimeError("vesk.txt", "No such file or directory"); });
        QCOMPARE(reported, QStringLiteral("vesk.txt: No such file or directory"));
        // The reporter is reset to an empty function, so later tests do not write into this test's
        // local string.
        setFailureReporter({});
    }

    void buttonFaceBackColourIsDrawnAsLightGrey()
    {
        ProbeForm f;
        f.Load();
        // Cls fills the form with its back colour, so pixel (0,0) of the form's image shows that
        // colour.
        const auto backAfterCls = [&f] {
            f.Cls();
            return fromArgb(f.Image().image().pixel(0, 0));
        };
        QCOMPARE(backAfterCls(), kButtonFaceColour); // the design's default
        f.setBackColor(RGB(1, 2, 3));
        QCOMPARE(backAfterCls(), RGB(1, 2, 3));
        f.setBackColor(vbButtonFace); // set at run time as well
        QCOMPARE(backAfterCls(), kButtonFaceColour);
        f.Unload();
    }

    void pictureBoxSizesItselfAndKeepsItsDrawing()
    {
        QWidget host;
        // The box takes the 12x7 picture's size, and in pixel scale mode ScaleWidth is also 12.
        PictureBox box(&host, ScaleMode::Pixels, true, true);
        QImage img(12, 7, QImage::Format_RGB32);
        img.fill(Qt::red);
        box.setPicture(Picture::fromImage(img));
        QCOMPARE(box.size(), QSize(12, 7));
        QCOMPARE(box.ScaleWidth(), 12.0);
        // Drawing through the device context changes the box's image, and reading it back still
        // shows the picture's red where nothing was drawn.
        DeviceContext dc = box.hDC();
        SetPixel(dc, 3, 3, RGB(0, 0, 255));
        QCOMPARE(fromArgb(box.Image().image().pixel(3, 3)), RGB(0, 0, 255));
        QCOMPARE(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    }

    void menuBarTakesTheTopAndItemsRaiseClick()
    {
        ProbeForm f;
        f.Show();
        // The height is taken before the bar is added, to show that the bar takes space from the
        // inside.
        const double before = f.ScaleHeight();
        MenuBar bar(*f.window());
        MenuItem* file = bar.addMenu("mnuFile", "&File");
        MenuItem* save = file->addItem("mnuSave", "&Save");
        int clicks = 0;
        connect(save, &MenuItem::Click, this, [&] { ++clicks; });
        save->setEnabled(true);
        QVERIFY(f.ScaleHeight() < before); // the inside starts below the bar
        // Top 0 is measured from the inside, so the box sits at or below clientTop, below the bar.
        f.box->setTop(0);
        QVERIFY(f.box->y() >= f.window()->clientTop());
        QCOMPARE(f.box->Top(), 0.0);
        save->setChecked(true);
        QVERIFY(save->Checked());
        save->choose();
        QCOMPARE(clicks, 1);
        save->setEnabled(false);
        save->choose();
        QCOMPARE(clicks, 1); // a disabled item cannot be chosen
        f.Unload();
    }

    void commandButtonTakesEnterAndShowsItsFocus()
    {
        QWidget host;
        host.resize(200, 80);
        CommandButton button(&host);
        CommandButton other(&host);
        button.setGeometry(10, 10, 90, 30);
        other.setGeometry(110, 10, 80, 30);
        button.setCaption(QStringLiteral("Retry"));
        other.setCaption(QStringLiteral("Retry"));
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        other.setFocus();
        // The image is grabbed while the other button has focus, so the later grab differs only by
        // the focus drawing.
        const QImage unfocused = button.grab().toImage();
        button.setFocus();
        QVERIFY(button.hasFocus());
        QVERIFY(button.grab().toImage() != unfocused); // the focus shows without a Tab first

        QSignalSpy clicks(&button, &CommandButton::Click);
        // Return, keypad Enter and Space each click once; Ctrl+Return must not click.
        struct Press { Qt::Key key; Qt::KeyboardModifiers mods; int clicks; } presses[] = {
            {Qt::Key_Return, Qt::NoModifier, 1},
            {Qt::Key_Enter, Qt::KeypadModifier, 1},
            {Qt::Key_Space, Qt::NoModifier, 1},
            {Qt::Key_Return, Qt::ControlModifier, 0},
        };
        for (const Press& p : presses) {
            clicks.clear();
            QTest::keyClick(&button, p.key, p.mods);
            // Enter animates the press before it clicks; Space clicks at once.
            if (p.clicks)
                QTRY_COMPARE_WITH_TIMEOUT(clicks.count(), p.clicks, 1000);
            else
                QTest::qWait(300);
            QCOMPARE(clicks.count(), p.clicks);
        }
    }

    void timerTicksOnlyWhenEnabledWithAnInterval()
    {
        // The timer has no parent and lives on the stack for this test only.
        Timer t(nullptr);
        QSignalSpy ticks(&t, &Timer::Tick);
        // An interval of 0 keeps the timer stopped, any positive interval starts it, and disabling
        // it stops it again.
        t.setInterval(0);
        QVERIFY(!t.isRunning());
        t.setInterval(1);
        QVERIFY(t.isRunning());
        QVERIFY(ticks.wait(1000));
        t.setEnabled(false);
        QVERIFY(!t.isRunning());
    }
};

QTEST_MAIN(PlatformFormsTest)
#include "platform_forms_test.moc"
