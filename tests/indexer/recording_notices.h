/*
 * Keeps the texts of shown exclamations in call order, so tests can compare them afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "indexer/core/notice_sink.h"

namespace kelmora::indexer::testing {

struct RecordingNotices : NoticeSink {
  std::vector<std::string> shown;
  void showExclamation(const std::string& text) override { shown.push_back(text); }
};

}  // namespace kelmora::indexer::testing
