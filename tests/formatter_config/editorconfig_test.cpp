// .editorconfig files as the standard reads them, and the table from their
// keys to the engine's options.
#include "formatter/config/editorconfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "formatter/config/option_keys.h"
#include "tests/support/temp_dir.h"

namespace kelmora::config {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using Files = std::map<std::string, std::string>;  // folder -> .editorconfig text

// key=value of everything that applies to the file, as "key=value;" in key order.
std::string lookedUp(const TempDir& dir, const std::string& file) {
  // The path need not exist: the tests ask about files such as a/M.bas without creating them, so
  // only place and name count. With no value the text stays empty.
  std::string text;
  for (const ConfigValue& value : editorConfigFor(dir / file)) text += value.key + "=" + value.value + ";";
  return text;
}

// Each row builds a tree of its own and looks up one path in it. Matching sections are merged key
// by key: with indent_size = 4 and tab_width = 8 at the top and indent_size = 3 in folder a,
// a/M.bas gets 3 from the nearer file and keeps 8 from the top. A root line before the first
// section only steers the walk and is not listed as a value; inside a section it is listed like
// another key.
TEST(EditorConfig, LooksUpAsTheStandardSays) {
  const struct {
    const char* what;
    // The empty folder name stands for the top of the tree.
    Files files;
    // The path is relative to the tree; values is the text lookedUp must give for it.
    std::string file, values;
  } cases[] = {
      {"a section by extension",
       {{"", "[*.bas]\nindent_size = 4\n[*.cls]\nindent_size = 8\n"}},
       "a/M.bas",
       "indent_size=4;"},
      {"a later section of one file wins",
       {{"", "[*]\nindent_size = 4\n[*.bas]\nindent_size = 2\n"}},
       "M.bas",
       "indent_size=2;"},
      {"the nearest file wins, the others still add",
       {{"", "[*]\nindent_size = 4\ntab_width = 8\n"}, {"a", "[*.bas]\nindent_size = 3\n"}},
       "a/M.bas",
       "indent_size=3;tab_width=8;"},
      {"root = true ends the walk up",
       {{"", "[*]\ntab_width = 8\n"}, {"a", "root = true\n[*]\nindent_size = 3\n"}},
       "a/M.bas",
       "indent_size=3;"},
      {"root in a section is no root",
       {{"", "[*]\ntab_width = 8\n"}, {"a", "[*]\nroot = true\n"}},
       "a/M.bas",
       "root=true;tab_width=8;"},
      {"a glob with / is on the path from the file's folder",
       {{"", "[lib/*.bas]\nindent_size = 4\n"}},
       "lib/M.bas",
       "indent_size=4;"},
      {"... and not deeper", {{"", "[lib/*.bas]\nindent_size = 4\n"}}, "x/lib/M.bas", ""},
      {"a leading / anchors it", {{"", "[/M.bas]\nindent_size = 4\n"}}, "sub/M.bas", ""},
      {"a glob without / matches at any depth", {{"", "[M.bas]\nindent_size = 4\n"}}, "a/b/M.bas", "indent_size=4;"},
      {"braces and ** in a section",
       {{"", "[{src,lib}/**.{bas,cls}]\nindent_size = 4\n"}},
       "src/x/C.cls",
       "indent_size=4;"},
      {"keys and values in any case, comments, blanks and a byte order mark",
       {{"", "\xEF\xBB\xBF# top\n; also\n[*]\n  Indent_Size =  TAB \n\n# indent_size = 2\n"}},
       "M.bas",
       "indent_size=tab;"},
      {"lines of no known shape are skipped",
       {{"", "[*]\nnot a pair\nindent_size = 4\n= 3\n"}},
       "M.bas",
       "indent_size=4;"},
      {"no file at all", {}, "M.bas", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // Made before the loop because the row without files skips the loop, yet still gets a file
    // written here.
    fs::create_directories(dir / "tree");
    for (const auto& [folder, text] : c.files) {
      fs::create_directories(dir / ("tree/" + folder));
      // The text of the top folder is written without a root line here and replaced after the loop
      // by the same text behind one. Texts of lower folders stay as they are, so the walk goes on
      // up from them unless they hold a root line themselves.
      testing::writeFixture(dir / ("tree/" + folder) / ".editorconfig", text);
    }
    // A file above the scratch tree must not count: the tree's top says root.
    if (!c.files.count("")) testing::writeFixture(dir / "tree/.editorconfig", "root = true\n");
    else testing::writeFixture(dir / "tree/.editorconfig", "root = true\n" + c.files.at(""));
    EXPECT_EQ(lookedUp(dir, "tree/" + c.file), c.values);
  }
}

TEST(EditorConfig, NamesTheFileAndLineOfEachValue) {
  TempDir dir;
  testing::writeFixture(dir / ".editorconfig", "root = true\n\n[*.bas]\ntab_width = 5\n");
  const std::vector<ConfigValue> values = editorConfigFor(dir / "M.bas");
  // The root line gives no value, hence one entry. ASSERT ends the test here on an empty result,
  // before values[0] would read past the end.
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].file, dir / ".editorconfig");
  EXPECT_EQ(values[0].line, 4u);
}

// A refused value leaves its option at the default: indent_size = 11 keeps tabWidth at 2 and is
// flagged false.
TEST(OptionKeys, EachKeySetsItsOptionAndRefusesWhatItDoesNotTake) {
  const struct {
    std::vector<KeyValue> values;
    int tabWidth;
    bool empty, comments, trailing;
    // One flag for each entry of applied. An "unset" value and another tool's key leave no entry
    // at all, which is not the same as being refused. When indent_size and tab_width are both
    // given, both are flagged true, though one of them decides the width.
    std::vector<bool> taken;
  } cases[] = {
      {{}, 2, false, false, false, {}},
      {{{"indent_size", "4"}}, 4, false, false, false, {true}},
      {{{"tab_width", "6"}}, 6, false, false, false, {true}},
      // indent_size wins over tab_width, whatever their order; "tab" means tab_width.
      {{{"indent_size", "3"}, {"tab_width", "6"}}, 3, false, false, false, {true, true}},
      {{{"indent_size", "tab"}, {"tab_width", "7"}}, 7, false, false, false, {true, true}},
      {{{"indent_size", "11"}}, 2, false, false, false, {false}},
      {{{"indent_size", "-1"}}, 2, false, false, false, {false}},
      {{{"indent_size", "unset"}}, 2, false, false, false, {}},
      {{{"indent_style", "space"}}, 2, false, false, false, {true}},
      {{{"indent_style", "tab"}}, 2, false, false, false, {false}},
      {{{"kelmora_remove_empty_lines", "true"},
        {"kelmora_remove_comment_lines", "true"},
        {"kelmora_remove_trailing_comments", "true"}},
       2,
       true,
       true,
       true,
       {true, true, true}},
      {{{"kelmora_remove_empty_lines", "yes"}}, 2, false, false, false, {false}},
      {{{"end_of_line", "crlf"}}, 2, false, false, false, {}},  // another tool's key
  };
  for (const auto& c : cases) {
    // The final false turns the lookup of .editorconfig files off, so the row's values alone
    // decide.
    const ConfiguredOptions got = configuredOptions({}, {}, c.values, false);
    EXPECT_EQ(got.options.tabWidth, c.tabWidth) << c.values.size();
    EXPECT_EQ(got.options.removeEmptyLines, c.empty);
    EXPECT_EQ(got.options.removeCommentLines, c.comments);
    EXPECT_EQ(got.options.removeTrailingComments, c.trailing);
    // Comparing the whole list also checks its length: an entry for end_of_line would fail that
    // row.
    std::vector<bool> taken;
    for (const AppliedValue& applied : got.applied) taken.push_back(applied.taken);
    EXPECT_EQ(taken, c.taken);
  }
}

TEST(OptionKeys, TheCommandLineOverridesTheFiles) {
  TempDir dir;
  testing::writeFixture(dir / ".editorconfig",
                        "root = true\n[*]\nindent_size = 4\nkelmora_remove_empty_lines = true\n");
  const ConfiguredOptions files = configuredOptions(dir / "M.bas", {}, {}, true);
  EXPECT_EQ(files.options.tabWidth, 4);
  EXPECT_TRUE(files.options.removeEmptyLines);
  // The given tab_width = 1 beats the file's indent_size = 4, although indent_size wins when both
  // come in one list: the source counts before the key.
  const ConfiguredOptions given =
      configuredOptions(dir / "M.bas", {}, {{"tab_width", "1"}, {"kelmora_remove_empty_lines", "false"}}, true);
  EXPECT_EQ(given.options.tabWidth, 1);
  EXPECT_FALSE(given.options.removeEmptyLines);
  // The file still says 4, but with the lookup off the width stays at its initial value.
  EXPECT_EQ(configuredOptions(dir / "M.bas", {}, {}, false).options.tabWidth, engine::kTabWidth.initial);
}

}  // namespace
}  // namespace kelmora::config
