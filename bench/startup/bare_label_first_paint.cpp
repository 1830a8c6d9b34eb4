// The floor of start-up: a bare Qt window showing one label, ended after its
// first paint.

#include <QApplication>
#include <QLabel>

#include "first_paint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Pinforge"));
    pinforge::bench::QuitAfterFirstPaint quit;
    label.installEventFilter(&quit);
    label.show();
    return app.exec();
}
