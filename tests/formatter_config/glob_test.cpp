// Globs as .editorconfig sections and ignore files write them.
#include "formatter/config/glob.h"

#include <gtest/gtest.h>

namespace kelmora::config {
namespace {

TEST(Glob, MatchesAsTheEditorConfigStandardSays) {
  const struct {
    const char* pattern;
    const char* path;
    bool matches;
  } cases[] = {
      {"*.bas", "Module1.bas", true},
      {"*.bas", "src/Module1.bas", false},  // '*' stays within a folder
      {"*.bas", "Module1.cls", false},
      {"**.bas", "src/lib/Module1.bas", true},
      {"src/**/*.bas", "src/a/b/M.bas", true},
      {"src/**/*.bas", "src/M.bas", true},  // "**/" may stand for no folder
      {"src/**/*.bas", "lib/M.bas", false},
      {"**/M.bas", "M.bas", true},
      {"**/M.bas", "a/b/M.bas", true},
      {"Backups/**", "Backups/old/M.bas", true},
      {"Backups/**", "Other/M.bas", false},
      {"M?.bas", "M1.bas", true},
      {"M?.bas", "M12.bas", false},
      {"a?b", "a/b", false},  // '?' is no folder separator
      {"[Mm]odule.bas", "module.bas", true},
      {"[Mm]odule.bas", "Xodule.bas", false},
      {"[a-c]x", "bx", true},
      {"[!a-c]x", "bx", false},
      {"[!a-c]x", "dx", true},
      {"[a/b]", "[a/b]", true},  // a set never holds '/': the bracket is itself
      {"[abc", "[abc", true},    // no closing ']': itself
      {"*.{bas,cls,frm}", "Form1.frm", true},
      {"*.{bas,cls,frm}", "Form1.ctl", false},
      {"{src,lib}/**.bas", "lib/x/M.bas", true},
      {"{single}", "{single}", true},  // no comma: itself
      {"{single}", "single", false},
      {"{a,{b,c}}x", "cx", true},
      {"file{1..3}.bas", "file2.bas", true},
      {"file{1..3}.bas", "file4.bas", false},
      {"file{1..3}.bas", "file12.bas", false},
      {"file{-2..2}.bas", "file-1.bas", true},
      {"\\*.bas", "*.bas", true},
      {"\\*.bas", "a.bas", false},
      {"M.bas", "M.bas", true},
      {"M.bas", "m.bas", false},
      {"", "", true},
      {"*", "", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(globMatches(c.pattern, c.path), c.matches) << c.pattern << " against " << c.path;
}

}  // namespace
}  // namespace kelmora::config
