#pragma once

#include <string>

#include "indexfiles/sinks.h"
#include "platform/forms/list_control.h"

namespace kelmora::indexer {

// A window's designer combo box as the configuration reader fills it.
class ComboListSink : public indexfiles::ListSink {
 public:
  explicit ComboListSink(forms::ListControl& list) : list_(list) {}
  void AddItem(const std::string& item) override { list_.AddItem(item); }
  int32_t ListCount() const override { return list_.ListCount(); }
  void selectFirst() override { list_.ListIndex(0); }

 private:
  forms::ListControl& list_;
};

// Failures of the readers and writers: a message box with only an OK button
// and the default title. `failed` tells a window that a read went wrong.
struct MsgBoxFailures : indexfiles::FailureSink {
  void showFailure(const std::exception& failure) override;
  bool failed = false;
};

}  // namespace kelmora::indexer
