/*
 * Checks the chart's cell colours by two measures: the grey they print as, and the contrast of
 * black text on them. Parse splits a colour into channels, which GreyLevel weighs as written and
 * ContrastWithBlack first makes linear. The last test pins both measures to known values, since
 * the palette tests rest on them.
 */
#include "core/result/chart_palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zqv {
namespace {

struct Rgb {
  double red, green, blue;  // 0 to 255, as written
};

// Takes "#rrggbb" only: the hex pairs start at 1, 3 and 5, so "#808080" gives 128 three times.
Rgb Parse(std::string_view colour) {
  const auto channel = [colour](std::size_t at) {
    return static_cast<double>(std::stoi(std::string(colour.substr(at, 2)), nullptr, 16));
  };
  return {channel(1), channel(3), channel(5)};
}

// The grey level a colour prints as: Rec. 709 luma of its gamma-encoded channels.
double GreyLevel(const Rgb& c) { return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue; }

// WCAG's relative luminance and the contrast of black text on the colour.
double Linear(double channel) {
  const double v = channel / 255;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double ContrastWithBlack(const Rgb& c) {
  const double luminance =
      0.2126 * Linear(c.red) + 0.7152 * Linear(c.green) + 0.0722 * Linear(c.blue);
  // Black's own luminance is 0, which leaves 0.05 below the line: white gives 1.05 / 0.05 = 21.
  return (luminance + 0.05) / 0.05;
}

TEST(ChartPaletteTest, EveryTwoKindsStayApartInGrey) {
  for (std::size_t i = 0; i < kCellKinds.size(); ++i) {
    for (std::size_t j = i + 1; j < kCellKinds.size(); ++j) {
      const double apart =
          std::abs(GreyLevel(Parse(kCellKinds[i].colour)) - GreyLevel(Parse(kCellKinds[j].colour)));
      EXPECT_GE(apart, 15) << kCellKinds[i].className << " and " << kCellKinds[j].className;
    }
  }
}

TEST(ChartPaletteTest, BlackTextIsReadableOnEveryKind) {
  for (const CellKind& kind : kCellKinds) {
    EXPECT_GE(ContrastWithBlack(Parse(kind.colour)), 4.5) << kind.className;
  }
}

TEST(ChartPaletteTest, TheMeasuresAgreeWithKnownColours) {
  EXPECT_DOUBLE_EQ(GreyLevel(Parse("#808080")), 128);
  EXPECT_NEAR(ContrastWithBlack(Parse("#ffffff")), 21, 1e-9);
  EXPECT_NEAR(ContrastWithBlack(Parse("#808080")), 5.32, 0.01);
  EXPECT_DOUBLE_EQ(ContrastWithBlack(Parse("#000000")), 1);
}

}  // namespace
}  // namespace zqv
