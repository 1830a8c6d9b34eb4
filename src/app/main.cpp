// Program entry: the main window reads the chip database beside the program
// file; without it the program shows its message and ends at once.

#include <QApplication>

#include "gui/TfrmMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pinforge"));

    pinforge::gui::TfrmMain frmMain(QCoreApplication::applicationFilePath());
    if (!frmMain.FormCreate()) return 1;
    frmMain.show();
    return app.exec();
}
