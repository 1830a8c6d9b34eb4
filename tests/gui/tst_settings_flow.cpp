// The Settings dialog as the main window uses it: the paths confirmed with OK
// are the ones the next showing offers, and a cancelled showing leaves both
// the paths and the chip list as they were. (The reload of the chip list on
// OK is checked with the main window's own tests.)

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/files/developer_paths.h"
#include "support/Controls.h"
#include "support/FixtureRecords.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/ProgramFolder.h"

using namespace pinforge::test;

namespace {

const char* const EditNames[] = {"edtMPASM_Path", "edtPBP_Path", "edtBuilder_Path"};

// Opens Settings from the window; `answer` sees the dialog as it opened
// (the three boxes' texts), may type into it, then presses OK or Cancel.
QStringList RunSettings(pinforge::gui::TfrmMain& window, const QStringList& typed, bool ok) {
    QStringList shown;
    WhenModalShows([&](QWidget* dialog) {
        for (int box = 0; box < 3; ++box) {
            auto* edit = Control<QLineEdit>(dialog, EditNames[box]);
            shown << edit->text();
            if (!typed.isEmpty()) edit->setText(typed[box]);
        }
        Control<QPushButton>(dialog, ok ? "btnOK" : "btnCancel")->click();
    });
    window.Settings1Click();
    return shown;
}

std::string Bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

class TestSettingsFlow : public QObject {
    Q_OBJECT

private slots:
    void confirmedPathsAreOfferedAgainAndCancelKeepsThem();
};

void TestSettingsFlow::confirmedPathsAreOfferedAgainAndCancelKeepsThem() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F628, kRecord16F877A});
    QDir root(folder.path());
    for (const char* name : {"mpasm", "pbp", "builder", "other"}) QVERIFY(root.mkpath(name));
    auto native = [&](const char* name) { return QDir::toNativeSeparators(root.filePath(name)); };
    const QStringList confirmed = {native("mpasm") + QDir::separator(), native("pbp"), native("builder")};
    const QStringList stored = {native("mpasm"), native("pbp"), native("builder")};

    auto window = OpenMainWindow(folder);
    auto* chips = Control<QComboBox>(window.get(), "cmbPICList");
    PickEntry(chips, 1);

    // The first showing offers the paths of a fresh start: none for MPASM and
    // PBP, the default builder folder.
    const QString defaultBuilder = QFile::decodeName(QByteArray::fromStdString(pinforge::DefaultBuilderPath()));
    QCOMPARE(RunSettings(*window, confirmed, true), QStringList({"", "", defaultBuilder}));
    QCOMPARE(window->Paths().mpasmPath, Bytes(stored[0]));
    QCOMPARE(window->Paths().pbpPath, Bytes(stored[1]));
    QCOMPARE(window->Paths().builderPath, Bytes(stored[2]));

    // Edits of a cancelled showing are dropped; the window keeps its paths
    // and its chip.
    const QStringList others(3, native("other"));
    QCOMPARE(RunSettings(*window, others, false), stored);
    QCOMPARE(window->Paths().pbpPath, Bytes(stored[1]));
    QCOMPARE(chips->currentIndex(), 1);

    QCOMPARE(RunSettings(*window, {}, false), stored);
    QCOMPARE(messages.messages(), QStringList());
}

QTEST_MAIN(TestSettingsFlow)
#include "tst_settings_flow.moc"
