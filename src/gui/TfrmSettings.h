#pragma once
// The Settings dialog: the three folders the database builder reads from.
// It shows the application's paths each time it opens and only checks the
// edit boxes; the caller copies their text into the paths after exec()
// returns Accepted (OK means all three name existing folders).

#include <QDialog>
#include <QString>

#include "core/files/developer_paths.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pinforge::gui {

class TfrmSettings : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSettings(const pinforge::DeveloperPaths& paths, QWidget* parent = nullptr);

    QString mpasmPathText() const;
    QString pbpPathText() const;
    QString builderPathText() const;
    // The three edit boxes as file-system paths (in the encoding the system
    // uses for file names), ready to be stored in the application's paths.
    pinforge::DeveloperPaths enteredPaths() const;

    void FormShow();
    void btnOKClick();
    void btnCancelClick();
    void btnFindMPASMFolderClick();
    void Button1Click();
    void btnFindBuilderFolderClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PickFolder(const QString& title, QLineEdit* edit);

    const pinforge::DeveloperPaths& m_paths;

    QLabel* Label1 = nullptr;
    QLineEdit* edtMPASM_Path = nullptr;
    QPushButton* btnFindMPASMFolder = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* edtPBP_Path = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* edtBuilder_Path = nullptr;
    QPushButton* btnFindBuilderFolder = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

}  // namespace pinforge::gui
