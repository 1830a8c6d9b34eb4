#pragma once
// Where this build keeps the bundled data files and the programs. Only
// BuildPaths.cpp is compiled with these folders (absolute paths), so that
// every other test file compiles alike in any clone and ccache serves it to
// the next.

#include <QString>

namespace pinforge::test {

QString BundledDatabase();
QString BundledConfigBits();
QString BundledPins();
QString BinDir();

}  // namespace pinforge::test
