// The program's own start-up, ended after the last paint of start-up: the
// window reads the chip database and the remembered chip beside PROGRAM (the
// program file's path, default this tool's), selects that chip and shows.
// Usage: pinforge_first_paint [PROGRAM]

#include <QApplication>

#include "first_paint.h"
#include "gui/ProgramPlaces.h"
#include "gui/TfrmMain.h"

int main(int argc, char* argv[]) {
    const auto start = std::chrono::steady_clock::now();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pinforge"));
    const QString program = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationFilePath();

    pinforge::gui::TfrmMain frmMain(program, pinforge::gui::DefaultUserConfigFolder());
    if (!frmMain.FormCreate()) return 1;
    pinforge::bench::QuitAfterStartupPaints quit(start);
    frmMain.show();
    return app.exec();
}
