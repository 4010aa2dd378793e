// The common dialog: filters turned into the file dialog's name filters,
// the settings each dialog reads and writes, CancelError, colours as
// 0x00BBGGRR, the print range in Flags, printing what the print dialog
// chose, and the seam where tests put their own dialogs.

#include "platform/commondialog/CommonDialog.h"
#include "platform/commondialog/FileFilter.h"
#include "platform/commondialog/QtDialogs.h"
#include "platform/richtextbox/RichTextBox.h"
#include "platform/RuntimeError.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <functional>

using namespace platform;

namespace {

// Entries are description and pattern pairs joined by bars; this filter holds four of them, and
// the descriptions already show their own patterns in brackets.
const QString kOpenFilter = QStringLiteral(
    "Text Documents (*.txt)|*.txt|Document Files (*.doc)|*.doc|Rich Text Format (*.rtf)|*.rtf|All Files (*.*)|*.*");
// Identical to the open filter except for the semicolon after the third description, which the
// rows below expect to be kept exactly as written.
const QString kSaveAsFilter = QStringLiteral(
    "Text Documents (*.txt)|*.txt|Document Files (*.doc)|*.doc|Rich Text Format (*.rtf);|*.rtf|All Files (*.*)|*.*");

// The window is declared first because the dialog's initializer takes its address; the window owns
// the dialog. Installing the scripted provider in the constructor means no test row shows a real
// dialog: each answer has to be queued with a choose or cancel call first, and each request is
// recorded for checking afterwards.
struct Fixture {
    QWidget window;
    CommonDialog* dialog = new CommonDialog(&window);
    ScriptedDialogs dialogs;
    Fixture() { dialog->setDialogProvider(&dialogs); }
};

// Each kind of dialog, shown and cancelled.
using Show = std::function<void(CommonDialog&, ScriptedDialogs&)>;

// Runs pdftotext with -layout and "-" so the text arrives on standard output, waiting up to 60
// seconds. On a timeout or a nonzero exit it returns a marker holding the tool's error output, so
// a later contains() check fails with that message in view.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Declaring the metatype is what lets a std::function be a QTest data column.
Q_DECLARE_METATYPE(Show)

class CommonDialogTest : public QObject {
    Q_OBJECT
private slots:
    void filterBecomesNameFilters_data();
    void filterBecomesNameFilters();
    void fileDialogShowsEachDescriptionAsWritten_data();
    void fileDialogShowsEachDescriptionAsWritten();
    void fileDialogStartsFromTheLastFile();
    void fileChoiceSetsFileNameAndFilterIndex();
    void saveAsksBeforeReplacingOnlyWhenFlagsSaySo_data();
    void saveAsksBeforeReplacingOnlyWhenFlagsSaySo();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void cancelErrorRaisesOnlyWhenTrue_data();
    void cancelErrorRaisesOnlyWhenTrue();
    void colorRoundTrip_data();
    void colorRoundTrip();
    void fontDialogStartsFromAndSetsTheFontValues();
    void fontEffectsNeedTheirFlag();
    void fontColorDialogListsColours();
    void fontDialogOpensOnItsOwnValues_data();
    void fontDialogOpensOnItsOwnValues();
    void fontDialogKeepsTheStyleInAnotherFamily_data();
    void fontDialogKeepsTheStyleInAnotherFamily();
    void fontColorDialogKeys_data();
    void fontColorDialogKeys();
    void printerRangeInFlags_data();
    void printerRangeInFlags();
    void printDialogOffersWhatFlagsAllow();
    void printsAllPagesOrTheSelectionToPdf();
    void actionShowsTheDialog_data();
    void actionShowsTheDialog();
    void seamPerControlAndProgramWide();
    void windowIsActiveAgainAfterEachDialog_data();
    void windowIsActiveAgainAfterEachDialog();
};

// Each row gives the filter, the name filters it becomes and the descriptions shown. "*.*" becomes
// "*" in the pattern group, so "All Files (*.*)|*.*" gives "All Files (*.*) (*)". Blanks are
// trimmed and empty or repeated patterns dropped; a lone description gets "(*)", a lone pattern
// serves as its own description, and a trailing bar adds the entry "* (*)".
void CommonDialogTest::filterBecomesNameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("nameFilters");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("empty") << QString() << QStringList() << QStringList();
    QTest::newRow("journal open")
        << kOpenFilter
        << QStringList{"Text Documents (*.txt) (*.txt)", "Document Files (*.doc) (*.doc)",
                       "Rich Text Format (*.rtf) (*.rtf)", "All Files (*.*) (*)"}
        << QStringList{"Text Documents (*.txt)", "Document Files (*.doc)", "Rich Text Format (*.rtf)",
                       "All Files (*.*)"};
    QTest::newRow("journal save as: description ends with a semicolon")
        << kSaveAsFilter
        << QStringList{"Text Documents (*.txt) (*.txt)", "Document Files (*.doc) (*.doc)",
                       "Rich Text Format (*.rtf); (*.rtf)", "All Files (*.*) (*)"}
        << QStringList{"Text Documents (*.txt)", "Document Files (*.doc)", "Rich Text Format (*.rtf);",
                       "All Files (*.*)"};
    QTest::newRow("three entries")
        << "Rich Text Format (*.rtf)|*.rtf|Text Files (*.txt)|*.txt|All Files (*.*)|*.*"
        << QStringList{"Rich Text Format (*.rtf) (*.rtf)", "Text Files (*.txt) (*.txt)", "All Files (*.*) (*)"}
        << QStringList{"Rich Text Format (*.rtf)", "Text Files (*.txt)", "All Files (*.*)"};
    QTest::newRow("two patterns in one entry")
        << "Journals|*.rtf;*.txt|All|*.*"
        << QStringList{"Journals (*.rtf *.txt)", "All (*)"} << QStringList{"Journals", "All"};
    QTest::newRow("blanks around patterns, empty and repeated ones")
        << "Journals| *.rtf ; ;*.txt;*.rtf" << QStringList{"Journals (*.rtf *.txt)"} << QStringList{"Journals"};
    QTest::newRow("description without a pattern")
        << "Everything" << QStringList{"Everything (*)"} << QStringList{"Everything"};
    QTest::newRow("pattern without a description")
        << "|*.rtf" << QStringList{"*.rtf (*.rtf)"} << QStringList{"*.rtf"};
    QTest::newRow("trailing bar: an empty entry shows its pattern")
        << "Text|*.txt|" << QStringList{"Text (*.txt)", "* (*)"} << QStringList{"Text", "*"};
}

void CommonDialogTest::filterBecomesNameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, nameFilters);
    QFETCH(QStringList, shown);
    // shownDescription has to strip only the bracketed pattern group that nameFilters appended,
    // never brackets that belong to the description.
    const QStringList made = platform::nameFilters(filter);
    QCOMPARE(made, nameFilters);
    QStringList descriptions;
    for (const QString& f : made)
        descriptions << shownDescription(f);
    QCOMPARE(descriptions, shown);
}

// FilterIndex counts entries from 1: 3 selects the third entry and 4 the last, while 0 still opens
// on the first.
void CommonDialogTest::fileDialogShowsEachDescriptionAsWritten_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("listed");
    const QStringList open{"Text Documents (*.txt)", "Document Files (*.doc)", "Rich Text Format (*.rtf)",
                           "All Files (*.*)"};
    QTest::newRow("open, first entry") << kOpenFilter << 0 << "Text Documents (*.txt)" << open;
    QTest::newRow("save as, third entry")
        << kSaveAsFilter << 3 << "Rich Text Format (*.rtf);"
        << QStringList{"Text Documents (*.txt)", "Document Files (*.doc)", "Rich Text Format (*.rtf);",
                       "All Files (*.*)"};
    QTest::newRow("open, last entry") << kOpenFilter << 4 << "All Files (*.*)" << open;
}

// Qt's own file dialog, set up as ShowOpen and ShowSave set it up, lists
// the descriptions exactly as the filter writes them.
void CommonDialogTest::fileDialogShowsEachDescriptionAsWritten()
{
    QFETCH(QString, filter);
    QFETCH(int, filterIndex);
    QFETCH(QString, current);
    QFETCH(QStringList, listed);
    Fixture f;
    f.dialog->setFilter(filter);
    f.dialog->setFilterIndex(filterIndex);
    // The cancel answer is queued before ShowSave so the scripted provider can record the request
    // without blocking; that recorded request is then applied to a real QFileDialog that is never
    // shown.
    f.dialogs.cancelFile();
    f.dialog->ShowSave();
    QFileDialog dialog;
    configureFileDialog(dialog, f.dialogs.fileRequests.at(0));
    // The lookup by "fileTypeCombo" finds the type list inside Qt's own widget dialog, which is
    // the dialog in use because DontUseNativeDialog is set.
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    QStringList shown;
    for (int i = 0; i < types->count(); ++i)
        shown << types->itemText(i);
    QCOMPARE(shown, listed);
    QCOMPARE(types->currentText(), current);
}

void CommonDialogTest::fileDialogStartsFromTheLastFile()
{
    QTemporaryDir dir;
    Fixture f;
    f.dialog->setFileName(dir.filePath(QStringLiteral("dreams.rtf")));
    f.dialogs.cancelFile();
    f.dialog->ShowOpen();
    QFileDialog dialog;
    configureFileDialog(dialog, f.dialogs.fileRequests.at(0));
    // The starting directory comes from the folder of the current FileName, even though that file
    // does not exist.
    QCOMPARE(dialog.directory().absolutePath(), QDir(dir.path()).absolutePath());
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
    QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
    // No extension is added to a name typed without one.
    QCOMPARE(dialog.defaultSuffix(), QString());
}

void CommonDialogTest::fileChoiceSetsFileNameAndFilterIndex()
{
    QTemporaryDir dir;
    Fixture f;
    f.dialog->setFilter(kOpenFilter);
    QCOMPARE(f.dialog->FileName(), QString());
    // A relative answer is made absolute: FileName is always the full path.
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // The scripted index is 0-based: 2 is the third entry, which FilterIndex reports as 3 on the
    // next lines.
    f.dialogs.chooseFile(QStringLiteral("night.rtf"), 2);
    f.dialog->ShowOpen();
    QDir::setCurrent(cwd);
    QCOMPARE(f.dialog->FileName(), QDir(dir.path()).absoluteFilePath(QStringLiteral("night.rtf")));
    QCOMPARE(f.dialog->FileTitle(), QStringLiteral("night.rtf"));
    QCOMPARE(f.dialog->FilterIndex(), 3);
    // The next dialog starts from it, on the same entry.
    f.dialogs.chooseFile(dir.filePath(QStringLiteral("day.txt")));
    f.dialog->ShowSave();
    // The second request carries the first answer as its starting file and the same entry, again
    // 0-based as 2.
    QCOMPARE(f.dialogs.fileRequests.at(1).fileName, QDir(dir.path()).absoluteFilePath(QStringLiteral("night.rtf")));
    QCOMPARE(f.dialogs.fileRequests.at(1).selectedFilter, 2);
    QCOMPARE(f.dialogs.fileRequests.at(1).mode, FileDialogRequest::Mode::Save);
    // An answer that is already absolute is stored as given.
    QCOMPARE(f.dialog->FileName(), dir.filePath(QStringLiteral("day.txt")));
    QCOMPARE(f.dialogs.unexpected, 0);
}

// A Flags value left behind by another dialog kind still reaches the file dialogs: the rows expect
// 0x10103 to ask before replacing and 0x108 not to.
void CommonDialogTest::saveAsksBeforeReplacingOnlyWhenFlagsSaySo_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("mustExist");
    QTest::newRow("no flags") << 0 << false << false;
    QTest::newRow("overwrite prompt") << int(cdlOFNOverwritePrompt) << true << false;
    QTest::newRow("left by Print (0x108)") << 0x108 << false << false;
    QTest::newRow("left by Font (0x10103)") << 0x10103 << true << false;
    QTest::newRow("file must exist") << int(cdlOFNFileMustExist) << false << true;
}

void CommonDialogTest::saveAsksBeforeReplacingOnlyWhenFlagsSaySo()
{
    QFETCH(int, flags);
    QFETCH(bool, asks);
    QFETCH(bool, mustExist);
    Fixture f;
    f.dialog->setFlags(flags);
    // Two cancels are queued for the two Show calls that follow and are used up in order, so
    // request 0 belongs to the save and request 1 to the open.
    f.dialogs.cancelFile();
    f.dialogs.cancelFile();
    f.dialog->ShowSave();
    f.dialog->ShowOpen();
    const FileDialogRequest& save = f.dialogs.fileRequests.at(0);
    const FileDialogRequest& open = f.dialogs.fileRequests.at(1);
    // The overwrite question applies only to saving and the must-exist rule only to opening,
    // whatever the flags are.
    QCOMPARE(save.confirmOverwrite, asks);
    QCOMPARE(open.confirmOverwrite, false);
    QCOMPARE(save.fileMustExist, false);
    QCOMPARE(open.fileMustExist, mustExist);
    // Qt's dialog does the asking.
    QFileDialog dialog;
    configureFileDialog(dialog, save);
    // DontConfirmOverwrite is the opposite of asks, so the question is left to Qt's dialog.
    QCOMPARE(dialog.testOption(QFileDialog::DontConfirmOverwrite), !asks);
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
    QFileDialog opener;
    configureFileDialog(opener, open);
    QCOMPARE(opener.fileMode(), mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The file dialogs leave Flags as they were.
    QCOMPARE(f.dialog->Flags(), flags);
}

// Each row queues a cancel and then shows one kind of dialog. A save accepted with an empty name
// counts as a cancel, and the last row shows the colour dialog through Action instead of
// ShowColor.
void CommonDialogTest::cancelChangesNothing_data()
{
    QTest::addColumn<Show>("show");
    QTest::newRow("open") << Show([](CommonDialog& d, ScriptedDialogs& s) { s.cancelFile(); d.ShowOpen(); });
    QTest::newRow("save") << Show([](CommonDialog& d, ScriptedDialogs& s) { s.cancelFile(); d.ShowSave(); });
    QTest::newRow("save, accepted without a name")
        << Show([](CommonDialog& d, ScriptedDialogs& s) { s.chooseFile(QString()); d.ShowSave(); });
    QTest::newRow("printer") << Show([](CommonDialog& d, ScriptedDialogs& s) { s.cancelPrinter(); d.ShowPrinter(); });
    QTest::newRow("font") << Show([](CommonDialog& d, ScriptedDialogs& s) { s.cancelFont(); d.ShowFont(); });
    QTest::newRow("colour") << Show([](CommonDialog& d, ScriptedDialogs& s) { s.cancelColor(); d.ShowColor(); });
    QTest::newRow("colour by Action")
        << Show([](CommonDialog& d, ScriptedDialogs& s) { s.cancelColor(); d.setAction(cdlActionColor); });
}

void CommonDialogTest::cancelChangesNothing()
{
    QFETCH(Show, show);
    Fixture f;
    // Every property is set away from its default first, so a cancel that reset any of them would
    // show up in the checks below.
    f.dialog->setFileName(QStringLiteral("/journals/old.rtf"));
    f.dialog->setFilter(kOpenFilter);
    f.dialog->setFilterIndex(2);
    f.dialog->setFlags(0x109);
    f.dialog->setColor(RGB(1, 2, 3));
    f.dialog->setFontName(QStringLiteral("Arial"));
    f.dialog->setFontSize(12);
    f.dialog->setFontBold(true);
    // A confirmed colour dialog sets Confirmed to true beforehand, so the cancel has to turn it
    // back to false; the answer repeats the colour already set, so the colour check later still
    // holds.
    f.dialogs.chooseColor(RGB(1, 2, 3));
    f.dialog->ShowColor();
    QVERIFY(f.dialog->Confirmed());
    show(*f.dialog, f.dialogs);
    QVERIFY(!f.dialog->Confirmed());
    QCOMPARE(f.dialog->FileName(), QStringLiteral("/journals/old.rtf"));
    QCOMPARE(f.dialog->FilterIndex(), 2);
    QCOMPARE(f.dialog->Flags(), 0x109);
    QCOMPARE(f.dialog->Color(), RGB(1, 2, 3));
    QCOMPARE(f.dialog->FontName(), QStringLiteral("Arial"));
    QCOMPARE(f.dialog->FontSize(), 12.0);
    QVERIFY(f.dialog->FontBold());
    // No printer device is left behind after any of these cancels.
    QVERIFY(f.dialog->hDC().isNull());
    QCOMPARE(f.dialogs.unexpected, 0);
}

void CommonDialogTest::cancelErrorRaisesOnlyWhenTrue_data()
{
    // The same rows: every kind of dialog, each cancelled.
    cancelChangesNothing_data();
}

// While CancelError is false a cancel returns normally; once true, a cancel
// of any dialog raises error 32755, and a confirmed dialog raises nothing.
void CommonDialogTest::cancelErrorRaisesOnlyWhenTrue()
{
    QFETCH(Show, show);
    Fixture f;
    QCOMPARE(f.dialog->CancelError(), false);
    // With CancelError false the first cancel has to return normally; an exception here would end
    // the test as a failure.
    show(*f.dialog, f.dialogs);

    f.dialog->setCancelError(true);
    // number stays 0 if nothing is thrown, so the comparison below also catches a missing error.
    int number = 0;
    try {
        show(*f.dialog, f.dialogs);
    } catch (const RuntimeError& e) {
        number = e.number();
    }
    QCOMPARE(number, cdlCancel);
    QCOMPARE(number, 32755);

    QVERIFY(!f.dialog->Confirmed());

    // With CancelError still true, a confirmed dialog of each kind has to finish without throwing
    // and set Confirmed.
    QTemporaryDir dir;
    f.dialogs.chooseFile(dir.filePath(QStringLiteral("a.rtf")));
    f.dialog->ShowSave();
    QVERIFY(f.dialog->Confirmed());
    // The print answer names a PDF file, and a confirmed ShowPrinter returns a device that is not
    // null.
    f.dialogs.choosePrinter(PrintRange::AllPages, dir.filePath(QStringLiteral("a.pdf")));
    QVERIFY(!f.dialog->ShowPrinter().isNull());
    QVERIFY(f.dialog->Confirmed());
    f.dialogs.chooseColor(RGB(9, 9, 9));
    f.dialog->ShowColor();
    QVERIFY(f.dialog->Confirmed());
    f.dialogs.chooseFont({QStringLiteral("Georgia"), 10});
    f.dialog->ShowFont();
    QVERIFY(f.dialog->Confirmed());
    QCOMPARE(f.dialogs.unexpected, 0);
}

// ColorRef holds 0x00BBGGRR: 0x123456 gives red 0x56, green 0x34 and blue 0x12, and in 0xFF808080
// the top byte is dropped, leaving grey 128, 128, 128.
void CommonDialogTest::colorRoundTrip_data()
{
    QTest::addColumn<ColorRef>("chosen");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::newRow("black") << ColorRef(0x000000) << 0 << 0 << 0;
    QTest::newRow("red is the low byte") << ColorRef(0x0000FF) << 255 << 0 << 0;
    QTest::newRow("green") << ColorRef(0x00FF00) << 0 << 255 << 0;
    QTest::newRow("blue is the high byte") << ColorRef(0xFF0000) << 0 << 0 << 255;
    QTest::newRow("mixed") << ColorRef(0x123456) << 0x56 << 0x34 << 0x12;
    QTest::newRow("top byte dropped") << ColorRef(0xFF808080) << 128 << 128 << 128;
}

void CommonDialogTest::colorRoundTrip()
{
    QFETCH(ColorRef, chosen);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    Fixture f;
    f.dialogs.chooseColor(chosen);
    f.dialog->ShowColor();
    QCOMPARE(f.dialog->Color(), RGB(r, g, b));
    QCOMPARE(toQColor(f.dialog->Color()), QColor(r, g, b));
    // The next dialog starts from it.
    f.dialogs.cancelColor();
    f.dialog->ShowColor();
    // Request 1 is the second, cancelled dialog, and it opens on the colour the first dialog
    // returned.
    QCOMPARE(f.dialogs.colorRequests.at(1).initial, RGB(r, g, b));
    // Setting the property keeps only the colour bytes too.
    f.dialog->setColor(chosen);
    QCOMPARE(f.dialog->Color(), RGB(r, g, b));
}

void CommonDialogTest::fontDialogStartsFromAndSetsTheFontValues()
{
    Fixture f;
    f.dialog->setFlags(0x10103);
    f.dialog->setFontName(QStringLiteral("Arial"));
    f.dialog->setFontSize(8);
    f.dialog->setColor(RGB(0, 0, 128));
    const FontValues chosen{QStringLiteral("Georgia"), 10.5, true, true, true, true, RGB(128, 0, 0)};
    f.dialogs.chooseFont(chosen);
    f.dialog->ShowFont();
    const FontDialogRequest& asked = f.dialogs.fontRequests.at(0);
    QCOMPARE(asked.initial.name, QStringLiteral("Arial"));
    QCOMPARE(asked.initial.size, 8.0);
    QCOMPARE(asked.initial.color, RGB(0, 0, 128));
    QVERIFY(asked.effects);
    QCOMPARE(f.dialog->FontName(), QStringLiteral("Georgia"));
    QCOMPARE(f.dialog->FontSize(), 10.5);
    QVERIFY(f.dialog->FontBold());
    QVERIFY(f.dialog->FontItalic());
    QVERIFY(f.dialog->FontUnderline());
    QVERIFY(f.dialog->FontStrikethru());
    QCOMPARE(f.dialog->Color(), RGB(128, 0, 0));
    QCOMPARE(f.dialog->Flags(), 0x10103);
    // A size of zero or less raises RuntimeError and leaves the size from the dialog in place.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, f.dialog->setFontSize(0));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, f.dialog->setFontSize(-3));
    QCOMPARE(f.dialog->FontSize(), 10.5);
}

// Without the effects flag the answer's underline, strikethrough and colour are ignored while its
// name and italic are still taken; FontValues runs name, size, bold, italic, underline,
// strikethrough, colour.
void CommonDialogTest::fontEffectsNeedTheirFlag()
{
    Fixture f;
    f.dialog->setFlags(cdlCFBoth);
    f.dialog->setColor(RGB(0, 128, 0));
    f.dialogs.chooseFont({QStringLiteral("Verdana"), 14, false, true, true, true, RGB(255, 0, 0)});
    f.dialog->ShowFont();
    QVERIFY(!f.dialogs.fontRequests.at(0).effects);
    QCOMPARE(f.dialog->FontName(), QStringLiteral("Verdana"));
    QVERIFY(f.dialog->FontItalic());
    QVERIFY(!f.dialog->FontUnderline());
    QVERIFY(!f.dialog->FontStrikethru());
    QCOMPARE(f.dialog->Color(), RGB(0, 128, 0));
    // With effects but a dialog that offers no colour, the colour stays.
    f.dialog->setFlags(0x10103);
    // The extra false makes the scripted dialog one that offers no colour, so only underline
    // changes here.
    f.dialogs.chooseFont({QStringLiteral("Verdana"), 14, false, false, true, false, RGB(255, 0, 0)}, false);
    f.dialog->ShowFont();
    QVERIFY(f.dialog->FontUnderline());
    QCOMPARE(f.dialog->Color(), RGB(0, 128, 0));
}

// The dialog is built straight from a request, without a provider. Its list holds 16 named colours
// and opens on the one whose value matches the initial colour, "Blue" for RGB(0, 0, 255).
void CommonDialogTest::fontColorDialogListsColours()
{
    FontDialogRequest request;
    request.initial = {QStringLiteral("DejaVu Sans"), 12, true, false, true, false, RGB(0, 0, 255)};
    request.effects = true;
    FontColorDialog dialog(request);
    QVERIFY(dialog.offersColor());
    QCOMPARE(dialog.colorList()->count(), 16);
    QCOMPARE(dialog.colorList()->currentText(), QStringLiteral("Blue"));
    FontValues chosen = dialog.chosen();
    QCOMPARE(chosen.name, QStringLiteral("DejaVu Sans"));
    QCOMPARE(chosen.size, 12.0);
    QVERIFY(chosen.bold);
    QVERIFY(chosen.underline);
    QCOMPARE(chosen.color, RGB(0, 0, 255));
    dialog.colorList()->setCurrentIndex(dialog.colorList()->findText(QStringLiteral("Maroon")));
    QCOMPARE(dialog.chosen().color, RGB(128, 0, 0));

    // A colour not in the list is kept as a custom entry.
    request.initial.color = RGB(1, 2, 3);
    // RGB(1, 2, 3) has no name in the list, so a custom entry is added, making 17, and that entry
    // is the one selected.
    FontColorDialog custom(request);
    QCOMPARE(custom.colorList()->count(), 17);
    QCOMPARE(custom.chosen().color, RGB(1, 2, 3));

    request.effects = false;
    FontColorDialog plain(request);
    QVERIFY(!plain.offersColor());

    // A name the font list lacks shows as the font it resolves to, and
    // comes back unchanged while the user keeps that font.
    request.initial.name = QStringLiteral("No Such Font Anywhere");
    // The chooser shows whatever family the name resolves to, but chosen() still returns the name
    // it was asked for while the user leaves the font as it is.
    FontColorDialog substitute(request);
    QVERIFY(substitute.fontChooser().currentFont().family() != request.initial.name);
    QCOMPARE(substitute.chosen().name, request.initial.name);
}

// Each family, whatever it calls its styles ("Book", "Roman", "Light",
// "Normal"), in each of its four settings: the dialog shows a face
// with the asked slant and weight where the family has one, and confirmed
// untouched it gives back exactly what it was asked, 10.5 points included.
//
// The families are those the test set-up installs (fonts-dejavu-core and
// fonts-liberation), the same on every machine: DejaVu's regular face is
// called "Book", Liberation Sans Narrow has a width of its own.
const QStringList kInstalledFamilies = {
    QStringLiteral("DejaVu Sans"),     QStringLiteral("DejaVu Serif"),     QStringLiteral("DejaVu Sans Mono"),
    QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Mono"),
    QStringLiteral("Liberation Sans Narrow"),
};

// Bit 0 of settings is bold and bit 1 italic, so 0 to 3 run through regular, bold, italic and bold
// italic for every family.
void CommonDialogTest::fontDialogOpensOnItsOwnValues_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    for (const QString& family : kInstalledFamilies) {
        for (int settings = 0; settings < 4; ++settings) {
            const bool bold = settings & 1, italic = settings & 2;
            const char* name[] = {"regular", "bold", "italic", "bold italic"};
            QTest::addRow("%s, %s", qPrintable(family), name[settings]) << family << bold << italic;
        }
    }
}

void CommonDialogTest::fontDialogOpensOnItsOwnValues()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    // A missing family fails with its name in the message instead of passing against a substitute
    // font.
    QVERIFY2(QFontDatabase::families().contains(family), qPrintable(family + QStringLiteral(" is not installed")));
    FontDialogRequest request;
    request.initial = {family, 10.5, bold, italic, false, true, RGB(0, 0, 128)};
    request.effects = true;
    FontColorDialog dialog(request);
    const QFont shown = dialog.fontChooser().currentFont();

    // What the family offers, face by face.
    bool hasSlant = false, hasSlantAndWeight = false;
    for (const QString& style : QFontDatabase::styles(family)) {
        const QFont face = QFontDatabase::font(family, style, 12);
        if (face.italic() == italic) {
            hasSlant = true;
            hasSlantAndWeight = hasSlantAndWeight || face.bold() == bold;
        }
    }
    const QString what = QStringLiteral("shown: %1 \"%2\"").arg(shown.family(), shown.styleName());
    if (hasSlant)
        QVERIFY2(shown.italic() == italic, qPrintable(what));
    if (hasSlantAndWeight)
        QVERIFY2(shown.bold() == bold, qPrintable(what));
    // The request asked for strikethrough and no underline, and the shown font has to carry both
    // settings.
    QVERIFY(shown.strikeOut());
    QVERIFY(!shown.underline());

    const FontValues chosen = dialog.chosen();
    QCOMPARE(chosen.name, request.initial.name);
    QCOMPARE(chosen.size, 10.5);
    QCOMPARE(chosen.bold, bold);
    QCOMPARE(chosen.italic, italic);
    // Comparing whole FontValues covers the size, underline, strikethrough and colour that the
    // checks above leave out.
    QVERIFY(chosen == request.initial);
}

// Picking another family in the dialog keeps the bold and italic it showed,
// in every family that has such a face, whatever the family calls it.
void CommonDialogTest::fontDialogKeepsTheStyleInAnotherFamily_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    for (const QString& family : kInstalledFamilies) {
        QTest::addRow("regular to %s", qPrintable(family)) << family << false << false;
        QTest::addRow("bold italic to %s", qPrintable(family)) << family << true << true;
    }
}

void CommonDialogTest::fontDialogKeepsTheStyleInAnotherFamily()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    FontDialogRequest request;
    request.initial = {QStringLiteral("DejaVu Sans"), 12, bold, italic, false, false, 0};
    FontColorDialog dialog(request);
    // The first list view in the chooser is its family list; choosing a row there changes the
    // family the same way a user's click would.
    QListView* families = dialog.fontChooser().findChildren<QListView*>().value(0);
    QVERIFY(families);
    const QModelIndexList rows =
        families->model()->match(families->model()->index(0, 0), Qt::DisplayRole, family, 1, Qt::MatchExactly);
    QVERIFY2(!rows.isEmpty(), qPrintable(QStringLiteral("the dialog does not list ") + family));
    families->setCurrentIndex(rows.first());

    bool hasFace = false;
    for (const QString& style : QFontDatabase::styles(family)) {
        const QFont face = QFontDatabase::font(family, style, 12);
        hasFace = hasFace || (face.italic() == italic && face.bold() == bold);
    }
    const auto shows = [&] {
        const QFont shown = dialog.fontChooser().currentFont();
        return shown.family() == family && shown.italic() == italic && shown.bold() == bold;
    };
    // When the family has no face with both the asked bold and italic, only the change of family
    // is checked.
    if (!hasFace) {
        QCOMPARE(dialog.fontChooser().currentFont().family(), family);
        return;
    }
    // Retried until the chooser shows the asked face or the timeout runs out; on failure the
    // message gives the style it shows instead.
    QTRY_VERIFY2(shows(), qPrintable(dialog.fontChooser().currentFont().styleName()));
    const FontValues chosen = dialog.chosen();
    QCOMPARE(chosen.name, family);
    QCOMPARE(chosen.bold, bold);
    QCOMPARE(chosen.italic, italic);
    QCOMPARE(chosen.size, 12.0);
}

// Three keys in eight places make 24 rows; Escape has to reject and both Return and Enter accept.
void CommonDialogTest::fontColorDialogKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("where");
    const struct {
        const char* name;
        int key;
        int result;
    } keys[] = {{"Escape", Qt::Key_Escape, QDialog::Rejected},
                {"Return", Qt::Key_Return, QDialog::Accepted},
                {"Enter", Qt::Key_Enter, QDialog::Accepted}};
    for (const auto& k : keys) {
        for (const char* where : {"name box", "family list", "style list", "size box", "size list", "strikeout box",
                                  "colour list", "dialog itself"})
            QTest::addRow("%s in the %s", k.name, where) << k.key << k.result << QString::fromLatin1(where);
    }
}

// A key typed anywhere in the font chooser closes the whole dialog; the
// chooser never closes on its own inside it, and Enter on an untouched
// dialog gives back the values it opened with.
void CommonDialogTest::fontColorDialogKeys()
{
    QFETCH(int, key);
    QFETCH(int, result);
    QFETCH(QString, where);
    FontDialogRequest request;
    request.initial = {QStringLiteral("DejaVu Sans"), 8, false, false, false, false, 0};
    request.effects = true;
    FontColorDialog dialog(request);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The chooser's parts in the order it makes them: a box above a list,
    // for the family, the style and the size.
    const QList<QLineEdit*> boxes = dialog.fontChooser().findChildren<QLineEdit*>();
    const QList<QListView*> lists = dialog.fontChooser().findChildren<QListView*>();
    QVERIFY(boxes.size() >= 3 && lists.size() == 3);
    QWidget* target = nullptr;
    if (where == "name box")
        target = boxes[0];
    else if (where == "family list")
        target = lists[0];
    else if (where == "style list")
        target = lists[1];
    else if (where == "size box")
        target = boxes[2];
    else if (where == "size list")
        target = lists[2];
    else if (where == "strikeout box")
        target = dialog.fontChooser().findChild<QCheckBox*>();
    else if (where == "colour list")
        target = dialog.colorList();
    else
        target = &dialog;
    QVERIFY(target);
    target->setFocus();
    // The key is stored as an int column and cast back to Qt::Key for the click.
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(dialog.result(), result);
    QVERIFY(!dialog.isVisible());
    // The dialog as a whole closed, while the chooser inside it was never hidden on its own.
    QVERIFY(!dialog.fontChooser().isHidden());
    QVERIFY(dialog.chosen() == request.initial);
}

void CommonDialogTest::printerRangeInFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("asked");  // PrintRange the dialog opens on
    QTest::addColumn<int>("chosen"); // PrintRange the user leaves it on
    QTest::addColumn<int>("result");
    const int all = int(PrintRange::AllPages), sel = int(PrintRange::Selection), pages = int(PrintRange::PageRange);
    QTest::newRow("journal, nothing selected, all pages") << 264 << all << all << 264;
    QTest::newRow("journal, nothing selected, switched to selection") << 264 << all << sel << 265;
    QTest::newRow("journal, selection, kept") << 265 << sel << sel << 265;
    QTest::newRow("journal, selection, switched to all") << 265 << sel << all << 264;
    QTest::newRow("no selection offered") << int(cdlPDNoSelection | cdlPDSelection) << all << all << int(cdlPDNoSelection);
    QTest::newRow("page range") << int(cdlPDPageNums) << pages << pages << int(cdlPDPageNums);
    QTest::newRow("page range to selection") << int(cdlPDPageNums) << pages << sel << int(cdlPDSelection);
}

void CommonDialogTest::printerRangeInFlags()
{
    QFETCH(int, flags);
    QFETCH(int, asked);
    QFETCH(int, chosen);
    QFETCH(int, result);
    Fixture f;
    f.dialog->setFlags(flags);
    // An empty output path is enough here; only Flags and the returned device are checked.
    f.dialogs.choosePrinter(PrintRange(chosen), QString());
    const PrinterDevice device = f.dialog->ShowPrinter();
    QCOMPARE(int(f.dialogs.printRequests.at(0).range), asked);
    QCOMPARE(f.dialog->Flags(), result);
    QVERIFY(!device.isNull());
    // The device ShowPrinter returns and hDC share one printer object, compared by address.
    QCOMPARE(&device.printer(), &f.dialog->hDC().printer());
    QCOMPARE(f.dialog->Flags() & cdlPDSelection, chosen == int(PrintRange::Selection) ? 1 : 0);
}

void CommonDialogTest::printDialogOffersWhatFlagsAllow()
{
    Fixture f;
    // The selection is offered and chosen, page numbers and printing to a file are not, and the
    // dialog opens on the selection.
    f.dialog->setFlags(cdlPDReturnDC | cdlPDNoPageNums | cdlPDSelection | cdlPDHidePrintToFile);
    f.dialogs.cancelPrinter();
    f.dialog->ShowPrinter();
    const PrintDialogRequest request = f.dialogs.printRequests.at(0);
    QVERIFY(request.selectionOffered);
    QVERIFY(!request.pageRangeOffered);
    QVERIFY(!request.printToFileOffered);
    QVERIFY(request.printer);
    QPrintDialog dialog(request.printer);
    configurePrintDialog(dialog, request);
    QVERIFY(dialog.testOption(QAbstractPrintDialog::PrintSelection));
    QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintToFile));
    QCOMPARE(dialog.printRange(), QAbstractPrintDialog::Selection);
    // What the user sees of the print range: all or the selection, and no
    // page numbers to fill in.
    dialog.show();
    // "gbPrintRange" is the range group inside Qt's own print dialog; only its radio buttons that
    // are not hidden count as offered.
    QWidget* range = dialog.findChild<QWidget*>(QStringLiteral("gbPrintRange"));
    QVERIFY(range);
    QStringList offered;
    for (QRadioButton* choice : range->findChildren<QRadioButton*>()) {
        if (!choice->isHidden())
            offered << choice->text();
    }
    QCOMPARE(offered, (QStringList{QStringLiteral("Print all"), QStringLiteral("Selection")}));
    for (QWidget* entry : range->findChildren<QWidget*>()) {
        if (qobject_cast<QSpinBox*>(entry) || qobject_cast<QLineEdit*>(entry))
            QVERIFY2(entry->isHidden() || !entry->isVisibleTo(range), qPrintable(entry->objectName()));
    }
    dialog.hide();

    // Without the flags that hide them, the page range and printing to a file are offered again,
    // while the selection is not.
    f.dialog->setFlags(cdlPDReturnDC | cdlPDNoSelection);
    f.dialogs.cancelPrinter();
    f.dialog->ShowPrinter();
    QVERIFY(!f.dialogs.printRequests.at(1).selectionOffered);
    QVERIFY(f.dialogs.printRequests.at(1).pageRangeOffered);
    QVERIFY(f.dialogs.printRequests.at(1).printToFileOffered);
    // One printer for the control's life.
    QCOMPARE(f.dialogs.printRequests.at(1).printer, request.printer);
}

// The journal's two print paths on a two-page text, printed into a PDF
// file by the printer the print dialog chose and read back.
void CommonDialogTest::printsAllPagesOrTheSelectionToPdf()
{
    // The print test needs the poppler-utils pdftotext tool to read the PDF back and is skipped
    // without it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    Fixture f;
    RichTextBox box;
    QStringList lines;
    // 120 lines fill at least two pages, which the form-feed count below checks.
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("dream line %1").arg(i);
    box.SetText(lines.join(u'\n'));

    // All pages: the selection collapses first, everything prints.
    f.dialog->setFlags(264);
    box.SetSelStart(0);
    f.dialogs.choosePrinter(PrintRange::AllPages, dir.filePath(QStringLiteral("all.pdf")));
    box.SelPrint(f.dialog->ShowPrinter());
    const QString all = pdfText(dir.filePath(QStringLiteral("all.pdf")));
    QVERIFY2(all.contains(QStringLiteral("dream line 1\n")) || all.contains(QStringLiteral("dream line 1 ")),
             qPrintable(all.left(200)));
    QVERIFY(all.contains(QStringLiteral("dream line 120")));
    QVERIFY2(all.count(u'\f') >= 2, "two pages or more");
    // Every line printed is a line of the text: no page numbers added.
    int printedLines = 0;
    // pdftotext separates pages with form feeds, so the split yields one text line per entry;
    // counting exactly 120, each of them a text line, rules out headers, footers or page numbers.
    for (const QString& line : all.split(QRegularExpression(QStringLiteral("[\n\f]")), Qt::SkipEmptyParts)) {
        if (line.trimmed().isEmpty())
            continue;
        ++printedLines;
        QVERIFY2(QRegularExpression(QStringLiteral("^\\s*dream line \\d+\\s*$")).match(line).hasMatch(), qPrintable(line));
    }
    QCOMPARE(printedLines, 120);
    QCOMPARE(f.dialog->Flags() & cdlPDSelection, 0);

    // The selection: only its lines print.
    QTextCursor c = box.textCursor();
    c.setPosition(box.Text().indexOf(QStringLiteral("dream line 57")));
    c.setPosition(box.Text().indexOf(QStringLiteral("dream line 60")), QTextCursor::KeepAnchor);
    box.setTextCursor(c);
    f.dialog->setFlags(265);
    f.dialogs.choosePrinter(PrintRange::Selection, dir.filePath(QStringLiteral("selection.pdf")));
    const PrinterDevice device = f.dialog->ShowPrinter();
    QCOMPARE(f.dialog->Flags() & cdlPDSelection, cdlPDSelection);
    box.SelPrint(device);
    const QString selection = pdfText(dir.filePath(QStringLiteral("selection.pdf")));
    QVERIFY2(selection.contains(QStringLiteral("dream line 57")), qPrintable(selection));
    QVERIFY(selection.contains(QStringLiteral("dream line 59")));
    QVERIFY(!selection.contains(QStringLiteral("dream line 60")));
    QVERIFY(!selection.contains(QStringLiteral("dream line 1\n")));
    QVERIFY(!selection.contains(QStringLiteral("dream line 120")));
    QCOMPARE(f.dialogs.unexpected, 0);

    // No printer chosen yet: printing is an error, not a crash.
    Fixture fresh;
    // A fresh control has no printer yet, so its hDC is null and printing to it raises
    // RuntimeError.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, box.SelPrint(fresh.dialog->hDC()));
}

// Action 1 opens, 2 saves, 3 picks a colour, 4 a font, 5 a printer and 0 shows nothing; each row
// counts the requests recorded for each kind of dialog, and 6 and -1 raise an error.
void CommonDialogTest::actionShowsTheDialog_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("printers");
    QTest::addColumn<int>("fonts");
    QTest::addColumn<int>("colors");
    QTest::newRow("open") << 1 << 1 << 0 << 0 << 0;
    QTest::newRow("save") << 2 << 1 << 0 << 0 << 0;
    QTest::newRow("colour") << 3 << 0 << 0 << 0 << 1;
    QTest::newRow("font") << 4 << 0 << 0 << 1 << 0;
    QTest::newRow("printer") << 5 << 0 << 1 << 0 << 0;
    QTest::newRow("none") << 0 << 0 << 0 << 0 << 0;
}

void CommonDialogTest::actionShowsTheDialog()
{
    QFETCH(int, action);
    QFETCH(int, files);
    QFETCH(int, printers);
    QFETCH(int, fonts);
    QFETCH(int, colors);
    Fixture f;
    // A colour answer is queued in every row, but only the colour action uses it.
    f.dialogs.chooseColor(RGB(10, 20, 30));
    f.dialog->setAction(action);
    QCOMPARE(int(f.dialogs.fileRequests.size()), files);
    QCOMPARE(int(f.dialogs.printRequests.size()), printers);
    QCOMPARE(int(f.dialogs.fontRequests.size()), fonts);
    QCOMPARE(int(f.dialogs.colorRequests.size()), colors);
    if (action == cdlActionColor)
        QCOMPARE(f.dialog->Color(), RGB(10, 20, 30));
    if (action == cdlActionSave)
        QCOMPARE(f.dialogs.fileRequests.at(0).mode, FileDialogRequest::Mode::Save);
    QVERIFY_THROWS_EXCEPTION(RuntimeError, f.dialog->setAction(6));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, f.dialog->setAction(-1));
}

// A provider set on one control wins over the program-wide one; ScopedDialogProvider installs its
// provider for the enclosing block and puts qtDialogs back when the block ends.
void CommonDialogTest::seamPerControlAndProgramWide()
{
    QWidget window;
    CommonDialog own(&window);
    CommonDialog shared(&window);
    ScriptedDialogs mine;
    ScriptedDialogs programWide;
    own.setDialogProvider(&mine);
    QCOMPARE(&dialogProvider(), &qtDialogs());
    {
        ScopedDialogProvider use(programWide);
        QCOMPARE(&dialogProvider(), static_cast<DialogProvider*>(&programWide));
        mine.chooseColor(RGB(1, 1, 1));
        programWide.chooseColor(RGB(2, 2, 2));
        own.ShowColor();
        shared.ShowColor();
        QCOMPARE(own.Color(), RGB(1, 1, 1));
        QCOMPARE(shared.Color(), RGB(2, 2, 2));
        QCOMPARE(int(mine.colorRequests.size()), 1);
        QCOMPARE(int(programWide.colorRequests.size()), 1);
        // The dialogs belong to the control's window.
        QCOMPARE(programWide.colorRequests.at(0).parent, &window);
    }
    QCOMPARE(&dialogProvider(), &qtDialogs());
}

void CommonDialogTest::windowIsActiveAgainAfterEachDialog_data()
{
    QTest::addColumn<bool>("cancelError");
    QTest::newRow("confirmed") << false;
    QTest::newRow("cancelled, raising the cancel error") << true;
}

// A dialog takes the activation away from the window; when it is done, the
// window has it back, also when the cancel raised an error.
void CommonDialogTest::windowIsActiveAgainAfterEachDialog()
{
    QFETCH(bool, cancelError);
    // Shows and activates a window of its own before answering, the way a real dialog takes
    // activation away; tookActivation confirms the window was really taken, so the final check
    // cannot pass without it.
    struct Stealing : ScriptedDialogs {
        QWidget dialog;
        bool tookActivation = false;
        platform::ColorDialogAnswer askColor(const platform::ColorDialogRequest& request) override
        {
            dialog.show();
            dialog.activateWindow();
            tookActivation = QTest::qWaitForWindowActive(&dialog);
            dialog.hide();
            return ScriptedDialogs::askColor(request);
        }
    } dialogs;
    Fixture f;
    f.dialog->setDialogProvider(&dialogs);
    f.window.show();
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.dialog->setCancelError(cancelError);
    if (cancelError) {
        dialogs.cancelColor();
        QVERIFY_THROWS_EXCEPTION(RuntimeError, f.dialog->ShowColor());
    } else {
        dialogs.chooseColor(RGB(1, 2, 3));
        f.dialog->ShowColor();
    }
    QCOMPARE(int(dialogs.colorRequests.size()), 1);
    QVERIFY(dialogs.tookActivation);
    // Retried because activation comes back through window-system events after ShowColor returns
    // or throws.
    QTRY_COMPARE(QApplication::activeWindow(), &f.window);
}

QTEST_MAIN(CommonDialogTest)
#include "commondialog_test.moc"
