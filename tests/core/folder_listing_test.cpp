/*
 * Checks how a path is classified and how one folder is listed, each test in a temporary folder
 * that it fills first. Both calls under test answer through a return value and a std::error_code,
 * and the tests look at both, because a missing path is a plain answer for entryKind but an error
 * for listFolder. Listings with entries are sorted by path before they are compared, so no test
 * depends on the order in which the system hands them out.
 */
#include "platform/core/folder_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/platform_files.h"
#include "tests/support/temp_dir.h"

namespace kelmora::core {
namespace {

namespace fs = std::filesystem;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;

TEST(FolderListing, TellsWhatAPathNames) {
  TempDir dir;
  writeFixture(dir / "a.bas", "x");
  fs::create_directories(dir / "sub");
  struct Case {
    fs::path path;
    EntryKind kind;
  };
  const Case cases[] = {
      {dir / "a.bas", EntryKind::File},          {dir / "sub", EntryKind::Folder},
      {dir / "none.bas", EntryKind::Missing},    {dir / "none" / "x.bas", EntryKind::Missing},
      {testing::deviceFile(), EntryKind::Other},
  };
  for (const Case& c : cases) {
    std::error_code ec;
    EXPECT_EQ(entryKind(c.path, ec), c.kind) << c.path;
    // Missing is a result and not a failure: for "none.bas" and for "x.bas" under an absent folder
    // alike, the error code stays clear.
    EXPECT_FALSE(ec) << c.path << ": " << ec.message();
  }
}

TEST(FolderListing, ListsTheEntriesOfOneFolder) {
  TempDir dir;
  writeFixture(dir / "a.bas", "x");
  writeFixture(dir / "sub" / "deeper.bas", "x");
  std::error_code ec;
  std::vector<ListedEntry> entries = listFolder(dir.path(), ec);
  ASSERT_FALSE(ec) << ec.message();
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
  ASSERT_EQ(entries.size(), 2u) << "neither . nor .. nor what the subfolder holds";
  EXPECT_EQ(entries[0].path, dir / "a.bas");
  EXPECT_EQ(entries[0].kind, EntryKind::File);
  EXPECT_EQ(entries[1].path, dir / "sub");
  EXPECT_EQ(entries[1].kind, EntryKind::Folder);
  EXPECT_FALSE(entries[0].link || entries[1].link);
}

TEST(FolderListing, WhatCannotBeListedIsAnError) {
  TempDir dir;
  writeFixture(dir / "a.bas", "x");
  // The first path does not exist and the second is a file. Both give an empty list, so only the
  // error code tells them from an empty folder.
  for (const fs::path& folder : {dir / "none", dir / "a.bas"}) {
    std::error_code ec;
    EXPECT_TRUE(listFolder(folder, ec).empty()) << folder;
    EXPECT_TRUE(ec) << folder;
  }
  std::error_code ec;
  listFolder(dir / "none", ec);
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

TEST(FolderListing, LinksAreLookedAtThroughAndMarked) {
  KELMORA_POSIX_ONLY("symbolic links are made by the Linux side of the tests");
  TempDir dir;
  writeFixture(dir / "real" / "a.bas", "x");
  // A relative target is resolved from the folder that holds the link, so "real" means dir /
  // "real" whatever the working folder is.
  fs::create_directory_symlink("real", dir / "folder-link");
  fs::create_symlink("real/a.bas", dir / "file-link");
  fs::create_symlink("gone.bas", dir / "dangling");
  std::error_code ec;
  std::vector<ListedEntry> entries = listFolder(dir.path(), ec);
  ASSERT_FALSE(ec) << ec.message();
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
  ASSERT_EQ(entries.size(), 4u);
  // In path order these are "dangling", "file-link", "folder-link" and "real". The kind is that of
  // the target, so the dangling link is Missing although its entry is listed, and only the flag
  // sets "folder-link" apart from "real".
  const std::vector<std::pair<EntryKind, bool>> expected = {
      {EntryKind::Missing, true}, {EntryKind::File, true}, {EntryKind::Folder, true}, {EntryKind::Folder, false}};
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].kind, expected[i].first) << entries[i].path;
    EXPECT_EQ(entries[i].link, expected[i].second) << entries[i].path;
  }
  // A file used as a folder: Linux says so.
  EXPECT_EQ(entryKind(dir / "real" / "a.bas" / "x", ec), EntryKind::Missing);
  EXPECT_EQ(ec, std::errc::not_a_directory);
}

}  // namespace
}  // namespace kelmora::core
