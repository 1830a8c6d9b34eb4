#pragma once
// Small helpers that several pages share: the core's 8-bit text in Qt's
// strings, a control given its object name as it is made, and a control that
// keeps its place in the layout while hidden.

#include <QSizePolicy>
#include <QString>
#include <QWidget>
#include <string>

namespace pinforge::gui {

// The core's text is 8-bit (the include files' names and descriptions), so it
// crosses to Qt byte for byte.
inline QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ToLatin1(const QString& text) { return text.toLatin1().toStdString(); }

// `object`, named `name` (the name tests and the accessibility tree find it by).
template <class T>
T* Named(T* object, const char* name) {
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

// Showing and hiding `widget` then never moves the rest of its page.
inline void KeepPlaceWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

}  // namespace pinforge::gui
