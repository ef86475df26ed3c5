// The byte searches and memcmp as the page's WebAssembly has them (the vector versions),
// checked under Node.js against their plain definitions: node zqv-byte-search-check.js
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "byte_search_faults.h"

int main() {
  std::vector<std::string> faults = zqv::test::ByteSearchFaults();
  for (std::string& fault : zqv::test::FarApartFaults()) faults.push_back(std::move(fault));
  for (std::string& fault : zqv::test::MemcmpFaults()) faults.push_back(std::move(fault));
  for (const std::string& fault : faults) std::printf("wrong: %s\n", fault.c_str());
  std::printf("%s\n", faults.empty()
                          ? "the vector byte searches and memcmp agree with their definitions"
                          : "the vector byte searches or memcmp differ");
  return faults.empty() ? 0 : 1;
}
