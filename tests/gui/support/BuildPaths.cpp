#include "support/BuildPaths.h"

namespace pinforge::test {

QString BundledDatabase() { return QStringLiteral(PINFORGE_BUNDLED_DATABASE); }
QString BundledConfigBits() { return QStringLiteral(PINFORGE_BUNDLED_CONFIG_BITS); }
QString BundledPins() { return QStringLiteral(PINFORGE_BUNDLED_PINS); }
QString BinDir() { return QStringLiteral(PINFORGE_BIN_DIR); }

}  // namespace pinforge::test
