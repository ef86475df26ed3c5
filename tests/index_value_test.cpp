// What a value is: values drawn at random from the values reports and people write are values,
// and every one of them with a token from outside them (letters for digits, a spreadsheet's or
// a web page's leftovers, a control character, a number glued on) is none, in the grammar and
// in the warnings of a report that holds it.
#include "core/diagnosis/index_value.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "core/convert/convert_report.h"
#include "core/diagnosis/report_diagnosis.h"
#include "core/text/text_ops.h"

namespace zqv {
namespace {

class ValueMaker {
 public:
  explicit ValueMaker(unsigned seed) : random_(seed) {}

  // A value as the grammar has it, its numbers first where it has any.
  std::string Value() {
    switch (Below(6)) {
      case 0:
        return Pick(kVerdicts);
      case 1:
        return Pick(kWords);
      default:
        return Numbers() + Maybe(Pick(kNotes)) + Maybe(Pick(kComments)) + Maybe("  ");
    }
  }

  std::string Numbers() {
    std::string numbers = Number();
    for (int more = Below(3); more > 0; --more) numbers += Pick(kJoints) + Number();
    return numbers;
  }

  // A value with numbers, one of which is spoilt by a token from outside the grammar.
  std::string Spoilt() {
    std::string value = Numbers();
    const std::size_t digit = value.find_first_of("0123456789");
    switch (Below(6)) {
      case 0:  // a letter read for a digit (not one that a verdict is: "S" for 5)
        value[digit] = Pick(kLettersForDigits)[0];
        return value;
      case 1:  // a spreadsheet's or a web page's leftovers before it
        return Pick(kLeftovers) + value;
      case 2:  // a control character within the number
        value.insert(digit, 1, Pick(kControls)[0]);
        return value;
      case 3:  // a page number glued on
        return Joined({value, "   ", std::to_string(1 + Below(99))});
      case 4:  // its sign lost as a space
        return Joined({" ", std::string_view(value).substr(value.find_first_not_of("+-"))});
      default:  // markup around it
        return Joined({"<b>", value, "</b>"});
    }
  }

 private:
  static constexpr std::array<std::string_view, 7> kVerdicts = {
      "Always Stand", "Never Double", "always split", "S", "Sur", "-", "NEVER SURRENDER"};
  static constexpr std::array<std::string_view, 4> kWords = {"n/a", "None", "?", "--"};
  static constexpr std::array<std::string_view, 8> kJoints = {", ", ",",    " / ", "/",
                                                              "..", " to ", "; ",  " .. "};
  static constexpr std::array<std::string_view, 3> kNotes = {" exact", " ?", " est."};
  static constexpr std::array<std::string_view, 2> kComments = {" (rounded)", " (6 decks, S17)"};
  static constexpr std::array<std::string_view, 4> kLettersForDigits = {"O", "l", "I", "Z"};
  static constexpr std::array<std::string_view, 5> kLeftovers = {"=", "'", "&minus;", "=E2=88=92",
                                                                 "\x1B[31m"};
  static constexpr std::array<std::string_view, 3> kControls = {"\x01", "\x1F", "\x7F"};

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  template <typename Texts>
  std::string Pick(const Texts& texts) {
    return std::string(texts[static_cast<std::size_t>(Below(static_cast<int>(texts.size())))]);
  }
  std::string Maybe(std::string_view text) { return Below(2) == 0 ? std::string(text) : ""; }
  std::string Number() {
    std::string number = Pick(std::array<std::string_view, 3>{"+", "-", ""});
    number += std::to_string(Below(20));
    if (Below(3) == 0) number.append(".").append(std::to_string(Below(10)));
    return number;
  }

  std::mt19937 random_;
};

// The warnings of a report whose one entry has `value`.
std::vector<Finding> FindingsOf(const std::string& value) {
  TableSet tables;
  ReportDiagnosis diagnosis;
  ConvertReportText(
      Joined({"HARD DOUBLING 9 versus 2 up\r\nDetermined index(es): ", value, "\r\n"}), "r.txt",
      tables, diagnosis);
  return diagnosis.Findings();
}

TEST(IndexValueTest, ValuesAsWrittenAreValuesAndSpoiltOnesAreNot) {
  ValueMaker maker(20261218);
  for (int i = 0; i < 2000; ++i) {
    const std::string value = maker.Value();
    EXPECT_TRUE(IsIndexValue(value)) << testing::PrintToString(value);
    EXPECT_TRUE(FindingsOf(value).empty()) << testing::PrintToString(value);
    const std::string spoilt = maker.Spoilt();
    EXPECT_FALSE(IsIndexValue(spoilt)) << testing::PrintToString(spoilt);
    const std::vector<Finding> found = FindingsOf(spoilt);
    ASSERT_EQ(found.size(), 1u) << testing::PrintToString(spoilt);
    EXPECT_EQ(found[0].line, 2u);
    EXPECT_EQ(found[0].kind, FindingKind::kReportTextAsValue);
  }
}

// A character that stands for one a report writes is named in the warning, and what belongs,
// whether the report holds it in UTF-8 or in Windows-1252.
TEST(IndexValueTest, ALookAlikeCharacterIsNamed) {
  const std::pair<std::string, std::string_view> cases[] = {
      {"\xE2\x80\x93"
       "1",
       "holds an en dash (U+2013) where \"-\" belongs"},
      {"\x96"
       "1",
       "holds an en dash (U+2013) where \"-\" belongs"},
      {"\xE2\x88\x92"
       "2",
       "holds a minus sign (U+2212) where \"-\" belongs"},
      {"+3\xC2\xA0", "holds a non-breaking space (U+00A0) where a space belongs"},
      {"\xA0+3", "holds a non-breaking space (U+00A0) where a space belongs"},
      {"\xE2\x80\x8B"
       "+3",
       "holds a zero-width space (U+200B) where nothing belongs"},
      {"\x93+3\x94", "holds a curly quote (U+201C) where a straight quote belongs"},
      {"+\xAD"
       "3",
       "holds a soft hyphen (U+00AD) where nothing belongs"},
  };
  for (const auto& [value, words] : cases) {
    const std::vector<Finding> found = FindingsOf(value);
    ASSERT_EQ(found.size(), 1u) << testing::PrintToString(value);
    EXPECT_NE(found[0].message.find(words), std::string::npos) << found[0].message;
  }
}

}  // namespace
}  // namespace zqv
