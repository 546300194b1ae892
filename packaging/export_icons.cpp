// Writes the program's own icon, the "QVIcon" resource as the layer draws it
// in the interface, into PNG files of the desktop's icon sizes:
// OUTDIR/NxN/apps/quorvale.png.  Run at build time, with no display.
#include <QDir>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

#include "platform/internal.h"
#include "platform/window_internal.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PlatformStart(1, argv);
    HICON icon = LoadIcon(PlatformInstance(), "QVIcon");
    if (!icon) {
        std::fprintf(stderr, "%s: the icon QVIcon is missing\n", argv[0]);
        return 1;
    }
    static const int sizes[] = {16, 32, 48, 64, 128, 256};
    for (int size : sizes) {
        QString folder = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        QString file = folder + "/quorvale.png";
        if (!QDir().mkpath(folder) || !IconPixmap(icon, size).toImage().save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
