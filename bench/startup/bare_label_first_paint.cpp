// The floor of start-up: a bare Qt window showing one label, ended after the
// last paint of its start-up.

#include <QApplication>
#include <QLabel>

#include "first_paint.h"

int main(int argc, char* argv[]) {
    const auto start = std::chrono::steady_clock::now();
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Pinforge"));
    pinforge::bench::QuitAfterStartupPaints quit(start);
    label.show();
    return app.exec();
}
