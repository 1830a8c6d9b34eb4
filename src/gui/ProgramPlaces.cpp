#include "gui/ProgramPlaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/chip/chip_database.h"
#include "core/files/data_folder.h"
#include "core/files/settings_location.h"
#include "core/files/platform/path_text.h"

namespace pinforge::gui {

namespace {

std::filesystem::path FromQt(const QString& path) { return PathFromText(QFile::encodeName(path).toStdString()); }

QString ToQt(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(PathText(path))));
}

}  // namespace

QString DefaultUserConfigFolder() {
    // Windows keeps roaming settings in %APPDATA% (AppDataLocation there);
    // Qt's AppConfigLocation is the local, non-roaming folder on Windows, and
    // ~/.config/Pinforge on Linux.
#ifdef Q_OS_WIN
    const auto kind = QStandardPaths::AppDataLocation;
#else
    const auto kind = QStandardPaths::AppConfigLocation;
#endif
    return QStandardPaths::writableLocation(kind);
}

ProgramPlaces FindProgramPlaces(const QString& programFile, const QString& userConfigFolder) {
    const QFileInfo program(programFile);
    const std::filesystem::path folder = FromQt(program.absolutePath());
    const QString base = program.suffix().isEmpty() ? program.fileName() : program.completeBaseName();

    ProgramPlaces places;
    places.databasePath = ToQt(FindDataFile(folder, kDatabaseFileName));
    const SettingsLocation settings = ChooseSettingsLocation(GatherSettingsFacts(
        folder, FromQt(base + QStringLiteral(".ini")), userConfigFolder.isEmpty() ? std::filesystem::path()
                                                                                   : FromQt(userConfigFolder)));
    places.settingsPath = ToQt(settings.file);
    places.portableSettings = settings.portable;
    return places;
}

}  // namespace pinforge::gui
