#pragma once

#include <array>
#include <string_view>

// The report's fixed verdicts, as a cell shortens them.
namespace zqv {

inline constexpr std::string_view kStand = "S";
inline constexpr std::string_view kHit = "H";
inline constexpr std::string_view kDouble = "D";
inline constexpr std::string_view kSplit = "P";
inline constexpr std::string_view kSurrender = "Sur";
inline constexpr std::string_view kNever = "-";

inline constexpr std::array<std::string_view, 6> kVerdicts = {kStand, kHit,       kDouble,
                                                              kSplit, kSurrender, kNever};

}  // namespace zqv
