// `kelmora format` over input that is broken, huge or odd: each row runs the
// built binary on files in a fresh folder and checks the exit code, the key
// part of the message, and that every file afterwards is either rewritten as
// expected or byte for byte what it was. No run may hang.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/bad_input/file_bytes.h"
#include "tests/bad_input/run_with_deadline.h"
#include "tests/support/platform_files.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using Files = std::vector<std::pair<std::string, Bytes>>;  // relative path -> content

// Far above what any row needs, even under the sanitizers; below the CTest timeout.
constexpr std::chrono::seconds kDeadline{200};

struct Row {
  const char* name;
  Files files;                    // the folder's content before the run
  std::vector<std::string> args;  // after "format"; paths relative to the folder
  int exitCode;
  std::vector<std::string> errHas = {};                         // parts of standard error, in this order
  Files after = {};                                             // files that must be rewritten so; all others stay
  std::string outHas = {};                                      // a part of standard output
  std::vector<std::string> pipes = {};                          // named pipes beside the files
  std::vector<std::pair<std::string, std::string>> links = {};  // symbolic link, its target
};

std::ostream& operator<<(std::ostream& os, const Row& row) { return os << row.name; }

std::string lines(const std::vector<std::string>& text, std::string_view br) {
  std::string bytes;
  for (const std::string& line : text) (bytes += line) += br;
  return bytes;
}

// A procedure of `body` lines "x = 1", before or after formatting.
Bytes procedure(size_t body, bool formatted) {
  const Piece line = {formatted ? "  x = 1\r\n" : "x = 1\r\n", body};
  return repeated({{"Sub A()\r\n"}, line, {"End Sub\r\n"}});
}

const std::string kUnformatted = "Sub A()\r\nx = 1\r\nEnd Sub\r\n";
const std::string kFormatted = "Sub A()\r\n  x = 1\r\nEnd Sub\r\n";
const std::string kBinary =
    "\x7F"
    "ELF\x02\x01\x01\0\0\0\0\0\x03\0>\0\x01\0\0\0"s;

// The 100 MB module: one block of long lines repeated; every block formats alike.
const std::string kPad = "' " + std::string(88, '-');
const std::string kBigUnit =
    lines({"Public Sub Proc() " + kPad, "If x = 1 Then " + kPad, "y = 2 " + kPad, "End If " + kPad, "End Sub " + kPad},
          "\r\n");
const std::string kBigFormatted = lines({"Public Sub Proc() " + kPad, "  If x = 1 Then " + kPad, "    y = 2 " + kPad,
                                         "  End If " + kPad, "End Sub " + kPad},
                                        "\r\n");
const size_t kBigTimes = (size_t{100} << 20) / kBigUnit.size() + 1;

const Piece kTenMb = {std::string(1024, 'a'), 10 * 1024};  // the text of a 10 MB line

// 4,000 nested For at tab width 10 need 40,000 columns: more than a 16-bit width.
const Bytes kDeep = repeated({{"Sub A()\r\n"}, {"For i = 1 To 2\r\n", 4000}, {"Next\r\n", 4000}, {"End Sub\r\n"}});

const std::string kFormHead =
    "VERSION 5.00\r\n"
    "Begin VB.Form Form1 \r\n"
    "   Caption         =   \"Main\"\r\n"
    "   Begin VB.CommandButton cmdGo \r\n"
    "      BeginProperty Font \r\n"
    "         Name            =   \"MS Sans Serif\"\r\n"
    "      EndProperty\r\n"
    "   End\r\n"
    "End\r\n"
    "Attribute VB_Name = \"Form1\"\r\n";

// A form whose label holds `depth` BeginProperty blocks, one in the other,
// followed by a procedure.
Bytes nestedProperties(size_t depth, bool formatted) {
  return repeated({{"VERSION 5.00\r\nBegin VB.Form F \r\n   Begin VB.Label L \r\n"},
                   {"BeginProperty Font \r\n", depth},
                   {"EndProperty\r\n", depth},
                   {"   End\r\nEnd\r\nAttribute VB_Name = \"F\"\r\n"},
                   {formatted ? kFormatted : kUnformatted}});
}

// A form of `depth` frames, one in the other.
Bytes nestedControls(size_t depth) {
  return repeated({{"VERSION 5.00\r\nBegin VB.Form F \r\n"},
                   {"Begin VB.Frame Fr \r\n", depth},
                   {"End\r\n", depth},
                   {"End\r\nAttribute VB_Name = \"F\"\r\n"},
                   {kUnformatted}});
}

const std::string kVbp = "Type=Exe\r\nName=\"App\"\r\n";

const Row kRows[] = {
    // Binary and NUL bytes: refused with the line, never written.
    {"BinaryComponent", {{"Tool.bas", kBinary}}, {"-i", "Tool.bas"}, 2, {"Tool.bas:1: error: NUL byte"}},
    {"NulInCode",
     {{"Mod.bas", "Attribute VB_Name = \"Mod\"\r\nSub A()\r\nx = \0\r\nEnd Sub\r\n"s}},
     {"-i", "Mod.bas"},
     2,
     {"Mod.bas:3: error: NUL byte"}},
    {"NulInText",
     {{"notes.txt", "Sub A()\r\n\0\r\n"s}},
     {"-i", "--as-code", "notes.txt"},
     2,
     {"notes.txt: error: contains NUL bytes"}},
    {"BinaryBesideGoodFile",
     {{"src/Bad.cls", kBinary}, {"src/Good.bas", kUnformatted}},
     {"-i", "src"},
     2,
     {withPlatformSeparators("src/Bad.cls:1: error: NUL byte")},
     {{"src/Good.bas", kFormatted}}},
    {"BinaryAsCheck", {{"Tool.frm", kBinary}}, {"--check", "Tool.frm"}, 2, {"Tool.frm:1: error: NUL byte"}},

    // Size: a 100 MB module, a line of 10 MB, 65,535 and 65,536 lines.
    {"Module100MbInPlace",
     {{"Big.bas", repeated({{kBigUnit, kBigTimes}})}},
     {"-i", "Big.bas"},
     0,
     {},
     {{"Big.bas", repeated({{kBigFormatted, kBigTimes}})}}},
    {"Module100MbCheck",
     {{"Big.bas", repeated({{kBigUnit, kBigTimes}})}},
     {"--check", "Big.bas"},
     1,
     {},
     {},
     "Big.bas"},
    {"Line10Mb",
     {{"Long.bas", repeated({{"Sub A()\r\nx = \""}, kTenMb, {"\"\r\nEnd Sub\r\n"}})}},
     {"-i", "Long.bas"},
     0,
     {},
     {{"Long.bas", repeated({{"Sub A()\r\n  x = \""}, kTenMb, {"\"\r\nEnd Sub\r\n"}})}}},
    {"Line10MbTextWithoutBreak",
     {{"long.txt", repeated({{"x = \""}, kTenMb, {"\""}})}},
     {"-i", "--as-code", "long.txt"},
     0,
     {},
     {{"long.txt", repeated({{"x = \""}, kTenMb, {"\"\r\n"}})}}},
    {"Lines65535", {{"M.bas", procedure(65533, false)}}, {"-i", "M.bas"}, 0, {}, {{"M.bas", procedure(65533, true)}}},
    {"Lines65536", {{"M.bas", procedure(65534, false)}}, {"-i", "M.bas"}, 0, {}, {{"M.bas", procedure(65534, true)}}},
    {"CloserOnLine65536",
     {{"M.bas", repeated({{"Sub A()\r\n"}, {"x = 1\r\n", 65533}, {"End Sub\r\nEnd Sub\r\n"}})}},
     {"-i", "M.bas"},
     2,
     {"M.bas:65536: error: Tab On Line: 65536"}},

    // Structure: overflow of the indentation, closers without an opener.
    {"DeepNestingOverflows",
     {{"Deep.bas", kDeep}},
     {"--tab-width", "10", "-i", "Deep.bas"},
     2,
     {"Deep.bas: error: Overflow (run-time error 6)"}},
    {"DeepNestingNarrowFits", {{"Deep.bas", kDeep}}, {"--tab-width", "0", "--check", "Deep.bas"}, 0},
    {"UnbalancedClosers",
     {{"Bad.bas", "End Sub\r\nEnd If\r\nNext\r\n"}, {"Good.bas", kUnformatted}},
     {"-i", "Bad.bas", "Good.bas"},
     2,
     {"Bad.bas:1: error: Tab On Line: 1", "Bad.bas:2: error: Tab On Line: 2", "Bad.bas:3: error: Tab On Line: 3"},
     {{"Good.bas", kFormatted}}},

    // Line endings of component files stay; text files get CR LF.
    {"BreaksCrLf", {{"M.bas", kUnformatted}}, {"-i", "M.bas"}, 0, {}, {{"M.bas", kFormatted}}},
    {"BreaksLf",
     {{"M.bas", "Sub A()\nx = 1\nEnd Sub\n"}},
     {"-i", "M.bas"},
     0,
     {},
     {{"M.bas", "Sub A()\n  x = 1\nEnd Sub\n"}}},
    {"BreaksCr",
     {{"M.bas", "Sub A()\rx = 1\rEnd Sub\r"}},
     {"-i", "M.bas"},
     0,
     {},
     {{"M.bas", "Sub A()\r  x = 1\rEnd Sub\r"}}},
    {"BreaksMixed",
     {{"M.bas", "Sub A()\r\nx = 1\nEnd Sub\ry = 2\r\n"}},
     {"-i", "M.bas"},
     0,
     {},
     {{"M.bas", "Sub A()\r\n  x = 1\r\nEnd Sub\r\ny = 2\r\n"}}},
    // The style most lines use, whatever the first line's; the header stays as it is.
    {"StrayLfAtTheTop",
     {{"M.bas", "Sub A()\nx = 1\r\ny = 2\r\nEnd Sub\r\n"}},
     {"-i", "M.bas"},
     0,
     {},
     {{"M.bas", "Sub A()\r\n  x = 1\r\n  y = 2\r\nEnd Sub\r\n"}}},
    {"LoneCrAtTheTop",
     {{"M.bas", "Sub A()\rx = 1\r\ny = 2\r\nEnd Sub\r\n"}},
     {"-i", "M.bas"},
     0,
     {},
     {{"M.bas", "Sub A()\r\n  x = 1\r\n  y = 2\r\nEnd Sub\r\n"}}},
    {"StrayLfInAFormHeader",
     {{"F.frm",
       "VERSION 5.00\nBegin VB.Form F\r\nEnd\r\nAttribute VB_Name = \"F\"\r\n"
       "Sub A()\r\nx = 1\r\nEnd Sub\r\n"}},
     {"-i", "F.frm"},
     0,
     {},
     {{"F.frm",
       "VERSION 5.00\nBegin VB.Form F\r\nEnd\r\nAttribute VB_Name = \"F\"\r\n"
       "Sub A()\r\n  x = 1\r\nEnd Sub\r\n"}}},
    {"MostlyLf",
     {{"M.bas", "Sub A()\r\nx = 1\nEnd Sub\n"}},
     {"-i", "M.bas"},
     0,
     {},
     {{"M.bas", "Sub A()\n  x = 1\nEnd Sub\n"}}},
    {"NoBreakAtEnd",
     {{"M.bas", "Sub A()\r\nx = 1\r\nEnd Sub"}},
     {"-i", "M.bas"},
     0,
     {},
     {{"M.bas", "Sub A()\r\n  x = 1\r\nEnd Sub"}}},
    {"TextCrOnly",
     {{"m.txt", "Sub A()\rx = 1\rEnd Sub"}},
     {"-i", "--as-code", "m.txt"},
     0,
     {},
     {{"m.txt", kFormatted}}},

    // Projects naming files outside their folder, missing or not files at all.
    {"ProjectMemberOutsideFolder",
     {{"App/App.vbp", kVbp + "Module=Shared; ..\\shared\\Shared.bas\r\n"}, {"shared/Shared.bas", kUnformatted}},
     {"-i", "App/App.vbp"},
     0,
     {},
     {{"shared/Shared.bas", kFormatted}}},
    {"ProjectMemberMissing",
     {{"App/App.vbp", kVbp + "Module=Good; Good.bas\r\nModule=Gone; Gone.bas\r\n"}, {"App/Good.bas", kUnformatted}},
     {"-i", "App/App.vbp"},
     2,
     {"App/App.vbp:4: error: File not found", "Gone.bas"},
     {{"App/Good.bas", kFormatted}}},
    {"ProjectMemberFolderMissing",
     {{"App/App.vbp", kVbp + "Module=Good; Good.bas\r\nModule=M; ..\\nowhere\\M.bas\r\n"},
      {"App/Good.bas", kUnformatted}},
     {"-i", "App/App.vbp"},
     2,
     {"App/App.vbp:4: error: Path not found", "nowhere"},
     {{"App/Good.bas", kFormatted}}},
    {"ProjectMemberIsFolder",
     {{"App/App.vbp", kVbp + "Module=Good; Good.bas\r\nModule=M; Dir.bas\r\n"},
      {"App/Good.bas", kUnformatted},
      {"App/Dir.bas/Inner.bas", kUnformatted}},
     {"-i", "App/App.vbp"},
     2,
     {"App/App.vbp:4: error: Is a directory", "Dir.bas"},
     {{"App/Good.bas", kFormatted}}},
    // A project lists component files only: not itself, not any other file.
    {"ProjectMemberIsTheProject",
     {{"App/App.vbp", kVbp + "Module=Self; App.vbp\r\n"}},
     {"-i", "App/App.vbp"},
     2,
     {"App/App.vbp:3: error: not a component file (.bas .cls .frm .ctl .pag .dob .dsr): App.vbp"}},
    {"ProjectMemberIsASystemFile",
     {{"App/App.vbp", kVbp + "Class=Tab; ..\\etc\\fstab\r\nForm=..\\etc\\passwd.txt\r\n"},
      {"etc/fstab", kUnformatted},
      {"etc/passwd.txt", kUnformatted}},
     {"-i", "App/App.vbp"},
     2,
     {"App/App.vbp:3: error: not a component file", "..\\etc\\fstab", "App/App.vbp:4: error: not a component file",
      "..\\etc\\passwd.txt"}},
    {"FolderGivenAsFile",
     {{"Dir.bas/Inner.bas", kUnformatted}},
     {"Dir.bas"},
     2,
     {"Dir.bas is a folder; use -i or --check"}},
    {"MissingFile",
     {{"Here.bas", kUnformatted}},
     {"-i", "Here.bas", "Gone.bas"},
     2,
     {"Gone.bas: error: No such file or directory"},
     {{"Here.bas", kFormatted}}},

    // What is no regular file: refused at once, never waited on or read for ever.
    {"PipeAsComponent", {}, {"-i", "pipe.bas"}, 2, {"Not a regular file", "pipe.bas"}, {}, {}, {"pipe.bas"}},
    {"PipeAsText",
     {},
     {"--check", "--as-code", "pipe.txt"},
     2,
     {"Not a regular file", "pipe.txt"},
     {},
     {},
     {"pipe.txt"}},
    {"PipeInProject",
     {{"App/App.vbp", kVbp + "Module=Good; Good.bas\r\nModule=P; pipe.bas\r\n"}, {"App/Good.bas", kUnformatted}},
     {"-i", "App/App.vbp"},
     2,
     {"App/App.vbp:4: error: Not a regular file", "pipe.bas"},
     {{"App/Good.bas", kFormatted}},
     {},
     {"App/pipe.bas"}},
    {"PipeInFolderSkipped",
     {{"src/Good.bas", kUnformatted}},
     {"-i", "src"},
     0,
     {},
     {{"src/Good.bas", kFormatted}},
     {},
     {"src/pipe.bas"}},
    // A module reached through a symbolic link: the link stays, its file is formatted.
    {"LinkedModuleWrittenThrough",
     {{"shared/A.bas", kUnformatted}},
     {"-i", "A.bas"},
     0,
     {},
     {{"shared/A.bas", kFormatted}},
     {},
     {},
     {{"A.bas", "shared/A.bas"}}},
    {"DeviceAsText",
     {},
     {"--check", "--as-code", "zero.txt"},
     2,
     {"Not a regular file", "zero.txt"},
     {},
     {},
     {},
     {{"zero.txt", "/dev/zero"}}},

    // Form descriptions cut short.
    {"FormWithoutEnd",
     {{"Form1.frm", "VERSION 5.00\r\nBegin VB.Form Form1 \r\n   Caption = \"x\"\r\n"}},
     {"-i", "Form1.frm"},
     2,
     {"Form1.frm:2: error: Begin without End"}},
    {"FormCutInBeginProperty",
     {{"Form1.frm", kFormHead.substr(0, kFormHead.find("\"MS"))}},
     {"-i", "Form1.frm"},
     2,
     {"Form1.frm:5: error: BeginProperty without EndProperty"}},
    {"FormCutInAttributes", {{"Form1.frm", kFormHead.substr(0, kFormHead.rfind("Form1\""))}}, {"-i", "Form1.frm"}, 0},
    {"FormCutInProject",
     {{"App/App.vbp", kVbp + "Module=Good; Good.bas\r\nForm=Form1.frm\r\n"},
      {"App/Good.bas", kUnformatted},
      {"App/Form1.frm", "VERSION 5.00\r\nBegin VB.Form Form1\r\n"}},
     {"-i", "App/App.vbp"},
     2,
     {withPlatformSeparators("App/Form1.frm:2: error: Begin without End")},
     {{"App/Good.bas", kFormatted}}},

    // Nesting: refused past 256 levels at the line that goes deeper (line 258:
    // the form and the label are the first two levels), read up to them.
    {"FormPropertiesNested100000Deep",
     {{"Deep.frm", nestedProperties(100000, false)}},
     {"-i", "Deep.frm"},
     2,
     {"Deep.frm:258: error: BeginProperty nested deeper than 256 levels"}},
    {"FormControlsNested300Deep",
     {{"Deep.frm", nestedControls(300)}},
     {"-i", "Deep.frm"},
     2,
     {"Deep.frm:258: error: Begin nested deeper than 256 levels"}},
    {"FormNestedToTheLimit",
     {{"Deep.frm", nestedProperties(254, false)}},
     {"-i", "Deep.frm"},
     0,
     {},
     {{"Deep.frm", nestedProperties(254, true)}}},
    {"FormControlsNestedToTheLimit",
     {{"Deep.frm", nestedControls(255)}},
     {"--check", "Deep.frm"},
     1,
     {},
     {},
     "Deep.frm"},

    // Names with spaces, UTF-8 and Latin-1 bytes.
    {"NameWithSpacesAndUtf8",
     {{"My Code/M\xC3\xB3"
       "dulo \xC3\xBC.bas",
       kUnformatted}},
     {"-i",
      "My Code/M\xC3\xB3"
      "dulo \xC3\xBC.bas"},
     0,
     {},
     {{"My Code/M\xC3\xB3"
       "dulo \xC3\xBC.bas",
       kFormatted}}},
    // A name of 250 bytes, near the system's limit of 255: the temporary file's is short.
    {"NameOf250Bytes",
     {{std::string(246, 'm') + ".bas", kUnformatted}},
     {"-i", std::string(246, 'm') + ".bas"},
     0,
     {},
     {{std::string(246, 'm') + ".bas", kFormatted}}},
    {"NameWithLatin1", {{"Caf\xE9.bas", kUnformatted}}, {"-i", "Caf\xE9.bas"}, 0, {}, {{"Caf\xE9.bas", kFormatted}}},
    {"ErrorNamesUtf8File",
     {{"My Code/Se\xC3\xB1"
       "al.bas",
       "Sub A()\r\nEnd Sub\r\nEnd Sub\r\n"}},
     {"-i",
      "My Code/Se\xC3\xB1"
      "al.bas"},
     2,
     {"My Code/Se\xC3\xB1"
      "al.bas:3: error: Tab On Line: 3"}},
    {"ErrorNamesLatin1File",
     {{"Caf\xE9 1.bas", kBinary}},
     {"-i", "Caf\xE9 1.bas"},
     2,
     {"Caf\xE9 1.bas:1: error: NUL byte"}},
    {"ProjectListsLatin1Name",
     {{"P/P.vbp", kVbp + "Module=M; M\xF3"
                         "dulo.bas\r\n"},
      {"P/M\xF3"
       "dulo.bas",
       kUnformatted}},
     {"-i", "P/P.vbp"},
     0,
     {},
     {{"P/M\xF3"
       "dulo.bas",
       kFormatted}}},

    // Nothing at all, or only line breaks.
    {"EmptyComponent", {{"Empty.bas", ""}}, {"-i", "Empty.bas"}, 0},
    {"EmptyText", {{"empty.txt", ""}}, {"--check", "--as-code", "empty.txt"}, 0},
    {"OnlyCrComponent", {{"Crs.bas", "\r\r\r"}}, {"-i", "Crs.bas"}, 0},
    {"OnlyCrText", {{"crs.txt", "\r\r\r"}}, {"-i", "--as-code", "crs.txt"}, 0, {}, {{"crs.txt", "\r\n\r\n\r\n"}}},
};

// The relative paths of every file below the folder.
std::set<std::string> filesBelow(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (!entry.is_directory()) names.insert(entry.path().lexically_relative(folder).generic_string());
  return names;
}

class BadInput : public ::testing::TestWithParam<Row> {};

TEST_P(BadInput, ExitsWithMessageAndLeavesFilesWholeOrFormatted) {
  const Row& row = GetParam();
  if (!row.pipes.empty() || !row.links.empty())
    KELMORA_POSIX_ONLY("a FIFO or a symbolic link to a device among the project's files");
  TempDir dir;
  std::set<std::string> names;
  for (const auto& [name, bytes] : row.files) {
    placeBytes(dir / name, bytes, KELMORA_GENERATED_DIR);
    names.insert(fs::path(name).string());
  }
  for (const std::string& name : row.pipes) {
    makePipe(dir.path(), name);
    names.insert(name);
  }
  for (const auto& [name, target] : row.links) {
    fs::create_symlink(target, dir / name);
    names.insert(name);
  }

  std::vector<std::string> argv = {KELMORA_BINARY, "format"};
  argv.insert(argv.end(), row.args.begin(), row.args.end());
  const ProgramRun run = runWithDeadline(dir.path(), argv, kDeadline);

  ASSERT_FALSE(run.hung) << "still running after " << kDeadline.count() << " s";
  EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
  size_t from = 0;
  for (const std::string& part : row.errHas) {
    const size_t at = run.err.find(part, from);
    EXPECT_NE(at, std::string::npos) << "missing \"" << part << "\" in:\n" << run.err;
    if (at != std::string::npos) from = at + part.size();
  }
  if (row.errHas.empty() && row.exitCode == 0) {
    EXPECT_EQ(run.err, "");
  }
  if (!row.outHas.empty()) {
    EXPECT_NE(run.out.find(row.outHas), std::string::npos) << run.out;
  }

  // No file appears or vanishes (a left-over temporary file would show here).
  EXPECT_EQ(filesBelow(dir.path()), names);
  for (const auto& [name, target] : row.links) EXPECT_TRUE(fs::is_symlink(dir / name)) << name;
  for (const auto& [name, before] : row.files) {
    const Bytes* expected = &before;
    for (const auto& [rewritten, bytes] : row.after)
      if (rewritten == name) expected = &bytes;
    EXPECT_TRUE(fileHolds(dir / name, *expected)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, BadInput, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kelmora::testing
