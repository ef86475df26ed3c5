#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Strict readers of the result formats, for checking what the writers make of any report. Each
// gives std::nullopt for text that is not well-formed in its format.
namespace fuzz {

// A JSON value: null, a string, a whole number (a warning's line), an array or an object
// (booleans and fractions are not used by the result, so they are refused).
struct Json {
  enum class Kind { kNull, kString, kNumber, kArray, kObject };
  Kind kind = Kind::kNull;
  std::string text;                // a string's UTF-8, a number's digits
  std::vector<Json> items;         // an array's, or an object's values
  std::vector<std::string> names;  // an object's names, in the order of its values

  [[nodiscard]] const Json* Field(std::string_view name) const;
};

[[nodiscard]] std::optional<Json> ReadJson(std::string_view text);

// The records of tab-separated values (LF line ends, no quoting) or of RFC 4180 comma-separated
// values (CR LF line ends, fields quoted where needed).
[[nodiscard]] std::optional<std::vector<std::vector<std::string>>> ReadTsv(std::string_view text);
[[nodiscard]] std::optional<std::vector<std::vector<std::string>>> ReadCsv(std::string_view text);

// The texts of the cells of the chart's grids, <td class="...">TEXT</td>, in order, with the
// entities resolved.
[[nodiscard]] std::optional<std::vector<std::string>> ReadHtmlCells(std::string_view html);

}  // namespace fuzz
