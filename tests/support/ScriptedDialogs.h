#pragma once
// A stand-in for the common dialog's dialogs in tests: each dialog takes the
// next answer queued for its kind and records what it was asked. A dialog
// with no answer queued counts as unexpected and answers Cancel, so a test
// can check `unexpected` at its end.
//
//     ScriptedDialogs dialogs;
//     platform::ScopedDialogProvider use(dialogs);
//     dialogs.chooseFile(dir.filePath("dream.rtf"));
//     journal.mnuSave_Click();
//     QCOMPARE(dialogs.fileRequests.size(), 1);

#include "platform/commondialog/DialogProvider.h"

#include <QPrinter>
#include <QString>

#include <deque>
#include <vector>

class ScriptedDialogs : public platform::DialogProvider {
public:
    struct PrintAnswer {
        platform::PrintDialogAnswer answer;
        QString pdfPath; // where the printer writes (PDF); empty: left as it is
    };

    // --- answers ------------------------------------------------------------
    void chooseFile(const QString& path, int filterIndex = -1)
    {
        files.push_back({true, path, filterIndex});
    }
    void cancelFile() { files.push_back({}); }

    void choosePrinter(platform::PrintRange range, const QString& pdfPath, int copies = 1)
    {
        platform::PrintDialogAnswer a;
        a.accepted = true;
        a.range = range;
        a.copies = copies;
        a.collate = copies > 1;
        a.printToFile = !pdfPath.isEmpty();
        printers.push_back({a, pdfPath});
    }
    void cancelPrinter() { printers.push_back({}); }

    void chooseFont(const platform::FontValues& font, bool colorOffered = true)
    {
        fonts.push_back({true, font, colorOffered, false});
    }
    void cancelFont() { fonts.push_back({}); }
    // OK on the font the dialog was given, untouched.
    void confirmFontAsOffered() { fonts.push_back({true, {}, false, true}); }

    void chooseColor(platform::ColorRef color) { colors.push_back({true, color}); }
    void cancelColor() { colors.push_back({}); }

    // --- what was asked -----------------------------------------------------
    std::vector<platform::FileDialogRequest> fileRequests;
    std::vector<platform::PrintDialogRequest> printRequests;
    std::vector<platform::FontDialogRequest> fontRequests;
    std::vector<platform::ColorDialogRequest> colorRequests;
    int unexpected = 0;

    std::deque<platform::FileDialogAnswer> files;
    std::deque<PrintAnswer> printers;
    struct FontAnswer {
        bool accepted = false;
        platform::FontValues font;
        bool colorChosen = false;
        bool asOffered = false; // the request's initial font, not `font`
    };
    std::deque<FontAnswer> fonts;
    std::deque<platform::ColorDialogAnswer> colors;

    // --- DialogProvider -------------------------------------------------------
    platform::FileDialogAnswer askFile(const platform::FileDialogRequest& request) override
    {
        fileRequests.push_back(request);
        return next(files);
    }

    platform::PrintDialogAnswer askPrinter(const platform::PrintDialogRequest& request) override
    {
        printRequests.push_back(request);
        const PrintAnswer a = next(printers);
        if (a.answer.accepted && request.printer && !a.pdfPath.isEmpty()) {
            request.printer->setOutputFormat(QPrinter::PdfFormat);
            request.printer->setOutputFileName(a.pdfPath);
        }
        return a.answer;
    }

    platform::FontDialogAnswer askFont(const platform::FontDialogRequest& request) override
    {
        fontRequests.push_back(request);
        const FontAnswer a = next(fonts);
        return {a.accepted, a.asOffered ? request.initial : a.font, a.colorChosen};
    }

    platform::ColorDialogAnswer askColor(const platform::ColorDialogRequest& request) override
    {
        colorRequests.push_back(request);
        return next(colors);
    }

private:
    template <class T>
    T next(std::deque<T>& queue)
    {
        if (queue.empty()) {
            ++unexpected;
            return T{};
        }
        T a = queue.front();
        queue.pop_front();
        return a;
    }
};
