#pragma once
// The conversions the main window's files share: its controls' names, the
// core's 8-bit text, and file names in the encoding the system uses for them.

#include <QFile>
#include <QObject>
#include <QString>
#include <string>

namespace pinforge::gui::mainwindow {

template <class T>
T* Named(T* object, const char* name) {
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

inline QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }
inline std::string Latin1(const QString& text) { return text.toLatin1().toStdString(); }
// File names go to the core in the encoding the system uses for them.
inline std::string FileSystemPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace pinforge::gui::mainwindow
