#include "core/files/report_file_error.h"

#include <string>

namespace zqv {

void ThrowCannotOpenFile(std::string_view name, std::string_view reason) {
  throw ReportFileError("Cannot open file \"" + std::string(name) + "\". " + std::string(reason));
}

void ThrowCannotReadFile(std::string_view name, std::string_view reason) {
  throw ReportFileError("Cannot read file \"" + std::string(name) + "\". " + std::string(reason));
}

}  // namespace zqv
