// Program entry: the main window reads the chip database beside the program
// file or in ../share/pinforge; without it the program shows its message and
// ends at once. A set-up file named on the command line (a double-clicked
// file) is opened. --check-start closes the window after its first paint
// (gui/StartCheck.h).

#include <QApplication>
#include <QByteArray>
#include <QStringList>

#include <cstdio>
#include <string>

#include "core/commands/version_text.h"
#include "core/files/platform/program_folder.h"
#include "gui/ProgramPlaces.h"
#include "gui/SetupFileCommands.h"
#include "gui/StartCheck.h"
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

    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const bool checkStart = args.removeAll(QStringLiteral("--check-start")) > 0;

    pinforge::gui::TfrmMain frmMain(QCoreApplication::applicationFilePath(), pinforge::gui::DefaultUserConfigFolder());
    if (!frmMain.FormCreate()) return 1;
    if (checkStart) new pinforge::gui::CloseAfterFirstPaint(frmMain);
    frmMain.show();
    if (!args.isEmpty()) frmMain.SetupFiles().OpenFile(args.first());
    return app.exec();
}
