// ostrel-cli.exe: the arguments come as UTF-16 and go on as UTF-8.
#include <string>
#include <string_view>
#include <vector>

#include "cli/console_platform.h"
#include "cli/run.h"
#include "platform/windows_api.h"

int wmain(int argc, wchar_t** argv) {
  ostrel::cli::PrepareStandardStreams();
  std::vector<std::string> texts;
  for (int i = 1; i < argc; ++i) texts.push_back(ostrel::platform::Utf8Text(argv[i]));
  const std::vector<std::string_view> args(texts.begin(), texts.end());
  return ostrel::cli::RunCli(args);
}
