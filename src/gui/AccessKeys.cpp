#include "gui/AccessKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>

namespace pinforge::gui {

namespace {

// The caption with "&" before the first letter or digit not yet used, which
// is then used; unchanged when it has an access key or no free letter.
QString WithAccessKey(const QString& caption, QSet<QChar>& used) {
    const int existing = caption.indexOf(QLatin1Char('&'));
    if (existing >= 0 && existing + 1 < caption.size()) {
        used.insert(caption.at(existing + 1).toUpper());
        return caption;
    }
    for (int i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i).toUpper();
        if (!c.isLetterOrNumber() || used.contains(c)) continue;
        used.insert(c);
        return caption.left(i) + QLatin1Char('&') + caption.mid(i);
    }
    return caption;
}

void AssignToMenu(QMenu* menu) {
    QSet<QChar> used;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->text().isEmpty()) continue;
        action->setText(WithAccessKey(action->text(), used));
        if (QMenu* sub = action->menu()) AssignToMenu(sub);
    }
}

// Controls whose caption repeats from row to row (the Ports page's rows and
// their Input/Output, High/Low buttons) get no key: one letter could not
// tell them apart. Nor do the Config page's rows, built anew for every chip
// and often more than there are letters: Tab reaches them.
bool InRepeatedRow(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("pnlPortRows") || w->objectName() == QLatin1String("pnlConfigRows"))
            return true;
    return false;
}

void AssignToControls(const QList<QWidget*>& widgets, QSet<QChar> used) {
    for (QWidget* widget : widgets) {
        if (InRepeatedRow(widget)) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (!button->text().isEmpty()) button->setText(WithAccessKey(button->text(), used));
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            // Only a label that leads to a control the keyboard can reach.
            if (label->buddy() && (label->buddy()->focusPolicy() & Qt::TabFocus) && !label->text().isEmpty())
                label->setText(WithAccessKey(label->text(), used));
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            if (group->isCheckable() && !group->title().isEmpty())
                group->setTitle(WithAccessKey(group->title(), used));
        }
    }
}

// The widgets below `root` that are not inside `pages`.
QList<QWidget*> OutsidePages(QWidget* root, QTabWidget* pages) {
    QList<QWidget*> outside;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget == pages || pages->isAncestorOf(widget)) continue;
        outside << widget;
    }
    return outside;
}

}  // namespace

void AssignAccessKeys(QMainWindow& window, QTabWidget* pages) {
    QSet<QChar> windowKeys;
    for (QAction* action : window.menuBar()->actions()) {
        if (!action->isVisible() || action->text().isEmpty()) continue;
        action->setText(WithAccessKey(action->text(), windowKeys));
        if (QMenu* menu = action->menu()) AssignToMenu(menu);
    }
    // The hidden menus and developer buttons take no letter from the others.
    QList<QWidget*> own;
    for (QWidget* widget : OutsidePages(window.centralWidget(), pages))
        if (!widget->isHidden()) own << widget;
    AssignToControls(own, windowKeys);
    for (QWidget* widget : own) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const int at = button->text().indexOf(QLatin1Char('&'));
            if (at >= 0 && at + 1 < button->text().size()) windowKeys.insert(button->text().at(at + 1).toUpper());
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            const int at = label->text().indexOf(QLatin1Char('&'));
            if (at >= 0 && at + 1 < label->text().size()) windowKeys.insert(label->text().at(at + 1).toUpper());
        }
    }
    for (int i = 0; i < pages->count(); ++i) {
        QWidget* page = pages->widget(i);
        AssignToControls(page->findChildren<QWidget*>(), windowKeys);
    }
}

void NameControlsByTheirLabels(QWidget* root) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (!buddy || !buddy->accessibleName().isEmpty()) continue;
        buddy->setAccessibleName(QString(label->text()).remove(QLatin1Char('&')));
    }
}

}  // namespace pinforge::gui
