// kelmora.exe takes its arguments as UTF-16: a name reaches the file system
// as typed, and only where a file of VB6 holds it is it spelt in the code
// page (1252 here: cmake/wine-run.sh pins the Wine prefix's locale).

#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/run_kelmora.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Names are written in UTF-8 here, and typed as such: the wide command line carries every one.
KelmoraRun typed(const TempDir& dir, const Args& args) { return runKelmora(dir, args, "", ArgumentText::Utf8); }

// The two-iterator constructor copies each byte into a char8_t, and a path built from a u8string
// is read as UTF-8. A path built straight from the std::string would be read in whatever encoding
// the library takes for plain char, so the two bytes CE A9 might not become the one character Ω.
fs::path named(const TempDir& dir, const std::string& utf8) {
  return dir.path() / fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// The escape \xA9 ends at the m because m is no hex digit. A name going on with a letter from a to
// f would need the literal split there.
const std::string kOmegaU8 = "\xCE\xA9mega.bas";  // "Ωmega.bas", best fit "Omega.bas"

// This text and the next differ only in the two spaces before x = 1, so comparing a file with
// either one tells whether a run rewrote it.
const std::string kUnformatted = "Attribute VB_Name = \"M\"\r\nSub A()\r\nx = 1\r\nEnd Sub\r\n";
const std::string kFormatted = "Attribute VB_Name = \"M\"\r\nSub A()\r\n  x = 1\r\nEnd Sub\r\n";

// The look-alike exists on purpose. With Ωmega.bas alone, a best-fit conversion would end in a
// file that is not found; with Omega.bas beside it, the wrong file would be read or rewritten
// without any error.
TEST(CodePageNames, BestFitNeverPicksAnotherFile) {
  ASSERT_EQ(::GetACP(), 1252u) << "these cases are written for code page 1252";
  TempDir dir;
  writeFixture(dir / "Omega.bas", kUnformatted);
  writeFixture(named(dir, kOmegaU8), kUnformatted);

  const KelmoraRun check = typed(dir, {"format", "--check", kOmegaU8});
  EXPECT_EQ(check.exitCode, 1) << check.err;
  // Ω is two bytes in UTF-8 but shows as a single ?, so the name is converted by character and not
  // byte by byte.
  EXPECT_EQ(check.out, "?mega.bas\n") << "shown in the code page, with ? for what it lacks";

  const KelmoraRun printed = typed(dir, {"format", kOmegaU8});
  EXPECT_EQ(printed.exitCode, 0) << printed.err;
  EXPECT_EQ(printed.out, kFormatted);

  const KelmoraRun written = typed(dir, {"format", "-i", kOmegaU8});
  EXPECT_EQ(written.exitCode, 0) << written.err;
  EXPECT_EQ(slurp(named(dir, kOmegaU8)), kFormatted);
  // Both files began with the same bytes, so the look-alike keeping its old text shows that the
  // write went to the file that was named.
  EXPECT_EQ(slurp(dir / "Omega.bas"), kUnformatted) << "the look-alike was formatted";

  // This has to follow the -i run: that run is what takes Ωmega.bas off the list and leaves
  // Omega.bas as the one file to report.
  const KelmoraRun walked = typed(dir, {"format", "--check", "."});
  EXPECT_EQ(walked.exitCode, 1) << walked.err;
  EXPECT_EQ(walked.out, ".\\Omega.bas\n") << "the folder's other file is still to format, and only it";

  // "?" is how a name the code page lacks is shown, never a name a project lists.
  writeFixture(named(dir, kOmegaU8), kUnformatted);
  writeFixture(dir / "P.vbp", "Type=Exe\r\nModule=M; ?mega.bas\r\n");
  const KelmoraRun listed = typed(dir, {"format", "-i", "P.vbp"});
  EXPECT_EQ(listed.exitCode, 2);
  EXPECT_NE(listed.err.find("P.vbp:2: error: File not found"), std::string::npos) << listed.err;
  // The fixture was set back to unformatted text just above, so a write through the ? name would
  // show here.
  EXPECT_EQ(slurp(named(dir, kOmegaU8)), kUnformatted);
}

// The project lists the form and no module, so a Module line found in App.vbp after an index run
// was added by that run. Tests that expect no change compare the file with this text byte for
// byte.
const std::string kProject = "Type=Exe\r\nForm=Form1.frm\r\nName=\"App\"\r\n";
const std::string kForm =
    "VERSION 5.00\r\n"
    "Begin VB.Form Form1 \r\n"
    "   Caption         =   \"Main\"\r\n"
    "   Begin VB.CommandButton cmdGo \r\n"
    "      Caption         =   \"Go\"\r\n"
    "   End\r\n"
    "End\r\n"
    "Attribute VB_Name = \"Form1\"\r\n";

// Puts exactly two files in the folder; the refusal test counts on that number.
void writeProject(const TempDir& dir) {
  writeFixture(dir / "App.vbp", kProject);
  writeFixture(dir / "Form1.frm", kForm);
}

// "€" is byte 0x80 of code page 1252 and "é" byte 0xE9; UTF-8 here.
const std::string kEuro = "\xE2\x82\xAC";
// Latin-1 has é at E9 as well, but a control character at 80. Only the euro sign can therefore
// tell code page 1252 from Latin-1, which is why the test looks for U+0080.
const std::string kEAcute = "\xC3\xA9";
// All five outputs have a name outside ASCII, but the module is the one that the project file has
// to list.
const Args kIndexInTheCodePage = {"index",         "App.vbp",
                                  "--header",      "H" + kEuro + ".h",
                                  "--config",      "C" + kEuro + ".hcnf",
                                  "--text",        "T" + kEAcute + ".txt",
                                  "--module-file", "Map" + kEuro + ".bas",
                                  "--report",      "R" + kEAcute + ".log"};

TEST(CodePageNames, IndexOutputsKeepTheirNamesAndTheProjectListsTheModuleInTheCodePage) {
  ASSERT_EQ(::GetACP(), 1252u) << "these cases are written for code page 1252";
  TempDir dir;
  writeProject(dir);
  const KelmoraRun first = typed(dir, kIndexInTheCodePage);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // A file has to exist under the real Unicode name; comparing with <missing> is the test for
  // that.
  for (const std::string& name : {"H" + kEuro + ".h", "C" + kEuro + ".hcnf", "T" + kEAcute + ".txt",
                                  "Map" + kEuro + ".bas", "R" + kEAcute + ".log"})
    EXPECT_NE(slurp(named(dir, name)), "<missing>") << name;
  // The whole folder is searched, since a wrongly decoded name would appear as a file of its own.
  // The names are UTF-16 here, so byte 80 read as Latin-1 would be the single unit U+0080.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().native().find(L'\u0080'), std::wstring::npos)
        << "a name with U+0080: the bytes were taken for Latin-1";
  // The project must hold the one byte 80 for €, not the UTF-8 bytes E2 82 AC. No --module-name is
  // given, and the line still names the module ModMap.
  EXPECT_NE(slurp(dir / "App.vbp").find("Module=ModMap; Map\x80.bas\r\n"), std::string::npos) << slurp(dir / "App.vbp");
  EXPECT_NE(first.out.find("Created header file: H\x80.h\n"), std::string::npos) << first.out;

  // The next run finds the module and the index again and keeps both.
  const std::string header = slurp(named(dir, "H" + kEuro + ".h"));
  // With the same arguments, the run has to read byte 80 in App.vbp back as € to see that the
  // listed module is the file named on the command line.
  const KelmoraRun again = typed(dir, kIndexInTheCodePage);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(slurp(named(dir, "H" + kEuro + ".h")), header);
  const std::string project = slurp(dir / "App.vbp");
  // find and rfind meet at one position when the text stands there once; a second Module line
  // would move rfind further on.
  EXPECT_EQ(project.find("Module=ModMap"), project.rfind("Module=ModMap")) << "the module was added twice";
}

TEST(CodePageNames, WhatAFileOfVb6CannotSpellIsRefusedAndNothingWritten) {
  ASSERT_EQ(::GetACP(), 1252u) << "these cases are written for code page 1252";
  const std::string omega = "\xCE\xA9";
  struct Case {
    Args extra;
    std::string message;
  };
  // The first message starts with App.vbp because that file would have to list the path. The other
  // two are about option values and end with the hint to the help text. Each shows ? where Ω was
  // typed.
  const Case cases[] = {
      {{"--module-file", "Map" + omega + ".bas"},
       "App.vbp: error: Map?.bas (--module-file) has a character that the system code page cannot spell, "
       "so the project file cannot list it.\n"
       "kelmora index: Choose another path; nothing was written.\n"},
      {{"--module-file", "Map.bas", "--module-name", "Map" + omega},
       "kelmora index: --module-name 'Map?' has a character that the system code page cannot spell\n"
       "Try 'kelmora index --help'.\n"},
      {{"--text", "T.txt", "--default-text", "Help " + omega},
       "kelmora index: --default-text 'Help ?' has a character that the system code page cannot spell\n"
       "Try 'kelmora index --help'.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each case gets a fresh folder, so what one run leaves behind cannot change the count of
    // files in the next.
    TempDir dir;
    writeProject(dir);
    // These arguments are enough for a run that succeeds, so the refusal comes from the extra
    // ones.
    Args args = {"index", "App.vbp", "--header", "H.h", "--config", "C.hcnf"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const KelmoraRun run = typed(dir, args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, c.message);
    // The two files are those of writeProject. A third would mean that an output was written
    // before the text was checked.
    EXPECT_EQ(filesOf(dir.path()).size(), 2u) << "a file was written";
    EXPECT_EQ(slurp(dir / "App.vbp"), kProject);
  }
}

// The project file holds its members' paths from its own folder, so the
// folder's name need not be one that the code page can spell.
TEST(CodePageNames, AProjectMayLieInAFolderTheCodePageCannotSpell) {
  TempDir dir;
  const std::string folder = "\xCE\xA9proj";
  // The added line makes M.bas a member, so formatting the project has to reach it through the
  // folder's Unicode name.
  writeFixture(named(dir, folder) / "App.vbp", kProject + "Module=M; M.bas\r\n");
  writeFixture(named(dir, folder) / "Form1.frm", kForm);
  writeFixture(named(dir, folder) / "M.bas", kUnformatted);
  const KelmoraRun formatted = typed(dir, {"format", "-i", folder + "/App.vbp"});
  EXPECT_EQ(formatted.exitCode, 0) << formatted.err;
  EXPECT_EQ(slurp(named(dir, folder) / "M.bas"), kFormatted);

  // The outputs lie beside the project, so the module's path from there is plain Map.bas, although
  // Ω stands in each path on the command line.
  const Args index = {"index",    folder + "/App.vbp", "--header",      folder + "/H.h",
                      "--config", folder + "/C.hcnf",  "--module-file", folder + "/Map.bas"};
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run == 1 ? "first run" : "the next run updates the module");
    const KelmoraRun indexed = typed(dir, index);
    ASSERT_EQ(indexed.exitCode, 0) << indexed.err;
  }
  const std::string project = slurp(named(dir, folder) / "App.vbp");
  // The folder's name must not appear in the line: Ωproj/Map.bas was typed, and Map.bas is what is
  // listed.
  EXPECT_NE(project.find("Module=ModMap; Map.bas\r\n"), std::string::npos) << project;
  EXPECT_EQ(project.find("Module=ModMap"), project.rfind("Module=ModMap")) << "the module was added twice";

  // Its members are known by their paths, not by their names in the code page.
  const KelmoraRun refused =
      typed(dir, {"index", folder + "/App.vbp", "--header", folder + "/M.bas", "--config", folder + "/C.hcnf"});
  // The header path points at M.bas, which the project lists, so writing it would destroy a source
  // file.
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("?proj/M.bas (--header) is the file of M, a member of the project."), std::string::npos)
      << refused.err;
}

TEST(CodePageNames, TheRegistryVariableIsTheSystemsText) {
  TempDir dir;
  const KelmoraRun run = typed(dir, {"regsvr", "--registry", "R\xCE\xA9.ini", "kelmora.dll"});
  EXPECT_EQ(run.exitCode, 2);
  // The comparison is exact, so the refusal must be the whole of the error output.
  EXPECT_EQ(run.err,
            "kelmora regsvr: R?.ini: the name has a character that the system code page cannot spell; the registry "
            "is left as it is\n");
}

// This is the other side of the refusal test: the same Ω is accepted in a header's name because
// the project file does not list headers.
TEST(CodePageNames, FilesThatNoFileOfVb6NamesMayHaveAnyName) {
  TempDir dir;
  writeProject(dir);
  const std::string header = "H\xCE\xA9.h";
  const KelmoraRun run = typed(dir, {"index", "App.vbp", "--header", header, "--config", "C.hcnf"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Reading through the UTF-8 name shows that the header was written under Ω itself and not under
  // a replacement.
  EXPECT_NE(slurp(named(dir, header)).find("#define IDH_AAAA"), std::string::npos);
  // Without --module-file there is nothing to list, so the project stays byte for byte as it was.
  EXPECT_EQ(slurp(dir / "App.vbp"), kProject);
}

}  // namespace
}  // namespace kelmora::testing
