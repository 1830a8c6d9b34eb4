#include "gui/Resources.h"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>

static void InitResources() { Q_INIT_RESOURCE(resources); }

namespace pinforge::gui {

void LoadResources() {
    static const bool loaded = (InitResources(), true);
    (void)loaded;
}

// The sizes a window's title bar and task switcher draw; the larger ones of
// the desktop entry's icon theme are the launchers'. Decoding the 256-pixel
// picture was a tenth of the window's start. Read by Qt's own PNG reader:
// an image given without its format, or with it but free to be read by
// another, is first offered to every image plug-in Qt finds (each a
// library loaded at start).
QIcon ProgramIcon() {
    LoadResources();
    QIcon icon;
    for (const char* size : {"32", "64"}) {
        QImageReader reader(QStringLiteral(":/icons/pinforge-%1.png").arg(QLatin1String(size)), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

}  // namespace pinforge::gui
