#pragma once
// A temporary program folder for main-window tests: a program file name, the
// chip database beside it and, if the test wants one, a settings file.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace pinforge::test {

class ProgramFolder {
public:
    // The program file is "pinforge" (no extension), so the settings file is
    // "pinforge.ini". Nothing is written until the test asks.
    ProgramFolder();

    QString path() const { return m_dir.path(); }
    QString programFile() const;
    QString databasePath() const;
    QString settingsPath() const;
    // The per-user configuration folder the window is given; not made until
    // the window writes its settings there.
    QString userConfigFolder() const;
    QString userSettingsPath() const;

    // The pin data file beside the database. Writing the database writes
    // one without records (the fixtures' chips claim no pin); a test of the
    // pins asks for the program's own or writes its own.
    QString pinDataPath() const;
    void UseBundledPinData() const;
    void WritePinData(const QByteArray& content) const;
    void RemovePinData() const;

    // Writes the chip database byte for byte, and beside it a pin data file
    // without records.
    void WriteDatabase(const QByteArray& content) const;
    // Writes a database made of these records (see FixtureRecords.h), each
    // followed by an empty line, with CR LF line ends as the real file has.
    void WriteRecords(const QStringList& records) const;
    void WriteSettings(const QByteArray& content) const;
    void RemoveDatabase() const;

    bool SettingsExist() const;
    // UCIndex of section "Values" in the settings file `file` (default: the
    // one beside the program); nullopt when the file, the key or a whole
    // number is missing.
    std::optional<int> StoredIndex(const QString& file = QString()) const;

private:
    QTemporaryDir m_dir;
    // Apart from the program's folder, which a test may make read-only.
    QTemporaryDir m_user;
};

}  // namespace pinforge::test
