#pragma once
// A file's bytes as the tests compare them: empty for a file that cannot
// be read, which the comparison then shows.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace pinforge::test {

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace pinforge::test
