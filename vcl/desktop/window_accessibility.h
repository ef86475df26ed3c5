#pragma once

namespace Vcl {

// Lets assistive technologies see each top-level window made of a plain widget (a form, a
// chart window) as the frame it is, named by its title, rather than as an unnamed filler.
// Installed once.
void InstallWindowAccessibility();

}  // namespace Vcl
