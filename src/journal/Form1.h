#pragma once
// The dream journal: a small rich-text editor in its own resizable window,
// with a menu bar, a toolbar with font boxes, a status bar, and the file,
// print, font and colour dialogs of one common dialog control.
//
// Every menu item and its toolbar button run the same command; the toolbar
// dispatches on the clicked button's key. The handlers are split by what
// they do: Form1.cpp (window, load, resize, selection mirror, toolbar
// dispatch), Form1Menus.cpp, Form1Format.cpp (editing and formatting),
// Form1Files.cpp (New, Open, Save, Save As, close), Form1Print.cpp and
// Form1Dialogs.cpp (Font, colours, About).

#include "platform/commondialog/CommonDialog.h"
#include "platform/forms/Controls.h"
#include "journal/DreamSymbols.h"
#include "platform/forms/Form.h"
#include "journal/JournalFind.h"
#include "journal/JournalSpelling.h"
#include "journal/JournalTexts.h"
#include "platform/forms/Menu.h"
#include "widgets/messagebar/MessageBar.h"
#include "journal/RecoveryStore.h"
#include "platform/richtextbox/RichTextBox.h"
#include "platform/statusbar/StatusBar.h"
#include "platform/toolbar/Toolbar.h"

#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace journal {

class Form1 : public platform::Form {
    Q_OBJECT
public:
    // The windows the journal opens; each is a single instance.
    struct Links {
        platform::Form* main = nullptr;  // frm_Main, shown again when the journal closes
        platform::Form* about = nullptr; // frmAbout
    };

    Form1();
    ~Form1() override;
    void setLinks(const Links& links) { m_links = links; }
    void setAbout(platform::Form* about) { m_links.about = about; }
    void setMainWindow(platform::Form* main) { m_links.main = main; }

    struct Menus {
        platform::MenuItem *mnuFile, *mnuNew, *mnuOpen, *mnuSave, *mnuSaveAs, *mnuPrint, *mnuExit;
        platform::MenuItem *mnuEdit, *mnuUndo, *mnuCut, *mnuCopy, *mnuPaste, *mnuDelete, *mnuSelectAll;
        platform::MenuItem *mnuFormat, *mnuBold, *mnuItalic, *mnuUnderline, *mnuStrikeout, *mnuBullets;
        platform::MenuItem *mnuParagraph, *mnuLeftalign, *mnuCenteralign, *mnuRightalign;
        platform::MenuItem *mnuFont, *mnuForecolor, *mnuBackcolor;
        platform::MenuItem *mnuTools, *mnuCalculator;
        platform::MenuItem *mnuWindow, *mnuMinimize, *mnuMaximize, *mnuRestore, *mnuRecentFiles, *rec1,
            *mnuMainWindow;
        platform::MenuItem* about;
        // Beyond the journal's own commands.
        platform::MenuItem *mnuPrintPreview, *mnuFind, *mnuFindNext, *mnuFindPrevious, *mnuReplace, *mnuInsertDate;
        platform::MenuItem* mnuSpelling;
    };

    struct Controls {
        platform::Toolbar* Toolbar1 = nullptr;
        platform::ComboBox* Combo1 = nullptr; // font names, sorted
        platform::ComboBox* Combo2 = nullptr; // sizes "8" to "72"
        platform::RichTextBox* RichTextBox1 = nullptr;
        platform::StatusBar* StatusBar1 = nullptr;
        platform::CommonDialog* CommonDialog1 = nullptr;
        // Above the text while a copy of an earlier run waits for an answer.
        widgets::MessageBar* RecoveryBar = nullptr;
        Menus menu{};
    };
    // The controls while the window is loaded; nullptr otherwise.
    Controls* controls() { return m_ui ? &*m_ui : nullptr; }

    // --- commands (Form1Format.cpp) ----------------------------------------
    void Cut();
    void Copy();
    void Paste();
    void Delete();
    void SelectAll();
    void Undo();
    void Bold();
    void Italic();
    void Underline();
    void Strikeout();
    void Bullets();
    void LeftAlign();
    void CenterAlign();
    void RightAlign();
    void Minimize();
    void Maximize();
    void Restore();
    // The main window, forward: the menu's way to the Alt+Home key.
    void MainWindow();
    void Calculator();
    void Exit();

    // --- commands (Form1Files.cpp, Form1Print.cpp, Form1Dialogs.cpp) -------
    void New();
    void Open();
    // Returns whether the text was written (false after a cancel or a
    // failure, which the user has been told about).
    bool Save();
    bool SaveAs();
    void Print();
    void Font();
    void ForeColour();
    void BackColour();
    void About();
    void PrintPreview();
    void InsertDateAndTime();

    // Find and Replace, and spelling; nullptr while the window is not loaded.
    JournalFind* find() { return m_find.get(); }
    JournalSpelling* spelling() { return m_spelling.get(); }

    // Runs the command of a toolbar key; any other key runs nothing.
    void runToolbarKey(const QString& key);

    // The dream's symbols: Interpret Dream, Look Up and their panel.
    DreamSymbols& symbols() { return m_symbols; }

    // Text of the status panel when no calculator program is installed.
    static QString noCalculatorText();

    // --- keeping unsaved text (Form1Recovery.cpp) --------------------------
    // Unsaved text is copied this often, and at once when the program is
    // asked to end; a save, an open, New or a normal close removes the copy.
    static constexpr int kRecoveryIntervalMs = 30000;
    // The interval in milliseconds that a DD_RECOVERY_INTERVAL_MS setting
    // asks for: kRecoveryIntervalMs unless it is a whole number from 100 to
    // 600000.
    static int recoveryIntervalFrom(const QByteArray& setting);
    // Where the copies go; the user's data folder unless set before Load.
    void setRecoveryFolder(const QString& folder);
    RecoveryStore& recoveryStore() { return *m_recovery; }
    // Copies the unsaved text now, when it changed since the last copy.
    void keepUnsavedText();

protected:
    platform::FormDesign design() const override;
    void createControls(platform::FormWindow& window) override;
    void controlsDestroyed() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& Cancel) override;
    void Form_Unload() override;

private:
    // Returns the menu shortcuts.
    QList<QKeySequence> createMenus(platform::FormWindow& window, Menus& menu);
    void RichTextBox1_SelChange();
    void RichTextBox1_MouseDown(int button, int shift, double x, double y);
    void showPopup(QPoint textPoint, QPoint screenPoint, bool fromKeyboard = false);
    // The style buttons and the font boxes show the selection's settings.
    void mirrorSelection();
    void Toolbar1_ButtonClick(const platform::ToolbarButton& button);
    void Combo_Click();
    void setCharacterToggle(std::optional<bool> (platform::RichTextBox::*get)() const,
                            void (platform::RichTextBox::*set)(std::optional<bool>));
    void setAlignment(int button, int alignment);
    bool saveWithFilter(const QString& filter);
    bool mayDropChanges(bool changed);
    bool textHasUnsavedChanges() const;
    // Empties the text and names it untitled, asking nothing.
    void clearToUntitled();
    // Keeps the dialog filter's entries in the window's variables; returns
    // the joined filter.
    const QString& useFilter(const FileFilter& f);
    // Shows a dialog of CommonDialog1; returns whether the user confirmed
    // it. A cancel is a cancel, also when the control raises it as an error
    // (CancelError set); other failures pass on.
    bool confirmed(const std::function<void()>& show);
    void takeBackFocus();
    void tellFailure(const QString& what, const platform::RuntimeError& error);
    // Offers the copies of earlier runs that did not end normally, one at a
    // time, in a bar above the text.
    void offerRecovery();
    void offerNextCopy();
    void RecoveryBar_ButtonClick(int choice);
    bool restoreCopy(const RecoveryStore::Orphan& orphan);
    void connectKeeping();
    void startKeeping();
    void programEnding(bool final);
    // The text now matches `file` on disk (empty: a new, untitled journal).
    void textIsSaved(const QString& file);

    Links m_links;
    std::optional<Controls> m_ui;
    DreamSymbols m_symbols;
    std::unique_ptr<JournalFind> m_find;
    std::unique_ptr<JournalSpelling> m_spelling;

    std::unique_ptr<RecoveryStore> m_recovery;
    QTimer m_recoveryTimer;
    bool m_copyStale = false;  // the text changed since the last copy
    bool m_ending = false;     // the program ends from outside: the copy stays
    QString m_recoveryFailure; // what the status panel says when a copy failed
    QString m_fileName;        // the file the text belongs to; empty if untitled
    std::vector<RecoveryStore::Orphan> m_offered; // copies not answered yet, the one offered first

    // Window-level variables: the entries of the file dialogs' filter and
    // the filter they make, filled anew by each file command.
    QString ext1, ext2, ext3, ext4, filter;
};

} // namespace journal
