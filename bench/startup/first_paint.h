#pragma once
// Ends the program once a window has painted for the first time, so that a
// whole-process timer measures start-up to the first painted window and
// nothing after it (no tear-down of the widgets). Run on the offscreen
// platform (QT_QPA_PLATFORM=offscreen).

#include <cstdlib>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace pinforge::bench {

class QuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            // After this paint and its children's, which Qt delivers in the
            // same pass, before it looks at the event queue again.
            QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quitting_ = false;
};

}  // namespace pinforge::bench
