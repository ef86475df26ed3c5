#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_app.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

// Windows hands the arguments over as UTF-16; the converter takes them as UTF-8, so that a
// report named in any script can be opened and named in messages. The result is written byte
// for byte, LF line ends as everywhere (no text-mode CR LF), and the console shows UTF-8.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> utf8;
  for (int i = 1; i < argc; ++i) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, arg.data(), size, nullptr, nullptr);
    utf8.push_back(std::move(arg));
  }
  const std::vector<std::string_view> args(utf8.begin(), utf8.end());
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
  return zqv::RunCli(args, {stdin, stdout, stderr});
}
#else
int main(int argc, char** argv) {
  // A reader that goes away (a closed pipe, a FIFO) is a write that fails with its reason, not
  // the end of the program.
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return zqv::RunCli(args, {stdin, stdout, stderr});
}
#endif
