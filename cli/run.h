// cli/run.h -- one run of ostrel-cli, from its arguments to its exit status.
//
// Exit status: 0 completed; 1 refused (a check's message, No to the append question, a
// collision, a cancel by SIGINT); 2 wrong usage; 3 a file-system or settings failure.
#pragma once

#include <span>
#include <string_view>

namespace ostrel::cli {

// RunCli()
//
// The arguments after the program name. Listings go to standard output, messages to standard
// error.
int RunCli(std::span<const std::string_view> args);

}  // namespace ostrel::cli
