#pragma once

#include <string>

// A report of the page's own, about 2.5 MB: hard-standing entries as a strategy-index generator
// writes them, each with its column titles and advantage lines, in the report's own wording.
// The worker converts it before any file arrives, so that the browser has optimised the
// conversion's code for a player's first file.
[[nodiscard]] std::string WarmUpReport();
