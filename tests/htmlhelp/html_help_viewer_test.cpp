/*
 * Checks the viewer that hands requests to the Windows HtmlHelp function. A recording function
 * takes that function's place, so the tests can compare owner, path, command and data without
 * opening a help window. The last test loads the real control library instead.
 */
#include "platform/htmlhelp/html_help_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/htmlhelp/system_help_viewer.h"
#include "tests/support/temp_dir.h"

namespace kelmora::htmlhelp {
namespace {

using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;

// The path is copied into a string, so a record stays valid after the caller's buffer is gone.
struct EntryCall {
  void* owner;
  std::wstring file;
  unsigned command;
  std::uintptr_t data;
};

// The recorder is a plain function pointer and cannot carry state, so its calls go into this
// shared list. A test has to clear it before it starts.
std::vector<EntryCall>& entryCalls() {
  static std::vector<EntryCall> calls;
  return calls;
}

void* __stdcall recordingEntry(void* owner, const wchar_t* file, unsigned command, std::uintptr_t data) {
  entryCalls().push_back({owner, file, command, data});
  // Any non-null value will do: it stands for the help window, and the viewer reports it as
  // success.
  return reinterpret_cast<void*>(0x1234);
}

TEST(HtmlHelpViewer, PassesBothCallsToHtmlHelpWithAWidePath) {
  TempDir dir;
  // "é" in code page 1252: the ANSI path becomes a wide one only at this edge.
  writeFixture(dir.path() / L"caf\u00e9.chm", "ITSF");
  const std::string ansi = dir.path().string() + "\\caf\xe9.chm";
  entryCalls().clear();
  HtmlHelpViewer viewer(&recordingEntry);
  EXPECT_TRUE(showContents(viewer, 42, ansi));
  EXPECT_TRUE(showContext(viewer, 42, ansi, 1001));
  ASSERT_EQ(entryCalls().size(), 2u);
  EXPECT_EQ(entryCalls()[0].command, HH_DISPLAY_TOC);
  EXPECT_EQ(entryCalls()[0].data, 1u);
  EXPECT_EQ(entryCalls()[1].command, HH_HELP_CONTEXT);
  EXPECT_EQ(entryCalls()[1].data, 1001u);
  EXPECT_EQ(entryCalls()[1].owner, reinterpret_cast<void*>(42));
  EXPECT_EQ(entryCalls()[1].file, (dir.path() / L"caf\u00e9.chm").wstring());
}

TEST(HtmlHelpViewer, CallsNothingForAMissingFileOrAnotherCommand) {
  TempDir dir;
  writeFixture(dir / "h.chm", "ITSF");
  entryCalls().clear();
  HtmlHelpViewer viewer(&recordingEntry);
  // The file and the command are checked before the entry is called: a missing file, a folder, an
  // empty name and another command all leave the list empty.
  EXPECT_FALSE(showContents(viewer, 0, (dir / "missing.chm").string()));
  EXPECT_FALSE(showContents(viewer, 0, dir.path().string()));
  EXPECT_FALSE(showContents(viewer, 0, ""));
  EXPECT_FALSE(viewer.htmlHelp(0, (dir / "h.chm").string(), 0x0012, 0));
  EXPECT_TRUE(entryCalls().empty());
}

TEST(HtmlHelpViewer, TheSystemViewerIsHtmlHelpOfTheControlLibrary) {
  ASSERT_NE(loadHtmlHelp(), nullptr) << "hhctrl.ocx or its HtmlHelpW is missing";
  EXPECT_NE(dynamic_cast<HtmlHelpViewer*>(systemHelpViewer().get()), nullptr);
}

}  // namespace
}  // namespace kelmora::htmlhelp
