#pragma once
// Ends the program once start-up has painted everything it is going to
// paint, so that a whole-process timer measures start-up to the LAST paint
// of start-up and nothing after it (no tear-down of the widgets). A window
// that paints a second time after its first paint (a layout left pending,
// a size hint that changes once the contents are set) pays for that paint
// here too.
//
// Start-up has ended when no widget has painted for a quiet time after
// the last paint (PINFORGE_QUIET_MS, default 50 ms; a second paint from a
// pending layout came 5-15 ms after the first). The program then prints
// the time of its first and last paint since main() began and ends: the
// figure to quote is the last paint's time, or the whole process's time
// less the quiet time, which it adds to every program alike (it costs no
// processor time).
//
// PINFORGE_PAINT_TRACE=1 prints every paint and layout request of start-up
// to standard error, with its time since main() began and its widget.
// Run under a display server (Xvfb with QT_QPA_PLATFORM=xcb) for the
// figure a user sees; the offscreen platform is a diagnostic only.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

namespace pinforge::bench {

class QuitAfterStartupPaints : public QObject {
public:
    // Watches every widget of the application from now on.
    explicit QuitAfterStartupPaints(std::chrono::steady_clock::time_point mainStart)
        : start_(mainStart), trace_(qEnvironmentVariableIntValue("PINFORGE_PAINT_TRACE") != 0),
          quietMs_(QuietMs()) {
        qApp->installEventFilter(this);
        quietTimer_.setSingleShot(true);
        quietTimer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&quietTimer_, &QTimer::timeout, this, [this] { End(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++paints_;
            last_ = Elapsed();
            if (paints_ == 1) first_ = last_;
            if (trace_) Trace("paint", watched, &static_cast<QPaintEvent*>(event)->rect());
            quietTimer_.start(quietMs_);
        } else if (event->type() == QEvent::LayoutRequest && trace_ && paints_ > 0) {
            Trace("layout request", watched, nullptr);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    double Elapsed() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }

    void Trace(const char* what, QObject* watched, const QRect* rect) const {
        std::fprintf(stderr, "%8.2f ms  %-15s %s %s", Elapsed(), what, watched->metaObject()->className(),
                     qPrintable(watched->objectName()));
        if (rect) std::fprintf(stderr, " %dx%d+%d+%d", rect->width(), rect->height(), rect->x(), rect->y());
        std::fputc('\n', stderr);
    }

    static int QuietMs() {
        bool ok = false;
        const int ms = qEnvironmentVariableIntValue("PINFORGE_QUIET_MS", &ok);
        return ok && ms > 0 ? ms : 50;
    }

    void End() {
        std::fprintf(stderr, "paints %d, first %.2f ms, last %.2f ms, ended %.2f ms\n", paints_, first_, last_,
                     Elapsed());
        std::fflush(stderr);
        std::_Exit(0);
    }

    std::chrono::steady_clock::time_point start_;
    bool trace_;
    int quietMs_;
    QTimer quietTimer_;
    int paints_ = 0;
    double first_ = 0;
    double last_ = 0;
};

}  // namespace pinforge::bench
