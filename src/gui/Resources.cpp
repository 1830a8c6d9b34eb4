#include "gui/Resources.h"

#include <QIcon>

static void InitResources() { Q_INIT_RESOURCE(resources); }

namespace pinforge::gui {

void LoadResources() {
    static const bool loaded = (InitResources(), true);
    (void)loaded;
}

QIcon ProgramIcon() {
    LoadResources();
    QIcon icon;
    for (const char* size : {"32", "64", "256"})
        icon.addFile(QStringLiteral(":/icons/pinforge-%1.png").arg(QLatin1String(size)));
    return icon;
}

}  // namespace pinforge::gui
