#pragma once
// Where the common dialog's dialogs come from: Qt's own file, print, font
// and colour dialogs in the program, a scripted stand-in in tests. A
// provider answers each request modally; the common dialog turns the
// answers into its settings and flags.
//
// A common dialog asks its own provider when it has one, otherwise the
// program-wide one (Qt's dialogs unless replaced).

#include "platform/graphics/Color.h"

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace platform {

struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QWidget* parent = nullptr;
    QString title;             // empty: the dialog's own title
    QString fileName;          // the name or full path it starts from
    QString initialFolder;     // used when fileName has no folder
    QStringList nameFilters;   // see FileFilter.h
    int selectedFilter = -1;   // 0-based; -1: the first
    bool confirmOverwrite = false;
    bool fileMustExist = false;
    bool pathMustExist = false;
    QString defaultSuffix;     // added to a name typed without one; empty: none
};

struct FileDialogAnswer {
    bool accepted = false;
    QString path;              // absolute
    int selectedFilter = -1;   // 0-based index into the request's nameFilters
};

enum class PrintRange { AllPages, Selection, PageRange };

struct PrintDialogRequest {
    QWidget* parent = nullptr;
    QString title;
    QPrinter* printer = nullptr; // the dialog sets it up as the user chooses
    PrintRange range = PrintRange::AllPages;
    bool selectionOffered = true;
    bool pageRangeOffered = true;
    bool printToFileOffered = true;
    int fromPage = 0, toPage = 0; // 0: not set
    int minPage = 0, maxPage = 0;
    int copies = 1;
};

struct PrintDialogAnswer {
    bool accepted = false;
    PrintRange range = PrintRange::AllPages;
    int fromPage = 0, toPage = 0;
    int copies = 1;
    bool collate = false;
    bool printToFile = false;
};

struct FontValues {
    QString name;
    double size = 0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    ColorRef color = 0;
    bool operator==(const FontValues&) const = default;
};

struct FontDialogRequest {
    QWidget* parent = nullptr;
    QString title;
    FontValues initial;
    bool effects = false;       // underline, strikeout and colour offered
    bool scalableOnly = false;
    bool fixedPitchOnly = false;
    double minSize = 0, maxSize = 0; // points; 0: no limit
};

struct FontDialogAnswer {
    bool accepted = false;
    FontValues font;
    bool colorChosen = false;   // whether the dialog offered a colour at all
};

struct ColorDialogRequest {
    QWidget* parent = nullptr;
    QString title;
    ColorRef initial = 0;
    bool fullOpen = false;
};

struct ColorDialogAnswer {
    bool accepted = false;
    ColorRef color = 0;
};

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    virtual FileDialogAnswer askFile(const FileDialogRequest& request) = 0;
    virtual PrintDialogAnswer askPrinter(const PrintDialogRequest& request) = 0;
    virtual FontDialogAnswer askFont(const FontDialogRequest& request) = 0;
    virtual ColorDialogAnswer askColor(const ColorDialogRequest& request) = 0;
};

// Qt's own dialogs.
DialogProvider& qtDialogs();

// The program-wide provider; Qt's dialogs unless replaced.
DialogProvider& dialogProvider();
// Replaces the program-wide provider (nullptr: Qt's dialogs again) and
// returns the one it replaced. The provider must outlive its use.
DialogProvider* setDialogProvider(DialogProvider* provider);

// Replaces the program-wide provider for the life of this object.
class ScopedDialogProvider {
public:
    explicit ScopedDialogProvider(DialogProvider& provider) : m_previous(setDialogProvider(&provider)) {}
    ~ScopedDialogProvider() { setDialogProvider(m_previous); }
    ScopedDialogProvider(const ScopedDialogProvider&) = delete;
    ScopedDialogProvider& operator=(const ScopedDialogProvider&) = delete;

private:
    DialogProvider* m_previous;
};

} // namespace platform
