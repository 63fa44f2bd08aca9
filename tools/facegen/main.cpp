// dolmix-facegen: draws the die faces and the window icon into a directory.
#include "tools/facegen/die_faces.h"
#include "tools/facegen/palette.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <array>
#include <iostream>
#include <string_view>

namespace {

int usage()
{
    std::cerr << "usage: dolmix-facegen OUTPUT_DIR\n"
                 "Writes face-1.png ... face-6.png, their @2x versions, icon.png and\n"
                 "icon-48/64/128/256.png into OUTPUT_DIR, the same every time.\n";
    return 2;
}

bool save(const QImage& image, const QDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    if (image.save(path, "PNG"))
        return true;
    std::cerr << "dolmix-facegen: cannot write " << path.toStdString() << '\n';
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace dolmix::facegen;
    // An argument starting with a dash is taken as an option, not a directory, and gets the usage
    // text with exit code 2.
    if (argc != 2 || std::string_view(argv[1]).starts_with("-"))
        return usage();
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // mkpath also succeeds when the directory already exists, so the tool can be run again over
    // old output.
    if (!QDir().mkpath(dir.path())) {
        std::cerr << "dolmix-facegen: cannot create " << argv[1] << '\n';
        return 1;
    }

    constexpr int kFaceSide = 82;
    bool ok = true;
    for (int face = 1; face <= 6; ++face) {
        // The save comes before `&& ok` so that one failed file does not short-circuit the rest;
        // every file is still attempted.
        ok = save(paintFace(face, kFaceSide), dir, QStringLiteral("face-%1.png").arg(face)) && ok;
        // The @2x face is painted afresh at 164 pixels, not scaled up from the 82-pixel one.
        ok = save(paintFace(face, 2 * kFaceSide), dir, QStringLiteral("face-%1@2x.png").arg(face)) && ok;
    }
    // The window icon proper is small and paletted; the larger ones serve desktops and docks.
    constexpr int kIconColours = 141;
    // Only this 32-pixel icon is reduced to 141 colours in an indexed image; the larger icons stay
    // in true colour.
    ok = save(toPalette(paintIcon(32), kIconColours), dir, QStringLiteral("icon.png")) && ok;
    for (const int side : std::array{48, 64, 128, 256})
        ok = save(paintIcon(side), dir, QStringLiteral("icon-%1.png").arg(side)) && ok;
    // Exits with 1 if any file failed, even though the others were written.
    return ok ? 0 : 1;
}
