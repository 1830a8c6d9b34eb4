// Set-up files through the window: seeded random set-ups of a few chips of
// different families, opened in the window, give the header the core gives
// for the same choices, read back into the same file, and are saved byte for
// byte as they were; what a file said of its chip alone (no-merge) is not
// carried on to the next chip picked.

#include <QFile>
#include <QtTest>

#include "../core/random_setup.h"
#include "core/setup/setup_file.h"
#include "core/setup/setup_state.h"
#include "gui/SetupFileCommands.h"
#include "support/BuildPaths.h"
#include "support/FileBytes.h"
#include "support/MessageRecorder.h"
#include "support/UserWindow.h"

using namespace pinforge::test;

namespace {

void WriteAll(const QString& path, const std::string& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), qint64(text.size()));
}

QStringList Lines(const std::vector<std::string>& lines) {
    QStringList out;
    for (const auto& line : lines) out << QString::fromLatin1(line.c_str());
    return out;
}

// Chips whose pages differ: a PCFG code list, an analog check list with two
// serial ports, per-port ANSEL with an internal oscillator, an 8-pin chip
// with GPIO pull-ups, a PIC18 with many configuration settings, a 6-pin chip.
const char* const kChips[] = {"16F877A", "18F46K22", "16F1947", "12F675", "18F4550", "10F222"};
constexpr int kDrawsPerChip = 6;

}  // namespace

class TestSetupRoundTrip : public QObject {
    Q_OBJECT

    ProgramFolder folder;

    QString File(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }

private slots:
    void initTestCase() {
        folder.WriteDatabase(ReadAll(BundledDatabase()));
        QFile::remove(folder.path() + "/Pinforge_ConfigBits.txt");
        QVERIFY(QFile::copy(BundledConfigBits(), folder.path() + "/Pinforge_ConfigBits.txt"));
    }

    void randomSetUpsComeBackThroughTheWindow_data() {
        QTest::addColumn<QString>("chip");
        for (const char* chip : kChips) QTest::newRow(chip) << QString::fromLatin1(chip);
    }

    void randomSetUpsComeBackThroughTheWindow() {
        QFETCH(QString, chip);
        MessageRecorder messages;
        Window w(folder);
        QVERIFY(w.ready());
        const std::string name = chip.toStdString();
        pinforge::setup::SetupState fresh;
        pinforge::setup::FreshState(folder.databasePath().toStdString(), name, fresh);
        QVERIFY(!fresh.error);
        const QString path = File(chip + QStringLiteral(".txt"));
        for (int draw = 0; draw < kDrawsPerChip; ++draw) {
            const pinforge::HeaderChoices choices =
                RandomSetup(SetupSeed(name, draw), fresh.offer, fresh.selected.profile, fresh.options);
            pinforge::setup::SetupState made = fresh;
            QVERIFY(!pinforge::ApplyHeaderChoices(choices, made.offer, made.selected.profile, made.options,
                                                  made.selected.ports));
            const std::string text = pinforge::setup::SetupTextFor(made);
            const QByteArray context = QByteArray("draw ") + QByteArray::number(draw) + ":\n" + text.c_str();
            WriteAll(path, text);
            QVERIFY2(w.main().SetupFiles().OpenFile(path), context.constData());
            QCOMPARE(messages.messages(), QStringList());
            QVERIFY2(w.main().CurrentSetupText() == text, (context + "read back:\n" + w.main().CurrentSetupText().c_str()).constData());
            QCOMPARE(w.configure(), Lines(pinforge::setup::HeaderFor(made)));
            QVERIFY(!w.main().SetupFiles().IsModified());
            QFile::remove(path);
            QVERIFY(w.main().SetupFiles().SaveClick());
            QVERIFY2(ReadAll(path) == QByteArray(text.c_str()), context.constData());
        }
    }

    // A file's no-merge belongs to its chip. The converter's boxes keep their
    // state from chip to chip, as they always have; the unfolded lines do not.
    void aFilesNoMergeIsNotCarriedToTheNextChip() {
        MessageRecorder messages;
        Window w(folder);
        QVERIFY(w.ready());
        const QString path = File(QStringLiteral("unfolded.txt"));
        WriteAll(path, "pinforge-setup 2\nchip 16F877A\nadc registers\nno-merge\nend\n");
        QVERIFY(w.main().SetupFiles().OpenFile(path));
        QCOMPARE(w.main().CurrentSetupText(), std::string("pinforge-setup 2\nchip 16F877A\nadc registers\nno-merge\nend\n"));
        w.pick("16F887");
        QCOMPARE(w.main().CurrentSetupText(), std::string("pinforge-setup 2\nchip 16F887\nadc registers\nend\n"));
        // Back on the file's chip it is a fresh pick as well.
        w.pick("16F877A");
        QCOMPARE(w.main().CurrentSetupText(), std::string("pinforge-setup 2\nchip 16F877A\nadc registers\nend\n"));
        QCOMPARE(messages.messages(), QStringList());
    }
};

QTEST_MAIN(TestSetupRoundTrip)
#include "tst_setup_roundtrip.moc"
