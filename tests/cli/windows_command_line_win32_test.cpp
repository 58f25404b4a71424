// kelmora.exe as Windows users run it: from cmd.exe, which passes wildcards
// as typed (the program expands * and ? in its arguments itself), and
// registering, which writes the real registry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;

const std::string kFlat = "Sub A()\r\nx\r\nEnd Sub\r\n";
const std::string kFormatted = "Sub A()\r\n  x\r\nEnd Sub\r\n";

// Splits at line feeds into a set, so a comparison depends neither on the order in which files are
// listed nor on repeated lines. Empty text gives an empty set.
std::set<std::string> linesOf(const std::string& text) {
  std::set<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.insert(line);
  return lines;
}

struct CmdRun {
  int exitCode;
  std::string out, err;
};

// Runs kelmora.exe through cmd.exe in `dir` with `arguments` as typed there.
CmdRun throughCmd(const TempDir& dir, const std::wstring& arguments) {
  // The /d lets cd change the drive too, in case the temporary folder is on another one, and &&
  // starts the program only if cd succeeded. The binary's path is made absolute because a relative
  // one would no longer hold after the cd. The shell creates out.txt and err.txt in `dir` before
  // the program starts, so a pattern such as *.txt typed for that folder would match them.
  const std::wstring command = L"cd /d \"" + dir.path().wstring() + L"\" && \"" +
                               fs::absolute(KELMORA_BINARY).make_preferred().wstring() + L"\" " + arguments +
                               L" > out.txt 2> err.txt";
  const int code = _wsystem(command.c_str());
  // Both files are read before they are removed; removing them leaves the folder without traces of
  // this run for the next command.
  CmdRun run{code, slurp(dir / "out.txt"), slurp(dir / "err.txt")};
  fs::remove(dir / "out.txt");
  fs::remove(dir / "err.txt");
  return run;
}

TEST(Wildcards, StarAndQuestionMarkAreExpandedInTheArguments) {
  TempDir dir;
  for (const char* name : {"A.bas", "B.bas", "M1.cls", "M22.cls", "sub/F.frm", "notes.txt"}) {
    fs::create_directories((dir / name).parent_path());
    writeFixture(dir / name, kFlat);
  }
  // The ? stands for exactly one character, so M?.cls takes M1.cls but not M22.cls. With two .bas
  // files and sub\F.frm that makes the 4 files of the summary.
  const CmdRun check = throughCmd(dir, L"format --check *.bas M?.cls sub\\*.frm");
  EXPECT_EQ(check.exitCode, 1) << check.err;
  EXPECT_EQ(linesOf(check.out), (std::set<std::string>{"A.bas", "B.bas", "M1.cls", "sub\\F.frm"}));
  EXPECT_EQ(check.err, "kelmora: 4 files checked, 4 would change, 0 errors\n");

  const CmdRun written = throughCmd(dir, L"format -i -q *.bas");
  EXPECT_EQ(written.exitCode, 0) << written.err;
  EXPECT_EQ(slurp(dir / "A.bas"), kFormatted);
  EXPECT_EQ(slurp(dir / "M1.cls"), kFlat);

  // A pattern that matches nothing stays as typed: an --exclude=GLOB too.
  const CmdRun none = throughCmd(dir, L"format --check Z*.bas");
  // Exit code 2 reports an error, while 1 above means that files would change.
  EXPECT_EQ(none.exitCode, 2);
  // rfind with position 0 tests only how the text begins; the wording after the prefix is left
  // open.
  EXPECT_EQ(none.err.rfind("Z*.bas: error: ", 0), 0u) << none.err;
  const CmdRun excluded = throughCmd(dir, L"format --check --exclude=*.bas --exclude=M2?.cls .");
  EXPECT_EQ(excluded.exitCode, 1) << excluded.err;
  EXPECT_EQ(linesOf(excluded.out), (std::set<std::string>{".\\M1.cls", ".\\sub\\F.frm"}));
}

// The diagnostics name the files with Windows paths, as they were typed.
TEST(Wildcards, DiagnosticsKeepTheShapeWithWindowsPaths) {
  TempDir dir;
  fs::create_directories(dir / "src");
  writeFixture(dir / "src/Bad.bas", "x\r\nEnd If\r\n");
  writeFixture(dir / "src/P.vbp", "Type=Exe\r\nModule=Gone; Gone.bas\r\n");
  const CmdRun run = throughCmd(dir, L"format --check src\\Bad.bas src\\P.vbp src\\*.txt");
  EXPECT_EQ(run.exitCode, 2);
  // The pattern matches nothing and reaches the program as typed. Its error is the whole output:
  // neither the bad module nor the project's absent Gone.bas is reported in this run.
  EXPECT_EQ(run.err, "src\\*.txt: error: not a VB6 file (.bas .cls .frm .ctl .pag .dob .dsr .vbp)\n");
  const CmdRun loaded = throughCmd(dir, L"format --check src\\Bad.bas src\\P.vbp");
  EXPECT_EQ(loaded.exitCode, 2);
  EXPECT_EQ(loaded.err.rfind("src\\Bad.bas:2: error: Tab On Line: 2\nsrc\\P.vbp:2: error: File not found: ", 0), 0u)
      << loaded.err;
  const CmdRun github = throughCmd(dir, L"format --check --error-format=github src\\Bad.bas");
  EXPECT_EQ(github.err, "::error file=src\\Bad.bas,line=2::Tab On Line: 2\n");
}

TEST(RegsvrHelp, SaysItWritesTheWindowsRegistry) {
  TempDir dir;
  const CmdRun run = throughCmd(dir, L"regsvr --help");
  EXPECT_EQ(run.exitCode, 0);
  // The line feed is part of the expected text, so wrapping the help differently breaks this
  // check.
  EXPECT_NE(run.out.find("into\nthe Windows registry, under HKEY_CURRENT_USER\\Software\\Classes"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("registry.ini"), std::string::npos) << "the Linux registry file is not where it writes";
}

}  // namespace
}  // namespace kelmora::testing
