#pragma once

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

// Collects what it receives into a string.
class StringSink : public ByteSink {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

}  // namespace zqv
