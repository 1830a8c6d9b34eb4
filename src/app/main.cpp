// Program entry: the main window reads the chip database beside the program
// file or in ../share/pinforge; without it the program shows its message and
// ends at once. A set-up file named on the command line (a double-clicked
// file) is opened.

#include <QApplication>
#include <QByteArray>
#include <QStringList>

#include <cstdio>
#include <string>

#include "core/commands/version_text.h"
#include "core/files/platform/program_folder.h"
#include "gui/ProgramPlaces.h"
#include "gui/SetupFileCommands.h"
#include "gui/TfrmMain.h"

int main(int argc, char* argv[]) {
    // --version before any window: the lines the tools print.
    if (argc == 2 && QByteArray(argv[1]) == "--version") {
        for (const std::string& line :
             pinforge::VersionLines("pinforge", pinforge::ProgramFolder(argv[0])))
            std::printf("%s\n", line.c_str());
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pinforge"));

    pinforge::gui::TfrmMain frmMain(QCoreApplication::applicationFilePath(), pinforge::gui::DefaultUserConfigFolder());
    if (!frmMain.FormCreate()) return 1;
    frmMain.show();
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1) frmMain.SetupFiles().OpenFile(args.at(1));
    return app.exec();
}
