// The formatter's road (menu, Next, backup, Format, Add) over a module whose
// bad content came in through the code module's InsertLines: each row ends
// with the module formatted as expected, or with the error list or the
// failure's message box and the module as it was. The backup always holds
// the module's text as it was before the run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formatter/ui/frm_formatter.h"
#include "formatter/ui/frm_main.h"
#include "formatter/ui/module_io.h"
#include "ide/code_module.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "platform/core/runtime_error.h"
#include "tests/cli/run_kelmora.h"
#include "tests/formatter_ui/wizard_fixture.h"
#include "tests/support/forms/scripted_user.h"
#include "windows/frm_error.h"

namespace kelmora::formatter {
namespace {

using namespace std::string_literals;
using kelmora::testing::slurp;

struct Row {
  const char* name;
  std::string inserted;  // the text given to InsertLines(1, ...)
  int32_t tabWidth = 2;
  std::string formatted = {};     // the module afterwards, lines joined; empty: unchanged
  std::string errorCaption = {};  // the error list's caption when the run finds errors
  std::vector<std::string> errors = {};
  std::string failure = {};  // the message box of a failed run
};

std::ostream& operator<<(std::ostream& os, const Row& row) { return os << row.name; }

std::string repeat(const std::string& unit, size_t times) {
  std::string text;
  text.reserve(unit.size() * times);
  for (size_t i = 0; i < times; ++i) text += unit;
  return text;
}

// A procedure of `body` lines "x = 1" (the module then has body + 2 lines).
std::string procedure(size_t body, bool formatted) {
  return "Sub A()\r\n" + repeat(formatted ? "  x = 1\r\n" : "x = 1\r\n", body) + "End Sub";
}

const std::string kTenMb = repeat(std::string(1024, 'a'), 10 * 1024);

const Row kRows[] = {
    {"NulAndBinaryJunk", "Sub A()\r\nx = \"a\0b\x01\x7F\xFF\"\r\nEnd Sub"s, 2,
     "Sub A()\r\n  x = \"a\0b\x01\x7F\xFF\"\r\nEnd Sub"s},
    {"AnsiHighBytesKept", "Sub Caf\xE9()\r\nx = \"\xC4\xD6\xDC \x80\x9F\"\r\nEnd Sub", 2,
     "Sub Caf\xE9()\r\n  x = \"\xC4\xD6\xDC \x80\x9F\"\r\nEnd Sub"},
    {"Lines65535", procedure(65533, false), 2, procedure(65533, true)},
    {"Lines65536", procedure(65534, false), 2, procedure(65534, true)},
    {"Line10Mb", "Sub A()\r\nx = \"" + kTenMb + "\"\r\nEnd Sub", 2, "Sub A()\r\n  x = \"" + kTenMb + "\"\r\nEnd Sub"},
    {"DeepNestingOverflows",
     "Sub A()\r\n" + repeat("For i = 1 To 2\r\n", 4000) + repeat("Next\r\n", 4000) + "End Sub",
     10,
     {},
     {},
     {},
     "Overflow"},
    {"UnbalancedClosers",
     "End Sub\r\nEnd If\r\nNext",
     2,
     {},
     "Total 3 errors detected..",
     {"Tab On Line: 1", "Tab On Line: 2", "Tab On Line: 3"}},
    {"BreakCr", "Sub A()\rx = 1\rEnd Sub", 2, "Sub A()\r\n  x = 1\r\nEnd Sub"},
    {"BreakLf", "Sub A()\nx = 1\nEnd Sub", 2, "Sub A()\r\n  x = 1\r\nEnd Sub"},
    {"BreakCrLf", "Sub A()\r\nx = 1\r\nEnd Sub", 2, "Sub A()\r\n  x = 1\r\nEnd Sub"},
    // Nothing left once empty lines are dropped: no buffer, nothing to write back.
    {"OnlyEmptyLines", "\r\n\r\n", 2},
    {"OnlySpacesAndTabs", "   \t \r\n\t", 2},
};

class FormatterWindowBadInput : public ::testing::TestWithParam<Row> {};

TEST_P(FormatterWindowBadInput, FormatsOrSaysWhyAndKeepsTheModule) {
  const Row& row = GetParam();
  forms::ScriptedUser user;
  testing::ProjectFixture p;
  auto component = p.project->VBComponents()->Add(ide::kStdModule);
  auto module = component->CodeModule();
  module->InsertLines(1, row.inserted);
  module->CodePane()->Show();
  const std::string before = backupText(*module);
  const auto backup = p.dir / "Module2_bak.bas";
  const bool fails = row.formatted.empty();

  user.answer("Save Module first..", forms::vbOK)
      .click("CmdNext")
      .slide("Slider1", row.tabWidth)
      .click("CmdFile")
      .saveDialog(backup.string())
      .click("CmdFmt");
  if (!row.errorCaption.empty()) {
    user.call([&] {
      auto list = forms::existingForm<windows::FrmError>();
      ASSERT_TRUE(list);
      EXPECT_EQ(list->Label1.Caption(), row.errorCaption);
      std::vector<std::string> entries;
      for (int32_t i = 0; i < list->List1.ListCount(); ++i) entries.push_back(list->List1.List(i));
      EXPECT_EQ(entries, row.errors);
    });
    user.click("Command1");
  }
  if (!row.failure.empty()) user.answer(forms::vbOK);
  std::shared_ptr<frmMain> main;
  user.call([&] { EXPECT_EQ(main->formatterWindow()->CmdAdd.Enabled(), !fails) << "after the run"; });
  if (!fails) user.click("CmdAdd");
  user.click("CmdBack");
  if (!row.errorCaption.empty()) user.answer("Add code ..?", forms::vbYes);
  main = forms::newForm<frmMain>();
  main->VBInstance = p.vbe;
  main->context.services = p.services;
  main->Show();
  user.run();

  EXPECT_EQ(slurp(backup), before) << "the backup holds the module as it was";
  const std::string after = backupText(*module);
  if (fails) {
    EXPECT_EQ(after, before) << "a failed run leaves the module alone";
  } else {
    EXPECT_EQ(after, row.formatted + "\r\n");
  }
  if (!row.failure.empty()) {
    ASSERT_EQ(user.boxes().size(), 2u);
    EXPECT_EQ(user.boxes()[1].Prompt, row.failure);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, FormatterWindowBadInput, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

// The error list and the command line name the same lines of a module: the
// lines of its code, as the code window numbers them, also where the empty
// lines were removed. The command line's file line counts the header too.
TEST(FormatterWindowBadInputErrors, TheErrorListAndTheCommandLineNameTheSameLines) {
  const std::string code =
      "Option Explicit\r\n\r\n' Totals of the day\r\n\r\nPublic Sub Total()\r\n    x = 1\r\n\r\n"
      "End Sub\r\n\r\nNext\r\nEnd If\r\n";
  forms::ScriptedUser user;
  testing::ProjectFixture p;
  auto module = p.project->VBComponents()->Add(ide::kStdModule)->CodeModule();
  module->InsertLines(1, code);
  module->CodePane()->Show();
  std::vector<std::string> listed;
  user.answer("Save Module first..", forms::vbOK)
      .click("CmdNext")
      .click("CmdFile")
      .saveDialog((p.dir / "Module2_bak.bas").string())
      .click("CmdFmt")
      .call([&] {
        auto list = forms::existingForm<windows::FrmError>();
        ASSERT_TRUE(list);
        for (int32_t i = 0; i < list->List1.ListCount(); ++i) listed.push_back(list->List1.List(i));
      })
      .click("Command1")
      .click("CmdBack")
      .answer("Add code ..?", forms::vbYes);
  auto main = forms::newForm<frmMain>();
  main->VBInstance = p.vbe;
  main->context.services = p.services;
  main->Show();
  user.run();
  EXPECT_EQ(listed, (std::vector<std::string>{"Tab On Line: 10", "Tab On Line: 11"}));

  kelmora::testing::writeFixture(p.dir / "Module2.bas", "Attribute VB_Name = \"Module2\"\r\n" + code);
  const auto run = kelmora::testing::runKelmora(p.dir, {"format", "--remove-empty-lines", "Module2.bas"});
  EXPECT_EQ(run.exitCode, 2);
  std::string expected;
  for (const std::string& entry : listed) {
    const int32_t moduleLine = std::stoi(entry.substr(entry.rfind(' ') + 1));
    expected += "Module2.bas:" + std::to_string(moduleLine + 1) + ": error: " + entry + "\n";
  }
  EXPECT_EQ(run.err, expected);
}

// A module file with NUL bytes never reaches the windows: the IDE refuses the
// project at load, names the file and line, and leaves the file as it was.
TEST(FormatterWindowBadInputLoad, NulBytesInAModuleFileRefuseTheProject) {
  kelmora::testing::TempDir dir;
  const std::string module = "Attribute VB_Name = \"Module1\"\r\nSub A()\r\nx = \0\r\nEnd Sub\r\n"s;
  kelmora::testing::writeFixture(dir / "P.vbp", "Type=Exe\r\nModule=Module1; Module1.bas\r\n");
  kelmora::testing::writeFixture(dir / "Module1.bas", module);
  try {
    ide::createVBE()->VBProjects()->AddFromFile(dir / "P.vbp");
    ADD_FAILURE() << "the project was loaded";
  } catch (const core::RuntimeError& e) {
    EXPECT_NE(core::describe(e).find("Module1.bas, line 3: NUL byte"), std::string::npos) << core::describe(e);
    EXPECT_EQ(e.File(), "Module1.bas");
    EXPECT_EQ(e.Line(), 3u);
  }
  EXPECT_EQ(slurp(dir / "Module1.bas"), module);
}

}  // namespace
}  // namespace kelmora::formatter
