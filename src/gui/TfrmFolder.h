#pragma once
// The folder picker the Settings dialog opens from its "..." buttons: a tree
// of the folders of one drive, a label naming the folder in hand, OK and
// Cancel. The caller sets the title and the start folder, runs exec() and,
// on Accepted, reads Directory().

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QLabel;
class QModelIndex;
class QPushButton;
class QTreeView;

namespace pinforge::gui {

class TfrmFolder : public QDialog {
    Q_OBJECT

public:
    explicit TfrmFolder(QWidget* parent = nullptr);

    // Makes `folder` the list's folder. A folder that cannot be entered is
    // ignored without a message and the list stays where it stands (at first
    // the program's current folder).
    void SetDirectory(const QString& folder);
    // The list's folder, with the platform's separators.
    QString Directory() const;

    void FormShow();
    void DirectoryListBox1Change();
    void btnOKClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    // A click, key or wheel turn in the tree ends the following of the
    // current folder while the model is still reading.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HideOtherDrives(const QModelIndex& parent, int first, int last);
    void KeepCurrentInView();

    QFileSystemModel* m_model = nullptr;
    QTreeView* DirectoryListBox1 = nullptr;
    QLabel* lblSel = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QString m_directory;  // always a folder that exists, '/'-separated
    QString m_drive;      // the root of m_directory's drive ("/" or "C:/")
    bool m_keepCurrentInView = false;
};

}  // namespace pinforge::gui
