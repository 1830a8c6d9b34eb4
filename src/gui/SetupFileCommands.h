#pragma once
// The File menu's set-up file commands of the main window: New, Open, Save,
// Save as and the recently used files; the window title with the file's name
// and a mark while there are unsaved changes; and the Save / Discard /
// Cancel question before changes would be lost. What the file holds and how
// it maps onto the controls is the core's (core/setup); the main window
// reads and writes its controls for it.

#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "core/setup/recent_files.h"

class QAction;
class QMenu;
class QWidget;

namespace pinforge::gui {

class TfrmMain;

class SetupFileCommands : public QObject {
    Q_OBJECT
public:
    explicit SetupFileCommands(TfrmMain& window);

    // Adds "New" before `open` and the recent files before `exit`, and gives
    // the commands their usual shortcuts.
    void AddMenuItems(QMenu* file, QAction* open, QAction* save, QAction* saveAs, QAction* exit);
    // Once the window is created: the recent files from the settings file,
    // and the chip list watched for changes (the window tells of the pages').
    void Start(QWidget* chipList);

    void NewClick();
    void OpenClick();
    // Opens `path` (the recent files); false when it was not opened.
    bool OpenFile(const QString& path);
    // False when nothing was saved (cancelled or failed). With the file of
    // another chip open, Save first asks whether to save over it.
    bool SaveClick();
    bool SaveAsClick();

    // True when there are no unsaved changes, or the user saved them or
    // chose to discard them; false when the user cancelled (or the save failed).
    bool MayDiscardChanges();

    bool IsModified() const;
    const QString& FilePath() const { return path_; }
    QStringList RecentFiles() const;

    // The title for the current file and changes; run after every change.
    void UpdateTitle();
    // A choice may have changed: the title follows once the event has run.
    void NoteChange() { ScheduleTitleUpdate(); }

private:
    bool SaveTo(const QString& path);
    // Asks for a name, starting at `start`.
    bool SaveAsFrom(const QString& start);
    QString DocumentName() const;
    // Where the file dialogs start: the file's folder, else the newest
    // recent file's, else the home folder.
    QString StartFolder() const;
    // The state's text when nothing was chosen yet for the window's chip.
    std::string FreshText() const;
    void RememberFile(const QString& path);
    void ForgetFile(const QString& path);
    // Keeps `files` as the recent list: in the settings file and the menu.
    void ChangeRecentFiles(const setup::RecentFilesChange& change);
    void RebuildRecentMenu();
    void ScheduleTitleUpdate();

    TfrmMain& window_;
    QString path_;          // empty while the set-up has no file
    std::string savedText_;  // the file's text as last opened or saved
    std::string fileChip_;   // the chip of that text
    std::vector<std::string> recent_;
    QMenu* recentMenu_ = nullptr;
    bool titleUpdatePending_ = false;
};

}  // namespace pinforge::gui
