// A project file (.vbp) of any content beside a fixed set of member files:
// loadProject loads it or raises RuntimeError, its components keep their
// promises, saving it unchanged writes nothing, and rewriting every code line
// of every component saves every file byte for byte.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/vb_file_checks.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "platform/core/runtime_error.h"

namespace {

namespace fs = std::filesystem;
namespace ide = kelmora::ide;
using kelmora::fuzz::check;

struct Member {
  std::string_view path;  // relative to the project's folder
  std::string_view bytes;
};

// Util.bas ends its lines with a bare \n and the others with \r\n, so the byte-for-byte comparison
// also covers the kind of line break. Notes.txt has no code and serves as a related document.
constexpr std::array<Member, 5> kMembers = {{
    {"Module1.bas",
     "Attribute VB_Name = \"Module1\"\r\nOption Explicit\r\n\r\nPublic Sub Main()\r\n"
     "    Form1.Show\r\nEnd Sub\r\n"},
    {"Class1.cls",
     "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
     "Attribute VB_Name = \"Class1\"\r\nPublic Property Get Value() As Long\r\n"
     "Attribute Value.VB_UserMemId = 0\r\n    Value = 1\r\nEnd Property\r\n"},
    {"Form1.frm",
     "VERSION 5.00\r\nBegin VB.Form Form1 \r\n   Caption = \"Form1\"\r\n"
     "   Begin VB.CommandButton Command1 \r\n      Caption = \"OK\"\r\n"
     "      BeginProperty Font \r\n         Name = \"Arial\"\r\n      EndProperty\r\n"
     "   End\r\nEnd\r\nAttribute VB_Name = \"Form1\"\r\nPrivate Sub Command1_Click()\r\n"
     "    Unload Me\r\nEnd Sub\r\n"},
    {"Shared/Util.bas",
     "Attribute VB_Name = \"Util\"\nPublic Function Twice(x)\n  Twice = 2 * x\n"
     "End Function\n"},
    {"Notes.txt", "not read by the model\r\n"},
}};

fs::path projectFolder() {
  const fs::path folder = kelmora::fuzz::scratchFile("project");
  // The static initialiser runs on the first call only, so the directories are created once per
  // process and later inputs reuse them.
  static const bool made = [&] {
    fs::create_directories(folder / "Shared");
    return true;
  }();
  (void)made;
  return folder;
}

// Member paths stay inside the project's folder: no "..", and none starts at
// the root (the loader would read any file of the machine).
bool staysInFolder(std::string_view vbp) {
  // Refuses ".." anywhere in the text, even inside a plain name such as "a..b". Being too strict
  // only skips an input.
  if (vbp.find("..") != std::string_view::npos) return false;
  for (size_t i = 0; i < vbp.size(); ++i) {
    if (vbp[i] != '=' && vbp[i] != ';') continue;
    // A path can start after '=' or ';', with blanks, tabs or quotes before it. In `Module=A;
    // "/x.bas` the scan from ';' skips the blank and the quote, finds '/' and refuses the input.
    size_t j = i + 1;
    while (j < vbp.size() && (vbp[j] == ' ' || vbp[j] == '\t' || vbp[j] == '"')) ++j;
    if (j < vbp.size() && (vbp[j] == '/' || vbp[j] == '\\')) return false;
  }
  return true;
}

// Maps each regular file to its full bytes, so comparing two snapshots with == reveals a changed,
// added or removed file. Directories are walked but not recorded, so an extra empty folder goes
// unnoticed.
std::map<fs::path, std::string> snapshot(const fs::path& folder) {
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path()] = kelmora::fuzz::readWholeFile(entry.path());
  return files;
}

// Related documents and resource files are left out of the component checks, which work on code
// lines.
bool hasCode(const ide::VBComponent& c) { return c.Type() != ide::kRelatedDocument && c.Type() != ide::kResFile; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = kelmora::fuzz::asText(data, size);
  if (!staysInFolder(input)) return 0;
  const fs::path folder = projectFolder();
  // Written anew for each input, because the saves of an earlier input act on these same files.
  for (const Member& m : kMembers) kelmora::fuzz::writeScratchFile(folder / m.path, m.bytes);
  const fs::path vbp = folder / "Input.vbp";
  kelmora::fuzz::writeScratchFile(vbp, input);
  // Taken after the members and the project file are in place. Both later comparisons measure
  // against this state.
  const auto before = snapshot(folder);

  std::shared_ptr<ide::VBProject> project;
  try {
    // Only RuntimeError counts as a refusal. Another exception type leaves the function and ends
    // the fuzz run as a failure.
    project = ide::loadProject(vbp);
  } catch (const kelmora::core::RuntimeError&) {
    return 0;  // refused as a project: a valid outcome
  }
  if (!check(project != nullptr, "a loaded project exists")) return 0;
  check(!project->IsDirty(), "a loaded project is unchanged");
  const auto components = project->VBComponents();
  // The collection counts from 1, so the last item is Item(Count()).
  for (int32_t i = 1; i <= components->Count(); ++i) {
    const auto c = components->Item(i);
    if (hasCode(*c)) kelmora::fuzz::checkLoadedComponent(*c);
  }
  // Nothing has been edited yet, so this save must leave the folder as it was. It has to come
  // before the rewriting below, which touches the code.
  project->Save();
  check(snapshot(folder) == before, "saving an unchanged project writes nothing");

  for (int32_t i = 1; i <= components->Count(); ++i) {
    const auto c = components->Item(i);
    if (!hasCode(*c)) continue;
    // A component may name a file that was not in the folder when the snapshot was taken. Its
    // expected bytes are then the empty string, and the count test keeps at() from throwing.
    const std::string bytes = before.count(c->FileName()) ? before.at(c->FileName()) : "";
    kelmora::fuzz::checkRewrite(*c, bytes);
  }
  project->Save();
  check(!project->IsDirty(), "a saved project is unchanged");
  // The byte comparison is made only when the project file uses one style of line break. A file
  // that mixes them still has to load, rewrite and save, but its bytes are not compared.
  if (kelmora::fuzz::breaksInOneStyle(input))
    check(snapshot(folder) == before, "rewriting every code line saves every file unchanged");
  return 0;
}
