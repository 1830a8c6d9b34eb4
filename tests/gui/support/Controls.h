#pragma once
// Finding and driving the program's controls by their object names, as a
// user would drive them.

#include <QComboBox>
#include <QListWidget>
#include <QObject>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTabWidget>

#include "gui/LazyPage.h"

namespace pinforge::test {

// The control named `name` below `root`; ends the test program with a clear
// message when there is none, since every later step would be meaningless.
// A control on a page not built yet is built with its page, as a user's
// first look at the page builds it.
template <class T = QWidget>
T* Control(const QObject* root, const char* name) {
    T* control = root->findChild<T*>(QString::fromLatin1(name));
    if (!control) {
        pinforge::gui::BuildAllPages(const_cast<QObject*>(root));
        control = root->findChild<T*>(QString::fromLatin1(name));
    }
    if (!control) qFatal("no control named %s of the expected kind", name);
    return control;
}

// What a user's pick in a drop-down does: the entry becomes current and
// `activated` is raised, also when the entry was current already.
void PickEntry(QComboBox* combo, int index);
// Picks the entry with exactly this text; ends the test program without one.
void PickEntry(QComboBox* combo, const QString& text);

// Whether the page named `pageName` has its tab in the tab row.
bool IsTabShown(const QTabWidget* pages, const char* pageName);
// The object name of the current page.
QString CurrentPage(const QTabWidget* pages);

QStringList Lines(const QPlainTextEdit* pane);  // no lines for an empty pane
QStringList Items(const QComboBox* combo);
QStringList Items(const QListWidget* list);

}  // namespace pinforge::test
