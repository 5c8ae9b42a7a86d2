/*
 * Checks which folder the data folder functions choose under different XDG_CONFIG_HOME and HOME
 * settings. Each table row puts both variables in place through scoped objects, then compares the
 * folder and a file path inside it with the expected text.
 */
#include "platform/data_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace ostrel::platform {
namespace {

// Sets an environment variable (or removes it, for nullopt) for the lifetime of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string before Set() runs, since setenv() and unsetenv() may invalidate the
    // pointer getenv() returned.
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedVariable() { Set(old_); }

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // Only the pointer is kept, so the name must outlive the object; the test passes string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Asks the user database rather than HOME, so the expected value doesn't depend on a variable the
// test changes.
std::string AccountHome() { return ::getpwuid(::getuid())->pw_dir; }

TEST(DataFolderTest, LocationFromTheEnvironmentOrTheAccount) {
  struct Case {
    std::optional<std::string> xdg_config_home, home;
    std::string expected;
  };
  const Case cases[] = {
      {"/cfg", "/home/u", "/cfg/Halvorne"},
      {"relative", "/home/u", "/home/u/.config/Halvorne"},  // only an absolute path counts
      {std::nullopt, "/home/u", "/home/u/.config/Halvorne"},
      {std::nullopt, "", AccountHome() + "/.config/Halvorne"},
      {std::nullopt, std::nullopt, AccountHome() + "/.config/Halvorne"},
  };
  for (const Case& c : cases) {
    const ScopedVariable xdg("XDG_CONFIG_HOME", c.xdg_config_home);
    const ScopedVariable home("HOME", c.home);
    EXPECT_EQ(DataFolderLocation(), c.expected)
        << c.xdg_config_home.value_or("(unset)") << " " << c.home.value_or("(unset)");
    EXPECT_EQ(DataFileLocation("a.db"), c.expected + "/a.db");
  }
}

}  // namespace
}  // namespace ostrel::platform
