/*
 * Builds a report as one string in memory: a fixed preamble, then lines appended until the
 * requested size is reached. The blank shape repeats a single line, while the other two walk a
 * list of entries built once per call and start over at its end. Whole entries are appended, so
 * the text can run past the requested size but does not stop inside an entry. The noise numbers
 * come from a seed that starts at 1, so equal arguments give equal bytes.
 */
#include "report_generator.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

namespace zqv::bench {
namespace {

// The order matters: loops below pick ranges by position, so index 0 to 4 is 2 to 6 and index 0 to
// 6 is 2 to 8.
constexpr std::array<std::string_view, 10> kCards = {"2", "3", "4", "5", "6",
                                                     "7", "8", "9", "T", "A"};

// The columns view owns nothing. It points at string literals, which outlive the function that
// fills the list.
struct Entry {
  std::string header;
  std::string_view columns;  // the column-title line: noise
  std::vector<std::string> values;
};

std::vector<Entry> AllEntries() {
  constexpr std::string_view kStand = "          STAND                     HIT";
  constexpr std::string_view kDouble = "         DOUBLING               NO DOUBLING";
  constexpr std::string_view kSplit = "         SPLITTING              NO SPLITTING";
  std::vector<Entry> entries;
  entries.push_back({"INSURANCE INDEX", "", {"Determined index(es): +3"}});
  for (int total = 12; total <= 17; ++total) {
    for (std::size_t up = 0; up < kCards.size(); ++up) {
      Entry entry{
          "HARD STANDING " + std::to_string(total) + " versus " + std::string(kCards[up]) + " up",
          kStand,
          {up < 5 ? "Determined index(es): -1" : "Determined index(es): Always Hit"}};
      if (up >= 5) entry.values.emplace_back("Determined surrender index: Never Surrender");
      entries.push_back(entry);
    }
  }
  for (const std::string_view up : kCards) {
    entries.push_back({"SOFT STANDING 18 versus " + std::string(up) + " up",
                       kStand,
                       {"Determined index(es): Always Stand"}});
  }
  for (int total = 7; total <= 11; ++total) {
    for (const std::string_view up : kCards) {
      entries.push_back(
          {"HARD DOUBLING " + std::to_string(total) + " versus " + std::string(up) + " up",
           kDouble,
           {"Determined index(es): +2"}});
    }
  }
  // The second card is written as a number here, so the last header group reads A,10, while the
  // pairs below use T.
  for (int second = 2; second <= 10; ++second) {
    for (std::size_t up = 0; up < 7; ++up) {
      entries.push_back({"SOFT DOUBLING A," + std::to_string(second) + " versus " +
                             std::string(kCards[up]) + " up",
                         kDouble,
                         {"Determined index(es): Never Double"}});
    }
  }
  for (const std::string_view section : {"SPLITTING (DAS) ", "SPLITTING (no DAS) "}) {
    for (const std::string_view pair : kCards) {
      for (const std::string_view up : kCards) {
        entries.push_back({std::string(section) + std::string(pair) + "," + std::string(pair) +
                               " versus " + std::string(up) + " up",
                           kSplit,
                           {"Determined index(es): Always Split"}});
      }
    }
  }
  return entries;
}

void AppendLine(std::string& report, std::string_view line) {
  report.append(line);
  report.append("\r\n");
}

void AppendDenseEntry(std::string& report, const Entry& entry) {
  AppendLine(report, entry.header);
  for (const std::string& value : entry.values) AppendLine(report, value);
}

// The seed is passed by reference and carries on from entry to entry, so an entry that comes round
// again gets new noise.
void AppendEntry(std::string& report, const Entry& entry, unsigned& seed) {
  AppendLine(report, entry.header);
  if (!entry.columns.empty()) AppendLine(report, entry.columns);
  char line[96];
  for (int trueCount = -2; trueCount <= 3; ++trueCount) {
    // Unsigned arithmetic wraps, which keeps the sequence well defined. From seed 1 the first step
    // gives 1103527590; its bits from 16 up, masked to 0 to 1023, are 454, so the advantage is
    // -5.00 + 4.54 = -0.46, and the low 16 bits make 1032422 hands.
    seed = seed * 1103515245u + 12345u;
    const double advantage = -5.0 + static_cast<double>(seed >> 16 & 0x3FF) / 100.0;
    std::snprintf(line, sizeof line, "TC %+d   Number of hands: %u   Adv.: %+.3f%%   Adv.: %+.3f%%",
                  trueCount, 1000000u + (seed & 0xFFFFu), advantage, advantage - 0.21);
    AppendLine(report, line);
  }
  for (const std::string& value : entry.values) AppendLine(report, value);
  AppendLine(report, "");
}

}  // namespace

std::string MakeSyntheticReport(std::size_t minimumBytes, ReportShape shape) {
  std::string report;
  // The spare 4096 bytes hold the last entry's overshoot, so the string need not grow and copy
  // itself near the end.
  report.reserve(minimumBytes + 4096);
  AppendLine(report, "****************************************************************");
  AppendLine(report, "* Synthetic strategy index report: 6 decks, S17, DAS, late surrender");
  AppendLine(report, "****************************************************************");
  AppendLine(report, "");
  if (shape == ReportShape::kSpaces) {
    const std::string spaces(79, ' ');
    while (report.size() < minimumBytes) AppendLine(report, spaces);
    return report;
  }
  const std::vector<Entry> entries = AllEntries();
  unsigned seed = 1;
  // The size is tested before each entry and the index wraps to 0 after the last one.
  for (std::size_t i = 0; report.size() < minimumBytes; i = (i + 1) % entries.size()) {
    if (shape == ReportShape::kDense) {
      AppendDenseEntry(report, entries[i]);
    } else {
      AppendEntry(report, entries[i], seed);
    }
  }
  return report;
}

}  // namespace zqv::bench
