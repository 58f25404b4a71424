// kelmora index on projects as they are found: without designers, indexed a
// second time after the forms changed, and with targets that must not be
// overwritten.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/run_kelmora.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/indexer_ui/ui_support.h"
#include "tests/support/temp_dir.h"

namespace kelmora::indexer {
namespace {

using kelmora::testing::runKelmora;
using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using namespace kelmora::indexer::testing;

std::vector<std::string> withArgs(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// ID -> number, from the header's "#define ID  n" lines.
std::map<std::string, int> headerNumbers(const std::string& header) {
  std::map<std::string, int> numbers;
  for (const std::string& line : lines(header)) {
    if (line.rfind("#define ", 0) != 0) continue;
    const size_t gap = line.find("  ");
    numbers[line.substr(8, gap - 8)] = std::stoi(line.substr(gap + 2));
  }
  return numbers;
}

// ID -> number, from the module's "Public Const ID = n" lines; a name given
// twice is a compile error and fails the test.
std::map<std::string, int> moduleConstants(const std::string& module) {
  std::map<std::string, int> constants;
  for (const std::string& line : lines(module)) {
    if (line.rfind("Public Const ", 0) != 0) continue;
    const size_t eq = line.find(" = ");
    const std::string id = line.substr(13, eq - 13);
    EXPECT_FALSE(constants.contains(id)) << "declared twice: " << id;
    constants[id] = std::stoi(line.substr(eq + 3));
  }
  return constants;
}

// Every constant the module declares has the header's number for its ID.
void expectModuleAgreesWithHeader(const std::string& module, const std::string& header) {
  const auto numbers = headerNumbers(header);
  for (const auto& [id, number] : moduleConstants(module)) {
    if (id == "IDH_AAAA") continue;
    ASSERT_TRUE(numbers.contains(id)) << id;
    EXPECT_EQ(number, numbers.at(id)) << id;
  }
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(IndexCommand, AProjectOfClassesAndModulesOnly) {
  TempDir dir;
  writeFixture(dir / "Lib.vbp", "Type=OleDll\r\nClass=CLib; CLib.cls\r\nModule=modA; modA.bas\r\nName=\"Lib\"\r\n");
  writeFixture(dir / "CLib.cls",
               "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
               "Attribute VB_Name = \"CLib\"\r\nOption Explicit\r\n");
  writeFixture(dir / "modA.bas", "Attribute VB_Name = \"modA\"\r\nOption Explicit\r\n");
  const auto run = runKelmora(dir, {"index", "Lib.vbp", "--header", "a.h", "--config", "a.hcnf", "--text", "a.txt"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(slurp(dir / "a.h"), "#define IDH_AAAA  1000\r\n");
  EXPECT_EQ(slurp(dir / "a.hcnf"), "");
  EXPECT_EQ(slurp(dir / "a.txt"), ".topic  IDH_AAAA\r\nNo help information is available for this control.\r\n\r\n");

  // A member file that is missing names the project file and its line; nothing is written.
  std::filesystem::remove(dir / "CLib.cls");
  const auto broken = runKelmora(dir, {"index", "Lib.vbp", "--header", "b.h", "--config", "b.hcnf", "--text", "b.txt"});
  EXPECT_EQ(broken.exitCode, 2);
  EXPECT_NE(broken.err.find("Lib.vbp:2: error: "), std::string::npos) << broken.err;
  EXPECT_NE(broken.err.find("then run again"), std::string::npos) << "says what to do: " << broken.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "b.h"));
}

// The second day: a control added at the top of a form, an element of a
// control array deleted, texts written in between.
TEST(IndexCommand, ASecondRunKeepsEveryTextWithItsControl) {
  TempDir dir;
  writeFixtureProject(dir.path());
  const auto first = runKelmora(dir, withArgs(kIndexArgs, {"--module-file", "ModMap.bas", "--autoload"}));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_NE(slurp(dir / "idx.hcnf").find("<C>txtName TextBox IDH_AAAG</C>"), std::string::npos);
  ASSERT_NE(slurp(dir / "idx.hcnf").find("<C>cmdOp CommandButton IDH_AAAE 1</C>"), std::string::npos);
  // The mapping module is laid out as the formatter lays it out.
  const auto checked = runKelmora(dir, {"format", "--check", "ModMap.bas"});
  EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
  writeFixture(dir / "idx.txt",
               ".topic  IDH_AAAA\r\nThe default.\r\n.topic  IDH_AAAG\r\nThe name to use.\r\n"
               ".topic  IDH_AAAE\r\nThe second operation.\r\n.topic  IDH_AAAF\r\nThe third one.\r\n");
  // The user described a load procedure in the IDE: the attribute belongs to
  // that member, which the next run must not delete and declare again.
  const std::string described = "Public Sub Load_HelpID_frmMain ()\r\n";
  const std::string description = "Attribute Load_HelpID_frmMain.VB_Description = \"Sets the IDs\"\r\n";
  std::string mapping = slurp(dir / "ModMap.bas");
  ASSERT_NE(mapping.find(described), std::string::npos);
  mapping.insert(mapping.find(described) + described.size(), description);
  writeFixture(dir / "ModMap.bas", mapping);

  std::string form = slurp(dir / "frmMain.frm");
  const std::string deleted =
      "   Begin VB.CommandButton cmdOp \r\n      Index           =   1\r\n      Left            =   120\r\n   End\r\n";
  ASSERT_NE(form.find(deleted), std::string::npos);
  form.erase(form.find(deleted), deleted.size());
  form.insert(form.find("   Begin MSComctlLib.Toolbar"),
              "   Begin VB.TextBox txtTop \r\n      Left = 120\r\n   End\r\n");
  writeFixture(dir / "frmMain.frm", form);

  const auto second = runKelmora(dir, withArgs(kIndexArgs, {"--module-file", "ModMap.bas", "--autoload", "--components",
                                                            "form,mdi,usercontrol", "--exclude-controls", "none"}));
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const std::string configuration = slurp(dir / "idx.hcnf");
  const std::string header = slurp(dir / "idx.h");
  const std::string texts = slurp(dir / "idx.txt");
  const std::string module = slurp(dir / "ModMap.bas");
  // Kept IDs, and a new one after the highest used (tmrSave had IDH_AAAO).
  EXPECT_NE(configuration.find("<C>txtName TextBox IDH_AAAG</C>"), std::string::npos);
  EXPECT_NE(configuration.find("<C>cmdOp CommandButton IDH_AAAF 2</C>"), std::string::npos);
  EXPECT_NE(configuration.find("<P>frmMain</P>\r\n<C>txtTop TextBox IDH_AAAP</C>\r\n"), std::string::npos)
      << "new controls in visiting order:\n"
      << configuration;
  // The deleted element keeps its record, its ID and its text, and the report names it.
  EXPECT_NE(configuration.find("<C>cmdOp CommandButton IDH_AAAE 1</C>\r\n<P>frmEdit</P>"), std::string::npos)
      << configuration;
  EXPECT_NE(second.out.find("Control not found, kept in the index: frmMain.cmdOp(1) IDH_AAAE\n"), std::string::npos)
      << second.out;
  EXPECT_NE(second.out.find("No load procedure (its controls are private to it): ctlDial\n"), std::string::npos);
  EXPECT_NE(texts.find(".topic  IDH_AAAG\r\nThe name to use.\r\n"), std::string::npos) << texts;
  EXPECT_NE(texts.find(".topic  IDH_AAAE\r\nThe second operation.\r\n"), std::string::npos);
  EXPECT_NE(texts.find(".topic  IDH_AAAF\r\nThe third one.\r\n"), std::string::npos);
  EXPECT_NE(texts.find(".topic  IDH_AAAA\r\nThe default.\r\n"), std::string::npos);

  // The module compiles: one mapping module, no name twice, no HelpContextID
  // for classes without one, no procedure for a user control, none for the gone element.
  EXPECT_EQ(count(slurp(dir / "IdxDemo.vbp"), "Module=ModMap"), 1u);
  expectModuleAgreesWithHeader(module, header);
  for (const char* absent :
       {".lblHint.", ".shpBox.", ".linSep.", ".lblTitle.", ".tmrSave.", "ctlDial\r\n", ".cmdOp(1)."})
    EXPECT_EQ(module.find(absent), std::string::npos) << absent;
  for (const char* present : {"    .tbMain.HelpContextID = ", "    .cmdOp(2).HelpContextID = IDH_AAAF",
                              "    .txtTop.HelpContextID = IDH_AAAP"})
    EXPECT_NE(module.find(present), std::string::npos) << present;
  EXPECT_NE(module.find(described + description), std::string::npos) << module;
  const auto constants = moduleConstants(module);
  EXPECT_TRUE(constants.contains("IDH_AAAE")) << "the kept ID still has its constant";
  EXPECT_EQ(headerNumbers(header).size(), constants.size() + 1) << "every ID but the default has a constant";
}

// Indexing an unchanged project again with the same options gives the same
// files byte for byte, texts of several lines and the help author's own
// spaces included, so a version-control check of them passes.
TEST(IndexCommand, AnUnchangedProjectIndexesToTheSameFiles) {
  TempDir dir;
  writeFixtureProject(dir.path());
  const auto args = withArgs(kIndexArgs, {"--module-file", "ModMap.bas", "--autoload"});
  ASSERT_EQ(runKelmora(dir, args).exitCode, 0);
  std::string texts = slurp(dir / "idx.txt");
  const std::string topic = ".topic  IDH_AAAG\r\n";
  ASSERT_NE(texts.find(topic), std::string::npos);
  texts.replace(texts.find(topic) + topic.size(), 2, "  The name to use:\r\n  first, last \r\n\r\n");
  writeFixture(dir / "idx.txt", texts);
  const std::vector<std::string> files = {"idx.h", "idx.hcnf", "idx.txt", "ModMap.bas", "IdxDemo.vbp"};
  std::map<std::string, std::string> before;
  for (const std::string& f : files) before[f] = slurp(dir / f);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    const auto again = runKelmora(dir, args);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    for (const std::string& f : files) EXPECT_EQ(slurp(dir / f), before[f]) << f;
  }
}

// Targets that are files of the project, another target, or not what their
// option writes: refused before anything is written.
TEST(IndexCommand, RefusesTargetsItDidNotWrite) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<std::string> base = {"index", "IdxDemo.vbp", "--header", "a.h", "--config", "a.hcnf"};
  const Case cases[] = {
      {withArgs(base, {"--module-file", "modShared.bas"}), "modShared.bas (--module-file) is the file of modShared"},
      {{"index", "IdxDemo.vbp", "--header", "x.h", "--config", "x.h"}, "--header and --config name the same file"},
      {withArgs(base, {"--report", "IdxDemo.vbp"}), "IdxDemo.vbp (--report) is the project file"},
      {withArgs(base, {"--text", "frmMain.frm"}), "frmMain.frm (--text) is the file of frmMain"},
      {withArgs(base, {"--text", "notes.txt"}), "notes.txt (--text) exists and is not a file that --text writes"},
      {withArgs(base, {"--module-file", "Other.bas"}),
       "Other.bas (--module-file) exists and is not a file that --module-file writes"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeFixtureProject(dir.path());
    writeFixture(dir / "notes.txt", "my own notes\r\n");
    writeFixture(dir / "Other.bas", "Attribute VB_Name = \"Other\"\r\nPublic Sub Keep()\r\nEnd Sub\r\n");
    const std::string vbp = slurp(dir / "IdxDemo.vbp");
    const std::string shared = slurp(dir / "modShared.bas");
    const auto run = runKelmora(dir, c.args);
    EXPECT_EQ(run.exitCode, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "a.h")) << c.message;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.h")) << c.message;
    EXPECT_EQ(slurp(dir / "IdxDemo.vbp"), vbp);
    EXPECT_EQ(slurp(dir / "modShared.bas"), shared);
    EXPECT_EQ(slurp(dir / "notes.txt"), "my own notes\r\n");
  }
}

// A device is no file to write: refused before anything is written. On
// Windows the reserved names, in any letter case, with an extension, in a
// folder; on Linux a device node and a link to one, as no regular file.
TEST(IndexCommand, RefusesADeviceAsATarget) {
  struct Case {
    const char* option;
    std::string path;
    std::string message;
  };
  const auto device = [](const char* option, const std::string& path) {
    return Case{option, path, path + " (" + option + ") is a device, not a file."};
  };
#if defined(_WIN32)
  const Case cases[] = {device("--header", "NUL"), device("--config", "nul"), device("--text", "CON"),
                        device("--header", "COM1.h"), device("--report", "sub\\AUX.txt")};
#else
  const Case cases[] = {{"--header", "/dev/null", "Not a regular file: /dev/null"},
                        {"--text", "null.txt", "Not a regular file: null.txt"}};
  static_cast<void>(device);
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TempDir dir;
    writeFixtureProject(dir.path());
#if !defined(_WIN32)
    std::filesystem::create_symlink("/dev/null", dir / "null.txt");
#endif
    std::vector<std::string> args = {"index", "IdxDemo.vbp", "--header", "a.h", "--config", "a.hcnf"};
    const auto given = std::find(args.begin(), args.end(), c.option);
    if (given == args.end()) args.insert(args.end(), {c.option, c.path});
    else *(given + 1) = c.path;
    const auto run = runKelmora(dir, args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "a.h"));
    EXPECT_FALSE(std::filesystem::exists(dir / "a.hcnf"));
  }
}

// A failure at the last file puts every earlier one back.
TEST(IndexCommand, AFailedRunWritesNothing) {
  TempDir dir;
  writeFixtureProject(dir.path());
  const auto first = runKelmora(dir, withArgs(kIndexArgs, {"--module-file", "ModMap.bas"}));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  std::map<std::string, std::string> before;
  for (const char* name : {"idx.h", "idx.hcnf", "idx.txt", "ModMap.bas", "IdxDemo.vbp"})
    before[name] = slurp(dir / name);
  // The report's folder does not exist: the last step fails after all others were written.
  writeFixture(dir / "frmEdit.frm", [&] {
    std::string form = slurp(dir / "frmEdit.frm");
    form.insert(form.find("   Begin VB.Label"), "   Begin VB.TextBox txtNew \r\n   End\r\n");
    return form;
  }());
  const auto run = runKelmora(dir, withArgs(kIndexArgs, {"--module-file", "ModMap.bas", "--report", "no/run.log"}));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("Nothing was written"), std::string::npos) << run.err;
  for (const auto& [name, bytes] : before) EXPECT_EQ(slurp(dir / name), bytes) << name;
}

// Past IDH_ZZZZ: refused with one message before anything is written. The
// earlier index already uses IDH_ZZZY, so two new controls are one too many.
TEST(IndexCommand, MoreControlsThanIDsAreRefusedOnce) {
  TempDir dir;
  writeFixtureProject(dir.path());
  writeFixture(dir / "idx.h", "#define IDH_AAAA  1000\r\n#define IDH_ZZZY  1001\r\n");
  writeFixture(dir / "idx.hcnf", "<P>frmEdit</P>\r\n<C>txtBody TextBox IDH_ZZZY</C>\r\n");
  const auto run = runKelmora(dir, kIndexArgs);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(count(run.err, "more controls to index than there are help context IDs"), 1u) << run.err;
  EXPECT_EQ(run.err.find("You need to reset the IDGen"), std::string::npos);
  EXPECT_EQ(slurp(dir / "idx.hcnf"), "<P>frmEdit</P>\r\n<C>txtBody TextBox IDH_ZZZY</C>\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "idx.txt"));
}

}  // namespace
}  // namespace kelmora::indexer
