#pragma once

#include "formatter/engine/formatter_host.h"

namespace kelmora::engine {

// A host without a window: every report is dropped (formatLines derives
// from it to keep the error entries).
class SilentHost : public FormatterHost {
 public:
  void setInfo(std::string_view) override {}
  void SetProcInfo(std::string_view) override {}
  void SetResults(std::string_view) override {}
  bool progressDue() override { return false; }
  void StartNow() override {}
  void stopNow() override {}
  void clearErrorList() override {}
  void addErrorEntry(std::string_view, int32_t) override {}
  void DoEvents() override {}
  void enableWindow(bool) override {}
  void showExclamation(std::string_view, std::string_view) override {}
  void reached(RunPoint) override {}
};

}  // namespace kelmora::engine
