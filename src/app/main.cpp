// Program entry: the main window reads the chip database beside the program
// file; without it the program shows its message and ends at once. A set-up
// file named on the command line (a double-clicked file) is opened.

#include <QApplication>
#include <QStringList>

#include "gui/SetupFileCommands.h"
#include "gui/TfrmMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pinforge"));

    pinforge::gui::TfrmMain frmMain(QCoreApplication::applicationFilePath());
    if (!frmMain.FormCreate()) return 1;
    frmMain.show();
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1) frmMain.SetupFiles().OpenFile(args.at(1));
    return app.exec();
}
