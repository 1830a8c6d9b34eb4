#include "gui/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace pinforge::gui {

namespace {

FileNameHandler& OpenHandler() {
    static FileNameHandler handler;
    return handler;
}
FileNameHandler& SaveHandler() {
    static FileNameHandler handler;
    return handler;
}
UnsavedChangesHandler& UnsavedHandler() {
    static UnsavedChangesHandler handler;
    return handler;
}

// Set-up files are text files; any other name may still be opened.
const QStringList kFilters = {QStringLiteral("Text File (*.txt)"), QStringLiteral("All Files (*)")};

QString RunFileDialog(QWidget* parent, const QString& title, const QString& start, bool save) {
    QFileDialog dialog(parent, title, start);
    dialog.setNameFilters(kFilters);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (QFileInfo(start).isFile() || (save && !QFileInfo(start).isDir())) dialog.selectFile(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace

QString AskOpenFileName(QWidget* parent, const QString& title, const QString& start) {
    if (const auto& handler = OpenHandler()) return handler(parent, title, start);
    return RunFileDialog(parent, title, start, false);
}

QString AskSaveFileName(QWidget* parent, const QString& title, const QString& start) {
    if (const auto& handler = SaveHandler()) return handler(parent, title, start);
    return RunFileDialog(parent, title, start, true);
}

FileNameHandler SetOpenFileNameHandler(FileNameHandler handler) {
    return std::exchange(OpenHandler(), std::move(handler));
}
FileNameHandler SetSaveFileNameHandler(FileNameHandler handler) {
    return std::exchange(SaveHandler(), std::move(handler));
}

std::unique_ptr<QMessageBox> MakeUnsavedChangesBox(QWidget* parent, const QString& documentName) {
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Warning, QStringLiteral("Pinforge"),
        documentName == QLatin1String("Untitled")
            ? QStringLiteral("Do you want to save the changes to this set-up?")
            : QStringLiteral("Do you want to save the changes to %1?").arg(documentName),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box->setObjectName(QStringLiteral("dlgUnsavedChanges"));
    box->setInformativeText(QStringLiteral("Your choices are lost if you do not save them."));
    box->setDefaultButton(QMessageBox::Save);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

UnsavedAnswer AskAboutUnsavedChanges(QWidget* parent, const QString& documentName) {
    if (const auto& handler = UnsavedHandler()) return handler(parent, documentName);
    const auto box = MakeUnsavedChangesBox(parent, documentName);
    switch (box->exec()) {
        case QMessageBox::Save: return UnsavedAnswer::Save;
        case QMessageBox::Discard: return UnsavedAnswer::Discard;
        default: return UnsavedAnswer::Cancel;
    }
}

OtherChipAnswer AskAboutSavingOverAnotherChip(QWidget* parent, const QString& fileName, const QString& fileChip,
                                              const QString& chip) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Pinforge"),
                    QStringLiteral("%1 holds the set-up of the %2. Save the %3 set-up over it?")
                        .arg(fileName, fileChip, chip),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("dlgSaveOverAnotherChip"));
    // Keeping the other chip's file is the safe answer, so it is the default.
    QPushButton* saveAs = box.addButton(QStringLiteral("Save As..."), QMessageBox::AcceptRole);
    saveAs->setObjectName(QStringLiteral("btnSaveAs"));
    QPushButton* replace = box.addButton(QStringLiteral("Replace"), QMessageBox::DestructiveRole);
    replace->setObjectName(QStringLiteral("btnReplace"));
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(saveAs);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == saveAs) return OtherChipAnswer::SaveAs;
    if (box.clickedButton() == replace) return OtherChipAnswer::Replace;
    return OtherChipAnswer::Cancel;
}

UnsavedChangesHandler SetUnsavedChangesHandler(UnsavedChangesHandler handler) {
    return std::exchange(UnsavedHandler(), std::move(handler));
}

}  // namespace pinforge::gui
