#include "gui/TfrmSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <tuple>

#include "gui/Messages.h"
#include "gui/TfrmFolder.h"

namespace pinforge::gui {

namespace {

// Drops one trailing separator ("\" on Windows, "/" elsewhere), so that a
// folder typed as "C:\MPASM\" is kept as "C:\MPASM". Only one is dropped; on
// Unix-like systems the root folder "/" keeps its one.
QString WithoutTrailingSeparator(QString text) {
    const QChar separator = QDir::separator();
    if (!text.endsWith(separator)) return text;
#ifndef Q_OS_WIN
    if (text.size() == 1) return text;
#endif
    text.chop(1);
    return text;
}

// Corrects the edit box as above and tells whether it names a folder.
bool HoldsExistingFolder(QLineEdit* edit) {
    const QString corrected = WithoutTrailingSeparator(edit->text());
    if (corrected != edit->text()) edit->setText(corrected);
    return !corrected.isEmpty() && QFileInfo(corrected).isDir();
}

QString PathFromBytes(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string PathBytes(const QString& text) { return QFile::encodeName(text).toStdString(); }

QPushButton* MakeBrowseButton(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(name);
    const QFontMetrics metrics = button->fontMetrics();
    button->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("...")) + 4 * metrics.averageCharWidth());
    return button;
}

}  // namespace

TfrmSettings::TfrmSettings(const pinforge::DeveloperPaths& paths, QWidget* parent)
    : QDialog(parent), m_paths(paths) {
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);

    Label1 = new QLabel(QStringLiteral("MPASM Path (e.g. C:\\MPASM)"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    edtMPASM_Path = new QLineEdit(this);
    edtMPASM_Path->setObjectName(QStringLiteral("edtMPASM_Path"));
    btnFindMPASMFolder = MakeBrowseButton(QStringLiteral("btnFindMPASMFolder"), this);

    Label2 = new QLabel(QStringLiteral("PBP Path (e.g. C:\\PBP)"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    edtPBP_Path = new QLineEdit(this);
    edtPBP_Path->setObjectName(QStringLiteral("edtPBP_Path"));
    Button1 = MakeBrowseButton(QStringLiteral("Button1"), this);

    Label3 = new QLabel(QStringLiteral("Builder Path (e.g. C:\\Pinforge)"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    edtBuilder_Path = new QLineEdit(this);
    edtBuilder_Path->setObjectName(QStringLiteral("edtBuilder_Path"));
    btnFindBuilderFolder = MakeBrowseButton(QStringLiteral("btnFindBuilderFolder"), this);

    for (QLineEdit* edit : {edtMPASM_Path, edtPBP_Path, edtBuilder_Path})
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 48);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* grid = new QGridLayout;
    int row = 0;
    for (auto [label, edit, button] : {std::tuple{Label1, edtMPASM_Path, btnFindMPASMFolder},
                                       std::tuple{Label2, edtPBP_Path, Button1},
                                       std::tuple{Label3, edtBuilder_Path, btnFindBuilderFolder}}) {
        if (row > 0) grid->setRowMinimumHeight(row++, label->fontMetrics().height() / 2);
        grid->addWidget(label, row++, 0, 1, 2);
        grid->addWidget(edit, row, 0);
        grid->addWidget(button, row++, 1);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOK, &QPushButton::clicked, this, &TfrmSettings::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSettings::btnCancelClick);
    connect(btnFindMPASMFolder, &QPushButton::clicked, this, &TfrmSettings::btnFindMPASMFolderClick);
    connect(Button1, &QPushButton::clicked, this, &TfrmSettings::Button1Click);
    connect(btnFindBuilderFolder, &QPushButton::clicked, this, &TfrmSettings::btnFindBuilderFolderClick);

    FormShow();
}

QString TfrmSettings::mpasmPathText() const { return edtMPASM_Path->text(); }
QString TfrmSettings::pbpPathText() const { return edtPBP_Path->text(); }
QString TfrmSettings::builderPathText() const { return edtBuilder_Path->text(); }

pinforge::DeveloperPaths TfrmSettings::enteredPaths() const {
    return {PathBytes(mpasmPathText()), PathBytes(pbpPathText()), PathBytes(builderPathText())};
}

// Every showing starts from the application's paths, so that edits left from
// a cancelled showing are gone.
void TfrmSettings::FormShow() {
    edtMPASM_Path->setText(PathFromBytes(m_paths.mpasmPath));
    edtPBP_Path->setText(PathFromBytes(m_paths.pbpPath));
    edtBuilder_Path->setText(PathFromBytes(m_paths.builderPath));
}

// Checks the folders in order and stops at the first that does not exist,
// so a later box keeps its text as typed.
void TfrmSettings::btnOKClick() {
    if (!HoldsExistingFolder(edtMPASM_Path)) {
        ShowMessage(QStringLiteral("MPASM Path is not valid"), this);
        return;
    }
    if (!HoldsExistingFolder(edtPBP_Path)) {
        ShowMessage(QStringLiteral("PBP Path is not valid"), this);
        return;
    }
    if (!HoldsExistingFolder(edtBuilder_Path)) {
        ShowMessage(QStringLiteral("Builder Path is not valid"), this);
        return;
    }
    accept();
}

void TfrmSettings::btnCancelClick() { reject(); }

void TfrmSettings::btnFindMPASMFolderClick() { PickFolder(QStringLiteral("Select MPASM Folder"), edtMPASM_Path); }

void TfrmSettings::Button1Click() { PickFolder(QStringLiteral("Select PBP Folder"), edtPBP_Path); }

void TfrmSettings::btnFindBuilderFolderClick() {
    PickFolder(QStringLiteral("Select Builder Folder"), edtBuilder_Path);
}

void TfrmSettings::PickFolder(const QString& title, QLineEdit* edit) {
    TfrmFolder picker(this);
    picker.setWindowTitle(title);
    picker.SetDirectory(edit->text());
    if (picker.exec() == QDialog::Accepted) edit->setText(picker.Directory());
}

// A window system's own show event (a minimised dialog coming back) is not
// a new showing and keeps what the user typed.
void TfrmSettings::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        FormShow();
        if (const QScreen* where = screen()) move(where->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

}  // namespace pinforge::gui
