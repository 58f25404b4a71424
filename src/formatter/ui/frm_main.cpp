/*
 * Takes the IDE's active code pane as the module to format and hands it to a new formatter window.
 * Activating or clicking the form, or clicking cmdRef, runs setActiveModule, which fills
 * ActivePane and ActiveModule and enables CmdNext. CmdNext_Click passes both on and stays inside
 * FormatModule while that window is open. Closing goes through CloseNotify, which the formatter
 * window can refuse, or through Form_Unload, which takes that window along.
 */
#include "formatter/ui/frm_main.h"

#include <exception>
#include <string_view>

#include "formatter/ui/help_file.h"
#include "formatter/ui/wizard_texts.h"
#include "help/help_ids.h"
#include "ide/code_module.h"
#include "ide/project_protection.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "ide/vbe.h"
#include "platform/core/runtime_error.h"
#include "windows/frm_abt.h"

namespace kelmora::formatter {

namespace {

constexpr std::string_view kCr = "\r";
constexpr forms::Color kAboutBack = 0x800080;
constexpr forms::Color kAboutFore = 0xFFFFFF;

std::string concat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text.append(part);
  return text;
}

}  // namespace

frmMain::frmMain() : Form({.Name = "frmMain", .Caption = text::kProductCaption, .Width = 5295, .Height = 3135}) {
  cmdRef.Click = [this] { setActiveModule(); };
  CmdNext.Click = [this] { CmdNext_Click(); };
  cmdCancel.Click = [this] { cmdCancel_Click(); };
  CmdAbt.Click = [this] { CmdAbt_Click(); };
  lblGeneric.Caption(std::string(text::kGeneric));
}

void frmMain::Form_Load() {
  Icon(forms::LoadResPicture(104, forms::vbResIcon));
  Image1.Picture(Icon());
  cmdRef.Picture(Icon());
  Text1.HelpContextID(IDH_FMT_MODULE_NAME);
  try {
    if (context.services.settings) loadHelpFile(*context.help, *context.services.settings, context.libraryFolder);
  } catch (const std::exception&) {
    // Help is looked up again by "&Help"; the window works without it.
  }
}

// Whatever fails between the IDE object and the component's name ends in the one catch below. The
// pointers may be partly set by then, so the disabled CmdNext is what marks them as unusable.
void frmMain::setActiveModule() {
  try {
    ide::VBE& vbe = ide::require(VBInstance);
    const std::shared_ptr<ide::VBProject> active = vbe.ActiveVBProject();
    const ide::VBProject& project = ide::require(active);
    Caption(concat({text::kCaptionOpen, project.Name(), text::kCaptionClose}));
    if (!ide::isReadable(project)) {
      ActiveModule.reset();
      ActivePane.reset();
      CmdNext.Enabled(false);
      forms::MsgBox(ide::lockedProjectMessage(project.Name()), forms::vbInformation);
      return;
    }
    // Cleared before the pane is fetched, so a failure in between cannot leave the previous module
    // paired with a new pane.
    ActiveModule.reset();
    ActivePane = vbe.ActiveCodePane();
    ActiveModule = ide::require(ActivePane).CodeModule();
    const auto component = ide::require(ActiveModule).Parent();
    const std::string name = ide::require(component).Name();
    Text1.Text(" " + name);
    // LastModuleName is copied from Text1 and so includes the leading space: for Module1 both
    // sides read " Module1". Comparing it with name would never match.
    if (Text1.Text() != LastModuleName && component->IsDirty())
      forms::MsgBox(concat({text::kSaveFirstHead, text::kSaveFirstModule, name, ".", kCr, text::kSaveFirstTail}),
                    forms::vbInformation, text::kSaveFirstTitle);
    CmdNext.Enabled(true);
  } catch (const std::exception&) {
    CmdNext.Enabled(false);
    forms::MsgBox(text::kActivateModule, forms::vbInformation);
  }
}

void frmMain::CmdNext_Click() {
  try {
    FormatterWindow = forms::newForm<FrmFormatter>();
    if (Text1.Text() == LastModuleName) {
      std::string question = concat({text::kRepeatHead, kCr, text::kRepeatModule, LastModuleName, text::kRepeatTail});
      if (ActiveModule && ActiveModule->Parent() && ActiveModule->Parent()->IsDirty())
        question += concat({kCr, text::kRepeatUnsaved, kCr, text::kRepeatCircumstances});
      if (forms::MsgBox(question, forms::vbExclamation | forms::vbYesNo, text::kRepeatTitle) == forms::vbNo) return;
      if (!IsLoaded()) return;  // the add-in was disconnected while it asked
    }
    // Recorded before the run, so the repeat question comes up next time even if the user leaves
    // without writing anything back.
    LastModuleName = Text1.Text();
    // The local copy keeps the window alive through the modal call, since CloseNotify or
    // Form_Unload can reset the member while FormatModule is still running.
    const std::shared_ptr<FrmFormatter> window = FormatterWindow;
    window->FmtCodeModule = ActiveModule;
    window->FmtCodePane = ActivePane;
    window->BackDir = BackupDir;
    const auto self = std::static_pointer_cast<frmMain>(shared_from_this());
    window->FrmCalled = self;
    window->FormatModule(self, Icon());
  } catch (const std::exception& e) {
    forms::MsgBox(core::describe(e), forms::vbExclamation);
  }
}

void frmMain::cmdCancel_Click() {
  if (ThisAddInMgr) ThisAddInMgr->Hide();
}

void frmMain::CmdAbt_Click() {
  auto about = forms::theForm<windows::frmAbt>();
  about->setWarning(std::string(text::kAboutWarning), kAboutBack, kAboutFore);
  about->AboutPicture(Icon());
  about->Show(forms::vbModal);
}

// The formatter window goes first because it alone may refuse. Each step has its own try block, so
// a failure in one does not keep the next from running.
void frmMain::CloseNotify() {
  try {
    if (FormatterWindow) {
      if (!FormatterWindow->Unload()) return;  // the user chose to stay
      FormatterWindow.reset();
    }
  } catch (const std::exception&) {
  }
  try {
    Unload();
  } catch (const std::exception&) {
  }
  if (ThisAddInMgr) ThisAddInMgr->Hide();
}

// Moving the pointer out empties the member first, so code that runs during the unload finds no
// window there.
void frmMain::Form_Unload(int16_t&) {
  // A formatter window still open goes with this one, unasked: the module is
  // as it was, only the formatted buffer is dropped.
  if (const auto window = std::move(FormatterWindow)) window->Unload(forms::vbFormOwner);
  if (ThisAddInMgr && ThisAddInMgr->IsLoaded()) ThisAddInMgr->Hide();
}

}  // namespace kelmora::formatter
