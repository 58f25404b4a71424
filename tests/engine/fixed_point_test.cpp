// Formatting a result again changes nothing, under every combination of the
// removal options; and the removal options change only comments and blanks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formatter/engine/format_options.h"
#include "ide/code_module.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "tests/engine/format_test_support.h"

namespace kelmora::engine {
namespace {

namespace fs = std::filesystem;
using testing::formatModule;
using testing::withOptions;

constexpr unsigned kOptionCombinations = 8;
constexpr uint8_t kTabWidths[] = {0, 2, 10};

bool blank(char c) { return c == ' ' || c == '\t'; }

// "Rem'x" is a comment too: "Rem" and an apostrophe's comment.
bool startsWithRem(std::string_view s) {
  return s.size() >= 3 && (s[0] == 'R' || s[0] == 'r') && (s[1] == 'E' || s[1] == 'e') &&
         (s[2] == 'M' || s[2] == 'm') && (s.size() == 3 || blank(s[3]) || s[3] == '\'');
}

// The characters of a module that are code: no blank, no line break and no
// comment (an apostrophe outside a string literal or a leading Rem, to the
// end of the line and over the lines its " _" joins).
std::string codeCharacters(const std::vector<std::string>& lines) {
  std::string code;
  bool commentGoesOn = false;
  for (const std::string& raw : lines) {
    std::string_view line = raw;
    while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    while (!line.empty() && blank(line.back())) line.remove_suffix(1);
    size_t end = line.size();
    if (commentGoesOn || startsWithRem(line)) {
      end = 0;
    } else {
      bool inLiteral = false;
      for (size_t i = 0; i < line.size() && end == line.size(); ++i) {
        if (line[i] == '"') inLiteral = !inLiteral;
        if (line[i] == '\'' && !inLiteral) end = i;
      }
    }
    const bool comment = end < line.size() || commentGoesOn || startsWithRem(line);
    commentGoesOn = comment && line.size() >= 2 && line.back() == '_' && blank(line[line.size() - 2]);
    for (const char c : line.substr(0, end))
      if (!blank(c)) code.push_back(c);
  }
  return code;
}

// Formats the module under every option combination and tab width, with
// `layout`: an error-free result formats to itself, and what the removals
// take away is comments and blanks only.
void expectFixedPoint(const std::vector<std::string>& module, const std::string& name, const LayoutOptions& layout = {},
                      unsigned combinations = kOptionCombinations) {
  const std::string code = codeCharacters(module);
  for (unsigned mask = 0; mask < combinations; ++mask) {
    for (const uint8_t mTab : kTabWidths) {
      FormatterState options = withOptions(mask, mTab);
      options.layout = layout;
      const auto first = formatModule(module, options);
      ASSERT_EQ(first.errors, 0) << name << " options " << mask;
      const auto again = formatModule(first.lines, options);
      EXPECT_EQ(again.lines, first.lines)
          << name << ": formatting the result again changed it, options " << mask << " tab " << int{mTab};
      EXPECT_EQ(codeCharacters(first.lines), code)
          << name << ": more than comments and blanks changed, options " << mask;
    }
  }
}

// One case per fault met on real code: each formats to itself under every
// option combination, and its code stays.
const std::vector<std::string> kRealCodeCases[] = {
    {"Option Explicit", "#If DEBUG Then", "Sub A()", "x = 1 ' a", "End Sub", "#Else", "Sub A()", "End Sub", "#End If"},
    {"Option Explicit", "Sub A()", "MsgBox \"col1\tcol2\"", "Dim\tx", "If a Then\t' c", "Else\t' c", "End If",
     "End Sub"},
    {"Option Explicit", "s = \"a\" & \"it's\" ' c", "q = \" TO DISK='\" & p & \"'\"",
     "r = \"say \"\"it's\"\"\"   ' quoted", "If a = \"x\" Or b = \"it's\" Then", "y = 1", "End If"},
    {"Option Explicit", "' one _", "For two _", "End three", "x = 1 ' a _", "Next b", "y = 2"},
    {"Option Explicit", "Rem it's", "Rem'note", "Sub A()", "x = 1   ' spaces before", "If a Then", "End ' stop", "Rem",
     "y = 2 '", "End Sub"},
    {"Option Explicit", "' a _", "", "x = 1", "z = 2 ' b _", "", "", "w = 3"},
    {"\xEF\xBB\xBF' modNotes.bas - saved by an editor that writes a byte order mark", "Option Explicit",
     "Private Sub Save() ' the notes", "If Dirty Then", "Write #1, Notes", "End If", "End Sub"},
};

TEST(FixedPoint, RealCodeCasesUnderEveryOptionCombination) {
  for (const auto& module : kRealCodeCases) expectFixedPoint(module, module[1]);
}

// The code section of a component file, as the IDE shows it.
std::vector<std::string> codeOf(const fs::path& file) {
  const auto component = ide::loadComponentFile(file);
  const auto module = component->CodeModule();
  std::vector<std::string> lines;
  for (int32_t i = 1; i <= module->CountOfLines(); ++i) lines.push_back(module->Lines(i, 1));
  return lines;
}

std::vector<fs::path> modulesUnder(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".bas" || ext == ".cls" || ext == ".frm" || ext == ".ctl") files.push_back(entry.path());
  }
  return files;
}

// Modules shaped like real code (64-bit-ready branches of #If around
// Declare lines, headers and If lines inside nested Selects; numbered lines;
// interface layouts and Static procedures), written the way the formatter
// lays them out with a tab width of 4: formatting them changes nothing.
TEST(FixedPoint, ModulesOfRealShapesStandInTheirLayout) {
  const char* source = std::getenv("KELMORA_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  for (const char* name : {"modWindowHook.bas", "modExport.bas", "CEnumVariant.cls"}) {
    const std::vector<std::string> code = codeOf(fs::path(source) / "tests/engine/fixtures" / name);
    ASSERT_FALSE(code.empty()) << name;
    const auto formatted = formatModule(code, withOptions(0, 4));
    EXPECT_EQ(formatted.errors, 0) << name;
    EXPECT_EQ(formatted.lines, code) << name;
  }
}

// The code of every module of the fixtures and the samples.
std::vector<std::pair<std::string, std::vector<std::string>>> everyModule() {
  const char* source = std::getenv("KELMORA_SOURCE_DIR");
  EXPECT_NE(source, nullptr);
  if (source == nullptr) return {};
  const fs::path root(source);
  std::vector<std::pair<std::string, std::vector<std::string>>> modules;
  for (const fs::path& folder :
       {root / "tests/engine/fixtures", root / "samples", root / "tests/ide/fixtures/sample"}) {
    for (const fs::path& file : modulesUnder(folder)) {
      std::vector<std::string> code = codeOf(file);
      if (!code.empty()) modules.emplace_back(file.filename().string(), std::move(code));
    }
  }
  EXPECT_GE(modules.size(), 10u) << "the fixtures were not found";
  return modules;
}

TEST(FixedPoint, EveryModuleOfTheFixturesAndTheSamples) {
  for (const auto& [name, code] : everyModule()) expectFixedPoint(code, name);
}

// Each layout option, and all of them at once, on every module: a fixed
// point that changes only blanks and comments.
TEST(FixedPoint, EveryModuleUnderEachLayoutOption) {
  const LayoutOptions kLayouts[] = {
      {.indentCase = false},
      {.directives = Directives::Column1},
      {.maxBlankLines = 1},
      {.regionsOff = true},
      {.commentColumn = 41},
      {.continuation = Continuation::Indent},
      {.continuation = Continuation::Align},
      {.indentCase = false,
       .directives = Directives::Column1,
       .maxBlankLines = 0,
       .regionsOff = true,
       .commentColumn = 33,
       .continuation = Continuation::Align},
  };
  for (const auto& [name, code] : everyModule())
    for (const LayoutOptions& layout : kLayouts) expectFixedPoint(code, name, layout);
}

// Ranges keep their lines only while no removal moves them up.
TEST(FixedPoint, EveryModuleUnderLineRanges) {
  for (const auto& [name, code] : everyModule()) {
    const auto third = static_cast<int32_t>(code.size() / 3);
    expectFixedPoint(code, name, {.lines = {{1, third}, {2 * third, 2 * third + 5}}}, 1);
  }
}

// Options set to what the window does lay out as the window does: a module
// without region marks, and ranges over every line.
TEST(FixedPoint, LayoutOptionsThatChangeNothing) {
  for (const auto& [name, code] : everyModule()) {
    const auto lines = static_cast<int32_t>(code.size());
    for (const LayoutOptions& layout :
         {LayoutOptions{.regionsOff = true}, LayoutOptions{.lines = {{1, lines / 2}, {lines / 2 + 1, lines}}}}) {
      for (unsigned mask = 0; mask < kOptionCombinations; ++mask) {
        FormatterState options = withOptions(mask, 3);
        const auto plain = formatModule(code, options);
        options.layout = layout;
        EXPECT_EQ(formatModule(code, options).lines, plain.lines) << name << " options " << mask;
      }
    }
  }
}

}  // namespace
}  // namespace kelmora::engine
