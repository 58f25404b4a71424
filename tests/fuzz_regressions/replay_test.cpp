// One fuzz target's inputs run through its checks: its seed corpus and the
// reproducers of what fuzzing found (tests/fuzz_regressions/<target>).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

// Records a non-fatal failure instead of ending the process, so the remaining inputs still run and
// one test can report several of them.
void failTest(std::string_view what) { ADD_FAILURE() << "fuzz property broken: " << what; }

fs::path sourceRoot() {
  // Without the variable, paths count from the current folder.
  const char* root = std::getenv("KELMORA_SOURCE_DIR");
  return root != nullptr ? fs::path(root) : fs::path(".");
}

std::vector<fs::path> inputsIn(const fs::path& folder) {
  std::vector<fs::path> files;
  // A missing folder counts as empty, which lets a target without reproducers pass.
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the replay order the same between runs.
  std::sort(files.begin(), files.end());
  return files;
}

void replay(const fs::path& file) {
  // Names the input file in failures reported while it is replayed.
  SCOPED_TRACE(file.string());
  const std::string bytes = kelmora::fuzz::readWholeFile(file);
  kelmora::fuzz::setViolationHandler(failTest);
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(KELMORA_FUZZ_SUITE, SeedsAndReproducers) {
  const fs::path root = sourceRoot();
  const auto seeds = inputsIn(root / "fuzz" / "corpus" / KELMORA_FUZZ_TARGET);
  // An empty corpus stops the test, because a wrong source root would otherwise pass without
  // running any input.
  ASSERT_FALSE(seeds.empty()) << "no seed corpus for " << KELMORA_FUZZ_TARGET;
  for (const auto& file : seeds) replay(file);
  for (const auto& file : inputsIn(root / "tests" / "fuzz_regressions" / KELMORA_FUZZ_TARGET)) replay(file);
}

}  // namespace
