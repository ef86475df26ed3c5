/*
 * Streams a zip archive to a sink in one forward pass, with no seeking back. Add writes an entry's
 * header and content at once and remembers its checksum, size and offset; Finish turns those
 * records into the directory that readers start from. Both write through Put, whose running byte
 * count supplies the offsets. Finish therefore comes once, after the last Add.
 */
#include "core/formats/zip_writer.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace zqv {
namespace {

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // Each step shifts out the lowest bit and folds in the polynomial if it was set: 128 takes
    // seven plain shifts to 1, then becomes 0xEDB88320.
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

// Little-endian fields, as zip has them.
void Append16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8 & 0xFF));
}
void Append32(std::string& out, std::uint32_t value) {
  // The low half goes first, so 0x04034B50 comes out as the bytes 50 4B 03 04.
  Append16(out, value & 0xFFFF);
  Append16(out, value >> 16);
}

constexpr std::uint32_t kVersion = 20;  // 2.0: stored entries in folders
constexpr std::uint32_t kUtf8Names = 1 << 11;
// Years since 1980 sit from bit 9, the month from bit 5 and the day below; month and day count
// from 1, so zero would be no date.
constexpr std::uint32_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01
constexpr std::uint32_t kDosTime = 0;

std::uint32_t Checked32(std::uint64_t value) {
  if (value > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("the workbook is too large for a zip archive");
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
  // Starting from all ones makes leading zero bytes count; empty input still gives 0.
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const char byte : bytes) {
    crc = kCrcTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFU;
}

void ZipWriter::Put(std::string_view bytes) {
  sink_.Write(bytes);
  written_ += bytes.size();
}

void ZipWriter::Add(std::string_view name, std::string_view content) {
  // The offset is read before the header is put, so it points at that header. An oversized value
  // throws before any byte of this entry is written.
  const Entry entry{std::string(name), Crc32(content), Checked32(content.size()),
                    Checked32(written_)};
  std::string header;
  Append32(header, 0x04034B50);  // local file header
  Append16(header, kVersion);
  Append16(header, kUtf8Names);
  Append16(header, 0);  // stored
  Append16(header, kDosTime);
  Append16(header, kDosDate);
  Append32(header, entry.crc);
  Append32(header, entry.size);
  // Compressed and uncompressed size, equal because the content is stored.
  Append32(header, entry.size);
  Append16(header, static_cast<std::uint32_t>(name.size()));
  Append16(header, 0);  // no extra field
  header.append(name);
  Put(header);
  Put(content);
  entries_.push_back(entry);
}

void ZipWriter::Finish() {
  const std::uint32_t directoryStart = Checked32(written_);
  for (const Entry& entry : entries_) {
    std::string record;
    Append32(record, 0x02014B50);  // central directory header
    Append16(record, kVersion);    // made by
    Append16(record, kVersion);    // needed
    Append16(record, kUtf8Names);
    Append16(record, 0);
    Append16(record, kDosTime);
    Append16(record, kDosDate);
    Append32(record, entry.crc);
    Append32(record, entry.size);
    Append32(record, entry.size);
    Append16(record, static_cast<std::uint32_t>(entry.name.size()));
    Append16(record, 0);  // extra field
    Append16(record, 0);  // comment
    Append16(record, 0);  // disk
    Append16(record, 0);  // internal attributes
    Append32(record, 0);  // external attributes
    Append32(record, entry.offset);
    record.append(entry.name);
    Put(record);
  }
  // The records have passed through Put, so the count has grown by exactly the directory's length.
  const std::uint32_t directorySize = Checked32(written_ - directoryStart);
  std::string end;
  Append32(end, 0x06054B50);  // end of central directory
  Append16(end, 0);
  Append16(end, 0);
  // Entries on this disk, then in total: the same for a single-disk archive.
  Append16(end, static_cast<std::uint32_t>(entries_.size()));
  Append16(end, static_cast<std::uint32_t>(entries_.size()));
  Append32(end, directorySize);
  Append32(end, directoryStart);
  Append16(end, 0);  // no comment
  Put(end);
}

}  // namespace zqv
