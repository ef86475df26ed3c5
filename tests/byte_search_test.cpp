/*
 * Runs the fault finders shared with the WebAssembly check and expects empty lists, so a failure
 * prints where a result departed from its definition.
 */
#include <gtest/gtest.h>

#include "byte_search_faults.h"

namespace {

TEST(ByteSearchTest, FindsWhatThePlainDefinitionFinds) {
  EXPECT_EQ(zqv::test::ByteSearchFaults(), std::vector<std::string>{});
}

TEST(ByteSearchTest, FindsEitherByteHoweverFarApartTheyAre) {
  EXPECT_EQ(zqv::test::FarApartFaults(), std::vector<std::string>{});
}

TEST(ByteSearchTest, MemcmpComparesAsItsDefinitionDoes) {
  EXPECT_EQ(zqv::test::MemcmpFaults(), std::vector<std::string>{});
}

}  // namespace
