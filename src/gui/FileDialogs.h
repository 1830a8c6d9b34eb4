#pragma once
// The file dialogs and the unsaved-changes question of the set-up file
// commands. Like ShowMessage, each goes through a handler that tests replace,
// so that no test blocks on a dialog and every question can be answered.

#include <QString>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace pinforge::gui {

// The open and save dialogs: title, folder (or file) to start in; the
// chosen file's path, or empty when the user cancelled.
using FileNameHandler = std::function<QString(QWidget* parent, const QString& title, const QString& start)>;
QString AskOpenFileName(QWidget* parent, const QString& title, const QString& start);
QString AskSaveFileName(QWidget* parent, const QString& title, const QString& start);
FileNameHandler SetOpenFileNameHandler(FileNameHandler handler);
FileNameHandler SetSaveFileNameHandler(FileNameHandler handler);

// "Save changes to board.txt?" with Save, Discard and Cancel.
enum class UnsavedAnswer { Save, Discard, Cancel };
using UnsavedChangesHandler = std::function<UnsavedAnswer(QWidget* parent, const QString& documentName)>;
UnsavedAnswer AskAboutUnsavedChanges(QWidget* parent, const QString& documentName);
UnsavedChangesHandler SetUnsavedChangesHandler(UnsavedChangesHandler handler);

// The box that asks it, not yet shown.
std::unique_ptr<QMessageBox> MakeUnsavedChangesBox(QWidget* parent, const QString& documentName);

// Save with the file of one chip open and another chip picked: "board.txt
// holds the set-up of the 16F877A. Save the 16F628A set-up over it?" with
// "Save As...", "Replace" and "Cancel". Shown as it is (tests answer the box).
enum class OtherChipAnswer { SaveAs, Replace, Cancel };
OtherChipAnswer AskAboutSavingOverAnotherChip(QWidget* parent, const QString& fileName, const QString& fileChip,
                                              const QString& chip);

}  // namespace pinforge::gui
