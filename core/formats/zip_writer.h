#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/byte_sink.h"

namespace zqv {

// Writes a zip archive of stored (uncompressed) entries, as an Office Open XML package is:
// each entry is added whole, with its CRC-32, and Finish writes the central directory. Entries
// carry a fixed date (1980-01-01), so the same content always gives the same bytes. Sizes are
// those of the classic format: each entry and the whole below 4 GiB.
class ZipWriter {
 public:
  explicit ZipWriter(ByteSink& sink) : sink_(sink) {}

  void Add(std::string_view name, std::string_view content);
  void Finish();

 private:
  struct Entry {
    std::string name;
    std::uint32_t crc;
    std::uint32_t size;
    std::uint32_t offset;
  };

  void Put(std::string_view bytes);

  ByteSink& sink_;
  std::vector<Entry> entries_;
  std::uint64_t written_ = 0;
};

// The CRC-32 of zip and PNG (polynomial 0xEDB88320).
[[nodiscard]] std::uint32_t Crc32(std::string_view bytes);

}  // namespace zqv
