#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kelmora::indexer::testing {

// Writes a standard EXE project "IdxDemo" into `folder` and returns its .vbp:
//   frmMain  - toolbar tbMain, frame fraOpts (check box chkAuto, label lblHint),
//              buttons cmdOp(0..2), shape shpBox, line linSep, text box txtName,
//              menus mnuFile and mnuExit
//   frmEdit  - label lblTitle, text box txtBody, buttons cmdOK and cmdCancel,
//              timer tmrSave, and `extraTextBoxes` text boxes txtExtra1...
//   MDIMain  - menu mnuWindow, text box txtStatus
//   ctlDial  - a user control: shape shpDial, label lblValue, text box txtValue
//   modShared - a standard module
// Lines end with CR LF.
std::filesystem::path writeFixtureProject(const std::filesystem::path& folder, int extraTextBoxes = 0);

// `kelmora index` on that project, writing idx.h, idx.hcnf and idx.txt beside it.
inline const std::vector<std::string> kIndexArgs = {"index",    "IdxDemo.vbp", "--header", "idx.h",
                                                    "--config", "idx.hcnf",    "--text",   "idx.txt"};

}  // namespace kelmora::indexer::testing
