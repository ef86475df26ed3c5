#pragma once

namespace zqv {

// The C library's text for `error` (an errno value), in English whatever the locale. Messages
// are the program's own English in its 8-bit encoding; where a front end has set the user's
// locale (Qt does), the C library's own text would come in another language and in the locale's
// encoding, which the window would show as mojibake.
[[nodiscard]] const char* ErrorText(int error);

}  // namespace zqv
