#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "ide/code_module.h"
#include "platform/core/runtime_error.h"

namespace kelmora::testing {

// A code module over a real one whose Nth change (DeleteLines, InsertLines
// or ReplaceLine, counted from 1) raises "Out of memory", as a write-back
// that fails part-way.
class FailingEdit final : public ide::CodeModule {
 public:
  FailingEdit(std::shared_ptr<ide::CodeModule> real, int failAt) : real_(std::move(real)), failAt_(failAt) {}
  std::shared_ptr<ide::VBComponent> Parent() override { return real_->Parent(); }
  std::string Name() const override { return real_->Name(); }
  int32_t CountOfLines() const override { return real_->CountOfLines(); }
  std::string Lines(int32_t start, int32_t count) const override { return real_->Lines(start, count); }
  void DeleteLines(int32_t start, int32_t count) override {
    change();
    real_->DeleteLines(start, count);
  }
  void InsertLines(int32_t line, std::string_view text) override {
    change();
    real_->InsertLines(line, text);
  }
  void ReplaceLine(int32_t line, std::string_view text) override {
    change();
    real_->ReplaceLine(line, text);
  }
  std::shared_ptr<ide::CodePane> CodePane() override { return real_->CodePane(); }

 private:
  void change() {
    if (++changes_ == failAt_) throw core::RuntimeError(core::err::kOutOfMemory, "Out of memory");
  }

  std::shared_ptr<ide::CodeModule> real_;
  int failAt_;
  int changes_ = 0;
};

}  // namespace kelmora::testing
