#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace zqv {

// Receives a result piece by piece. Written piece by piece, even a very long cell goes where it
// belongs without being copied.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

// Writes to an open stream and keeps the reason of the first failure.
class FileSink : public ByteSink {
 public:
  explicit FileSink(std::FILE* stream) : stream_(stream) {}
  void Write(std::string_view bytes) override;
  // Flushes the stream; the reason of the first failure, if there was one.
  [[nodiscard]] std::optional<std::string> Flush();

 private:
  void Failed();

  std::FILE* stream_;
  std::optional<std::string> failure_;
};

// Collects what it receives into a string.
class StringSink : public ByteSink {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

}  // namespace zqv
