#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "indexfiles/sinks.h"
#include "platform/core/runtime_error.h"

// The entry point of every fuzz target: libFuzzer calls it in a fuzzing run,
// the replay tests call it with each stored input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace kelmora::fuzz {

// Where a broken property goes. A fuzzing run aborts, so that libFuzzer keeps
// the input as a crash; the replay tests turn it into a test failure.
using ViolationHandler = void (*)(std::string_view what);
void setViolationHandler(ViolationHandler handler);

// Reports `what` unless the property holds; returns whether it holds, so a
// check that guards the next step can end the input early.
bool check(bool holds, std::string_view what);

std::string_view asText(const uint8_t* data, size_t size);

// A file of this process's scratch folder, which is removed at exit. The
// readers take paths, so every input goes through a real file.
std::filesystem::path scratchFile(std::string_view name);

// Replaces the file with `bytes`, as they are.
void writeScratchFile(const std::filesystem::path& path, std::string_view bytes);

// The whole file, or "" when it cannot be read (a check that follows fails).
std::string readWholeFile(const std::filesystem::path& path);

// The designer list box of a window, remembered.
struct RecordingList : indexfiles::ListSink {
  std::vector<std::string> items;
  int selections = 0;

  void AddItem(const std::string& item) override { items.push_back(item); }
  int32_t ListCount() const override { return static_cast<int32_t>(items.size()); }
  void selectFirst() override { ++selections; }
};

// The failure message boxes a reader or writer showed.
struct RecordingFailures : indexfiles::FailureSink {
  std::vector<std::string> shown;

  void showFailure(const std::exception& failure) override { shown.push_back(kelmora::core::describe(failure)); }
};

bool hasLineBreak(std::string_view text);

}  // namespace kelmora::fuzz
