// What `kelmora` writes on standard error: one line per error in the shape
// compilers use (or CI annotations), a closing summary, and what it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/cli/run_kelmora.h"
#include "tests/support/platform_files.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;
using Files = std::map<std::string, std::string>;

// The parent of a bare name such as M.bas is the scratch folder itself; create_directories accepts
// a folder that exists already.
void writeFiles(const TempDir& dir, const Files& files) {
  for (const auto& [name, bytes] : files) {
    fs::create_directories((dir / name).parent_path());
    writeFixture(dir / name, bytes);
  }
}

// The first list is taken by value and returned, so calls can be nested: with(with({"format"},
// mode), c.args) gives format, then the mode, then the targets.
Args with(Args args, const Args& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Serves both as the expected result and as an input that formatting leaves alone.
const std::string kFormatted = "Sub A()\r\n  x\r\nEnd Sub\r\n";

// Each kind of error, as the compiler shape and as the github annotation.
TEST(Diagnostics, EveryErrorIsOneLineOfTheSameShape) {
  const struct {
    const char* what;
    Files files;
    Args args;
    // These are beginnings of the output, not the whole of it: after File not found: comes more
    // text that the table leaves open.
    std::string gcc, github;
  } cases[] = {
      {"closer without a block",
       {{"src/M.bas", "Attribute VB_Name = \"M\"\r\nx\r\nEnd If\r\n"}},
       {"src/M.bas"},
       "src/M.bas:3: error: Tab On Line: 2\n",
       "::error file=src/M.bas,line=3::Tab On Line: 2\n"},
      {"form description without its End",
       {{"F.frm", "VERSION 5.00\r\nBegin VB.Form F\r\nAttribute VB_Name = \"F\"\r\n"}},
       {"F.frm"},
       "F.frm:2: error: Begin without End\n",
       "::error file=F.frm,line=2::Begin without End\n"},
      {"a project's member that is missing",
       {{"P/P.vbp", "Type=Exe\r\nName=\"P\"\r\nModule=Gone; Gone.bas\r\n"}},
       {"P/P.vbp"},
       "P/P.vbp:3: error: File not found: ",
       "::error file=P/P.vbp,line=3::File not found: "},
      {"NUL bytes",
       {{"Blob.cls", std::string("a\r\nb\0", 5)}},
       {"Blob.cls"},
       "Blob.cls:2: error: NUL byte: a binary file, not a text file\n",
       "::error file=Blob.cls,line=2::NUL byte: a binary file, not a text file\n"},
      {"a file that is not there",
       {},
       {"Gone.bas"},
       "Gone.bas: error: No such file or directory\n",
       "::error file=Gone.bas::No such file or directory\n"},
      {"a file that is no VB6 file",
       {{"readme.txt", "Hello\n"}},
       {"readme.txt"},
       "readme.txt: error: not a VB6 file (.bas .cls .frm .ctl .pag .dob .dsr .vbp)\n",
       "::error file=readme.txt::not a VB6 file (.bas .cls .frm .ctl .pag .dob .dsr .vbp)\n"},
      {"a project group",
       {{"All.vbg", "VBGROUP 5.0\r\nStartupProject=P.vbp\r\n"}},
       {"All.vbg"},
       "All.vbg: error: not a VB6 file (.bas .cls .frm .ctl .pag .dob .dsr .vbp)\n",
       "::error file=All.vbg::not a VB6 file (.bas .cls .frm .ctl .pag .dob .dsr .vbp)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    writeFiles(dir, c.files);
    const auto before = filesOf(dir.path());
    // Both modes must report the same error. In -i mode the file must also stay as it was, which
    // the snapshot taken before the runs confirms.
    for (const Args& mode : {Args{"--check"}, Args{"-i"}}) {
      const KelmoraRun gcc = runKelmora(dir, with(with({"format"}, mode), c.args));
      EXPECT_EQ(gcc.exitCode, 2);
      // A file with an error is not listed among those that would change.
      EXPECT_EQ(gcc.out, "");
      EXPECT_TRUE(gcc.err.starts_with(c.gcc)) << gcc.err;  // paths as they were given
      // The first line break has to be the last character. This also shows that no summary follows
      // when a single file was given.
      EXPECT_EQ(gcc.err.find('\n'), gcc.err.size() - 1) << "one line: " << gcc.err;
      const KelmoraRun github = runKelmora(dir, with(with({"format", "--error-format=github"}, mode), c.args));
      EXPECT_EQ(github.exitCode, 2);
      EXPECT_TRUE(github.err.starts_with(c.github)) << github.err;
    }
    EXPECT_EQ(filesOf(dir.path()), before) << "nothing is written";
  }
}

// Text that would break the annotation apart is escaped as the runner reads it.
TEST(Diagnostics, GithubAnnotationsEscapeTheirSeparators) {
  // The name holds all three characters that matter: the comma becomes %2C, the colon %3A and the
  // percent sign %25. The colon in the message after the second :: stays as it is, since only the
  // file property is cut at these characters.
  TempDir dir;
  writeFiles(dir, {{"a,b:c%.bas", "x\r\nEnd If\r\n"}});
  const KelmoraRun run = runKelmora(dir, {"format", "--check", "--error-format", "github", "a,b:c%.bas"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "::error file=a%2Cb%3Ac%25.bas,line=2::Tab On Line: 2\n");
  // An unknown format is refused as wrong usage, so the error about End If in the same file never
  // comes up.
  const KelmoraRun bad = runKelmora(dir, {"format", "--error-format=json", "a,b:c%.bas"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_TRUE(bad.err.starts_with("kelmora format: --error-format is gcc or github, not 'json'\n")) << bad.err;
}

// The summary counts files, not targets: a project's members each count.
TEST(Diagnostics, TheSummaryCountsFilesChangesAndErrors) {
  // A.bas would change, B.bas is formatted already and Bad.bas has an error. That gives 3 files, 1
  // change and 1 error; App.vbp stands for its members and is not counted itself.
  const Files files = {
      {"App/App.vbp", "Type=Exe\r\nModule=A; A.bas\r\nModule=B; B.bas\r\n"},
      {"App/A.bas", "Sub A()\r\nx\r\nEnd Sub\r\n"},
      {"App/B.bas", kFormatted},
      {"Bad.bas", "End Sub\r\n"},
  };
  // An error outranks a change: the first case has both and exits with 2, not 1. --quiet takes
  // away the summary but not the error line.
  const struct {
    Args args;
    int exitCode;
    std::string err;
  } cases[] = {
      {{"--check", "App/App.vbp", "Bad.bas"},
       2,
       "Bad.bas:1: error: Tab On Line: 1\nkelmora: 3 files checked, 1 would change, 1 error\n"},
      {{"--check", "--quiet", "App/App.vbp", "Bad.bas"}, 2, "Bad.bas:1: error: Tab On Line: 1\n"},
      {{"-q", "-i", "App/App.vbp"}, 0, ""},
      {{"--check", "App/B.bas"}, 0, ""},  // one file: the exit code says it all
  };
  for (const auto& c : cases) {
    // The -i case rewrites A.bas, so a folder shared between cases would make the counts depend on
    // their order.
    TempDir dir;
    writeFiles(dir, files);
    const KelmoraRun run = runKelmora(dir, with({"format"}, c.args));
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args[1];
    EXPECT_EQ(run.err, c.err);
  }
  TempDir dir;
  writeFiles(dir, files);
  // Given the folder, the run finds the two modules as files and through App.vbp as well, and
  // still counts each once.
  const KelmoraRun written = runKelmora(dir, {"format", "-i", "App"});
  EXPECT_EQ(written.err, "kelmora: 2 files formatted, 1 changed, 0 errors\n");
  EXPECT_EQ(slurp(dir / "App/A.bas"), kFormatted);
}

// A folder without VB6 files is no error, said once on standard error.
TEST(Diagnostics, AFolderWithoutVb6FilesIsSaid) {
  TempDir dir;
  // The .vbg under Docs/Old shows that a project group does not count as a VB6 file, even in a
  // folder below. M.bas lies outside Docs, so it does not hide the message.
  writeFiles(dir, {{"Docs/readme.txt", "x\r\n"}, {"Docs/Old/All.vbg", "VBGROUP 5.0\r\n"}, {"M.bas", kFormatted}});
  // writeFiles makes folders only for the files it writes, so an empty one has to be made by hand.
  fs::create_directories(dir / "Empty");
  const struct {
    Args args;
    std::string err;
  } cases[] = {
      {{"--check", "Docs"}, "kelmora: no VB6 files found under Docs\n"},
      {{"-i", "Empty"}, "kelmora: no VB6 files found under Empty\n"},
      {{"--check", "Docs", "M.bas"}, "kelmora: no VB6 files found under Docs\n"},
      {{"--check", "-q", "Docs"}, ""},
  };
  for (const auto& c : cases) {
    const KelmoraRun run = runKelmora(dir, with({"format"}, c.args));
    // Nothing to format counts as success, so a check over such a folder passes.
    EXPECT_EQ(run.exitCode, 0) << c.args[1];
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

// With -j 1 the files are formatted one after the other in sorted order;
// with more jobs the output is in the same order.
TEST(Diagnostics, JobsKeepTheOrderOfTheFiles) {
  TempDir dir;
  Files files;
  std::string names, errors;
  for (int i = 0; i < 12; ++i) {
    // Counting from 10 keeps each number at two digits, so sorting by name gives m10 to m21 in the
    // order of the loop. Counted from 0, m10 would sort before m2.
    const std::string name = "d/m" + std::to_string(10 + i) + ".bas";
    // i = 0, 3, 6 and 9 give a closer without a block, the other eight a module to indent. These
    // are the 4 errors and 8 changes of the summary.
    files[name] = i % 3 == 0 ? "End Sub\r\n" : "Sub A()\r\nx\r\nEnd Sub\r\n";
    if (i % 3 == 0) errors += withPlatformSeparators(name) + ":1: error: Tab On Line: 1\n";
    else names += withPlatformSeparators(name) + "\n";
  }
  writeFiles(dir, files);
  // The first two spell the same value in two ways. With 7 jobs for 12 files the files may finish
  // in any order, so the equal output shows that results are put back in order before they are
  // written.
  for (const Args& jobs : {Args{"-j", "1"}, Args{"-j1"}, Args{"-j", "7"}}) {
    const KelmoraRun run = runKelmora(dir, with(with({"format", "--check"}, jobs), {"d"}));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, names);
    EXPECT_EQ(run.err, errors + "kelmora: 12 files checked, 8 would change, 4 errors\n");
  }
  // -1 looks like an option but has to be read as the value of -j, so the message quotes it.
  for (const std::string bad : {"0", "x", "-1"}) {
    const KelmoraRun run = runKelmora(dir, {"format", "--check", "-j", bad, "d"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.starts_with("kelmora format: -j must be a whole number from 1, not '" + bad + "'")) << run.err;
  }
}

// What is not a VB6 project is refused by name before anything is read as one.
TEST(Diagnostics, IndexRefusesWhatIsNoProject) {
  const struct {
    const char* name;
    std::string bytes, err;
  } cases[] = {
      {"README.md", "# Notes\r\n\r\nType=Exe\r\n",
       "README.md:1: error: not a VB6 project: a line that is not KEY=VALUE\n"},
      {"M.bas", "Attribute VB_Name = \"M\"\r\nSub A()\r\nEnd Sub\r\n",
       "M.bas:2: error: not a VB6 project: a line that is not KEY=VALUE\n"},
      {"NoType.vbp", "Module=M; M.bas\r\nName=\"P\"\r\n", "NoType.vbp: error: not a VB6 project: no Type= line\n"},
      {"Bare.vbp", "Type=Exe\r\nClass=C.cls\r\n",
       "Bare.vbp:2: error: not a VB6 project: a Class line is Class=NAME; FILE\n"},
      {"Empty.vbp", "", "Empty.vbp: error: not a VB6 project: no Type= line\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    writeFixture(dir / c.name, c.bytes);
    const KelmoraRun run = runKelmora(dir, {"index", c.name, "--header", "h.h", "--config", "c.hcnf"});
    EXPECT_EQ(run.exitCode, 2) << c.name;
    EXPECT_EQ(run.err, c.err);
    // Neither output may exist, so the refusal has to come before the first write.
    EXPECT_FALSE(fs::exists(dir / "h.h")) << c.name;
    EXPECT_FALSE(fs::exists(dir / "c.hcnf")) << c.name;
  }
}

}  // namespace
}  // namespace kelmora::testing
