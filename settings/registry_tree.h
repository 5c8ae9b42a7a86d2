// settings/registry_tree.h -- the per-user tree of sections holding named text values.
//
// Section paths are the levels below the program's key, "\" between levels ("Kelvane",
// "Kelvane\Work"). Section and value names are compared without regard to ASCII case; values
// are kept as their exact bytes. Every failure throws ostrel::IoError naming the tree's file.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel::settings {

class RegistrySection {
 public:
  virtual ~RegistrySection() = default;

  // ReadText()
  //
  // The bytes of the text value `name`; nothing when there is no such value. A value of a type
  // other than text is an error.
  virtual std::optional<std::string> ReadText(std::string_view name) = 0;

  // WriteText()
  //
  // Creates or replaces the value `name` as text; an existing value keeps the spelling of its
  // name.
  virtual void WriteText(std::string_view name, std::string_view bytes) = 0;
};

class RegistryTree {
 public:
  virtual ~RegistryTree() = default;

  // OpenSection()
  //
  // The existing section at `path`, or nullptr when there is none.
  virtual std::unique_ptr<RegistrySection> OpenSection(std::string_view path) = 0;

  // CreateSection()
  //
  // The section at `path`, created when missing.
  virtual std::unique_ptr<RegistrySection> CreateSection(std::string_view path) = 0;

  // One transaction: every change between Begin and Commit is kept together or not at all.
  // Begin waits for another writer of the same tree to finish.
  virtual void BeginTransaction() = 0;
  virtual void CommitTransaction() = 0;
  // Undoes the open transaction; never throws.
  virtual void RollbackTransaction() noexcept = 0;
};

// RegistryTransaction
//
// Begins a transaction on construction; rolls it back on destruction unless committed.
class RegistryTransaction {
 public:
  explicit RegistryTransaction(RegistryTree& tree) : tree_(tree) { tree_.BeginTransaction(); }
  ~RegistryTransaction() {
    if (!committed_) tree_.RollbackTransaction();
  }
  RegistryTransaction(const RegistryTransaction&) = delete;
  RegistryTransaction& operator=(const RegistryTransaction&) = delete;

  void Commit() {
    tree_.CommitTransaction();
    committed_ = true;
  }

 private:
  RegistryTree& tree_;
  bool committed_ = false;
};

}  // namespace ostrel::settings
