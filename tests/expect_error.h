#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace zqv::test {

// The message of the `Error` that `action` throws; a test failure, and "(no error)", when it
// throws none. Any other exception passes on, failing the test with its own message.
template <typename Error, typename Action>
[[nodiscard]] std::string MessageOf(Action&& action) {
  try {
    std::forward<Action>(action)();
  } catch (const Error& error) {
    return error.what();
  }
  ADD_FAILURE() << "no error was thrown";
  return "(no error)";
}

}  // namespace zqv::test
