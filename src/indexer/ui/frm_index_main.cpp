/*
 * Runs the opening menu of the indexer: each of three buttons stores a mode, hides the window and
 * signals the manager. Moving the mouse over a button or the form swaps the hint in lblInfo, whose
 * tag remembers which hint is on display. The About button opens a modal window that borrows this
 * form's icon.
 */
#include "indexer/ui/frm_index_main.h"

#include <array>
#include <string>

#include "windows/frm_abt.h"

namespace kelmora::indexer {

namespace {
constexpr int32_t kIconResource = 102;

// The hint of each element, by the tag that names it.
constexpr std::array<std::string_view, 4> kHints = {
    "Move the mouse pointer over a button to know what it does..",
    "If you have not created a Index for the current project then you must start from here.. You may "
    "re -Index a project which was earlier  Indexed but you have made some changes..",
    "If you have already indexed the a project and  you have not modified the index files and the "
    "project then you can start from here. you won't need to open that project just the index files "
    "are needed..",
    "What else .. Just close the Add-In."};

constexpr std::string_view kAboutTitle = "Help ID Indexer";
constexpr std::string_view kAboutWarning =
    " Warning: Author can not be held responsible for any code loss. Keep backups ready. Program "
    "under beta testing.";
}  // namespace

FrmIndex_Main::FrmIndex_Main()
    : Form(
          {.Name = "FrmIndex_Main", .Caption = "Help ID Indexer", .Width = 4680, .Height = 4500, .ControlBox = false}) {
  Command1.Click = [this] { choose(0); };
  Command2.Click = [this] { choose(1); };
  Command3.Click = [this] { choose(2); };
  CmdAbt.Click = [this] { CmdAbt_Click(); };
  Command1.MouseMove = [this](int16_t, int16_t, float, float) { showHint(1); };
  Command2.MouseMove = [this](int16_t, int16_t, float, float) { showHint(2); };
  Command3.MouseMove = [this](int16_t, int16_t, float, float) { showHint(3); };
}

void FrmIndex_Main::Form_Load() { Icon(forms::LoadResPicture(kIconResource, forms::vbResIcon)); }

void FrmIndex_Main::Form_MouseMove(int16_t, int16_t, float, float) { showHint(0); }

// Mouse moves arrive in quick succession, so a hint already on display returns early and the label
// is left alone. The number indexes kHints directly and has to be 0 to 3, where 0 is the general
// hint for the form itself.
void FrmIndex_Main::showHint(int hint) {
  const std::string tag = std::to_string(hint);
  if (lblInfo.Tag() == tag) return;
  lblInfo.Tag(tag);
  lblInfo.Caption(std::string(kHints[static_cast<size_t>(hint)]));
}

// The mode is stored before bOK is set, so a manager that reacts to the signal already finds the
// new value. Without a manager the window only hides.
void FrmIndex_Main::choose(int16_t mode) {
  myMode = mode;
  Hide();
  if (ThisMgr != nullptr) ThisMgr->bOK(true);
}

void FrmIndex_Main::CmdAbt_Click() {
  auto abt = forms::theForm<windows::frmAbt>();
  abt->setTitle(std::string(kAboutTitle));
  abt->setWarning(std::string(kAboutWarning), 0x800080, 0xFFFFFF);
  abt->AboutPicture(Icon());
  abt->Show(forms::vbModal);
}

}  // namespace kelmora::indexer
