#pragma once
// Where the window reads its chip database and keeps its settings file, by
// the core's rules (core/files/data_folder.h, core/files/settings_location.h),
// with the per-user folder that Qt knows for this platform.

#include <QString>

namespace pinforge::gui {

struct ProgramPlaces {
    QString databasePath;  // native separators
    QString settingsPath;  // native separators
    bool portableSettings = false;
};

// The user's configuration folder for Pinforge: ~/.config/Pinforge on Linux
// (or $XDG_CONFIG_HOME/Pinforge), %APPDATA%\Pinforge on Windows; empty when
// the platform gives none.
QString DefaultUserConfigFolder();

// `programFile` names the program: the database lies beside it or in
// ../share/pinforge; the settings file is its name with ".ini".
ProgramPlaces FindProgramPlaces(const QString& programFile, const QString& userConfigFolder);

}  // namespace pinforge::gui
