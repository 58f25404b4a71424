/*
 * Wraps a code module so that a test can see which edits were made through it. Reads go straight
 * to the wrapped module, while each edit is applied there first and then appended to one shared
 * list in call order. An edit that throws is therefore not recorded, nor is one made directly on
 * the wrapped module.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ide/code_module.h"

namespace kelmora::testing {

// A code module over a real one that records every change made to it, the
// deleted lines' texts with each deletion.
class RecordingModule final : public ide::CodeModule {
 public:
  struct Change {
    enum class Kind { Delete, Insert, Replace };
    Kind kind;
    // The line number as passed in, not adjusted for edits made later.
    int32_t line;
    std::vector<std::string> texts;  // deleted, inserted or written

    bool operator==(const Change&) const = default;
  };

  explicit RecordingModule(std::shared_ptr<ide::CodeModule> real) : real_(std::move(real)) {}
  std::shared_ptr<ide::VBComponent> Parent() override { return real_->Parent(); }
  std::string Name() const override { return real_->Name(); }
  int32_t CountOfLines() const override { return real_->CountOfLines(); }
  std::string Lines(int32_t start, int32_t count) const override { return real_->Lines(start, count); }
  void DeleteLines(int32_t start, int32_t count) override {
    Change change{Change::Kind::Delete, start, {}};
    for (int32_t i = 0; i < count; ++i) change.texts.push_back(real_->Lines(start + i, 1));
    real_->DeleteLines(start, count);
    changes.push_back(std::move(change));
  }
  void InsertLines(int32_t line, std::string_view text) override {
    real_->InsertLines(line, text);
    // The text is kept as one entry even if it holds several lines.
    changes.push_back({Change::Kind::Insert, line, {std::string(text)}});
  }
  void ReplaceLine(int32_t line, std::string_view text) override {
    real_->ReplaceLine(line, text);
    changes.push_back({Change::Kind::Replace, line, {std::string(text)}});
  }
  std::shared_ptr<ide::CodePane> CodePane() override { return real_->CodePane(); }

  // The texts of every line deleted, in order.
  std::vector<std::string> deleted() const {
    std::vector<std::string> lines;
    for (const Change& c : changes)
      if (c.kind == Change::Kind::Delete) lines.insert(lines.end(), c.texts.begin(), c.texts.end());
    return lines;
  }

  std::vector<Change> changes;

 private:
  std::shared_ptr<ide::CodeModule> real_;
};

}  // namespace kelmora::testing
