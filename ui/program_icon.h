#pragma once

#include <QIcon>

// The program's icon in every size desktops ask for, from PNGs built into the program, so that
// it shows without an SVG renderer and before the program is installed.
[[nodiscard]] QIcon ProgramIcon();
