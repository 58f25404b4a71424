#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formatter/engine/formatter_host.h"

namespace kelmora::engine {

// A host that records every call in order as "name" or "name:argument"
// (tests). An optional hook runs inside DoEvents, as a window handler would.
// It wants every progress text (progressDue is not recorded).
class RecordingHost : public FormatterHost {
 public:
  std::vector<std::string> calls;
  std::function<void()> onDoEvents;

  void setInfo(std::string_view mTxt) override;
  void SetProcInfo(std::string_view mRes) override;
  void SetResults(std::string_view mRes) override;
  bool progressDue() override { return true; }
  void StartNow() override;
  void stopNow() override;
  void clearErrorList() override;
  void addErrorEntry(std::string_view entry, int32_t line) override;
  void DoEvents() override;
  void enableWindow(bool enabled) override;
  void showExclamation(std::string_view text, std::string_view title) override;
  void reached(RunPoint point) override;

  // The recorded calls whose name is `name`, arguments only.
  std::vector<std::string> argumentsOf(std::string_view name) const;

 private:
  void record(std::string_view name, std::string_view argument);
};

}  // namespace kelmora::engine
