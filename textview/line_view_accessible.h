#pragma once

namespace Vcl {

// Lets assistive technologies (screen readers, magnifiers) read a LineView as the read-only
// multi-line text it is: its text, selection, caret and where each character is drawn.
// Installed once, by the first LineView.
void InstallLineViewAccessibility();

}  // namespace Vcl
