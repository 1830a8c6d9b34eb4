#include "support/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include "support/BuildPaths.h"

namespace pinforge::test {

namespace {
void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    file.write(content);
}
}  // namespace

ProgramFolder::ProgramFolder() {
    if (!m_dir.isValid()) qFatal("cannot make a temporary folder");
}

QString ProgramFolder::programFile() const { return m_dir.filePath(QStringLiteral("pinforge")); }
QString ProgramFolder::databasePath() const { return m_dir.filePath(QStringLiteral("Pinforge_CONFIGs.txt")); }
QString ProgramFolder::settingsPath() const { return m_dir.filePath(QStringLiteral("pinforge.ini")); }
QString ProgramFolder::userConfigFolder() const { return m_user.filePath(QStringLiteral("config/Pinforge")); }
QString ProgramFolder::userSettingsPath() const {
    return userConfigFolder() + QStringLiteral("/pinforge.ini");
}

void ProgramFolder::WriteDatabase(const QByteArray& content) const {
    WriteFile(databasePath(), content);
    // The pin data beside it, without records: no pin is claimed, and
    // nothing says the file is missing.
    WriteFile(pinDataPath(), "CHIPS:\t0\r\n");
}

QString ProgramFolder::pinDataPath() const { return m_dir.filePath(QStringLiteral("Pinforge_Pins.txt")); }
void ProgramFolder::UseBundledPinData() const {
    QFile::remove(pinDataPath());
    if (!QFile::copy(BundledPins(), pinDataPath())) qFatal("cannot copy the pin data");
}
void ProgramFolder::WritePinData(const QByteArray& content) const { WriteFile(pinDataPath(), content); }
void ProgramFolder::RemovePinData() const { QFile::remove(pinDataPath()); }

void ProgramFolder::WriteRecords(const QStringList& records) const {
    QByteArray content;
    for (const QString& record : records) {
        QByteArray text = record.toLatin1();
        if (!text.endsWith('\n')) text += '\n';
        text += '\n';
        text.replace("\n", "\r\n");
        content += text;
    }
    WriteDatabase(content);
}

void ProgramFolder::WriteSettings(const QByteArray& content) const { WriteFile(settingsPath(), content); }

void ProgramFolder::RemoveDatabase() const { QFile::remove(databasePath()); }

bool ProgramFolder::SettingsExist() const { return QFileInfo::exists(settingsPath()); }

// Read here by hand, so that the tests do not check the program's settings
// file with the program's own reader.
std::optional<int> ProgramFolder::StoredIndex(const QString& path) const {
    QFile file(path.isEmpty() ? settingsPath() : path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    bool inValues = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inValues = line == "[Values]";
        } else if (inValues && line.startsWith("UCIndex=")) {
            bool ok = false;
            const int index = line.mid(8).toInt(&ok);
            return ok ? std::optional<int>(index) : std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace pinforge::test
