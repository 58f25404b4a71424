// kelmora index: the wizard's files from the command line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "indexer/ui/frm_indexer.h"
#include "platform/forms/forms.h"
#include "tests/cli/run_kelmora.h"
#include "tests/indexer_ui/fixture_project.h"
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

// The four files of the wizard with both code options and the Timer class excluded.
std::vector<std::string> wizardFiles(const TempDir& dir) {
  forms::ScriptedUser user;
  writeFixture(dir / "exclude.txt", "Timer\r\n");
  auto wizard = std::make_shared<FrmIndexer>(testServices(dir, dir / "exclude.txt"));
  wizard->load();
  wizard->ShowIndexer(ideWith(writeFixtureProject(dir.path())));
  const auto path = [&](const char* name) { return (dir / name).string(); };
  // Stage 1: both code options are ticked on the second tab before CmdProc indexes, then CmdNext
  // moves on to stage 2.
  user.selectTab("TBS", 2).click("ChkIDMap").click("ChkAutoLoad").click("CmdProc").click("CmdNext");
  // Picking a name writes no file by itself; the CmdProc after the three picks creates them.
  user.click({"Command2", 0}).saveDialog(path("idx.h")).click({"Command2", 1}).saveDialog(path("idx.hcnf"));
  user.click({"Command2", 3}).saveDialog(path("ModMap.bas")).click("CmdProc");
  // Entering stage 3 brings up a box about the missing text file, and the first OK closes it; the
  // second OK, after CmdProc, closes the report of the save.
  user.click("CmdNext").answer(forms::vbOK).click({"Command2", 2}).saveDialog(path("idx.txt"));
  user.click("CmdProc").answer(forms::vbOK);
  user.run();
  // The test compares by position, so its own list must keep this order: header, configuration,
  // text, module.
  return {slurp(dir / "idx.h"), slurp(dir / "idx.hcnf"), slurp(dir / "idx.txt"), slurp(dir / "ModMap.bas")};
}

TEST(IndexCommand, WritesTheWizardsFiles) {
  // Both runs write files of the same names, and the command adds a module line to the project
  // file, so each run gets its own folder with a fresh project.
  TempDir wizardDir, cliDir;
  const std::vector<std::string> expected = wizardFiles(wizardDir);
  writeFixtureProject(cliDir.path());
  writeFixture(cliDir / "exclude.txt", "Timer\r\n");
  const auto run = runKelmora(cliDir, {"index", "IdxDemo.vbp", "--header", "idx.h", "--config", "idx.hcnf", "--text",
                                       "idx.txt", "--module-name", "ModMap", "--module-file", "ModMap.bas",
                                       "--autoload", "--exclude-list", "exclude.txt", "--report", "run.log"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ((std::vector<std::string>{slurp(cliDir / "idx.h"), slurp(cliDir / "idx.hcnf"), slurp(cliDir / "idx.txt"),
                                      slurp(cliDir / "ModMap.bas")}),
            expected);
  EXPECT_NE(slurp(cliDir / "IdxDemo.vbp").find("Module=ModMap; ModMap.bas"), std::string::npos);
  EXPECT_NE(run.out.find("Total Controls: 19\n"), std::string::npos);
  EXPECT_NE(run.out.find("*** Indexing done ***\n"), std::string::npos);
  std::string log = run.out;
  // Going on from at + 2 steps over the CR LF just written; a smaller step would find the same LF
  // again and never end. For "a\nb\n" the first LF is at 1, the search resumes at 3 and finds the
  // next at 4.
  for (size_t at = log.find('\n'); at != std::string::npos; at = log.find('\n', at + 2)) log.replace(at, 1, "\r\n");
  EXPECT_EQ(slurp(cliDir / "run.log"), log) << "the printed report, saved with CR LF";
  EXPECT_NE(log.find("Created Text file: idx.txt\r\n"), std::string::npos);
}

TEST(IndexCommand, HelpNamesTheLists) {
  TempDir dir;
  const auto run = runKelmora(dir, {"index", "--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("form, mdi,\n                        page, usercontrol, document, designer"),
            std::string::npos)
      << run.out;
}

TEST(IndexCommand, RefusesBadRequests) {
  struct Case {
    std::vector<std::string> args;
    // A fragment searched for in the error output, so a row can give just the telling part, such
    // as the missing project's name.
    std::string message;
  };
  const Case cases[] = {
      {{"index", "IdxDemo.vbp", "--header", "a.h"}, "--header and --config are required"},
      {{"index", "IdxDemo.vbp", "--header", "a.h", "--config", "a.hcnf", "--components", "forms"},
       "unknown component kind 'forms'"},
      {{"index", "IdxDemo.vbp", "--header", "a.h", "--config", "a.hcnf", "--autoload"},
       "--autoload needs --module-file"},
      {{"index", "IdxDemo.vbp", "--header", "no/a.h", "--config", "a.hcnf"}, "No such file or directory"},
      {{"index", "IdxDemo.vbp", "--header", "a.h", "--config", "a.hcnf", "--module-file", "M.bas", "--module-name",
        "1Map"},
       "The module name '1Map' is invalid."},
      {{"index", "Missing.vbp", "--header", "a.h", "--config", "a.hcnf"}, "Missing.vbp"},
      {{"index", "IdxDemo.vbp", "--header", "a.h", "--config", "a.hcnf", "--exclude-list", "gone.txt"},
       "No such file or directory"},
      {{"index", "IdxDemo.vbp", "--header", "a.h", "--config", "a.hcnf", "--exclude-controls", "label,timer"},
       "unknown control class 'timer'"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeFixtureProject(dir.path());
    const auto run = runKelmora(dir, c.args);
    EXPECT_EQ(run.exitCode, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // This matters most in the row with no/a.h: the configuration's own path is fine there, but it
    // must not be written when the header cannot be.
    EXPECT_FALSE(std::filesystem::exists(dir / "a.hcnf")) << c.message;
  }
}

TEST(IndexCommand, ListsChooseComponentsAndExclusions) {
  TempDir dir;
  writeFixtureProject(dir.path());
  // Naming one kind leaves out the two forms and the MDI form, and none as the exclusion keeps the
  // shape and the label in the result.
  const auto run = runKelmora(dir, {"index", "IdxDemo.vbp", "--header", "a.h", "--config", "a.hcnf", "--components",
                                    "usercontrol", "--exclude-controls", "none"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The component's line carries no ID. Its controls follow in the order of the .ctl file, their
  // IDs counting on from IDH_AAAB.
  EXPECT_EQ(slurp(dir / "a.hcnf"),
            "<P>ctlDial</P>\r\n<C>shpDial Shape IDH_AAAB</C>\r\n<C>lblValue Label IDH_AAAC</C>\r\n"
            "<C>txtValue TextBox IDH_AAAD</C>\r\n");
}

}  // namespace
}  // namespace kelmora::indexer
