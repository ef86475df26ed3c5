/*
 * Builds the help text, with the part about formats put together from the format table and the
 * rest written out by hand. Names and notes are joined into one long sentence first, and only then
 * broken into lines, because its length depends on the table. A format added to the table
 * therefore shows up in the help with no change here.
 */
#include "cli/cli_help.h"

#include <span>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"
#include "core/formats/result_formats.h"

namespace zqv {

// Fills lines greedily, breaking only at spaces. The first line gets no indent because the caller
// has already written the option's name in front of it; later lines are indented, and the indent
// does not count towards the width. With a width of 10, "aaaa bbbb cccc" puts two words on the
// first line (4 + 1 + 4 = 9) and moves the third down, as 9 + 1 + 4 = 14. Lengths are in bytes.
std::string WrappedDescription(std::string_view text) {
  std::string wrapped;
  std::size_t lineLength = 0;
  while (!text.empty()) {
    const std::size_t end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    // The last word has no space after it. Without this case npos + 1 would wrap to 0, nothing
    // would be removed and the loop would not end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // A word wider than the whole line stays in one piece on a line of its own; the test for a
    // non-empty line prevents a blank line before it.
    if (lineLength > 0 && lineLength + 1 + word.size() > kDescriptionWidth) {
      wrapped.append("\n").append(kDescriptionIndent, ' ');
      lineLength = 0;
    } else if (lineLength > 0) {
      wrapped.push_back(' ');
      ++lineLength;
    }
    wrapped.append(word);
    lineLength += word.size();
  }
  return wrapped;
}

namespace {

// "tsv, csv, json and html": the names of the formats `pick` takes.
std::string NamesOf(bool (*pick)(const FormatInfo& info)) {
  // The names are gathered first because the separator depends on which one is last: two names are
  // joined by "and" alone, a single one stands bare, and none gives an empty string.
  std::vector<std::string_view> names;
  for (const FormatInfo& info : AllFormats()) {
    if (pick(info)) names.push_back(info.name);
  }
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list.append(i + 1 == names.size() ? " and " : ", ");
    list.append(names[i]);
  }
  return list;
}

// "text (the 63 result lines, the default, also txt), tsv (...), ..., or xlsx (...)".
std::string FormatList() {
  const std::span<const FormatInfo> formats = AllFormats();
  // Read from freshly made options, so the help names whatever default the parser's options start
  // with.
  const ResultFormat defaultFormat = CliOptions{}.format;
  std::string list;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    if (i > 0) list.append(i + 1 == formats.size() ? ", or " : ", ");
    list.append(formats[i].name);
    std::string note(formats[i].summary);
    // Each part of the note adds its comma only when something stands before it, so a format
    // without a summary does not begin its brackets with one.
    if (formats[i].format == defaultFormat)
      note.append(note.empty() ? "" : ", ").append("the default");
    if (!formats[i].otherName.empty())
      note.append(note.empty() ? "" : ", ").append("also ").append(formats[i].otherName);
    if (!note.empty()) list.append(" (").append(note).append(")");
  }
  return list;
}

}  // namespace

// Descriptions start after 22 characters, and the handwritten lines are broken to fit that column.
// Only the format description is wrapped at run time, so a change to another option's text has to
// be broken by hand.
std::string CliHelp() {
  return "Usage: zqv2grid-cli [--format FORMAT] [-o FILE | --output-dir DIR] REPORT...\n"
         "       zqv2grid-cli --compare [--format FORMAT] [--ascii] [--exit-code] [-o FILE] LEFT "
         "RIGHT\n"
         "Converts strategy-index reports (ZQV files) into their eight tables of index values.\n"
         "With one REPORT the result goes to standard output; REPORT \"-\" is standard input.\n"
         "Where a report loses or replaces an entry without failing (a misspelled header, an\n"
         "entry given twice...), a warning after the result says so: \"REPORT:LINE: warning:\n"
         "TEXT\"; a report that fails gets a note after its error where a finding explains it.\n"
         "\n"
         "  --format FORMAT     " +
         WrappedDescription(FormatList() + "; " + NamesOf([](const FormatInfo& f) {
                              // Plain text is left out of the formats described as UTF-8. The
                              // lambdas capture nothing, which lets them convert to the plain
                              // function pointer that NamesOf takes.
                              return !f.binary && f.format != ResultFormat::kText;
                            }) +
                            " are UTF-8, and " +
                            NamesOf([](const FormatInfo& f) { return f.binary; }) +
                            " goes to a file or a pipe, never to a terminal") +
         "\n"
         "  -o, --output FILE   write the result of the one REPORT to FILE; the file is replaced\n"
         "                      only once the result is complete, and left alone on a failure\n"
         "  --output-dir DIR    for one or more REPORTs: write each result to DIR (made if\n"
         "                      missing) as the report's base name with the format's extension;\n"
         "                      a report that fails gets no file, the others are still converted,\n"
         "                      and reports that would write the same name are refused first\n"
         "  --compare           compare two reports cell by cell: the RIGHT report's tables,\n"
         "                      each cell that differs showing both values, and the number of\n"
         "                      cells that differ (any format but xlsx)\n"
         "  --ascii             with --compare: \"->\" between a cell's two values, not "
         "\"\u2192\"\n"
         "  --exit-code         with --compare: exit with 3 when the reports differ\n"
         "  --strict            exit with 4 when a report that converts has warnings (its\n"
         "                      result is still written)\n"
         "  --no-warnings       do not print the warnings\n"
         "  -h, --help          show this help and exit\n"
         "  -V, --version       show the version and exit\n"
         "\n"
         "Exit status: 0 all converted, 1 a report could not be read or converted, or a result\n"
         "could not be written, 2 usage error, 3 the reports compared differ (with --exit-code),\n"
         "4 a report has warnings (with --strict).\n";
}

}  // namespace zqv
