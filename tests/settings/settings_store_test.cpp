/*
 * Checks SettingsStore against real files in a temporary folder, where each application name has
 * its own INI file. The tests save or delete through a store, then look at the result through
 * GetSetting or compare the exact bytes on disk with slurp. A setting that cannot be read gives
 * the caller's default, while a save that cannot be done throws RuntimeError. Two tests hook into
 * the steps of a file write with core::ScopedWriteFault, one to make a step fail, the other to
 * change the file in the middle of a save.
 */
#include "platform/settings/settings_store.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/core/file_io.h"
#include "platform/core/runtime_error.h"
#include "tests/support/temp_dir.h"

namespace kelmora::settings {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using namespace std::string_literals;

TEST(SettingsStore, SavedValuesReadBackFromAFreshStore) {
  TempDir dir;
  const auto folder = dir / "config" / "Kelmora";  // created on the first save
  SettingsStore store(folder);
  store.SaveSetting("Vantrel", "Configurations", "Help File", "/opt/help/VerodezadOrid.chm");
  store.SaveSetting("Vantrel", "Indexer", "ExcludeList_Path", " /tmp/excl.txt ");
  store.SaveSetting("Kelmora", "Settings", "AutoShow", "1");
  store.SaveSetting("Kelmora", "Settings", "AutoShow", "0");

  // A second store on the same folder has nothing from the first one's memory, so these values
  // must come from disk.
  const SettingsStore again(folder);
  EXPECT_EQ(again.GetSetting("Vantrel", "Configurations", "Help File", "VerodezadOrid.chm"),
            "/opt/help/VerodezadOrid.chm");
  EXPECT_EQ(again.GetSetting("Vantrel", "Indexer", "ExcludeList_Path"), " /tmp/excl.txt ");
  EXPECT_EQ(again.GetSetting("Kelmora", "Settings", "AutoShow"), "0");
  // The second save of AutoShow replaces the first, which leaves one line and not two.
  EXPECT_EQ(slurp(folder / "Kelmora.ini"), "[Settings]\nAutoShow=0\n");
  EXPECT_EQ(slurp(folder / "Vantrel.ini"),
            "[Configurations]\nHelp File=/opt/help/VerodezadOrid.chm\n\n"
            "[Indexer]\nExcludeList_Path=\" /tmp/excl.txt \"\n");
}

TEST(SettingsStore, NamesMatchWithoutRegardToCase) {
  TempDir dir;
  SettingsStore store(dir.path());
  store.SaveSetting("Vantrel", "Configurations", "Help File", "a.chm");
  EXPECT_EQ(store.GetSetting("VANTREL", "configurations", "HELP FILE"), "a.chm");
  store.SaveSetting("vantrel", "CONFIGURATIONS", "help file", "b.chm");
  EXPECT_EQ(store.GetSetting("Vantrel", "Configurations", "Help File"), "b.chm");
  // The first spelling of the file, section and key names stays; only the value changes.
  EXPECT_EQ(slurp(dir / "Vantrel.ini"), "[Configurations]\nHelp File=b.chm\n");
  // A separate file for "vantrel" would make this count 2 where file names are case-sensitive.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(SettingsStore, MissingOrUnreadableSettingsGiveTheDefault) {
  TempDir dir;
  const SettingsStore none(dir / "no such folder");
  EXPECT_EQ(none.GetSetting("Vantrel", "Configurations", "Help File", "VerodezadOrid.chm"), "VerodezadOrid.chm");
  SettingsStore store(dir.path());
  store.SaveSetting("Vantrel", "Configurations", "Help File", "x");
  EXPECT_EQ(store.GetSetting("Vantrel", "Configurations", "Other", "dflt"), "dflt");
  EXPECT_EQ(store.GetSetting("Vantrel", "Elsewhere", "Help File"), "");
  // Opening a folder as a file fails differently from a missing file, yet reading still gives the
  // default; saving has to report it.
  std::filesystem::create_directory(dir / "Kelmora.ini");  // a folder where the file should be
  EXPECT_EQ(store.GetSetting("Kelmora", "Settings", "AutoShow", "?"), "?");
  EXPECT_THROW(store.SaveSetting("Kelmora", "Settings", "AutoShow", "1"), core::RuntimeError);
}

TEST(SettingsStore, ADamagedFileIsReadAsFarAsItCanBeAndKeptOnRewrite) {
  TempDir dir;
  // The header without its closing bracket opens no section, so "lost" belongs nowhere and "found"
  // is the first Help File in Configurations.
  const std::string damaged =
      "\x00\x01\xfe\n[Configurations\nHelp File=lost\n"
      "[Configurations]\ngarbage line\nHelp File=found\n"s;
  writeFixture(dir / "Vantrel.ini", damaged);
  SettingsStore store(dir.path());
  EXPECT_EQ(store.GetSetting("Vantrel", "Configurations", "Help File"), "found");
  store.SaveSetting("Vantrel", "Indexer", "ExcludeList_Path", "e.txt");
  // The new section is added after a blank line, and the damaged bytes before it, NUL included,
  // stay untouched.
  EXPECT_EQ(slurp(dir / "Vantrel.ini"), damaged + "\n[Indexer]\nExcludeList_Path=e.txt\n");
}

TEST(SettingsStore, AFailedWriteLeavesThePreviousFile) {
  const core::WriteStep steps[] = {core::WriteStep::CreateTemp, core::WriteStep::Write, core::WriteStep::Flush,
                                   core::WriteStep::Rename};
  for (const auto step : steps) {
    TempDir dir;
    SettingsStore store(dir.path());
    store.SaveSetting("Vantrel", "Configurations", "Help File", "old.chm");
    // This second section means there is still text to write once Configurations is deleted, so
    // the delete below meets the failing step too.
    store.SaveSetting("Vantrel", "Indexer", "ExcludeList_Path", "e.txt");
    const std::string before = slurp(dir / "Vantrel.ini");
    {
      // The hook returns an error number to fail a step, or 0 to let it go on. The inner block
      // ends the fault before the file is read and compared.
      core::ScopedWriteFault fault(
          [&](core::WriteStep s, const std::filesystem::path&) { return s == step ? ENOSPC : 0; });
      EXPECT_THROW(store.SaveSetting("Vantrel", "Configurations", "Help File", "new.chm"), core::RuntimeError);
      EXPECT_THROW(store.DeleteSetting("Vantrel", "Configurations"), core::RuntimeError);
    }
    EXPECT_EQ(slurp(dir / "Vantrel.ini"), before);
    EXPECT_EQ(store.GetSetting("Vantrel", "Configurations", "Help File"), "old.chm");
  }
}

// Another program saves a setting between this store's read and its write:
// both settings are kept, for a file that existed and one that did not.
TEST(SettingsStore, AnotherWriterBetweenTheReadAndTheWriteIsNotLost) {
  for (const bool existed : {false, true}) {
    TempDir dir;
    SettingsStore store(dir.path());
    if (existed) store.SaveSetting("App", "Main", "First", "1");
    int others = 0;
    // The hook plays the other program: when the store first reaches Rename, it writes its own
    // section into the target file. The counter goes up only at Rename, because && skips it for
    // other steps, and from the second time on the file is left alone.
    const core::ScopedWriteFault other([&](core::WriteStep step, const std::filesystem::path& target) {
      if (step == core::WriteStep::Rename && others++ == 0)
        writeFixture(target, (existed ? slurp(target) : "") + "[Other]\nKey=Theirs\n");
      return 0;
    });
    store.SaveSetting("App", "Main", "Second", "2");
    // The first attempt finds the file changed and is made again from the new content, so Rename
    // is reached twice. A store that simply overwrote the file would stop at 1 and lose "Theirs".
    EXPECT_EQ(others, 2);
    EXPECT_EQ(store.GetSetting("App", "Other", "Key"), "Theirs");
    EXPECT_EQ(store.GetSetting("App", "Main", "Second"), "2");
    EXPECT_EQ(store.GetSetting("App", "Main", "First"), existed ? "1" : "");
  }
}

TEST(SettingsStore, DeletesAKeyOrAWholeSection) {
  TempDir dir;
  SettingsStore store(dir.path());
  store.SaveSetting("Vantrel", "Configurations", "Help File", "a");
  store.SaveSetting("Vantrel", "Configurations", "Other", "b");
  store.SaveSetting("Vantrel", "Indexer", "ExcludeList_Path", "c");
  EXPECT_TRUE(store.DeleteSetting("Vantrel", "configurations", "HELP FILE"));
  EXPECT_EQ(store.GetSetting("Vantrel", "Configurations", "Help File", "gone"), "gone");
  EXPECT_EQ(store.GetSetting("Vantrel", "Configurations", "Other"), "b");
  // Without a key the whole section goes, here with its remaining entry "Other"; Indexer is not
  // affected.
  EXPECT_TRUE(store.DeleteSetting("Vantrel", "Configurations"));
  EXPECT_EQ(store.GetSetting("Vantrel", "Configurations", "Other", "gone"), "gone");
  EXPECT_EQ(store.GetSetting("Vantrel", "Indexer", "ExcludeList_Path"), "c");
  // The result tells whether there was something to delete, so a repeated delete gives false.
  EXPECT_FALSE(store.DeleteSetting("Vantrel", "Configurations"));
  EXPECT_FALSE(store.DeleteSetting("Nobody", "Configurations", "x"));
  // Deleting from an unknown application must not create its file.
  EXPECT_FALSE(std::filesystem::exists(dir / "Nobody.ini"));
}

TEST(SettingsStore, RefusesNamesAndValuesItCannotStore) {
  struct Case {
    std::string app, section, key, value;
  };
  // The application name becomes a file name, so it may not be empty, hold a NUL or lead out of
  // the folder as "../escape" would. The other cases break the INI line format.
  const Case cases[] = {
      {"Vantrel", "Configurations", "Help File", "a\nb"},
      {"Vantrel", "Configurations", "Help File", "a\rb"},
      {"../escape", "Configurations", "Help File", "x"},
      {"", "Configurations", "Help File", "x"},
      {"nul\0app"s, "Configurations", "Help File", "x"},
      {"Vantrel", "", "Help File", "x"},
      {"Vantrel", "Configurations", "", "x"},
      {"Vantrel", "Configurations", "a=b", "x"},
  };
  TempDir dir;
  SettingsStore store(dir.path());
  for (const auto& c : cases) {
    try {
      store.SaveSetting(c.app, c.section, c.key, c.value);
      ADD_FAILURE() << "stored " << c.app << "/" << c.section << "/" << c.key;
    } catch (const core::RuntimeError& e) {
      EXPECT_EQ(e.Number(), core::err::kInvalidProcedureCall);
    }
  }
  // A bad application name throws on reading as well, where a missing setting would give the
  // default.
  EXPECT_THROW(store.GetSetting("a/b", "S", "k"), core::RuntimeError);
  // No refused save may leave a file in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

}  // namespace
}  // namespace kelmora::settings
