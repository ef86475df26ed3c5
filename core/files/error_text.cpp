#include "core/files/error_text.h"

#include <cstring>

#ifndef _WIN32
#include <locale.h>
#endif

namespace zqv {

const char* ErrorText(int error) {
#ifdef _WIN32
  // The C runtime's texts are its own English, whatever the locale.
  return std::strerror(error);
#else
  static const locale_t english = newlocale(LC_ALL_MASK, "C", locale_t{});
  return english != locale_t{} ? strerror_l(error, english) : std::strerror(error);
#endif
}

}  // namespace zqv
