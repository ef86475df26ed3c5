/*
 * Parses written results back into plain values, refusing what breaks the format instead of
 * repairing it. The JSON goes through a recursive descent reader that moves one position forward
 * through the text; the TSV, CSV and HTML readers are single loops that gather fields or cells.
 * The JSON reader tests each string for UTF-8 as it meets it, while the other three test the whole
 * text before they split it. A failure at any depth is passed up as std::nullopt, so a caller gets
 * a complete value or none.
 */
#include "format_readers.h"

#include <cstdint>

namespace fuzz {
namespace {

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Length 0 marks a byte that cannot start a character: a continuation byte (0x80 to 0xBF),
    // 0xC0 and 0xC1, which could only start overlong forms, and 0xF5 upwards, which would pass
    // U+10FFFF.
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    if (length == 0 || i + length > text.size()) return false;
    // The shift leaves the lead byte's payload bits: 0x1F for length 2, 0x0F for 3 and 0x07 for 4.
    // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    // Length 2 needs no test here, because leads from 0xC2 already give at least 0x80.
    if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code < 0xE000))) ||
        (length == 4 && (code < 0x10000 || code > 0x10FFFF))) {
      return false;
    }
    i += length;
  }
  return true;
}

// Three bytes are the longest form needed: the code comes from four hex digits, so it is at most
// 0xFFFF, and String refuses surrogates before calling this.
void AppendUtf8(std::string& text, std::uint32_t code) {
  if (code < 0x80) {
    text.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    text.push_back(static_cast<char>(0xC0 | code >> 6));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xE0 | code >> 12));
    text.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Reads one text once. Value, Array and Object call each other for nested values and share at_,
// which is not moved back after a failure, so a reader that has failed is of no further use.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  // Only white space may follow the value, so a second value or stray text refuses the document.
  std::optional<Json> Document() {
    std::optional<Json> value = Value();
    SkipSpace();
    if (at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void SkipSpace() {
    while (at_ < text_.size() &&
           std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos)
      ++at_;
  }
  // Skips white space even when the character does not match; at_ then rests on the next token,
  // ready for another try.
  bool Take(char c) {
    SkipSpace();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  std::optional<Json> Value() {
    SkipSpace();
    // A longer word such as nullx passes here, but its x is then refused by whichever caller
    // expects a comma, a closing bracket or the end.
    if (text_.substr(at_).starts_with("null")) {
      at_ += 4;
      return Json{};
    }
    if (at_ < text_.size() && text_[at_] == '"') {
      std::optional<std::string> text = String();
      if (!text) return std::nullopt;
      return Json{Json::Kind::kString, *text, {}, {}};
    }
    // Take has already consumed the opening bracket, so Array and Object start just after it.
    if (Take('[')) return Array();
    if (Take('{')) return Object();
    // A whole number, as the warnings' lines are written: its digits as its text.
    const std::size_t digits = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    if (at_ > digits) {
      return Json{Json::Kind::kNumber, std::string(text_.substr(digits, at_ - digits)), {}, {}};
    }
    return std::nullopt;
  }

  std::optional<Json> Array() {
    Json array{Json::Kind::kArray, {}, {}, {}};
    if (Take(']')) return array;
    // After a comma another value must follow, so [1,] is refused: Value finds no value at the
    // bracket.
    do {
      std::optional<Json> item = Value();
      if (!item) return std::nullopt;
      array.items.push_back(std::move(*item));
    } while (Take(','));
    if (!Take(']')) return std::nullopt;
    return array;
  }

  std::optional<Json> Object() {
    Json object{Json::Kind::kObject, {}, {}, {}};
    if (Take('}')) return object;
    do {
      SkipSpace();
      std::optional<std::string> name = String();
      if (!name || !Take(':')) return std::nullopt;
      std::optional<Json> value = Value();
      if (!value) return std::nullopt;
      // Name and value are added together, which keeps names[i] paired with items[i] for Field.
      object.names.push_back(std::move(*name));
      object.items.push_back(std::move(*value));
    } while (Take(','));
    if (!Take('}')) return std::nullopt;
    return object;
  }

  // Does not skip white space itself, so at_ must already be on the opening quote.
  std::optional<std::string> String() {
    if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
    const std::size_t start = ++at_;
    std::string text;
    while (at_ < text_.size() && text_[at_] != '"') {
      const char c = text_[at_++];
      // Raw control characters are refused; they have to be written as escapes.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        text.push_back(c);
        continue;
      }
      if (at_ >= text_.size()) return std::nullopt;
      const char escape = text_[at_++];
      const std::string_view simple = "\"\\/bfnrt";
      const std::string_view meant = "\"\\/\b\f\n\r\t";
      // The two strings pair up by position: n is at index 5 of the first, and index 5 of the
      // second is a line feed.
      if (const std::size_t k = simple.find(escape); k != std::string_view::npos) {
        text.push_back(meant[k]);
      } else if (escape == 'u' && at_ + 4 <= text_.size()) {
        std::uint32_t code = 0;
        for (int k = 0; k < 4; ++k) {
          const char h = text_[at_++];
          const int digit = h >= '0' && h <= '9'   ? h - '0'
                            : h >= 'a' && h <= 'f' ? h - 'a' + 10
                            : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                   : -1;
          if (digit < 0) return std::nullopt;
          code = code << 4 | static_cast<std::uint32_t>(digit);
        }
        if (code >= 0xD800 && code < 0xE000) return std::nullopt;  // not written by us
        AppendUtf8(text, code);
      } else {
        return std::nullopt;
      }
    }
    // The test covers the raw text between the quotes. Escapes need none, since they add ASCII or
    // a character encoded by AppendUtf8.
    if (at_ >= text_.size() || !IsUtf8(text_.substr(start, at_ - start))) return std::nullopt;
    ++at_;
    return text;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

// Gives the first match if a name is repeated, and null for a value without names, such as an
// array. The pointer is into items, so it lasts only as long as this value is kept unchanged.
const Json* Json::Field(std::string_view name) const {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return &items[i];
  }
  return nullptr;
}

std::optional<Json> ReadJson(std::string_view text) { return JsonReader(text).Document(); }

std::optional<std::vector<std::vector<std::string>>> ReadTsv(std::string_view text) {
  if (!IsUtf8(text)) return std::nullopt;
  std::vector<std::vector<std::string>> records;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    // The last line needs its line feed too; text that stops short of one is refused.
    if (lf == std::string_view::npos) return std::nullopt;
    std::string_view line = text.substr(0, lf);
    text.remove_prefix(lf + 1);
    if (line.find('\r') != std::string_view::npos) return std::nullopt;
    std::vector<std::string> fields;
    for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos;) {
      fields.emplace_back(line.substr(0, tab));
      line.remove_prefix(tab + 1);
    }
    // What follows the last tab is a field even when empty, so two tabs give three fields and an
    // empty line gives one empty field.
    fields.emplace_back(line);
    records.push_back(std::move(fields));
  }
  return records;
}

std::optional<std::vector<std::vector<std::string>>> ReadCsv(std::string_view text) {
  if (!IsUtf8(text)) return std::nullopt;
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> fields;
  std::size_t at = 0;
  while (at < text.size()) {
    std::string field;
    if (text[at] == '"') {
      for (++at;; ++at) {
        if (at >= text.size()) return std::nullopt;
        // A doubled quote stands for one quote and a single one ends the field: "a""b" reads as
        // a"b.
        if (text[at] == '"') {
          if (at + 1 < text.size() && text[at + 1] == '"') {
            field.push_back('"');
            ++at;
            continue;
          }
          ++at;
          break;
        }
        field.push_back(text[at]);
      }
    } else {
      // A quote inside an unquoted field stops the loop and is refused below, as is a lone CR or
      // LF.
      while (at < text.size() &&
             std::string_view(",\"\r\n").find(text[at]) == std::string_view::npos) {
        field.push_back(text[at++]);
      }
    }
    fields.push_back(std::move(field));
    if (text.substr(at).starts_with("\r\n")) {
      records.push_back(std::move(fields));
      // Clearing gives the moved-from vector a known empty state before the next record.
      fields.clear();
      at += 2;
    } else if (at < text.size() && text[at] == ',') {
      ++at;
    } else {
      return std::nullopt;
    }
  }
  if (!fields.empty()) return std::nullopt;  // a last record without its line end
  return records;
}

std::optional<std::vector<std::string>> ReadHtmlCells(std::string_view html) {
  if (!IsUtf8(html)) return std::nullopt;
  constexpr std::string_view kOpen = "<td class=\"";
  constexpr std::string_view kClose = "</td>";
  std::vector<std::string> cells;
  for (std::size_t at = html.find(kOpen); at != std::string_view::npos; at = html.find(kOpen, at)) {
    // The text starts two characters on, after the quote and bracket that end the opening tag.
    const std::size_t start = html.find("\">", at);
    const std::size_t end = html.find(kClose, start);
    if (start == std::string_view::npos || end == std::string_view::npos) return std::nullopt;
    const std::string_view raw = html.substr(start + 2, end - start - 2);
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      // These characters must be written as entities inside a cell, so a bare one means missing
      // escaping.
      if (raw[i] == '<' || raw[i] == '>' || raw[i] == '"') return std::nullopt;
      if (raw[i] != '&') {
        text.push_back(raw[i]);
        continue;
      }
      const std::pair<std::string_view, char> entities[] = {
          {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
      bool known = false;
      for (const auto& [entity, c] : entities) {
        if (raw.substr(i).starts_with(entity)) {
          text.push_back(c);
          // The loop's own step adds the last 1. Each entity is resolved once: &amp;lt; gives &lt;
          // and not a bracket.
          i += entity.size() - 1;
          known = true;
          break;
        }
      }
      // Ends this cell early but still adds it with the text read so far, so it counts among the
      // cells returned.
      if (!known && raw.substr(i).starts_with("&nbsp;")) break;  // the legend's swatches
      if (!known) return std::nullopt;
    }
    cells.push_back(std::move(text));
    at = end + kClose.size();
  }
  return cells;
}

}  // namespace fuzz
