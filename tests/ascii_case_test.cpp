// Letter case as the conversion folds it, against the "C" locale's tolower on every byte value,
// and the eight-byte comparison of a fixed beginning against the plain byte-by-byte one.
#include "core/text/ascii_case.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

namespace zqv {
namespace {

// The "C" locale's lower case, which changes the 26 ASCII upper-case letters alone.
char PlainFold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

TEST(AsciiCaseTest, EveryByteFoldsAsTheCLocaleLowerCases) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    EXPECT_EQ(FoldCase(c), PlainFold(c)) << byte;
    EXPECT_EQ(IsAsciiLetter(c), std::isalpha(byte) != 0) << byte;
    const char other = OtherCase(c);
    EXPECT_EQ(FoldCase(other), FoldCase(c)) << byte;
    EXPECT_EQ(other != c, IsAsciiLetter(c)) << byte;
  }
}

TEST(AsciiCaseTest, BytesMatchOnlyTheirOwnCase) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const char a = static_cast<char>(first);
      const char b = static_cast<char>(second);
      const bool same = PlainFold(a) == PlainFold(b);
      ASSERT_EQ(StartsWithFolded(std::string_view(&a, 1), std::string_view(&b, 1)), same)
          << first << ' ' << second;
    }
  }
  EXPECT_FALSE(StartsWithFolded(std::string_view("\0", 1), " ")) << "NUL is no space";
  EXPECT_FALSE(StartsWithFolded("ab", "abc")) << "a shorter text";
  EXPECT_TRUE(ContainsFolded("xx Up", "uP"));
  EXPECT_FALSE(ContainsFolded("u p", "up"));
}

// A fixed beginning of each length around the word size, compared against lines that differ
// from it at one byte by any byte value, in any case, at every alignment of the line's bytes.
template <std::size_t N>
void ExpectBeginsAsThePlainComparison(std::string_view text) {
  const FoldedPrefix<N> prefix(text);
  std::mt19937 random(static_cast<unsigned>(N));
  std::string buffer(N + 24, ' ');
  for (std::size_t offset = 0; offset < 8; ++offset) {
    for (int round = 0; round < 600; ++round) {
      std::string line(text);
      for (char& c : line) {
        if (random() % 2 == 0) c = OtherCase(c);
      }
      line.resize(N + random() % 3, 'x');
      if (round % 2 == 1 && N > 0) line[random() % N] = static_cast<char>(random() % 256);
      if (round % 7 == 0) line.resize(random() % (N + 1));  // shorter than the prefix, at times
      buffer.replace(offset, line.size(), line);
      const std::string_view placed(buffer.data() + offset, line.size());
      ASSERT_EQ(prefix.Begins(placed), StartsWithFolded(placed, text))
          << testing::PrintToString(line) << " at offset " << offset;
    }
  }
}

TEST(FoldedPrefixTest, AgreesWithThePlainComparisonAtEveryLengthAndAlignment) {
  ExpectBeginsAsThePlainComparison<1>("d");
  ExpectBeginsAsThePlainComparison<7>("determ_");
  ExpectBeginsAsThePlainComparison<8>("Determin");
  ExpectBeginsAsThePlainComparison<10>("Determined");
  ExpectBeginsAsThePlainComparison<16>("Determined index");
  ExpectBeginsAsThePlainComparison<20>("Determined surrender");
  ExpectBeginsAsThePlainComparison<22>("Determined index(es): ");
  ExpectBeginsAsThePlainComparison<11>(
      "a\x8A"
      "0[@` {}\x7F~");
}

}  // namespace
}  // namespace zqv
