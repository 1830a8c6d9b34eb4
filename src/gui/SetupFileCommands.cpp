#include "gui/SetupFileCommands.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>
#include <utility>

#include "core/files/atomic_file.h"
#include "core/setup/recent_files.h"
#include "core/setup/setup_file.h"
#include "core/setup/setup_state.h"
#include "gui/FileDialogs.h"
#include "gui/Messages.h"
#include "gui/TfrmMain.h"
#include "gui/WidgetHelpers.h"

namespace pinforge::gui {

namespace {

// File names go to the core as UTF-8 text; its messages come back the same way.
std::string PathText(const QString& path) { return QDir::toNativeSeparators(path).toUtf8().toStdString(); }
QString FromCore(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

SetupFileCommands::SetupFileCommands(TfrmMain& window) : QObject(&window), window_(window) {}

void SetupFileCommands::AddMenuItems(QMenu* file, QAction* open, QAction* save, QAction* saveAs, QAction* exit) {
    auto* fresh = Named(new QAction(QStringLiteral("New"), file), "NewConfigurationFile1");
    connect(fresh, &QAction::triggered, this, [this] { NewClick(); });
    file->insertAction(open, fresh);
    fresh->setShortcut(QKeySequence::New);
    open->setShortcut(QKeySequence::Open);
    save->setShortcut(QKeySequence::Save);
    // Not every desktop names a Save As key; Ctrl+Shift+S is the usual one.
    const QKeySequence saveAsKey(QKeySequence::SaveAs);
    saveAs->setShortcut(saveAsKey.isEmpty() ? QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) : saveAsKey);
    for (QAction* action : {fresh, open, save, saveAs}) action->setVisible(true);
    file->insertSeparator(exit);
    recentMenu_ = Named(new QMenu(QStringLiteral("Recent Configuration Files"), file), "RecentFiles1");
    file->insertMenu(exit, recentMenu_);
    file->insertSeparator(exit);
    RebuildRecentMenu();
}

void SetupFileCommands::Start(QWidget* chipList) {
    recent_ = setup::ReadRecentFiles(window_.SettingsPathText());
    RebuildRecentMenu();
    if (auto* combo = qobject_cast<QComboBox*>(chipList))
        connect(combo, &QComboBox::currentIndexChanged, this, &SetupFileCommands::ScheduleTitleUpdate);
    // No file is open and the chip was just selected, so the set-up is the
    // fresh one: the title needs no reading of the pages, which would build
    // those that nobody has opened yet.
    window_.setWindowTitle(QStringLiteral("Pinforge"));
}

// The title is brought up to date once the event that changed a choice has
// run to its end, however many controls it changed.
void SetupFileCommands::ScheduleTitleUpdate() {
    if (titleUpdatePending_) return;
    titleUpdatePending_ = true;
    QTimer::singleShot(0, this, [this] { UpdateTitle(); });
}

std::string SetupFileCommands::FreshText() const { return setup::SetupText(window_.CurrentChip(), {}); }

bool SetupFileCommands::IsModified() const {
    if (window_.CurrentChip().empty()) return false;
    // Without a file, picking chips changes nothing worth keeping; a choice does.
    return window_.CurrentSetupText() != (path_.isEmpty() ? FreshText() : savedText_);
}

QString SetupFileCommands::DocumentName() const {
    return path_.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path_).fileName();
}

void SetupFileCommands::UpdateTitle() {
    titleUpdatePending_ = false;
    const bool modified = IsModified();
    if (path_.isEmpty() && !modified)
        window_.setWindowTitle(QStringLiteral("Pinforge"));
    else
        window_.setWindowTitle(DocumentName() + (modified ? QStringLiteral("*") : QString()) +
                               QStringLiteral(" - Pinforge"));
}

bool SetupFileCommands::MayDiscardChanges() {
    if (!IsModified()) return true;
    switch (AskAboutUnsavedChanges(&window_, DocumentName())) {
        case UnsavedAnswer::Save: return SaveClick();
        case UnsavedAnswer::Discard: return true;
        case UnsavedAnswer::Cancel: break;
    }
    return false;
}

void SetupFileCommands::NewClick() {
    if (!MayDiscardChanges()) return;
    window_.ShowFreshSetup();
    path_.clear();
    savedText_.clear();
    fileChip_.clear();
    UpdateTitle();
}

void SetupFileCommands::OpenClick() {
    if (!MayDiscardChanges()) return;
    const QString chosen = AskOpenFileName(&window_, QStringLiteral("Open Pinforge Configuration File"), StartFolder());
    if (!chosen.isEmpty()) OpenFile(chosen);
}

bool SetupFileCommands::OpenFile(const QString& path) {
    const std::string file = PathText(path);
    const setup::SetupRead read = setup::ReadSetupFile(file);
    setup::SetupState state;
    if (!read.error) setup::OpenSetup(window_.DatabasePathText(), read.file, file, state);
    const auto error = read.error ? read.error : state.error;
    if (error || !window_.ShowSetup(state)) {
        ShowMessage(QStringLiteral("Unable to open the set-up file.\n\n") +
                        FromCore(error.value_or("The chip list has no entry " + state.chip + ".")),
                    &window_);
        if (!QFileInfo::exists(path)) ForgetFile(path);
        return false;
    }
    path_ = QFileInfo(path).absoluteFilePath();
    savedText_ = window_.CurrentSetupText();
    fileChip_ = window_.CurrentChip();
    RememberFile(path_);
    UpdateTitle();
    return true;
}

bool SetupFileCommands::SaveClick() {
    if (path_.isEmpty()) return SaveAsClick();
    // A user moving on to the next board must not lose the last one's file.
    const std::string chip = window_.CurrentChip();
    if (!chip.empty() && chip != fileChip_) {
        switch (AskAboutSavingOverAnotherChip(&window_, QFileInfo(path_).fileName(),
                                              QString::fromLatin1(fileChip_.c_str()),
                                              QString::fromLatin1(chip.c_str()))) {
            case OtherChipAnswer::SaveAs:
                return SaveAsFrom(QDir(StartFolder()).filePath(QString::fromLatin1(chip.c_str()) + QStringLiteral(".txt")));
            case OtherChipAnswer::Replace: break;
            case OtherChipAnswer::Cancel: return false;
        }
    }
    return SaveTo(path_);
}

bool SetupFileCommands::SaveAsClick() {
    const QString chip = QString::fromLatin1(window_.CurrentChip().c_str());
    return SaveAsFrom(path_.isEmpty() ? QDir(StartFolder()).filePath(chip + QStringLiteral(".txt")) : path_);
}

bool SetupFileCommands::SaveAsFrom(const QString& start) {
    const QString chosen = AskSaveFileName(&window_, QStringLiteral("Save Pinforge Configuration File"), start);
    if (chosen.isEmpty()) return false;
    return SaveTo(QFileInfo(chosen).absoluteFilePath());
}

bool SetupFileCommands::SaveTo(const QString& path) {
    if (window_.CurrentChip().empty()) {
        ShowMessage(QStringLiteral("Unable to save: no chip is selected."), &window_);
        return false;
    }
    const std::string text = window_.CurrentSetupText();
    if (const auto error = WriteFileAtomically(PathText(path), text)) {
        ShowMessage(QStringLiteral("Unable to save the set-up file.\n\n") + FromCore(*error), &window_);
        return false;
    }
    path_ = path;
    savedText_ = text;
    fileChip_ = window_.CurrentChip();
    RememberFile(path_);
    UpdateTitle();
    return true;
}

QString SetupFileCommands::StartFolder() const {
    if (!path_.isEmpty()) return QFileInfo(path_).absolutePath();
    const QStringList recent = RecentFiles();
    if (!recent.isEmpty() && QFileInfo(recent.front()).absoluteDir().exists())
        return QFileInfo(recent.front()).absolutePath();
    return QDir::homePath();
}

QStringList SetupFileCommands::RecentFiles() const {
    QStringList files;
    for (const auto& file : recent_) files << QString::fromUtf8(file.c_str());
    return files;
}

void SetupFileCommands::RememberFile(const QString& path) {
    const std::string file = PathText(path);
    ChangeRecentFiles([&file](std::vector<std::string> files) { return setup::WithRecentFile(std::move(files), file); });
}

void SetupFileCommands::ForgetFile(const QString& path) {
    const std::string file = PathText(path);
    ChangeRecentFiles(
        [&file](std::vector<std::string> files) { return setup::WithoutRecentFile(std::move(files), file); });
}

// The change goes to the list as stored now, so that the files another
// window stored since this one started stay in it.
void SetupFileCommands::ChangeRecentFiles(const setup::RecentFilesChange& change) {
    // A list not kept costs nothing else: the window still shows it.
    recent_ = setup::UpdateRecentFiles(window_.SettingsPathText(), change, recent_).files;
    RebuildRecentMenu();
}

void SetupFileCommands::RebuildRecentMenu() {
    if (!recentMenu_) return;
    recentMenu_->clear();
    const QStringList files = RecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QString name = QFileInfo(path).fileName();
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        action->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        action->setToolTip(path);
        action->setStatusTip(path);
        connect(action, &QAction::triggered, this, [this, path] {
            if (MayDiscardChanges()) OpenFile(path);
        });
    }
    if (!files.isEmpty()) {
        recentMenu_->addSeparator();
        QAction* clear = recentMenu_->addAction(QStringLiteral("Clear List"));
        clear->setObjectName(QStringLiteral("ClearRecentFiles1"));
        connect(clear, &QAction::triggered, this,
                [this] { ChangeRecentFiles([](std::vector<std::string>) { return std::vector<std::string>(); }); });
    }
    recentMenu_->setEnabled(!files.isEmpty());
    recentMenu_->setToolTipsVisible(true);
}

}  // namespace pinforge::gui
