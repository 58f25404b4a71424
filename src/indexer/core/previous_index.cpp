/*
 * Rebuilds, from an existing configuration file, the designers, controls and help IDs an earlier
 * run gave out. readPreviousIndex loads the file's flat lists, previousIndex groups the control
 * records under their designers, and isIndexOf decides whether the result belongs to the project
 * at hand. An empty result means there is nothing to keep; a failed load throws instead, so it is
 * not mistaken for an absent index.
 */
#include "indexer/core/previous_index.h"

#include <algorithm>

#include "indexer/core/help_id_generator.h"
#include "indexfiles/configuration_file.h"
#include "indexfiles/file_exists.h"
#include "platform/core/ascii.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::indexer {

namespace {

constexpr int32_t kInvalidFileFormat = 321;

// Stands in for the list the loader fills: the texts are dropped, but the count is kept so that
// ListCount still answers for what was added.
struct NoList : indexfiles::ListSink {
  void AddItem(const std::string&) override { ++count; }
  int32_t ListCount() const override { return count; }
  void selectFirst() override {}
  int32_t count = 0;
};

// The reader shows its failure; here it becomes the caller's.
struct FirstFailure : indexfiles::FailureSink {
  void showFailure(const std::exception& failure) override {
    // Later failures do not replace the first one; readPreviousIndex takes an empty message as
    // success.
    if (message.empty()) message = core::describe(failure);
  }
  std::string message;
};

}  // namespace

PreviousIndex previousIndex(const indexfiles::DsrNames& DsrList, const indexfiles::CtlRecords& CtlList,
                            int32_t DsrCount, int32_t CtlCount) {
  PreviousIndex index;
  // The records are read from element 1 on, so the loop is bounded by the stated count and by the
  // vector's size.
  for (int32_t i = 1; i <= DsrCount && i < static_cast<int32_t>(DsrList.size()); ++i)
    index.designers.push_back({DsrList[static_cast<size_t>(i)], {}});
  for (int32_t j = 1; j <= CtlCount && j < static_cast<int32_t>(CtlList.size()); ++j) {
    const indexfiles::CtlInfo& record = CtlList[static_cast<size_t>(j)];
    // Records outside any designer or without an ID belong to no control.
    if (record.DsrIndex < 1 || record.DsrIndex > static_cast<int32_t>(index.designers.size())) continue;
    if (record.HelpID.empty()) continue;
    // DsrIndex counts from 1, so a record with DsrIndex 1 goes to designers[0]. A record without
    // an element number gets -1, like a plain control.
    index.designers[static_cast<size_t>(record.DsrIndex - 1)].Controls.push_back(
        {record.CtlName, record.CtlClass, record.HelpID, record.CtlIndex.value_or(-1)});
    // An ID that yields no ordinal is kept with its control but does not move the highest one.
    if (const auto ordinal = idOrdinal(record.HelpID)) index.highestOrdinal = std::max(index.highestOrdinal, *ordinal);
  }
  return index;
}

bool isIndexOf(const PreviousIndex& index, const std::vector<std::string>& componentNames) {
  return std::any_of(index.designers.begin(), index.designers.end(), [&](const PreviousDesigner& d) {
    return std::any_of(componentNames.begin(), componentNames.end(),
                       [&](const std::string& name) { return core::equalsNoCase(name, d.Name); });
  });
}

std::optional<PreviousIndex> readPreviousIndex(const std::filesystem::path& header,
                                               const std::filesystem::path& configuration,
                                               const std::vector<std::string>& componentNames) {
  if (!indexfiles::FileExists(header) || !indexfiles::FileExists(configuration)) return std::nullopt;
  indexfiles::DsrNames dsr;
  indexfiles::CtlRecords ctl;
  int32_t dsrCount = 0, ctlCount = 0;
  NoList list;
  FirstFailure failure;
  indexfiles::LoadConfiguration(configuration, dsr, ctl, list, dsrCount, ctlCount, failure);
  if (!failure.message.empty())
    throw core::RuntimeError(kInvalidFileFormat, core::pathText(configuration) + ": " + failure.message +
                                                     " (the index it holds cannot be kept; repair the "
                                                     "file or choose another configuration file)");
  PreviousIndex index = previousIndex(dsr, ctl, dsrCount, ctlCount);
  // An index without designers ends here too, as there is no name to match.
  if (!isIndexOf(index, componentNames)) return std::nullopt;
  return index;
}

}  // namespace kelmora::indexer
