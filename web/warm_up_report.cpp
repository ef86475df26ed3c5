/*
 * Builds one block of synthetic entries from the shared wording tables, covering every pairing of
 * hand and up card, then repeats it to reach the full size.
 */
#include "web/warm_up_report.h"

#include <string_view>

#include "core/report/report_wording.h"

namespace {

constexpr int kRepeats = 100;
constexpr int kAdvantageLines = 6;
constexpr std::string_view kLineEnd = "\r\n";

// One entry: its header, the column titles, the advantage lines and the value line.
void AppendEntry(std::string& report, int hand, char upCard) {
  using namespace zqv;
  // push_back returns void, so it has to end the chain.
  report.append(SectionOf(HeaderKind::kHardStanding).leadIn)
      .append(std::to_string(hand))
      .append(kUsualVersus)
      .push_back(upCard);
  report.append(kUsualUp).append(kLineEnd);
  report.append(kNoisePhrases[5]).append(kLineEnd);  // the column titles
  for (int i = 0; i < kAdvantageLines; ++i) {
    // Phrases are picked by position, so reordering kNoisePhrases would change these lines.
    report.append(kPositiveTrueCountLead)
        .append("1   ")
        .append(kNoisePhrases[0])
        .append(" hands: 1048254  ")
        .append(kNoisePhrases[1])
        .append(" +3.520%  ")
        .append(kNoisePhrases[1])
        .append(" +3.310%")
        .append(kLineEnd);
  }
  report.append(kIndexPrefix).append("+1").append(kLineEnd).append(kLineEnd);
}

}  // namespace

std::string WarmUpReport() {
  std::string entries;
  for (const char upCard : std::string_view("23456789TA")) {
    // Ten up cards by five hands gives 50 entries, or 5,000 after the 100 repeats.
    for (int hand = 12; hand <= 16; ++hand) AppendEntry(entries, hand, upCard);
  }
  std::string report;
  // Reserving the exact final size spares the loop any reallocation.
  report.reserve(entries.size() * kRepeats);
  for (int i = 0; i < kRepeats; ++i) report.append(entries);
  return report;
}
