// Names between UTF-16 and the system code page, and the spelling of long
// paths for Win32: what the Windows build hands the system.

#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/ansi_text_win32.h"
#include "platform/core/path_text.h"
#include "platform/core/win32_path.h"

namespace kelmora::core {
namespace {

namespace fs = std::filesystem;

// Code page 1252, the Wine prefix's (cmake/wine-run.sh pins its locale).
struct Spelling {
  std::wstring name;
  std::optional<std::string> exact;
  std::string shown;
};
const Spelling kSpellings[] = {
    {L"Omega.bas", "Omega.bas", "Omega.bas"},
    {L"\u00E9t\u00E9.bas", "\xE9t\xE9.bas", "\xE9t\xE9.bas"},
    {L"H\u20AC.h", "H\x80.h", "H\x80.h"},
    // Best fit would spell these "Omega.bas" and "Lodz.bas": other files.
    {L"\u03A9mega.bas", std::nullopt, "?mega.bas"},
    {L"\u0141\u00F3d\u017A.bas", std::nullopt,
     "?\xF3"
     "d?.bas"},
};

TEST(PathTextWindows, ANameIsSpeltExactlyOrNotAtAll) {
  ASSERT_EQ(::GetACP(), 1252u) << "these cases are written for code page 1252";
  for (const Spelling& c : kSpellings) {
    SCOPED_TRACE(utf8FromWide(c.name));
    const fs::path path(c.name);
    EXPECT_EQ(exactPathText(path), c.exact);
    EXPECT_EQ(pathText(path), c.shown);
    if (c.exact) {
      EXPECT_EQ(pathFromText(*c.exact).native(), c.name) << "the exact text names the same file";
    }
  }
}

TEST(PathTextWindows, CommandLineTextKeepsEveryCharacter) {
  for (const Spelling& c : kSpellings) EXPECT_EQ(wideFromUtf8(utf8FromWide(c.name)), c.name);
  EXPECT_EQ(utf8FromWide(L"\u03A9\u20AC"), "\xCE\xA9\xE2\x82\xAC");
}

// A name of 40 characters, so that a few make a path past MAX_PATH.
const std::wstring kLong = L"a_folder_with_a_name_of_forty_characters";
std::wstring repeated(const std::wstring& separator, int times) {
  std::wstring path;
  for (int i = 0; i < times; ++i) path += (i == 0 ? L"" : separator) + kLong;
  return path;
}

TEST(Win32Path, ALongPathTakesTheExtendedFormAbsoluteNormalisedAndInBackslashes) {
  const std::wstring here = fs::current_path().native();
  const std::wstring deep = repeated(L"\\", 7);
  struct Case {
    std::wstring given;
    std::wstring expected;
  };
  const Case cases[] = {
      {L"sub\\M.bas", L"sub\\M.bas"},  // short: as it is
      {L"C:\\x\\M.bas", L"C:\\x\\M.bas"},
      {L"NUL", L"NUL"},  // a device stays one
      {L"C:/x/../" + repeated(L"/", 7) + L"/./M.bas", L"\\\\?\\C:\\" + deep + L"\\M.bas"},
      {repeated(L"\\", 7) + L"\\M.bas", L"\\\\?\\" + here + L"\\" + deep + L"\\M.bas"},
      {L"\\\\server\\share\\" + deep + L"\\M.bas", L"\\\\?\\UNC\\server\\share\\" + deep + L"\\M.bas"},
      {L"\\\\?\\C:\\" + deep + L"\\M.bas", L"\\\\?\\C:\\" + deep + L"\\M.bas"},
  };
  for (const Case& c : cases) EXPECT_EQ(win32Path(c.given), c.expected) << utf8FromWide(c.given);
}

}  // namespace
}  // namespace kelmora::core
