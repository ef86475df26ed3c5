/*
 * Keeps its own copies of the phrases and tests them in list order.
 */
#include "conversion/phrase_set.h"

#include "conversion/text_ops.h"

namespace zqv {

PhraseSet::PhraseSet(std::initializer_list<std::string_view> phrases)
    : phrases_(phrases.begin(), phrases.end()) {}

std::optional<std::size_t> PhraseSet::FirstContained(std::string_view text) const {
  for (std::size_t i = 0; i < phrases_.size(); ++i) {
    // An earlier phrase wins even if a later one stands further left.
    if (ContainsText(text, phrases_[i])) return i;
  }
  return std::nullopt;
}

}  // namespace zqv
