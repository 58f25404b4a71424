#pragma once

#include <string>
#include <vector>

#include "platform/htmlhelp/help_viewer.h"

namespace kelmora::htmlhelp {

struct HelpCall {
  WindowHandle owner;
  std::string file;
  uint32_t command;
  uint32_t data;

  friend bool operator==(const HelpCall&, const HelpCall&) = default;
};

// The headless viewer: shows nothing, records every call with its arguments
// and answers with a result the test chooses (true unless told otherwise).
class RecordingHelpViewer : public HelpViewer {
 public:
  bool htmlHelp(WindowHandle owner, std::string_view file, uint32_t command, uint32_t data) override;

  const std::vector<HelpCall>& calls() const { return calls_; }
  void clear() { calls_.clear(); }
  void setResult(bool result) { result_ = result; }

 private:
  std::vector<HelpCall> calls_;
  bool result_ = true;
};

}  // namespace kelmora::htmlhelp
