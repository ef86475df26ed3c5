/*
 * Builds the messages for report files that cannot be opened, read or written; the first two are
 * thrown as ReportFileError, the last is only returned, for the caller to report.
 */
#include "core/files/report_file_error.h"

#include <string>

#include "core/text/byte_search.h"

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
  // Both ends are passed because the length is what bounds the bytes, not a terminator.
  if (FindByte(bytes.data(), bytes.data() + bytes.size(), '\0') != nullptr) {
    ThrowCannotReadFile(name, "It contains a NUL byte and is not a plain text report");
  }
}

}  // namespace zqv
