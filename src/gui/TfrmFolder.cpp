#include "gui/TfrmFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QShowEvent>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace pinforge::gui {

namespace {

// A folder can be entered when it exists and, on systems with permission
// bits, may be searched; otherwise the tree could not show what is in it.
bool CanEnter(const QFileInfo& info) {
#ifdef Q_OS_WIN
    return info.isDir();
#else
    return info.isDir() && info.isExecutable();
#endif
}

// The top of the one drive the picker moves in: "/" on Unix-like systems,
// the drive or network share of the folder on Windows.
QString DriveOf(const QString& folder) {
#ifdef Q_OS_WIN
    QString root = QStorageInfo(folder).rootPath();
    return root.isEmpty() ? QDir(folder).rootPath() : root;
#else
    Q_UNUSED(folder);
    return QStringLiteral("/");
#endif
}

bool SamePath(const QString& a, const QString& b) {
#ifdef Q_OS_WIN
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
#else
    return QDir::cleanPath(a) == QDir::cleanPath(b);
#endif
}

}  // namespace

TfrmFolder::TfrmFolder(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFolder"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setReadOnly(true);

    DirectoryListBox1 = new QTreeView(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setModel(m_model);
    DirectoryListBox1->setHeaderHidden(true);
    for (int column = 1; column < m_model->columnCount(); ++column)
        DirectoryListBox1->setColumnHidden(column, true);
    DirectoryListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    DirectoryListBox1->setMinimumSize(420, 300);

    lblSel = new QLabel(this);
    lblSel->setObjectName(QStringLiteral("lblSel"));
    // A long path may not widen the fixed-size window (see
    // DirectoryListBox1Change).
    lblSel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DirectoryListBox1);
    layout->addWidget(lblSel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOK, &QPushButton::clicked, this, &TfrmFolder::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmFolder::btnCancelClick);
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmFolder::DirectoryListBox1Change);
    connect(m_model, &QFileSystemModel::rowsInserted, this, &TfrmFolder::HideOtherDrives);
    connect(m_model, &QFileSystemModel::rowsInserted, this, &TfrmFolder::KeepCurrentInView);
    connect(m_model, &QFileSystemModel::layoutChanged, this, &TfrmFolder::KeepCurrentInView);
    DirectoryListBox1->installEventFilter(this);
    DirectoryListBox1->viewport()->installEventFilter(this);
    DirectoryListBox1->verticalScrollBar()->installEventFilter(this);

    // Like a folder list that has just been opened, the picker starts in the
    // program's current folder.
    SetDirectory(QDir::currentPath());
}

void TfrmFolder::SetDirectory(const QString& folder) {
    if (folder.isEmpty()) return;
    const QFileInfo info(folder);
    if (!CanEnter(info)) return;

    m_directory = QDir::cleanPath(info.absoluteFilePath());
    const QString drive = DriveOf(m_directory);
    if (!SamePath(drive, m_drive)) {
        m_drive = drive;
        m_model->setRootPath(m_drive);
        HideOtherDrives(QModelIndex(), 0, m_model->rowCount() - 1);
    }
    const QModelIndex index = m_model->index(m_directory);
    if (index.isValid()) {
        DirectoryListBox1->collapseAll();
        for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
            DirectoryListBox1->expand(above);
        DirectoryListBox1->setCurrentIndex(index);
        m_keepCurrentInView = true;
        KeepCurrentInView();
    }
    DirectoryListBox1Change();
}

QString TfrmFolder::Directory() const { return QDir::toNativeSeparators(m_directory); }

void TfrmFolder::FormShow() {
    setResult(0);
    DirectoryListBox1Change();
}

void TfrmFolder::DirectoryListBox1Change() {
    const QModelIndex current = DirectoryListBox1->currentIndex();
    if (current.isValid()) m_directory = m_model->filePath(current);
    const QString text = QStringLiteral("Selected: ") + Directory();
    // A path too long for the label loses its middle, so that its start and
    // the chosen folder's own name stay readable; the tool tip has it whole.
    // The label is as wide as the tree, also before the first layout.
    const int room = std::max(lblSel->contentsRect().width(), DirectoryListBox1->minimumWidth());
    lblSel->setText(lblSel->fontMetrics().elidedText(text, Qt::ElideMiddle, room));
    lblSel->setToolTip(text);
}

void TfrmFolder::btnOKClick() { accept(); }

void TfrmFolder::btnCancelClick() { reject(); }

void TfrmFolder::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        FormShow();
        KeepCurrentInView();
        if (const QScreen* where = screen()) move(where->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

// The model lists every drive at its top; the picker keeps to the drive of
// its folder and hides the others as they come in.
void TfrmFolder::HideOtherDrives(const QModelIndex& parent, int first, int last) {
    if (parent.isValid() || m_drive.isEmpty()) return;
    for (int row = first; row <= last; ++row) {
        const QString path = m_model->filePath(m_model->index(row, 0));
        DirectoryListBox1->setRowHidden(row, QModelIndex(), !SamePath(path, m_drive));
    }
}

// The model reads folders in the background and adds and sorts their rows as
// they come in, which pushes the current folder out of view. Until the user
// moves in the tree, it is brought back each time.
void TfrmFolder::KeepCurrentInView() {
    if (m_keepCurrentInView)
        DirectoryListBox1->scrollTo(DirectoryListBox1->currentIndex(), QAbstractItemView::PositionAtCenter);
}

bool TfrmFolder::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        m_keepCurrentInView = false;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace pinforge::gui
