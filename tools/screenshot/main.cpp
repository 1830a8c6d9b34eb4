// Renders Pinforge's main window on a chip database to a PNG file, the way a
// user sees it after picking a chip and pressing "Configure". With --all it
// also renders every shown page of the tab row and the three dialogs, for
// looking over the layout, the ADC page with its set-up group in both forms
// among them, and each serial page with its port configured. Run it on the
// offscreen platform.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include "gui/FileDialogs.h"
#include "gui/Messages.h"
#include "gui/SetupFileCommands.h"
#include "gui/HelpWindow.h"
#include "gui/TfrmAbout.h"
#include "gui/TfrmFolder.h"
#include "core/chip/config_file.h"
#include "core/chip/pin_data.h"
#include "gui/TfrmMain.h"
#include "gui/TfrmSettings.h"

using namespace pinforge::gui;

namespace {

// Lets layouts settle and the folder model read its folders.
void Settle(int milliseconds = 50) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Windows' own style fades a tick box or radio button into a new state,
// starting at the first painting after the change: a first rendering starts
// the fade, and the picture is taken once it is over.
void LetStatesFadeIn(QWidget& widget) {
    if (QApplication::style()->name().compare(QLatin1String("windowsvista"), Qt::CaseInsensitive) != 0) return;
    widget.grab();
    Settle(500);
}

bool Save(QWidget& widget, const QString& file) {
    Settle();
    LetStatesFadeIn(widget);
    if (widget.grab().save(file)) {
        std::printf("%s\n", qPrintable(QDir::toNativeSeparators(file)));
        return true;
    }
    std::fprintf(stderr, "pinforge_screenshot: cannot write %s\n", qPrintable(file));
    return false;
}

// The first of the preferred chips that the list holds, else its first entry.
int RepresentativeChip(const QComboBox& chips, const QStringList& preferred) {
    for (const QString& name : preferred)
        if (const int index = chips.findText(name); index >= 0) return index;
    return chips.count() > 0 ? 0 : -1;
}

// Whether the control is shown for the chip: neither it nor a container of
// it is hidden, except for pages that are merely not the current one.
bool ShownForChip(const QWidget* control) {
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        const bool page = qobject_cast<const QStackedWidget*>(w->parentWidget()) != nullptr;
        if (w->isHidden() && !page) return false;
    }
    return true;
}

template <class T>
T* Find(QObject& root, const char* name) {
    return root.findChild<T*>(QString::fromLatin1(name));
}

// The offscreen platform draws no window frame: the window's title is put
// above its picture, as a title bar would show it.
bool SaveWithTitle(QWidget& window, const QString& file) {
    Settle();
    LetStatesFadeIn(window);
    const QPixmap body = window.grab();
    QLabel bar(window.windowTitle());
    bar.setContentsMargins(8, 4, 8, 4);
    bar.setStyleSheet(QStringLiteral("background: #dcdcdc; font-weight: bold;"));
    bar.resize(body.width(), bar.sizeHint().height());
    QPixmap picture(body.width(), body.height() + bar.height());
    QPainter painter(&picture);
    bar.render(&painter);
    painter.drawPixmap(0, bar.height(), body);
    painter.end();
    if (picture.save(file)) {
        std::printf("%s\n", qPrintable(QDir::toNativeSeparators(file)));
        return true;
    }
    std::fprintf(stderr, "pinforge_screenshot: cannot write %s\n", qPrintable(file));
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pinforge"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders Pinforge's windows to PNG files."));
    parser.addHelpOption();
    const QCommandLineOption databaseOption(QStringLiteral("database"), QStringLiteral("The chip database to show."),
                                            QStringLiteral("file"));
    const QCommandLineOption outputOption(QStringLiteral("output"), QStringLiteral("The PNG file of the main window."),
                                          QStringLiteral("file"));
    const QCommandLineOption chipOption(
        QStringLiteral("chip"), QStringLiteral("Chips to prefer, comma-separated (default 16F877A,16F877)."),
        QStringLiteral("names"), QStringLiteral("16F877A,16F877"));
    const QCommandLineOption allOption(
        QStringLiteral("all"),
        QStringLiteral("Also render each shown page and each dialog into this folder."), QStringLiteral("folder"));
    parser.addOptions({databaseOption, outputOption, chipOption, allOption});
    parser.process(app);
    if (!parser.isSet(databaseOption) || !parser.isSet(outputOption)) {
        std::fprintf(stderr, "pinforge_screenshot: --database and --output are needed\n");
        return 2;
    }

    // The window reads its database beside its program file and would keep
    // its settings there: both live in a folder of their own for the shot.
    QTemporaryDir programFolder;
    const QString database = programFolder.filePath(QStringLiteral("Pinforge_CONFIGs.txt"));
    if (!programFolder.isValid() || !QFile::copy(parser.value(databaseOption), database)) {
        std::fprintf(stderr, "pinforge_screenshot: cannot read %s\n", qPrintable(parser.value(databaseOption)));
        return 1;
    }
    // The configuration-bits file beside the given database goes along.
    const QString configBits =
        QFileInfo(parser.value(databaseOption)).dir().filePath(QString::fromLatin1(pinforge::kConfigBitsFileName));
    if (QFile::exists(configBits))
        QFile::copy(configBits, programFolder.filePath(QString::fromLatin1(pinforge::kConfigBitsFileName)));
    // And so does the pin data, for the Pins page.
    const QString pinData =
        QFileInfo(parser.value(databaseOption)).dir().filePath(QString::fromLatin1(pinforge::kPinDataFileName));
    if (QFile::exists(pinData))
        QFile::copy(pinData, programFolder.filePath(QString::fromLatin1(pinforge::kPinDataFileName)));
    QStringList messages;
    SetMessageHandler([&messages](const QString& text) { messages << text; });

    // Settings stay in the temporary folder, never in the user's own.
    TfrmMain window(programFolder.filePath(QStringLiteral("pinforge")), programFolder.filePath(QStringLiteral("config")));
    if (!window.FormCreate()) {
        std::fprintf(stderr, "pinforge_screenshot: the window did not start: %s\n", qPrintable(messages.join("; ")));
        return 1;
    }
    window.show();

    auto* chips = Find<QComboBox>(window, "cmbPICList");
    if (chips) {
        chips->setCurrentIndex(RepresentativeChip(*chips, parser.value(chipOption).split(QLatin1Char(','))));
        window.cmbPICListChange();
    }
    // A header in the output pane shows what the program is for: a clock,
    // a few pins of the first port, and the analog pins made digital.
    if (auto* oscSpeed = Find<QCheckBox>(window, "chkOscSpeed")) oscSpeed->setChecked(true);
    if (auto* speeds = Find<QComboBox>(window, "cmbOscSpeed")) {
        if (const int index = speeds->findText(QStringLiteral("20"), Qt::MatchStartsWith); index >= 0)
            speeds->setCurrentIndex(index);
    }
    for (const char* name : {"chk0", "chk1", "chk2", "chk3", "rdo0I", "rdo1I", "rdo2H", "chkADCAllAnalog"}) {
        auto* button = Find<QAbstractButton>(window, name);
        if (button && ShownForChip(button) && button->isEnabled() && !button->isChecked()) button->click();
    }
    window.btnConfigureClick();

    bool saved = Save(window, parser.value(outputOption));

    if (parser.isSet(allOption)) {
        const QDir folder(parser.value(allOption));
        if (!folder.mkpath(QStringLiteral("."))) return 1;
        if (auto* pages = Find<QTabWidget>(window, "PageControl1")) {
            const int shown = pages->currentIndex();
            for (int page = 0; page < pages->count(); ++page) {
                if (!pages->isTabVisible(page)) continue;
                pages->setCurrentIndex(page);
                saved &= Save(window, folder.filePath("main-" + pages->widget(page)->objectName() + ".png"));
            }
            // The ADC page's set-up group, hidden until ticked, in both of
            // its forms.
            auto* adc = Find<QWidget>(window, "tabADC");
            auto* configure = Find<QCheckBox>(window, "chkConfigureADC");
            if (adc && configure && ShownForChip(configure) && pages->isTabVisible(pages->indexOf(adc))) {
                pages->setCurrentWidget(adc);
                if (!configure->isChecked()) configure->click();
                const QList<QPair<const char*, const char*>> forms = {
                    {"rdoUsePBPAdcDefines", "main-tabADC-pbp-defines.png"},
                    {"rdoSetADCRegistersDirectly", "main-tabADC-registers.png"}};
                for (const auto& [style, file] : forms) {
                    if (auto* button = Find<QAbstractButton>(window, style)) button->click();
                    for (const char* box : {"chkADCChannelSelect", "chkADON", "chkJustification"}) {
                        auto* check = Find<QAbstractButton>(window, box);
                        if (check && ShownForChip(check) && !check->isChecked()) check->click();
                    }
                    saved &= Save(window, folder.filePath(QString::fromLatin1(file)));
                }
            }
            // Each serial page with its port to be configured: the first at
            // a rate the clock reaches, any other at one it does not.
            bool firstSerial = true;
            for (const char* part : {"Usart", "Usart1", "Usart2"}) {
                auto* configure = Find<QCheckBox>(window, qPrintable(QStringLiteral("chk%1Configure").arg(part)));
                auto* baud = Find<QComboBox>(window, qPrintable(QStringLiteral("cmb%1Baud").arg(part)));
                QWidget* page = configure ? configure->parentWidget() : nullptr;
                if (!page || !baud || !pages->isTabVisible(pages->indexOf(page))) continue;
                pages->setCurrentWidget(page);
                if (!configure->isChecked()) configure->click();
                baud->setEditText(firstSerial ? QStringLiteral("115200") : QStringLiteral("921600"));
                firstSerial = false;
                saved &= Save(window, folder.filePath("main-" + page->objectName() + "-configured.png"));
            }
            // The Pins page with the serial ports as just configured, in each
            // of the chip's packages.
            if (auto* pins = Find<QWidget>(window, "tabPins"); pins && pages->isTabVisible(pages->indexOf(pins))) {
                pages->setCurrentWidget(pins);
                auto* packages = Find<QComboBox>(window, "cmbPinsPackage");
                const int count = packages && packages->count() > 1 ? packages->count() : 1;
                for (int package = 0; package < count; ++package) {
                    if (count > 1) {
                        packages->setCurrentIndex(package);
                        emit packages->activated(package);
                    }
                    saved &= Save(window, folder.filePath(QStringLiteral("main-tabPins-package%1.png").arg(package + 1)));
                }
            }
            pages->setCurrentIndex(shown);
            // The General page with "Internal Oscillator" ticked, for chips
            // that have one: its speed list and the OSCCON line.
            auto* internal = Find<QCheckBox>(window, "chkInternalOsc");
            if (internal && ShownForChip(internal)) {
                pages->setCurrentWidget(Find<QWidget>(window, "tabGeneral"));
                if (!internal->isChecked()) internal->click();
                if (auto* speeds = Find<QComboBox>(window, "cmbOscSpeed")) speeds->setCurrentIndex(speeds->count() - 1);
                window.btnConfigureClick();
                saved &= Save(window, folder.filePath(QStringLiteral("main-tabGeneral-internal.png")));
                // Unticked again while the Config page keeps the internal
                // option: the mismatch warning on both pages.
                internal->click();
                saved &= Save(window, folder.filePath(QStringLiteral("main-tabGeneral-internal-mismatch.png")));
                if (auto* config = Find<QWidget>(window, "tabConfig"); config && pages->isTabVisible(pages->indexOf(config))) {
                    pages->setCurrentWidget(config);
                    saved &= Save(window, folder.filePath(QStringLiteral("main-tabConfig-internal-mismatch.png")));
                }
                pages->setCurrentIndex(shown);
            }
            // The Config page with "Write Configuration" ticked and an XT
            // crystal at the 20 MHz ticked above: its warning line, and the
            // #CONFIG block in the output pane.
            auto* config = Find<QWidget>(window, "tabConfig");
            auto* writeConfig = Find<QCheckBox>(window, "chkWriteConfiguration");
            if (config && writeConfig && writeConfig->isEnabled()) {
                pages->setCurrentWidget(config);
                if (!writeConfig->isChecked()) writeConfig->click();
                for (const char* name : {"cmbConfig_FOSC", "cmbConfig_OSC"}) {
                    auto* osc = Find<QComboBox>(window, name);
                    if (!osc) continue;
                    for (const char* option : {"XT", "XT_XT"})
                        if (const int index = osc->findData(QString::fromLatin1(option)); index >= 0) {
                            osc->setCurrentIndex(index);
                            emit osc->activated(index);
                            break;
                        }
                }
                window.btnConfigureClick();
                saved &= Save(window, folder.filePath(QStringLiteral("main-tabConfig-warning.png")));
                // The Ports page with the crystal's pins (and the serial
                // ports' configured above) taken.
                if (auto* ports = Find<QWidget>(window, "tabPorts")) {
                    pages->setCurrentWidget(ports);
                    saved &= Save(window, folder.filePath(QStringLiteral("main-tabPorts-claimed.png")));
                }
                pages->setCurrentIndex(shown);
            }
        }

        const pinforge::DeveloperPaths paths{"/usr/share/gputils/header", "/usr/share/gputils",
                                             pinforge::DefaultBuilderPath()};
        TfrmSettings settings(paths);
        settings.show();
        saved &= Save(settings, folder.filePath(QStringLiteral("frmSettings.png")));

        TfrmFolder picker;
        picker.setWindowTitle(QStringLiteral("Select MPASM Folder"));
        picker.SetDirectory(QFileInfo(parser.value(databaseOption)).absolutePath());
        picker.show();
        Settle(300);
        saved &= Save(picker, folder.filePath(QStringLiteral("frmFolder.png")));

        TfrmAbout about;
        about.show();
        saved &= Save(about, folder.filePath(QStringLiteral("frmAbout.png")));

        for (const char* page : {"general.html", "serial.html"}) {
            HelpWindow help;
            help.ShowPage(QString::fromLatin1(page));
            Settle(100);
            saved &= Save(help, folder.filePath(QStringLiteral("frmHelp-") + QString::fromLatin1(page).replace(
                                                                             QStringLiteral(".html"), QStringLiteral(".png"))));
        }

        // A set-up saved to a file, then changed: the title carries the mark.
        const QString board = programFolder.filePath(QStringLiteral("board.txt"));
        SetSaveFileNameHandler([&board](QWidget*, const QString&, const QString&) { return board; });
        window.SetupFiles().SaveAsClick();
        if (auto* bootloader = Find<QAbstractButton>(window, "chkBootloader")) bootloader->click();
        window.SetupFiles().UpdateTitle();
        saved &= SaveWithTitle(window, folder.filePath(QStringLiteral("main-setup-changed.png")));
        if (auto* file = Find<QMenu>(window, "File1")) {
            file->popup(window.mapToGlobal(QPoint(0, 0)));
            saved &= Save(*file, folder.filePath(QStringLiteral("menu-file.png")));
            file->hide();
        }
        const auto question = MakeUnsavedChangesBox(&window, window.SetupFiles().FilePath().isEmpty()
                                                                 ? QStringLiteral("Untitled")
                                                                 : QFileInfo(board).fileName());
        question->show();
        saved &= Save(*question, folder.filePath(QStringLiteral("dlgUnsavedChanges.png")));
    }

    for (const QString& message : messages) std::fprintf(stderr, "message: %s\n", qPrintable(message));
    return saved ? 0 : 1;
}
