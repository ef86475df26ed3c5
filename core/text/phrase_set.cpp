#include "core/text/phrase_set.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "core/text/ascii_case.h"

namespace zqv {
namespace {

std::uint16_t Block(char first, char second) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(first) << 8 |
                                    static_cast<unsigned char>(second));
}

// The blocks a pair of folded bytes stands for when letter case is ignored. The tables hold
// every one of them, so that the search looks bytes up as they are, without folding them.
template <typename Visit>
void ForEachCase(char foldedFirst, char foldedSecond, Visit visit) {
  for (const char first : {foldedFirst, OtherCase(foldedFirst)}) {
    for (const char second : {foldedSecond, OtherCase(foldedSecond)}) {
      visit(Block(first, second));
      if (!IsAsciiLetter(foldedSecond)) break;
    }
    if (!IsAsciiLetter(foldedFirst)) break;
  }
}

// How much a window of `window` bytes anchored at `start` in `phrase` slows the search down
// over `commonText`: at each of its blocks, how far short of the longest shift it falls.
std::size_t AnchorCost(std::string_view phrase, std::size_t start, std::size_t window,
                       std::string_view commonText) {
  std::size_t cost = 0;
  for (std::size_t at = 1; at < commonText.size(); ++at) {
    for (std::size_t end = start + window - 1; end > start; --end) {
      if (FoldCase(commonText[at - 1]) == phrase[end - 1] &&
          FoldCase(commonText[at]) == phrase[end]) {
        cost += end - start;  // the shift it allows is window - 1 - (end - start)
        break;
      }
    }
  }
  return cost;
}

// Where in `phrase` (folded) to anchor it: the window that `commonText` least resembles,
// the earliest of equals.
std::size_t AnchorOf(std::string_view phrase, std::size_t window, std::string_view commonText) {
  std::size_t best = 0;
  std::size_t bestCost = AnchorCost(phrase, 0, window, commonText);
  for (std::size_t start = 1; start + window <= phrase.size(); ++start) {
    if (const std::size_t cost = AnchorCost(phrase, start, window, commonText); cost < bestCost) {
      best = start;
      bestCost = cost;
    }
  }
  return best;
}

}  // namespace

PhraseSet::PhraseSet(std::span<const std::string_view> phrases, std::string_view commonText) {
  if (phrases.size() > 32) throw std::logic_error("PhraseSet holds at most 32 phrases");
  for (const std::string_view phrase : phrases) {
    if (phrase.size() < 2) throw std::logic_error("PhraseSet phrases need two bytes or more");
    std::string folded;
    for (const char c : phrase) folded.push_back(FoldCase(c));
    phrases_.push_back(std::move(folded));
  }
  window_ = std::min_element(phrases_.begin(), phrases_.end(), [](const auto& a, const auto& b) {
              return a.size() < b.size();
            })->size();

  const auto longestShift = static_cast<std::uint8_t>(std::min<std::size_t>(window_ - 1, 255));
  shift_.assign(std::size_t{1} << 16, longestShift);
  anchorEnds_.assign(std::size_t{1} << 16, 0);
  for (std::size_t phrase = 0; phrase < phrases_.size(); ++phrase) {
    anchors_.push_back(AnchorOf(phrases_[phrase], window_, commonText));
    const std::string_view anchor =
        std::string_view(phrases_[phrase]).substr(anchors_.back(), window_);
    for (std::size_t end = 1; end < window_; ++end) {
      const auto distance =
          static_cast<std::uint8_t>(std::min<std::size_t>(window_ - 1 - end, 255));
      ForEachCase(anchor[end - 1], anchor[end],
                  [&](std::uint16_t block) { shift_[block] = std::min(shift_[block], distance); });
    }
    ForEachCase(anchor[window_ - 2], anchor[window_ - 1],
                [&](std::uint16_t block) { anchorEnds_[block] |= PhraseMask{1} << phrase; });
  }
}

bool PhraseSet::OccursAt(std::string_view text, std::size_t anchorStart, std::size_t phrase) const {
  const std::string& wanted = phrases_[phrase];
  if (anchorStart < anchors_[phrase]) return false;
  const std::size_t start = anchorStart - anchors_[phrase];
  if (text.size() - start < wanted.size()) return false;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (FoldCase(text[start + i]) != wanted[i]) return false;
  }
  return true;
}

template <typename Found>
void PhraseSet::Search(std::string_view text, PhraseMask wanted, Found found) const {
  for (std::size_t end = window_ - 1; end < text.size() && wanted != 0;) {
    const std::uint16_t block = Block(text[end - 1], text[end]);
    if (const std::uint8_t shift = shift_[block]; shift != 0) {
      end += shift;
      continue;
    }
    const std::size_t start = end + 1 - window_;
    for (PhraseMask candidates = anchorEnds_[block] & wanted; candidates != 0;) {
      const auto phrase = static_cast<std::size_t>(std::countr_zero(candidates));
      candidates &= candidates - 1;
      if (OccursAt(text, start, phrase)) {
        wanted = found(phrase);
        candidates &= wanted;
      }
    }
    ++end;
  }
}

std::optional<std::size_t> PhraseSet::FirstContained(std::string_view text,
                                                     PhraseMask among) const {
  std::optional<std::size_t> first;
  // Once a phrase is found only the phrases before it in the list can change the answer.
  Search(text, among, [&](std::size_t phrase) {
    first = phrase;
    return among & ((PhraseMask{1} << phrase) - 1);
  });
  return first;
}

PhraseSet::StopAndFirst PhraseSet::FirstBeforeStop(std::string_view text, PhraseMask stops,
                                                   PhraseMask ordered) const {
  StopAndFirst found;
  PhraseMask wanted = stops | ordered;
  Search(text, wanted, [&](std::size_t phrase) {
    if ((stops >> phrase) & 1) {
      found.stop = phrase;
      wanted = 0;
    } else {
      // Once a phrase is found only the phrases before it in the list can change the answer.
      found.first = phrase;
      wanted = stops | (ordered & ((PhraseMask{1} << phrase) - 1));
    }
    return wanted;
  });
  return found;
}

}  // namespace zqv
