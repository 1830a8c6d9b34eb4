#pragma once
// Where this build keeps the bundled data files, the programs and the
// sources. Only build_paths.cpp is compiled with these folders (absolute
// paths), so that every other test file compiles alike in any clone and
// ccache serves it to the next.

#include <string>

namespace pinforge::test {

std::string BundledDatabase();
std::string BundledConfigBits();
std::string BundledPins();
std::string BinDir();
std::string SourceDir();

}  // namespace pinforge::test
