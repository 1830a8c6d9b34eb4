#pragma once
// The files bundled into the program (resources.qrc): the help pages under
// :/help/ and the program's icon under :/icons/.

class QIcon;

namespace pinforge::gui {

// Makes the bundled files readable; they live in a static library, whose
// resources the linker would otherwise drop. Safe to call more than once.
void LoadResources();

// The program's icon, in the sizes a window's frame draws (32 and 64 pixels).
QIcon ProgramIcon();

}  // namespace pinforge::gui
