#include "build_paths.h"

namespace pinforge::test {

std::string BundledDatabase() { return PINFORGE_BUNDLED_DATABASE; }
std::string BundledConfigBits() { return PINFORGE_BUNDLED_CONFIG_BITS; }
std::string BundledPins() { return PINFORGE_BUNDLED_PINS; }
std::string BinDir() { return PINFORGE_BIN_DIR; }
std::string SourceDir() { return PINFORGE_SOURCE_DIR; }

}  // namespace pinforge::test
