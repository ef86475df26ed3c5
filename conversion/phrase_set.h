#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zqv {

// A fixed list of ASCII phrases to look for in a line, letter case ignored.
class PhraseSet {
 public:
  PhraseSet(std::initializer_list<std::string_view> phrases);

  // The position in the list of the first phrase that the text contains.
  [[nodiscard]] std::optional<std::size_t> FirstContained(std::string_view text) const;

  [[nodiscard]] bool AnyContained(std::string_view text) const {
    return FirstContained(text).has_value();
  }

 private:
  std::vector<std::string> phrases_;
};

}  // namespace zqv
