// The journal's menu bar, built from its table: every caption, shortcut and
// separator in order, the Paragraph and Recent Files submenus, and About as a
// top-level item that runs a command itself.

#include "journal/Form1.h"

#include <QKeySequence>

namespace journal {

using namespace platform;

namespace {

// Where a row goes in the menu depends only on its place in the table. A Title opens a new
// top-level menu, an Item goes into the latest Title, and a SubItem goes under the latest named
// Item.
enum Level { Title, Item, SubItem };

// One menu entry, separator or submenu entry per row; createMenus reads the rows in table order
// and keeps no other state about them.
struct MenuRow {
    Level level;
    const char* name; // separators: nullptr
    // The text shown, with & marking the access key; a separator's caption is never read, since
    // its row ends before the caption is used.
    const char* caption;
    // Equal to none when the entry has no key; any other value is set on the item and also added
    // to the list createMenus returns.
    QKeyCombination shortcut;
    // The command run on Click. It is nullptr for titles, separators and the entries whose
    // commands are connected elsewhere (Save, Save As, Find, Replace, Spelling, Recent Files).
    void (Form1::*run)();
    // Which member of Menus receives the item made for this row, so other code can reach it later,
    // for example menu.rec1 for its caption.
    MenuItem* Form1::Menus::*slot;
};

using M = Form1::Menus;
// A default-constructed combination, which stands for "no key" in every row's comparison.
constexpr QKeyCombination none{};

// "-" rows are separators.
const MenuRow kMenuRows[] = {
    {Title, "mnuFile", "&File", none, nullptr, &M::mnuFile},
    {Item, "mnuNew", "&New", Qt::CTRL | Qt::Key_N, &Form1::New, &M::mnuNew},
    {Item, "mnuOpen", "&Open ...", Qt::CTRL | Qt::Key_O, &Form1::Open, &M::mnuOpen},
    {Item, nullptr, "-", none, nullptr, nullptr}, // sep1
    {Item, "mnuSave", "&Save", Qt::CTRL | Qt::Key_S, nullptr, &M::mnuSave},
    {Item, "mnuSaveAs", "Save &As ...", none, nullptr, &M::mnuSaveAs},
    {Item, nullptr, "-", none, nullptr, nullptr}, // sep2
    {Item, "mnuPrint", "&Print", none, &Form1::Print, &M::mnuPrint},
    {Item, "mnuPrintPreview", "Print Pre&view", none, &Form1::PrintPreview, &M::mnuPrintPreview},
    {Item, nullptr, "-", none, nullptr, nullptr}, // sep3
    {Item, "mnuExit", "E&xit", none, &Form1::Exit, &M::mnuExit},

    {Title, "mnuEdit", "&Edit", none, nullptr, &M::mnuEdit},
    {Item, "mnuUndo", "Undo", Qt::CTRL | Qt::Key_Z, &Form1::Undo, &M::mnuUndo},
    {Item, nullptr, "-", none, nullptr, nullptr}, // sp2
    {Item, "mnuCut", "C&ut", Qt::CTRL | Qt::Key_X, &Form1::Cut, &M::mnuCut},
    {Item, "mnuCopy", "&Copy", Qt::CTRL | Qt::Key_C, &Form1::Copy, &M::mnuCopy},
    {Item, "mnuPaste", "&Paste", Qt::CTRL | Qt::Key_V, &Form1::Paste, &M::mnuPaste},
    {Item, "mnuDelete", "&Delete", Qt::CTRL | Qt::Key_D, &Form1::Delete, &M::mnuDelete},
    {Item, "mnuSelectAll", "&Select All", Qt::CTRL | Qt::Key_A, &Form1::SelectAll, &M::mnuSelectAll},
    {Item, nullptr, "-", none, nullptr, nullptr}, // sep4
    // Find and Replace run in JournalFind.
    {Item, "mnuFind", "&Find...", Qt::CTRL | Qt::Key_F, nullptr, &M::mnuFind},
    {Item, "mnuFindNext", "Find &Next", QKeyCombination(Qt::Key_F3), nullptr, &M::mnuFindNext},
    {Item, "mnuFindPrevious", "Find Pre&vious", Qt::SHIFT | Qt::Key_F3, nullptr, &M::mnuFindPrevious},
    {Item, "mnuReplace", "&Replace...", Qt::CTRL | Qt::Key_H, nullptr, &M::mnuReplace},
    {Item, nullptr, "-", none, nullptr, nullptr},
    {Item, "mnuInsertDate", "Insert Date and &Time", none, &Form1::InsertDateAndTime, &M::mnuInsertDate},

    {Title, "mnuFormat", "&Format", none, nullptr, &M::mnuFormat},
    {Item, "mnuBold", "&Bold", Qt::CTRL | Qt::Key_B, &Form1::Bold, &M::mnuBold},
    {Item, "mnuItalic", "&Italic", Qt::CTRL | Qt::Key_I, &Form1::Italic, &M::mnuItalic},
    {Item, "mnuUnderline", "&Underline", Qt::CTRL | Qt::Key_U, &Form1::Underline, &M::mnuUnderline},
    {Item, "mnuStrikeout", "&Strikeout", Qt::CTRL | Qt::Key_W, &Form1::Strikeout, &M::mnuStrikeout},
    {Item, nullptr, "-", none, nullptr, nullptr}, // sep5
    {Item, "mnuBullets", "&Bullets", Qt::CTRL | Qt::Key_T, &Form1::Bullets, &M::mnuBullets},
    {Item, nullptr, "-", none, nullptr, nullptr}, // sp
    {Item, "mnuParagraph", "&Paragraph ...", none, nullptr, &M::mnuParagraph},
    {SubItem, "mnuLeftalign", "Left Align", Qt::CTRL | Qt::Key_L, &Form1::LeftAlign, &M::mnuLeftalign},
    {SubItem, "mnuCenteralign", "Center Align", Qt::CTRL | Qt::Key_M, &Form1::CenterAlign, &M::mnuCenteralign},
    {SubItem, "mnuRightalign", "Right Align", Qt::CTRL | Qt::Key_R, &Form1::RightAlign, &M::mnuRightalign},
    {Item, nullptr, "-", none, nullptr, nullptr}, // sp1
    {Item, "mnuFont", "Font ...", none, &Form1::Font, &M::mnuFont},
    {Item, nullptr, "-", none, nullptr, nullptr}, // sep6
    {Item, "mnuForecolor", "&Fore Colour", none, &Form1::ForeColour, &M::mnuForecolor},
    {Item, "mnuBackcolor", "&Back Colour", none, &Form1::BackColour, &M::mnuBackcolor},

    {Title, "mnuTools", "&Tools", none, nullptr, &M::mnuTools},
    {Item, "mnuCalculator", "&Calculator", QKeyCombination(Qt::Key_F5), &Form1::Calculator, &M::mnuCalculator},
    {Item, nullptr, "-", none, nullptr, nullptr}, // sep7
    // Turned on and off in JournalSpelling, which also sets the caption.
    {Item, "mnuSpelling", "Check &Spelling", none, nullptr, &M::mnuSpelling},

    {Title, "mnuWindow", "&Window", none, nullptr, &M::mnuWindow},
    {Item, "mnuMinimize", "M&inimize", none, &Form1::Minimize, &M::mnuMinimize},
    {Item, "mnuMaximize", "Ma&ximize", none, &Form1::Maximize, &M::mnuMaximize},
    {Item, "mnuRestore", "&Restore", none, &Form1::Restore, &M::mnuRestore},
    {Item, nullptr, "-", none, nullptr, nullptr}, // s
    {Item, "mnuRecentFiles", "Recent Files", none, nullptr, &M::mnuRecentFiles},
    {SubItem, "rec1", "Untitled", none, nullptr, &M::rec1}, // chosen, it does nothing
    {Item, nullptr, "-", none, nullptr, nullptr}, // sep8
    // The key is the program's own (from every window); the menu names it.
    {Item, "mnuMainWindow", "&Dream Dictionary\tAlt+Home", none, &Form1::MainWindow, &M::mnuMainWindow},

    {Title, "about", "&About", none, &Form1::About, &M::about},
};

} // namespace

// Builds the bar on window, fills menu's members and returns each shortcut in table order; for
// example the Find Next row adds F3 and Find Previous adds Shift+F3.
QList<QKeySequence> Form1::createMenus(FormWindow& window, Menus& menu)
{
    QList<QKeySequence> keys;
    auto* bar = new MenuBar(window);
    // Current parents while walking the table; the table must start with a Title, since an Item is
    // added to title.
    MenuItem* title = nullptr;
    MenuItem* item = nullptr;
    for (const MenuRow& row : kMenuRows) {
        const QString caption = QString::fromLatin1(row.caption);
        MenuItem* made = nullptr;
        switch (row.level) {
        case Title:
            // A Title is both the new parent for Items and, through made, the target of its own
            // slot and command (About uses that).
            made = title = bar->addMenu(QString::fromLatin1(row.name), caption);
            break;
        case Item:
            // A separator skips the shortcut, slot and command steps below; it also leaves item as
            // it was.
            if (!row.name) {
                title->addSeparator();
                continue;
            }
            // item changes only here, so a SubItem attaches to the last named Item, e.g. rec1
            // under Recent Files and Left Align under Paragraph.
            made = item = title->addItem(QString::fromLatin1(row.name), caption);
            break;
        case SubItem:
            made = item->addItem(QString::fromLatin1(row.name), caption);
            break;
        }
        // Only rows with a key add to the returned list, so its length is the count of such rows,
        // not of all rows.
        if (row.shortcut != none) {
            made->setShortcut(QKeySequence(row.shortcut));
            keys.append(QKeySequence(row.shortcut));
        }
        if (row.slot)
            menu.*row.slot = made;
        // run is copied into the lambda because the row is only borrowed for the loop; this is the
        // context, so the connection ends with this form.
        if (row.run) {
            const auto run = row.run;
            connect(made, &MenuItem::Click, this, [this, run] { (this->*run)(); });
        }
    }
    // Save and Save As report whether they wrote the text; the menu does not need it.
    connect(menu.mnuSave, &MenuItem::Click, this, [this] { Save(); });
    // Like the connect above, this needs the loop to have run first: menu.mnuSaveAs is set only by
    // the Save As row's slot, and a bool-returning member cannot sit in a row's run.
    connect(menu.mnuSaveAs, &MenuItem::Click, this, [this] { SaveAs(); });
    return keys;
}

} // namespace journal
