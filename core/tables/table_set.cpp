/*
 * Defines the layouts of the eight tables over shared arrays of labels. A layout holds only views
 * of its labels, and tables keep pointers to their layouts, so both have static storage. A label's
 * position is the row or column of its cells: adding or moving one changes which cells it names,
 * in every layout that shares the array.
 */
#include "core/tables/table_set.h"

#include <span>
#include <string_view>

namespace zqv {
namespace {

constexpr std::string_view kUpCards[] = {"2", "3", "4", "5", "6", "7", "8", "9", "T", "A"};
constexpr std::string_view kHardTotals12To17[] = {"12", "13", "14", "15", "16", "17"};
constexpr std::string_view kHardTotals7To11[] = {"7", "8", "9", "10", "11"};
constexpr std::string_view kSoftRow[] = {"soft"};
constexpr std::string_view kInsuranceRow[] = {"insurance"};
constexpr std::string_view kInsuranceColumn[] = {"index"};
constexpr std::string_view kSoftHands[] = {"A,2", "A,3", "A,4", "A,5", "A,6",
                                           "A,7", "A,8", "A,9", "A,10"};
constexpr std::string_view kPairs[] = {"2,2", "3,3", "4,4", "5,5", "6,6",
                                       "7,7", "8,8", "9,9", "T,T", "A,A"};
// Leaving out the first five of ten up-cards keeps 7, 8, 9, T and A, so hard-standing column 9 (T)
// is surrender column 4.
constexpr std::span<const std::string_view> kSurrenderUpCards =  // 7 to A
    std::span(kUpCards).subspan(kSurrenderColumnOffset);
constexpr std::span<const std::string_view> kSoftDoublingUpCards{kUpCards, 7};  // 2 to 8

}  // namespace

// constinit rules out initialisation at run time, so a table set built during program start-up
// finds its layout ready.
constinit const GridLayout kHardStandingLayout{"HARD STANDING", kHardTotals12To17, kUpCards};
constinit const GridLayout kSurrenderLayout{"SURRENDER", kHardTotals12To17, kSurrenderUpCards};
constinit const GridLayout kSoftStandingLayout{"SOFT STANDING", kSoftRow, kUpCards};
constinit const GridLayout kHardDoublingLayout{"HARD DOUBLING", kHardTotals7To11, kUpCards};
constinit const GridLayout kSoftDoublingLayout{"SOFT DOUBLING", kSoftHands, kSoftDoublingUpCards};
constinit const GridLayout kSplittingDasLayout{"SPLITTING (DAS)", kPairs, kUpCards};
constinit const GridLayout kSplittingNoDasLayout{"SPLITTING (no DAS)", kPairs, kUpCards};
constinit const GridLayout kInsuranceLayout{"INSURANCE INDEX", kInsuranceRow, kInsuranceColumn};

}  // namespace zqv
