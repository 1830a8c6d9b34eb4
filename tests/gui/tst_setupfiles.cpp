// Set-up files in the window: a set-up clicked, saved, opened in a fresh
// window and configured gives the same header, and the same file and header
// as pinforge-header; bad files and failed saves change nothing; unsaved
// changes are asked about before they would be lost.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QtTest>
#include <functional>

#include "gui/FileDialogs.h"
#include "gui/SetupFileCommands.h"
#include "support/BuildPaths.h"
#include "support/FileBytes.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/UserWindow.h"

using namespace pinforge::test;
using pinforge::gui::UnsavedAnswer;

namespace {

QString ToolPath() {
#ifdef Q_OS_WIN
    return BinDir() + QStringLiteral("/pinforge-header.exe");
#else
    return BinDir() + QStringLiteral("/pinforge-header");
#endif
}

// Answers the file dialogs and the unsaved-changes question for as long as
// it lives, and counts what was asked.
class Answers {
public:
    Answers() {
        previousOpen_ = pinforge::gui::SetOpenFileNameHandler([this](QWidget*, const QString& title, const QString&) {
            openTitles << title;
            return openWith;
        });
        previousSave_ = pinforge::gui::SetSaveFileNameHandler([this](QWidget*, const QString& title, const QString&) {
            saveTitles << title;
            return saveAs;
        });
        previousUnsaved_ = pinforge::gui::SetUnsavedChangesHandler([this](QWidget*, const QString& name) {
            asked << name;
            return unsaved;
        });
    }
    ~Answers() {
        pinforge::gui::SetOpenFileNameHandler(std::move(previousOpen_));
        pinforge::gui::SetSaveFileNameHandler(std::move(previousSave_));
        pinforge::gui::SetUnsavedChangesHandler(std::move(previousUnsaved_));
    }

    QString openWith, saveAs;
    UnsavedAnswer unsaved = UnsavedAnswer::Cancel;
    QStringList openTitles, saveTitles, asked;

private:
    pinforge::gui::FileNameHandler previousOpen_, previousSave_;
    pinforge::gui::UnsavedChangesHandler previousUnsaved_;
};

QAction* Menu(Window& w, const char* name) { return Control<QAction>(&w.main(), name); }

QString Title(Window& w) {
    QCoreApplication::processEvents();
    return w.main().windowTitle();
}

struct BoardSetup {
    const char* name;
    QString chip;
    std::function<void(Window&)> clicks;
    QStringList choices;  // the same for pinforge-header
};

// Every kind of choice, on four chips of different families.
const std::vector<BoardSetup>& BoardSetups() {
    static const std::vector<BoardSetup> table = {
        {"16F877A general, pins on two ports, all digital, configuration", "16F877A",
         [](Window& w) {
             w.click("chkOscSpeed");
             w.choose("cmbOscSpeed", "20 MHz");
             w.click("chkBootloader");
             w.click("chkPortBPullUps");
             w.click("rdoPortBPullupsEnabled");
             w.portTab("PORTB");
             for (const char* box : {"chk0", "chk1", "chk2", "chk3"}) w.click(box);
             for (const char* click : {"rdo0I", "rdo1I", "rdo3H"}) w.click(click);
             w.portTab("PORTD");
             w.click("chk7");
             w.click("rdo7I");
             w.click("chkADCAllAnalog");
             w.click("chkWriteConfiguration");
             auto* fosc = Control<QComboBox>(&w.main(), "cmbConfig_FOSC");
             PickEntry(fosc, fosc->findData(QStringLiteral("HS")));
         },
         {"--config", "FOSC=HS", "--osc", "20", "--bootloader", "--pullups", "PORTB=enabled", "--pin", "PORTB.0=in", "--pin", "PORTB.1=in",
          "--pin", "PORTB.2=out", "--pin", "PORTB.3=out,high", "--pin", "PORTD.7=in", "--all-digital"}},
        {"16F877A registers and every register bit", "16F877A",
         [](Window& w) {
             w.click("chkConfigureADC");
             w.click("rdoSetADCRegistersDirectly");
             w.choose("cmbADCConfigA", "0110 (6)");
             w.click("chkADCChannelSelect");
             w.choose("cmbADCChannelSelect", "101 (5)");
             w.click("chkADCMPASMClockSource");
             w.choose("cmbMPASMADCClockSource", "010 = FOSC/32");
             w.click("chkADON");
             w.choose("cmbADCOn", "Off");
             w.click("chkJustification");
             w.click("rdoADCJustifyRight");
         },
         {"--adc", "registers", "--adc-config", "0110", "--channel", "101", "--clock-code", "010", "--adc-on", "off",
          "--justify", "right"}},
        {"12F675 GPIO pins and PBP defines", "12F675",
         [](Window& w) {
             w.click("chkOscSpeed");
             w.choose("cmbOscSpeed", "3.58 MHz");
             w.click("chkGPIOPullUps");
             w.click("chk5");
             w.click("rdo5I");
             w.click("rdo5H");
             w.click("chk0");
             w.click("rdo0H");
             w.click("chkConfigureADC");
             w.click("rdoADC10bit");
             w.choose("cmbPBPADCClockSource", "011 = FRC");
             w.choose("cmbPBPADCSampleTime", "100");
         },
         {"--osc", "3.58", "--pullups", "GPIO=disabled", "--pin", "GPIO.5=in,high", "--pin", "GPIO.0=out,high",
          "--adc", "defines", "--adc-bits", "10", "--adc-clock", "011", "--adc-sample", "100"}},
        {"18F46K22 latches, the analog check list, the second serial port", "18F46K22",
         [](Window& w) {
             w.click("chkOscSpeed");
             w.choose("cmbOscSpeed", "16 MHz");
             w.click("chkUsart2Configure");
             w.choose("cmbUsart2Baud", "19200");
             w.click("rdoUsart2Bits9");
             w.click("chkPortBPullUps");
             w.click("rdoPortBPullupsEnabled");
             w.click("chkPullUpLatches");
             w.tick("chklstPullUpLatches", "RB0");
             w.tick("chklstPullUpLatches", "RB5");
             w.click("chkConfigureADC");
             w.click("rdoSetADCRegistersDirectly");
             w.tick("chklstADCConfigA", "AN0 (RA0) is analog");
             w.tick("chklstADCConfigA", "AN12 (RB0) is analog");
         },
         {"--osc", "16", "--serial", "2:19200,9bit", "--pullups", "PORTB=enabled", "--latches", "RB0,RB5", "--adc",
          "registers", "--analog", "AN0,RB0"}},
        {"16F1947 internal oscillator, latches all off, comparators off, a pin on PORTG", "16F1947",
         [](Window& w) {
             w.click("chkOscSpeed");
             w.click("chkInternalOsc");
             w.choose("cmbOscSpeed", "16 MHz");
             w.click("chkPullUpLatches");
             w.portTab("PORTG");
             w.click("chk1");
             w.click("rdo1I");
             w.click("rdo1H");
             w.click("chkCompAllAnalog");
         },
         {"--osc", "16", "--internal", "--latches", "none", "--pin", "PORTG.1=in,high", "--comparators-off"}},
    };
    return table;
}

struct ToolResult {
    int status = -1;
    QString out, err;
};

ToolResult RunTool(const QStringList& args) {
    QProcess tool;
    tool.start(ToolPath(), args);
    ToolResult result;
    if (!tool.waitForFinished(30000)) return result;
    result.status = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    result.out = QString::fromLatin1(tool.readAllStandardOutput());
    result.err = QString::fromLatin1(tool.readAllStandardError());
    return result;
}

QStringList OutputLines(const QString& out) {
    return out.isEmpty() ? QStringList() : out.chopped(1).split(QLatin1Char('\n'));
}

}  // namespace

class TestSetupFiles : public QObject {
    Q_OBJECT

    ProgramFolder folder;

    QString File(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }

    // A window with the set-up "osc 20" on the 16F877A, not yet saved.
    void StartWithAChoice(Window& w) {
        w.pick("16F877A");
        w.click("chkOscSpeed");
        w.choose("cmbOscSpeed", "20 MHz");
    }

    // Clicks `button` of the question that Save asks with another chip's
    // file open, once it shows; keeps the question's text in `asked`.
    void AnswerSaveOverAnotherChip(const QString& button, QString* asked = nullptr) {
        WhenModalShows([button, asked](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            if (!box) {
                dialog->close();
                return;
            }
            if (asked) *asked = box->text();
            for (QAbstractButton* each : box->buttons())
                if (each->text() == button) {
                    each->click();
                    return;
                }
            box->reject();
        });
    }

private slots:
    void initTestCase() {
        QVERIFY2(QFileInfo::exists(ToolPath()), qPrintable("build pinforge-header first: " + ToolPath()));
        folder.WriteDatabase(ReadAll(BundledDatabase()));
        QFile::remove(folder.path() + "/Pinforge_ConfigBits.txt");
        QVERIFY(QFile::copy(BundledConfigBits(), folder.path() + "/Pinforge_ConfigBits.txt"));
        QFile::remove(folder.path() + "/Pinforge_Pins.txt");
        QVERIFY(QFile::copy(BundledPins(), folder.path() + "/Pinforge_Pins.txt"));
    }

    void savedSetupOpensToTheSameHeaderAndMatchesTheTool_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < BoardSetups().size(); ++i) QTest::newRow(BoardSetups()[i].name) << int(i);
    }

    void savedSetupOpensToTheSameHeaderAndMatchesTheTool() {
        QFETCH(int, index);
        const BoardSetup& setUp = BoardSetups()[index];
        MessageRecorder messages;
        Answers answers;
        const QString path = File(QStringLiteral("board%1.txt").arg(index));
        answers.saveAs = path;
        answers.openWith = path;

        QStringList header;
        {
            Window w(folder);
            QVERIFY(w.ready());
            w.pick(setUp.chip);
            setUp.clicks(w);
            if (QTest::currentTestFailed()) return;
            header = w.configure();
            QVERIFY(!header.isEmpty());
            Menu(w, "SaveConfigurationFile1")->trigger();  // the first save asks for a name
            QCOMPARE(answers.saveTitles, QStringList{"Save Pinforge Configuration File"});
            QCOMPARE(Title(w), QFileInfo(path).fileName() + " - Pinforge");
        }
        const QByteArray saved = ReadAll(path);

        Window fresh(folder);
        QVERIFY(fresh.ready());
        Menu(fresh, "OpenConfigurationFile1")->trigger();
        QCOMPARE(answers.openTitles, QStringList{"Open Pinforge Configuration File"});
        QCOMPARE(messages.messages(), QStringList());
        QCOMPARE(Control<QComboBox>(&fresh.main(), "cmbPICList")->currentText(), setUp.chip);
        QCOMPARE(fresh.configure(), header);
        QCOMPARE(Title(fresh), QFileInfo(path).fileName() + " - Pinforge");

        // pinforge-header: the same header from the file, the same file from the choices.
        const ToolResult fromFile = RunTool({"--db", folder.databasePath(), "--setup", path});
        QCOMPARE(fromFile.err, QString());
        QCOMPARE(OutputLines(fromFile.out), header);
        const QString toolFile = File(QStringLiteral("tool%1.txt").arg(index));
        const ToolResult save =
            RunTool(QStringList{"--db", folder.databasePath(), setUp.chip} + setUp.choices + QStringList{"--save-setup", toolFile});
        QCOMPARE(save.err, QString());
        QCOMPARE(ReadAll(toolFile), saved);
    }

    void badFilesAreRefusedAndLeaveTheWindowAsItWas_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fault");
        const QByteArray head = "pinforge-setup 2\nchip 12F675\n";
        QTest::newRow("unknown key") << head + "osk 20\nend\n" << ", line 3: unknown key \"osk\"";
        QTest::newRow("value not offered") << head + "pin GPIO.6 = in\nend\n" << ", line 3: pin GPIO.6 = in: the 12F675 has no pin GPIO.6";
        QTest::newRow("chip not in the database") << QByteArray("pinforge-setup 2\nchip 16F9999\nend\n") << ", line 2: the chip database";
        QTest::newRow("newer version") << QByteArray("pinforge-setup 7\nchip 12F675\nend\n") << ", line 1: it was written by a newer Pinforge";
        QTest::newRow("truncated") << head + "bootloader\n" << ": the file stops before its last line \"end\"";
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << ", line 2: the byte 0x1A is no text";
        QTest::newRow("empty") << QByteArray() << ": the file is empty";
    }

    void badFilesAreRefusedAndLeaveTheWindowAsItWas() {
        QFETCH(QByteArray, content);
        QFETCH(QString, fault);
        const QString path = File(QStringLiteral("bad.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();

        MessageRecorder messages;
        Answers answers;
        answers.openWith = path;
        Window w(folder);
        QVERIFY(w.ready());
        StartWithAChoice(w);
        const std::string before = w.main().CurrentSetupText();
        const QString title = Title(w);
        answers.unsaved = UnsavedAnswer::Discard;
        Menu(w, "OpenConfigurationFile1")->trigger();
        QCOMPARE(messages.messages().size(), 1);
        const QString message = messages.messages().front();
        QVERIFY2(message.startsWith("Unable to open the set-up file.\n\n" + QDir::toNativeSeparators(path) + fault),
                 qPrintable(message));
        QCOMPARE(w.main().CurrentSetupText(), before);
        QCOMPARE(Title(w), title);
        QCOMPARE(w.main().SetupFiles().FilePath(), QString());
    }

    void aFailedSaveSaysWhyAndKeepsTheOldFileAndTheChanges() {
        MessageRecorder messages;
        Answers answers;
        Window w(folder);
        QVERIFY(w.ready());
        StartWithAChoice(w);

        // A folder that is a file fails for every user.
        const QString plain = File(QStringLiteral("plain"));
        QFile blocker(plain);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        answers.saveAs = plain + "/board.txt";
        Menu(w, "SaveConfigurationFileas1")->trigger();
        // The system's own words for it: Windows finds no such folder.
#ifdef Q_OS_WIN
        const QString why = QStringLiteral("No such file or directory");
#else
        const QString why = QStringLiteral("Not a directory");
#endif
        QCOMPARE(messages.messages(), QStringList{"Unable to save the set-up file.\n\nCannot create a file in " +
                                                  QDir::toNativeSeparators(plain) + ": " + why});
        QCOMPARE(Title(w), QStringLiteral("Untitled* - Pinforge"));

        // A read-only folder with the old file in it.
        QTemporaryDir locked;
        const QString old = locked.path() + "/board.txt";
        QFile oldFile(old);
        QVERIFY(oldFile.open(QIODevice::WriteOnly));
        oldFile.write("pinforge-setup 2\nchip 12F675\nend\n");
        oldFile.close();
        QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::ExeOwner);
        const bool enforced = !QFile(locked.path() + "/probe").open(QIODevice::WriteOnly);
        messages.clear();
        answers.saveAs = old;
        Menu(w, "SaveConfigurationFileas1")->trigger();
        QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!enforced) QSKIP("running with rights that ignore a read-only folder");
        QCOMPARE(messages.messages(), QStringList{"Unable to save the set-up file.\n\nCannot create a file in " +
                                                  locked.path() + ": Permission denied"});
        QCOMPARE(ReadAll(old), QByteArray("pinforge-setup 2\nchip 12F675\nend\n"));
        QCOMPARE(Title(w), QStringLiteral("Untitled* - Pinforge"));
    }

    void titleShowsTheFileAndAMarkWhileChangesAreUnsaved() {
        MessageRecorder messages;
        Answers answers;
        Window w(folder);
        QVERIFY(w.ready());
        QCOMPARE(Title(w), QStringLiteral("Pinforge"));
        w.pick("12F675");  // another chip alone is nothing to save
        QCOMPARE(Title(w), QStringLiteral("Pinforge"));
        w.click("chkBootloader");
        QCOMPARE(Title(w), QStringLiteral("Untitled* - Pinforge"));
        answers.saveAs = File(QStringLiteral("title.txt"));
        Menu(w, "SaveConfigurationFile1")->trigger();
        QCOMPARE(Title(w), QStringLiteral("title.txt - Pinforge"));
        w.click("chk2");
        QCOMPARE(Title(w), QStringLiteral("title.txt* - Pinforge"));
        w.click("chk2");  // back as saved
        QCOMPARE(Title(w), QStringLiteral("title.txt - Pinforge"));
        w.pick("16F877A");  // the file's chip is part of it
        QCOMPARE(Title(w), QStringLiteral("title.txt* - Pinforge"));
        AnswerSaveOverAnotherChip("Replace");
        Menu(w, "SaveConfigurationFile1")->trigger();
        QCOMPARE(Title(w), QStringLiteral("title.txt - Pinforge"));
        QCOMPARE(answers.saveTitles.size(), 1);
        // The Config page's rows, built anew for each chip, count too.
        w.click("chkWriteConfiguration");
        QCOMPARE(Title(w), QStringLiteral("title.txt* - Pinforge"));
        Menu(w, "SaveConfigurationFile1")->trigger();
        auto* fosc = Control<QComboBox>(&w.main(), "cmbConfig_FOSC");
        PickEntry(fosc, fosc->findData(QStringLiteral("XT")));
        QCOMPARE(Title(w), QStringLiteral("title.txt* - Pinforge"));
    }

    void unsavedChangesAreAskedAboutOnCloseNewAndOpen() {
        MessageRecorder messages;
        Answers answers;
        Window w(folder);
        QVERIFY(w.ready());
        StartWithAChoice(w);
        const std::string before = w.main().CurrentSetupText();

        // Cancel keeps everything.
        answers.unsaved = UnsavedAnswer::Cancel;
        QVERIFY(!w.main().close());
        QVERIFY(w.main().isVisible());
        Menu(w, "NewConfigurationFile1")->trigger();
        answers.openWith = File(QStringLiteral("board0.txt"));
        Menu(w, "OpenConfigurationFile1")->trigger();
        QCOMPARE(answers.asked, QStringList({"Untitled", "Untitled", "Untitled"}));
        QCOMPARE(answers.openTitles, QStringList());  // no file asked for after Cancel
        QCOMPARE(w.main().CurrentSetupText(), before);

        // Discard: "New" gives the fresh state of the same chip.
        answers.unsaved = UnsavedAnswer::Discard;
        Menu(w, "NewConfigurationFile1")->trigger();
        QCOMPARE(w.main().CurrentSetupText(), std::string("pinforge-setup 2\nchip 16F877A\nend\n"));
        QCOMPARE(Title(w), QStringLiteral("Pinforge"));
        QCOMPARE(w.configure(), QStringList());

        // Save: asks for a name, then goes on.
        StartWithAChoice(w);
        answers.unsaved = UnsavedAnswer::Save;
        answers.saveAs = File(QStringLiteral("asked.txt"));
        answers.asked.clear();
        QVERIFY(w.main().close());
        QCOMPARE(answers.asked, QStringList{"Untitled"});
        QCOMPARE(ReadAll(answers.saveAs), QByteArray("pinforge-setup 2\nchip 16F877A\nosc 20\nend\n"));

        // Nothing changed: nothing is asked.
        Window clean(folder);
        QVERIFY(clean.ready());
        answers.asked.clear();
        QVERIFY(clean.main().close());
        QCOMPARE(answers.asked, QStringList());
    }

    void saveWithAnotherChipPickedAsksBeforeReplacingTheFile() {
        MessageRecorder messages;
        Answers answers;
        Window w(folder);
        QVERIFY(w.ready());
        StartWithAChoice(w);
        const QString board = File(QStringLiteral("board.txt"));
        answers.saveAs = board;
        Menu(w, "SaveConfigurationFile1")->trigger();
        const QByteArray first = ReadAll(board);
        QCOMPARE(first, QByteArray("pinforge-setup 2\nchip 16F877A\nosc 20\nend\n"));

        // The next board: Cancel keeps the file and the choices.
        w.pick("16F628A");
        w.click("chkBootloader");
        QString asked;
        AnswerSaveOverAnotherChip(QStringLiteral("Cancel"), &asked);
        QVERIFY(!w.main().SetupFiles().SaveClick());
        QCOMPARE(asked, QStringLiteral("board.txt holds the set-up of the 16F877A. Save the 16F628A set-up over it?"));
        QCOMPARE(ReadAll(board), first);
        QCOMPARE(Title(w), QStringLiteral("board.txt* - Pinforge"));

        // Save As...: a new file, named after the chip, beside the old one.
        QStringList starts;
        const QString next = File(QStringLiteral("next.txt"));
        pinforge::gui::SetSaveFileNameHandler([&](QWidget*, const QString&, const QString& start) {
            starts << start;
            return next;
        });
        AnswerSaveOverAnotherChip(QStringLiteral("Save As..."));
        Menu(w, "SaveConfigurationFile1")->trigger();
        QCOMPARE(starts, QStringList{File(QStringLiteral("16F628A.txt"))});
        QCOMPARE(ReadAll(board), first);
        QCOMPARE(ReadAll(next), QByteArray("pinforge-setup 2\nchip 16F628A\nbootloader\nend\n"));
        QCOMPARE(Title(w), QStringLiteral("next.txt - Pinforge"));
        Menu(w, "SaveConfigurationFile1")->trigger();  // its own chip now: saved without a word
        QCOMPARE(messages.messages(), QStringList());

        // Replace: the file takes the other chip's set-up.
        w.pick("12F675");
        AnswerSaveOverAnotherChip(QStringLiteral("Replace"), &asked);
        QVERIFY(w.main().SetupFiles().SaveClick());
        QCOMPARE(asked, QStringLiteral("next.txt holds the set-up of the 16F628A. Save the 12F675 set-up over it?"));
        QCOMPARE(ReadAll(next), QByteArray("pinforge-setup 2\nchip 12F675\nend\n"));
        QCOMPARE(Title(w), QStringLiteral("next.txt - Pinforge"));
        QCOMPARE(starts.size(), 1);
    }

    void recentFilesOpenAgainAcrossRuns() {
        MessageRecorder messages;
        Answers answers;
        const QString path = File(QStringLiteral("recent.txt"));
        {
            Window w(folder);
            QVERIFY(w.ready());
            StartWithAChoice(w);
            answers.saveAs = path;
            Menu(w, "SaveConfigurationFileas1")->trigger();
        }
        Window next(folder);
        QVERIFY(next.ready());
        QCOMPARE(next.main().SetupFiles().RecentFiles().value(0), QDir::toNativeSeparators(path));
        QAction* first = Menu(next, "RecentFile1");
        QCOMPARE(first->text(), QStringLiteral("&1 recent.txt"));
        first->trigger();
        QCOMPARE(next.main().SetupFiles().FilePath(), path);
        QCOMPARE(next.configure(), QStringList{"DEFINE OSC 20"});

        // A recent file that has gone: the message, and it leaves the list.
        QVERIFY(QFile::remove(path));
        Menu(next, "RecentFile1")->trigger();
        QCOMPARE(messages.messages(),
                 QStringList{"Unable to open the set-up file.\n\nCannot open " + QDir::toNativeSeparators(path) +
                             ": No such file or directory"});
        QVERIFY(!next.main().SetupFiles().RecentFiles().contains(path));
    }

    // Two windows open at once, each saving a file of its own and then
    // closing: the next start lists both, though each window read the list
    // before the other's file was in it.
    void twoWindowsKeepBothTheirRecentFiles() {
        MessageRecorder messages;
        Answers answers;
        const QString first = File(QStringLiteral("first window.txt"));
        const QString second = File(QStringLiteral("second window.txt"));
        {
            Window one(folder);
            Window two(folder);
            QVERIFY(one.ready() && two.ready());
            StartWithAChoice(one);
            answers.saveAs = first;
            Menu(one, "SaveConfigurationFileas1")->trigger();
            StartWithAChoice(two);
            answers.saveAs = second;
            Menu(two, "SaveConfigurationFileas1")->trigger();
            QVERIFY(one.main().close());
            QVERIFY(two.main().close());
        }
        Window next(folder);
        QVERIFY(next.ready());
        QCOMPARE(next.main().SetupFiles().RecentFiles().mid(0, 2),
                 QStringList({QDir::toNativeSeparators(second), QDir::toNativeSeparators(first)}));
        QCOMPARE(messages.messages(), QStringList());
    }
};

QTEST_MAIN(TestSetupFiles)
#include "tst_setupfiles.moc"
