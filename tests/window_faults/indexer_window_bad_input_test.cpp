// The indexer wizard's analysis and run over odd projects: long and Latin-1
// names, a big control array, index files in folders with spaces and
// non-ASCII names. A form description cut short is refused at load, so the
// wizard never sees it: the command line says why and writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ide/project_loader.h"
#include "indexer/ui/frm_indexer.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"
#include "tests/cli/run_kelmora.h"
#include "tests/indexer_ui/ui_support.h"
#include "tests/support/forms/scripted_user.h"
#include "tests/support/temp_dir.h"

namespace kelmora::indexer {
namespace {

using kelmora::testing::runKelmora;
using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using namespace kelmora::indexer::testing;

// One project and the outcome expected of it. Rows with headerLines 0 take the command line's
// branch and use refusal; the others go through the wizard and use configurationHas.
struct Row {
  const char* name;
  std::string form;              // Form1.frm
  std::string header = "idx.h";  // paths of the index files, in the project's folder
  std::string configuration = "idx.hcnf";
  size_t headerLines = 0;  // IDH_AAAA and one per indexed control; 0: the load refuses
  std::vector<std::string> configurationHas = {};
  std::string refusal = {};  // what the command line says when the load refuses
};

// GoogleTest prints a failing row through this operator. The name alone keeps long form texts,
// such as the array of 1000 controls, out of the output.
std::ostream& operator<<(std::ostream& os, const Row& row) { return os << row.name; }

// A negative index leaves the Index property out and gives a plain control. Zero cannot serve as
// that mark, because it is the first element of a control array.
std::string control(const std::string& type, const std::string& name, int index = -1) {
  std::string text = "   Begin VB." + type + " " + name + " \r\n";
  if (index >= 0) text += "      Index           =   " + std::to_string(index) + "\r\n";
  return text + "   End\r\n";
}

// The controls go inside the form's Begin and End, and the name appears both there and in VB_Name.
// The file is still written as Form1.frm, whatever the name.
std::string form(const std::string& name, const std::string& controls) {
  return "VERSION 5.00\r\nBegin VB.Form " + name + " \r\n   Caption         =   \"x\"\r\n" + controls +
         "End\r\nAttribute VB_Name = \"" + name + "\"\r\nOption Explicit\r\n";
}

// The same name with the indexes 0 to count - 1 makes one control array.
std::string array(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += control("CommandButton", "cmdOp", i);
  return text;
}

// Three letters and 37 more make the 40 characters.
const std::string kName40 = "txt" + std::string(37, 'N');

// The header has one line for IDH_AAAA and one per control, so 1000 array elements give 1001. Some
// path literals are split after a hex escape because an escape takes in every hex digit that
// follows: \xE9 directly before "ader" would be read as \xE9ade.
const Row kRows[] = {
    {"ControlName40Chars",
     form("Form1", control("TextBox", kName40)),
     "idx.h",
     "idx.hcnf",
     2,
     {"<P>Form1</P>\r\n", "<C>" + kName40 + " TextBox IDH_AAAB</C>\r\n"}},
    {"ControlArray1000",
     form("Form1", array(1000)),
     "idx.h",
     "idx.hcnf",
     1001,
     {"<C>cmdOp CommandButton IDH_AAAB 0</C>\r\n"}},
    {"Latin1DesignerAndControlNames",
     form("frm\xC9t\xE9", control("TextBox", "txtN\xFA")),
     "idx.h",
     "idx.hcnf",
     2,
     {"<P>frm\xC9t\xE9</P>\r\n", "<C>txtN\xFA TextBox IDH_AAAB</C>\r\n"}},
    {"IndexPathsWithSpacesAndNonAscii",
     form("Form1", control("TextBox", "txtA")),
     "my \xC3\xAD"
     "ndex/h\xE9"
     "ader file.h",
     "my \xC3\xAD"
     "ndex/conf \xC3\xBC.hcnf",
     2,
     {"<C>txtA TextBox IDH_AAAB</C>\r\n"}},
    {"FormCutShort",
     "VERSION 5.00\r\nBegin VB.Form Form1 \r\n   Caption         =   \"x\"\r\n"
     "   Begin VB.TextBox t\r\n",
     "idx.h",
     "idx.hcnf",
     0,
     {},
     "Begin without End"},
};

class IndexerWindowBadInput : public ::testing::TestWithParam<Row> {};

TEST_P(IndexerWindowBadInput, IndexesOrRefusesWithoutDamage) {
  const Row& row = GetParam();
  TempDir dir;
  writeFixture(dir / "Demo.vbp", "Type=Exe\r\nForm=Form1.frm\r\nName=\"Demo\"\r\n");
  writeFixture(dir / "Form1.frm", row.form);
  writeFixture(dir / "none.txt", "\r\n");
  // The rows' paths are the system's bytes (ANSI on Windows).
  const auto header = (dir.path() / core::pathFromText(row.header)).make_preferred();
  // make_preferred gives the path the platform's separators, as for the header, whose text is
  // compared with the wizard's report at the end.
  const auto configuration = (dir.path() / core::pathFromText(row.configuration)).make_preferred();
  // One call serves both index files, because the row with a subfolder puts them in the same one.
  // A row with two different folders would need the second created too.
  std::filesystem::create_directories(header.parent_path());

  // The refusal is checked twice, in the loader and through the command line, which must name the
  // reason and the form file and leave no index file behind. The return keeps such a row away from
  // the wizard.
  if (row.headerLines == 0) {
    EXPECT_THROW(ide::loadProject(dir / "Demo.vbp"), core::RuntimeError);
    const auto run = runKelmora(dir, {"index", "Demo.vbp", "--header", row.header, "--config", row.configuration});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(row.refusal), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Form1.frm"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(header));
    EXPECT_FALSE(std::filesystem::exists(configuration));
    return;
  }

  forms::ScriptedUser user;
  auto wizard = std::make_shared<FrmIndexer>(testServices(dir, dir / "none.txt"));
  wizard->load();
  RecordingManager manager;
  wizard->CalleMgr = &manager;
  wizard->ShowIndexer(ideWith(dir / "Demo.vbp"));
  // The steps are queued here and played by user.run(). CmdProc is clicked twice: first for the
  // analysis, then, once both file names are chosen, for the run.
  user.click("CmdProc").click("CmdNext");
  // Element 0 of Command2 picks the header file and element 1 the configuration file; each opens a
  // save dialog, which the script answers.
  user.click({"Command2", 0}).saveDialog(core::pathText(header));
  user.click({"Command2", 1}).saveDialog(core::pathText(configuration));
  user.click("CmdProc");
  user.run();
  EXPECT_EQ(wizard->LblProc.Caption(), "Processing completed..");
  EXPECT_TRUE(user.boxes().empty());
  const std::string headerText = slurp(header);
  // Counts line ends, so the last line must have one too. A form with a single control gives 2.
  const auto headerLines = std::count(headerText.begin(), headerText.end(), '\n');
  EXPECT_EQ(static_cast<size_t>(headerLines), row.headerLines);
  EXPECT_TRUE(headerText.starts_with("#define IDH_AAAA  1000\r\n")) << headerText.substr(0, 100);
  const std::string configurationText = slurp(configuration);
  // Looks for fragments only. For the big array that is the entry of index 0; the header's line
  // count covers the number of elements.
  for (const std::string& part : row.configurationHas)
    EXPECT_NE(configurationText.find(part), std::string::npos) << part << " in\n" << configurationText.substr(0, 300);
  const std::vector<std::string> report = lines(wizard->TxtRV.Text());
  const std::string created = "Created header file: " + core::pathText(header);
  EXPECT_NE(std::find(report.begin(), report.end(), created), report.end());
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Rows, IndexerWindowBadInput, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kelmora::indexer
