#include "support/Controls.h"

namespace pinforge::test {

void PickEntry(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void PickEntry(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0) qFatal("no entry %s in %s", qPrintable(text), qPrintable(combo->objectName()));
    PickEntry(combo, index);
}

bool IsTabShown(const QTabWidget* pages, const char* pageName) {
    const QWidget* page = Control<QWidget>(pages, pageName);
    return pages->isTabVisible(pages->indexOf(const_cast<QWidget*>(page)));
}

QString CurrentPage(const QTabWidget* pages) {
    return pages->currentWidget() ? pages->currentWidget()->objectName() : QString();
}

QStringList Lines(const QPlainTextEdit* pane) {
    const QString text = pane->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

}  // namespace pinforge::test
