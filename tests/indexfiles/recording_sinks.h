/*
 * Test doubles for the list box and the failure display, which store what the code under test
 * sends them for later comparison, and a printer for control records.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "indexfiles/index_records.h"
#include "indexfiles/sinks.h"
#include "platform/core/runtime_error.h"

namespace kelmora::indexfiles {

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// CtlInfo rather than in testing. It makes failed comparisons readable.
inline void PrintTo(const CtlInfo& r, std::ostream* os) {
  *os << "{" << r.DsrIndex << ", \"" << r.HelpID << "\", \"" << r.CtlName << "\", \"" << r.CtlClass << "\", \""
      << r.PopupText << "\"}";
}

}  // namespace kelmora::indexfiles

namespace kelmora::indexfiles::testing {

// A designer list box that remembers what it was given.
struct RecordingList : ListSink {
  std::vector<std::string> items;
  int selections = 0;

  void AddItem(const std::string& item) override { items.push_back(item); }
  int32_t ListCount() const override { return static_cast<int32_t>(items.size()); }
  void selectFirst() override { ++selections; }
};

struct RecordingFailures : FailureSink {
  std::vector<std::string> shown;
  void showFailure(const std::exception& failure) override { shown.push_back(core::describe(failure)); }
};

}  // namespace kelmora::indexfiles::testing
