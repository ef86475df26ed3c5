/*
 * Builds the texts of the command line's messages by joining fixed words with the names, options
 * and reasons passed in. Nothing here prints or escapes: a name goes into the text just as given,
 * so the caller makes it printable first. Failed puts the program's name in front of a problem and
 * UsageFailed builds on Failed; the other functions return the bare text.
 */
#include "cli/cli_messages.h"

#include "core/text/text_ops.h"

namespace zqv::messages {

std::string Failed(std::string_view problem) { return Joined({kProgram, ": ", problem}); }

std::string UsageFailed(std::string_view problem) {
  // Failed supplies the first line, so a usage error begins like any other failure; the hint gets
  // a second line, with no line end after it.
  return Joined({Failed(problem), "\nTry '", kProgram, " --help' for more information."});
}

std::string NeedsValue(std::string_view option) {
  return Joined({"option '", option, "' needs a value"});
}

std::string UnknownFormat(std::string_view name, std::string_view formats) {
  return Joined({"unknown format '", name, "' (", formats, ")"});
}

std::string Unrecognized(std::string_view option) {
  return Joined({"unrecognized option '", option, "'"});
}

std::string CannotShowComparison(std::string_view format) {
  return Joined({format, " cannot show a comparison"});
}

std::string BothWrittenTo(std::string_view first, std::string_view second,
                          std::string_view output) {
  return Joined({"'", first, "' and '", second, "' would both be written to ", output});
}

std::string IsTheReport(std::string_view output, std::string_view report) {
  return report.empty()
             ? Joined({"cannot write '", output, "': it is the report read from standard input"})
             : Joined({"cannot write '", output, "': it is the report '", report, "'"});
}

std::string NotToTerminal(std::string_view format) {
  return Joined({"cannot write ", format, " to a terminal; use -o FILE or a pipe"});
}

std::string CannotMake(std::string_view folder, std::string_view reason) {
  return Joined({"cannot make ", folder, ": ", reason});
}

std::string CannotWriteOut(std::string_view what, std::string_view reason) {
  return Joined({"cannot write ", what, " to standard output: ", reason});
}

std::string MoreWarnings(std::size_t more) {
  return Joined({std::to_string(more), " more warnings not shown"});
}

}  // namespace zqv::messages
