#include "indexer/core/indexing_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "indexfiles/configuration_file.h"
#include "platform/core/file_io.h"
#include "platform/core/runtime_error.h"
#include "tests/indexer/recording_notices.h"
#include "tests/indexfiles/recording_sinks.h"
#include "tests/support/temp_dir.h"

namespace kelmora::indexer {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using testing::RecordingNotices;

using Lines = std::vector<std::string>;

const std::vector<VisitedDesigner> kSmallProject = {
    {"Form1",
     {{"Label1", "Label"},
      {"Command1", "CommandButton"},
      {"cmdOp", "CommandButton", 0},
      {"cmdOp", "CommandButton", 1}}},
    {"Form2", {}},
    {"frmAbout", {{"Text1", "TextBox"}, {"Line1", "Line"}}},
};

const Lines kConstants = {"Public Const IDH_AAAB = 1001", "Public Const IDH_AAAC = 1002",
                          "Public Const IDH_AAAD = 1003", "Public Const IDH_AAAE = 1004"};
const Lines kProcedures = {
    "Public Sub Load_HelpID_Form1 ()",
    "  With Form1",
    "    .Command1.HelpContextID = IDH_AAAB",
    "    .cmdOp(0).HelpContextID = IDH_AAAC",
    "    .cmdOp(1).HelpContextID = IDH_AAAD",
    "  End With",
    "End Sub",
    "Public Sub Load_HelpID_Form2 ()",
    "  With Form2",
    "  End With",
    "End Sub",
    "Public Sub Load_HelpID_frmAbout ()",
    "  With frmAbout",
    "    .Text1.HelpContextID = IDH_AAAE",
    "  End With",
    "End Sub",
};

Lines join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Applies the run's insertions as the IDE would, refusing a line that does not exist.
void insertStrictly(Lines& module, const std::vector<indexfiles::ModuleInsertion>& insertions) {
  for (const indexfiles::ModuleInsertion& insertion : insertions) {
    ASSERT_GE(insertion.line, 1);
    ASSERT_LE(insertion.line, static_cast<int32_t>(module.size()) + 1) << insertion.text;
    module.insert(module.begin() + (insertion.line - 1), insertion.text);
  }
}

// The run as the window drives it, with fixed options.
Lines driveRun(const std::vector<VisitedDesigner>& designers, Lines module, bool idMap, bool autoLoad) {
  RecordingNotices notices;
  IDGenState generator;
  IndexingRun run(notices, generator);
  run.setModule(static_cast<int32_t>(module.size()));
  for (const VisitedDesigner& designer : designers) {
    insertStrictly(module, run.beginDesigner(designer.Name, autoLoad));
    for (const VisitedControl& control : designer.Controls) {
      std::string className = control.ClassName;
      if (!canIndexControl(className, ExclusionOptions{}, {})) continue;
      insertStrictly(module, run.addControl(control.Name, control.ClassName, control.Index, idMap, autoLoad));
    }
    insertStrictly(module, run.endDesigner(autoLoad));
  }
  return module;
}

TEST(IndexingRun, MappingModuleHasConstantsThenProceduresInVisitingOrder) {
  struct Case {
    const char* what;
    Lines existing;
    bool idMap;
    bool autoLoad;
    Lines module;
  };
  const Case cases[] = {
      {"both options", {"Option Explicit"}, true, true, join({{"Option Explicit"}, kConstants, kProcedures})},
      {"both options, an empty new module", {}, true, true, join({kConstants, kProcedures})},
      {"constants only", {"Option Explicit"}, true, false, join({{"Option Explicit"}, kConstants})},
      {"procedures only, after every line the module had",
       {"Option Explicit", "' generated"},
       false,
       true,
       join({{"Option Explicit", "' generated"}, kProcedures})},
      {"both options, more lines in the new module",
       {"Option Explicit", ""},
       true,
       true,
       join({{"Option Explicit"}, kConstants, {""}, kProcedures})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(driveRun(kSmallProject, c.existing, c.idMap, c.autoLoad), c.module);
    RecordingNotices notices;
    IDGenState generator;
    RunOptions options;
    options.ChkIDMap = c.idMap;
    options.ChkAutoLoad = c.autoLoad;
    EXPECT_EQ(runIndexing(kSmallProject, options, {}, c.existing, notices, generator).module, c.module);
  }
}

TEST(IndexingRun, ConstantsGoToLinesTwoAndThree) {
  RecordingNotices notices;
  IDGenState generator;
  IndexingRun run(notices, generator);
  run.setModule(1);
  EXPECT_TRUE(run.beginDesigner("Form1", false).empty());
  EXPECT_EQ(run.addControl("Command1", "CommandButton", -1, true, false),
            (std::vector<indexfiles::ModuleInsertion>{{2, "Public Const IDH_AAAB = 1001"}}));
  EXPECT_EQ(run.addControl("Text1", "TextBox", -1, true, false),
            (std::vector<indexfiles::ModuleInsertion>{{3, "Public Const IDH_AAAC = 1002"}}));
  EXPECT_TRUE(run.endDesigner(false).empty());
}

TEST(IndexingRun, HeaderAndConfigurationFollowTheVisit) {
  struct Case {
    const char* what;
    std::vector<VisitedDesigner> designers;
    std::string header;
    std::string configuration;
  };
  const Case cases[] = {
      {"a form with an excluded label",
       {{"Form1", {{"Label1", "Label"}, {"Command1", "CommandButton"}, {"Text1", "TextBox"}}}},
       "#define IDH_AAAA  1000\r\n#define IDH_AAAB  1001\r\n#define IDH_AAAC  1002\r\n",
       "<P>Form1</P>\r\n<C>Command1 CommandButton IDH_AAAB</C>\r\n<C>Text1 TextBox IDH_AAAC</C>\r\n"},
      {"numbers run on across components",
       {{"F1", {{"a", "TextBox"}, {"b", "TextBox"}}}, {"F2", {{"c", "ListBox"}, {"d", "ComboBox"}}}},
       "#define IDH_AAAA  1000\r\n#define IDH_AAAB  1001\r\n#define IDH_AAAC  1002\r\n"
       "#define IDH_AAAD  1003\r\n#define IDH_AAAE  1004\r\n",
       "<P>F1</P>\r\n<C>a TextBox IDH_AAAB</C>\r\n<C>b TextBox IDH_AAAC</C>\r\n"
       "<P>F2</P>\r\n<C>c ListBox IDH_AAAD</C>\r\n<C>d ComboBox IDH_AAAE</C>\r\n"},
      {"a control array: one record per element, all with the bare name",
       {{"Calc", {{"cmdOp", "CommandButton", 0}, {"cmdOp", "CommandButton", 1}, {"cmdOp", "CommandButton", 2}}}},
       "#define IDH_AAAA  1000\r\n#define IDH_AAAB  1001\r\n#define IDH_AAAC  1002\r\n"
       "#define IDH_AAAD  1003\r\n",
       "<P>Calc</P>\r\n<C>cmdOp CommandButton IDH_AAAB 0</C>\r\n<C>cmdOp CommandButton IDH_AAAC 1</C>\r\n"
       "<C>cmdOp CommandButton IDH_AAAD 2</C>\r\n"},
      {"a component without controls, the class name's case kept",
       {{"Empty", {}}, {"F", {{"x", "textbox"}}}},
       "#define IDH_AAAA  1000\r\n#define IDH_AAAB  1001\r\n",
       "<P>Empty</P>\r\n<P>F</P>\r\n<C>x textbox IDH_AAAB</C>\r\n"},
      {"nothing selected", {}, "#define IDH_AAAA  1000\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingNotices notices;
    IDGenState generator{'Q', 'Q', 'Q', 'Q'};  // every run starts again at IDH_AAAA
    const RunResult result = runIndexing(c.designers, RunOptions{}, {}, {}, notices, generator);
    EXPECT_EQ(result.header, c.header);
    EXPECT_EQ(result.configuration, c.configuration);
    EXPECT_TRUE(result.module.empty());
    EXPECT_TRUE(notices.shown.empty());
  }
}

TEST(IndexingRun, TheExcludeListAndBoxesDecidePerControl) {
  RunOptions options;
  options.Exclusions = ExclusionOptions{0, 0, 0, 0, 0, 0};
  RecordingNotices notices;
  IDGenState generator;
  const RunResult result = runIndexing({{"F", {{"Label1", "Label"}, {"Timer1", "Timer"}, {"T", "TextBox"}}}}, options,
                                       {"", "TIMER"}, {}, notices, generator);
  ASSERT_EQ(result.designers.size(), 1u);
  EXPECT_EQ(result.designers[0].Controls, (std::vector<IndexedControl>{{"Label1", "Label", -1, "IDH_AAAB", 1001},
                                                                       {"T", "TextBox", -1, "IDH_AAAC", 1002}}));
}

std::vector<VisitedDesigner> manyControls(int count) {
  std::vector<VisitedDesigner> designers = {{"frmMain", {}}, {"frmOptions", {}}};
  for (int i = 0; i < count; ++i)
    designers[static_cast<size_t>(i % 2)].Controls.push_back({"txtField", i % 7 == 0 ? "Label" : "TextBox", i / 2});
  return designers;
}

TEST(IndexingRun, FilesOfARunAreRewrittenUnchanged) {
  const std::vector<std::vector<VisitedDesigner>> projects = {
      kSmallProject,
      {{"OnlyEmpty", {}}},
      {},
      manyControls(150),
  };
  for (const auto& designers : projects) {
    TempDir dir;
    RecordingNotices notices;
    IDGenState generator;
    IndexingRun run(notices, generator);
    for (const VisitedDesigner& designer : designers) {
      run.beginDesigner(designer.Name, false);
      for (const VisitedControl& control : designer.Controls) {
        std::string className = control.ClassName;
        if (canIndexControl(className, ExclusionOptions{}, {}))
          run.addControl(control.Name, control.ClassName, control.Index, false, false);
      }
      run.endDesigner(false);
    }
    run.writeIndexFiles(dir / "run.h", dir / "run.hcnf");

    indexfiles::DsrNames dsr;
    indexfiles::CtlRecords ctl;
    indexfiles::testing::RecordingList list;
    indexfiles::testing::RecordingFailures failures;
    int32_t dsrCount = 0, ctlCount = 0;
    indexfiles::LoadConfiguration(dir / "run.hcnf", dsr, ctl, list, dsrCount, ctlCount, failures);
    EXPECT_EQ(dsrCount, static_cast<int32_t>(designers.size()));
    ASSERT_TRUE(
        indexfiles::SaveIndexFiles(dir / "saved.hcnf", dir / "saved.h", dsr, ctl, ctlCount, dsrCount, failures));
    EXPECT_EQ(slurp(dir / "saved.hcnf"), slurp(dir / "run.hcnf"));
    EXPECT_EQ(slurp(dir / "saved.h"), slurp(dir / "run.h"));
  }
}

TEST(IndexingRun, AFailedWriteLeavesThePreviousFiles) {
  struct Case {
    const char* what;
    const char* header;
    const char* faultTarget;
    std::string failure;
  };
  // The first case uses a folder that really is missing; its empty fault target matches no file
  // name, so the injected error never fires. The other two make the write of one named file fail.
  const Case cases[] = {
      {"the header folder does not exist", "missing/i.h", "", "No such file or directory"},
      {"the configuration cannot be written", "i.h", "i.hcnf", "No space left on device"},
      {"the header cannot be written", "i.h", "i.h", "No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // An earlier header exists but no configuration, so the checks at the end can tell a file left
    // alone from one newly created.
    writeFixture(dir / "i.h", "old header");
    RecordingNotices notices;
    IDGenState generator;
    IndexingRun run(notices, generator);
    run.beginDesigner("Form1", false);
    run.addControl("Text1", "TextBox", -1, false, false);
    const std::string faultTarget = c.faultTarget;
    core::ScopedWriteFault fault([&](core::WriteStep step, const std::filesystem::path& target) {
      // Only the write step of the named file fails, with the error for a full disk. Everything
      // else returns 0 and goes on as usual.
      return step == core::WriteStep::Write && target.filename() == faultTarget ? ENOSPC : 0;
    });
    try {
      run.writeIndexFiles(dir / c.header, dir / "i.hcnf");
      // Reached only if no exception was thrown. It records the failure and lets the remaining
      // checks run.
      ADD_FAILURE() << "no failure raised";
    } catch (const core::RuntimeError& e) {
      EXPECT_THAT(e.Description(), ::testing::HasSubstr(c.failure));
    }
    // The two files change together or not at all. When the configuration cannot be written, the
    // old header must still be there, and when the header fails, no configuration may be left
    // behind, so neither may be put in place before both have been written.
    EXPECT_EQ(slurp(dir / "i.h"), "old header");
    EXPECT_FALSE(std::filesystem::exists(dir / "i.hcnf"));
  }
}

}  // namespace
}  // namespace kelmora::indexer
