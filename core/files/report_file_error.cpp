#include "core/files/report_file_error.h"

#include <string>

namespace zqv {

void ThrowCannotOpenFile(std::string_view name, std::string_view reason) {
  throw ReportFileError("Cannot open file \"" + std::string(name) + "\". " + std::string(reason));
}

void ThrowCannotReadFile(std::string_view name, std::string_view reason) {
  throw ReportFileError("Cannot read file \"" + std::string(name) + "\". " + std::string(reason));
}

std::string CannotWriteFileMessage(std::string_view name, std::string_view reason) {
  return "Cannot write file \"" + std::string(name) + "\". " + std::string(reason);
}

void RefuseNulBytes(std::string_view bytes, std::string_view name) {
  if (bytes.find('\0') != std::string_view::npos) {
    ThrowCannotReadFile(name, "It contains a NUL byte and is not a plain text report");
  }
}

}  // namespace zqv
