// dd_artgen: draws every picture, icon and window outline of the program.
//
//   dd_artgen <assets folder>              writes the pictures
//   dd_artgen --review <assets> <folder>   composes contact sheets of them
//   dd_artgen --stats                      prints the outlines' region figures
//   dd_artgen --rows <window> <y0> <y1>    prints the runs of outline rows
//   dd_artgen --mask <window> <file.png>   draws an outline as a picture
//   dd_artgen --zoom <in> <out> <x> <y> <w> <h> <scale>   enlarges a region
//
// The output depends on nothing but this program and the font files it
// names: no clock, no locale, no random seed from outside, and no other
// font installed on the machine.

#include "Artwork.h"
#include "Common.h"
#include "Silhouettes.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace {

art::Mask outlineByName(const char* name)
{
    if (std::strcmp(name, "main") == 0)
        return art::mainOutline();
    if (std::strcmp(name, "information") == 0)
        return art::informationOutline();
    return art::donationOutline();
}

void printRows(const art::Mask& m, int y0, int y1)
{
    for (int y = y0; y < y1 && y < m.height; ++y) {
        std::printf("%4d:", y);
        for (int x = 0; x < m.width;) {
            if (!m.at(x, y)) {
                ++x;
                continue;
            }
            const int s = x;
            while (x < m.width && m.at(x, y))
                ++x;
            std::printf(" %d-%d", s, x);
        }
        std::printf("\n");
    }
}

void writeAll(const art::Output& out, const QString& folder)
{
    for (const auto& [relative, bytes] : out.files()) {
        const QString path = folder + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write " + path.toStdString());
    }
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc >= 2 && std::strcmp(argv[1], "--stats") == 0) {
            art::printOutlineStats("main", art::mainOutline());
            art::printOutlineStats("information", art::informationOutline());
            art::printOutlineStats("donation", art::donationOutline());
            return 0;
        }
        if (argc >= 5 && std::strcmp(argv[1], "--rows") == 0) {
            printRows(outlineByName(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
            return 0;
        }
        if (argc == 4 && std::strcmp(argv[1], "--mask") == 0) {
            const art::Mask m = outlineByName(argv[2]);
            QImage img(m.width, m.height, QImage::Format_RGB32);
            for (int y = 0; y < m.height; ++y)
                for (int x = 0; x < m.width; ++x)
                    img.setPixel(x, y, m.at(x, y) ? 0xFFB0B8C8 : 0xFF303030);
            return img.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
        }
        if (argc == 9 && std::strcmp(argv[1], "--zoom") == 0) {
            const QImage in(QString::fromLocal8Bit(argv[2]));
            const int scale = std::atoi(argv[8]);
            const QImage region = in.copy(std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]));
            return region.scaled(region.size() * scale).save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
        }
        if (argc == 4 && std::strcmp(argv[1], "--review") == 0) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            art::useOnlyNamedFonts();
            QGuiApplication app(argc, argv);
            art::composeReview(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
            return 0;
        }
        if (argc == 2 && argv[1][0] != '-') {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            art::useOnlyNamedFonts();
            QGuiApplication app(argc, argv);
            art::loadFonts();
            const art::Output out = art::drawEverything();
            writeAll(out, QString::fromLocal8Bit(argv[1]));
            std::printf("dd_artgen: wrote %zu files\n", out.files().size());
            return 0;
        }
        std::fprintf(stderr,
                     "usage: dd_artgen <assets folder> | --review <assets> <folder> | --stats | "
                     "--rows <window> <y0> <y1>\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dd_artgen: %s\n", e.what());
        return 1;
    }
}
