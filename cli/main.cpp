// ostrel-cli: the Start command of the desktop program, driven from a command line.
#include <string_view>
#include <vector>

#include "cli/console_platform.h"
#include "cli/run.h"

int main(int argc, char** argv) {
  ostrel::cli::PrepareStandardStreams();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return ostrel::cli::RunCli(args);
}
