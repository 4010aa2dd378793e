// dictgen: checks the dream dictionary's source files and writes the
// dictionary the program reads and its companion file.
//
//   dictgen --dictionary OUT --companion OUT [--report OUT] [--filler FILE] SOURCE...
//
// Faults are printed as "file:line: error: ..." and end the run with status
// 1 before anything is written; warnings are printed and counted in the
// report. The outputs are replaced whole, never left half written.

#include "DictSource.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the whole file in binary mode, so line endings reach the parser unchanged; it returns
// false when the file cannot be opened, or when the read leaves the stream failed without reaching
// end of file.
bool readFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return static_cast<bool>(in) || in.eof();
}

// The bytes go to path + ".tmp" first and are then renamed over path, so a write that fails leaves
// any existing output as it was.
bool writeFile(const std::string& path, const std::string& bytes)
{
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << bytes;
        // Closing before the check flushes the buffer, so a failed flush shows in the stream state
        // too.
        out.close();
        if (!out) {
            std::cerr << "dictgen: cannot write " << temp << ": " << std::strerror(errno) << '\n';
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::cerr << "dictgen: cannot replace " << path << ": " << ec.message() << '\n';
        return false;
    }
    return true;
}

// Status 2 marks a bad command line, apart from status 1 for unreadable inputs and faulty sources.
int usage()
{
    std::cerr << "usage: dictgen --dictionary OUT --companion OUT [--report OUT] [--filler FILE] SOURCE...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string dictionaryOut, companionOut, reportOut, fillerFile;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the option and advances i past it, so the loop does not read it
        // as a source; an option given last, with no value, yields false and the usage message. A
        // repeated option keeps its last value.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        if (arg == "--dictionary") {
            if (!value(dictionaryOut))
                return usage();
        } else if (arg == "--companion") {
            if (!value(companionOut))
                return usage();
        } else if (arg == "--report") {
            if (!value(reportOut))
                return usage();
        } else if (arg == "--filler") {
            if (!value(fillerFile))
                return usage();
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else {
            sources.push_back(arg);
        }
    }
    if (dictionaryOut.empty() || companionOut.empty() || sources.empty())
        return usage();

    std::vector<dictgen::Entry> entries;
    std::vector<dictgen::Diagnostic> diagnostics;
    // Every source is parsed into one entries vector and one diagnostics list, so check() sees the
    // entries of all files together.
    for (const std::string& source : sources) {
        std::string text;
        if (!readFile(source, text)) {
            std::cerr << "dictgen: cannot read " << source << ": " << std::strerror(errno) << '\n';
            return 1;
        }
        dictgen::parseSource(text, source, entries, diagnostics);
    }
    std::vector<std::string> filler;
    if (!fillerFile.empty()) {
        std::string text;
        if (!readFile(fillerFile, text)) {
            std::cerr << "dictgen: cannot read " << fillerFile << ": " << std::strerror(errno) << '\n';
            return 1;
        }
        filler = dictgen::parseWordList(text, fillerFile, diagnostics);
    }

    dictgen::Report report = dictgen::check(entries);
    // Syntax faults from parsing go ahead of the check findings, so they are printed first and
    // become part of the report that decides failure.
    report.diagnostics.insert(report.diagnostics.begin(), diagnostics.begin(), diagnostics.end());
    for (const dictgen::Diagnostic& d : report.diagnostics)
        std::cerr << d.text() << '\n';
    const dictgen::Counts counts = dictgen::countOf(entries);
    // Nothing is written on failure, so outputs from an earlier run stay in place.
    if (report.failed()) {
        std::cerr << "dictgen: " << report.errors() << " error(s) in the dictionary sources; nothing written\n";
        return 1;
    }
    // Short-circuiting stops at the first failed write, so a companion that cannot be written can
    // leave a new dictionary next to an older companion.
    if (!writeFile(dictionaryOut, dictgen::generateDictionary(entries)) ||
        !writeFile(companionOut, dictgen::generateCompanion(entries, filler)) ||
        (!reportOut.empty() && !writeFile(reportOut, dictgen::reportText(report, counts))))
        return 1;
    std::cout << "dictgen: " << counts.concepts << " concepts, " << counts.aliases << " aliases, " << counts.lines
              << " lines";
    const std::size_t warnings = report.diagnostics.size();
    if (warnings > 0)
        std::cout << ", " << warnings << " warning(s)";
    std::cout << '\n';
    return 0;
}
