#pragma once
// The label under a page that says what its choices put at risk: dark red,
// plain text wrapped to the page, hidden until there is something to say.

#include <QLabel>
#include <QString>

namespace pinforge::gui {

inline QLabel* WarningLabel(const char* objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("QLabel { color: #A00000; }"));
    label->hide();
    return label;
}

}  // namespace pinforge::gui
