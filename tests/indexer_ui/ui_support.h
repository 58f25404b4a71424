#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/addin_services.h"
#include "ide/ide_types.h"
#include "indexer/ui/indexer_manager.h"
#include "tests/support/temp_dir.h"

namespace kelmora::indexer::testing {

// The add-in object as the windows see it, counting what they ask of it.
struct RecordingManager : indexer::IndexerManager {
  int hides = 0;
  bool ok = false;
  void bOK(bool value) override { ok = value; }
  void Hide() override { ++hides; }
};

// Services on a settings store in `dir`, the exclude-list setting naming
// `excludeList` when it is not empty.
common::AddinServices testServices(const kelmora::testing::TempDir& dir, const std::filesystem::path& excludeList = {});

// An IDE with the project loaded as its active project.
std::shared_ptr<ide::VBE> ideWith(const std::filesystem::path& vbp);

// The lines of a text, split at CR LF.
std::vector<std::string> lines(const std::string& text);

}  // namespace kelmora::indexer::testing
