#pragma once

#include <QFont>

namespace Vcl {

// A form's font at its designed width. Forms are laid out for MS Sans Serif, whose place is
// taken by a font of Arial's widths (Arial, Liberation Sans, Arimo...), so that captions fit
// the controls they were sized for. Where no such font is installed, the font found instead
// (DejaVu Sans on a minimal Debian) is set smaller until its letters are on average as wide as
// Arial's at the designed size; a font no wider is left as it is.
[[nodiscard]] QFont AtDesignWidth(QFont font);

}  // namespace Vcl
