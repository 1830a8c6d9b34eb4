#include "gui/StartCheck.h"

#include <QEvent>
#include <QTimer>

#include <cstdio>

#include "gui/TfrmMain.h"

namespace pinforge::gui {

CloseAfterFirstPaint::CloseAfterFirstPaint(TfrmMain& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
}

bool CloseAfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !closing_) {
        closing_ = true;
        // After this paint, once the event loop runs again.
        QTimer::singleShot(0, &window_, [this] {
            std::printf("Chip database: %s\nSettings file: %s\nWindow title: %s\n", qPrintable(window_.DatabasePath()),
                        qPrintable(window_.SettingsPath()), qPrintable(window_.windowTitle()));
            std::fflush(stdout);
            window_.close();
        });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace pinforge::gui
