#include "addin/code_formatter.h"

#include <exception>

#include "platform/com/server_exports.h"

namespace kelmora::addin {

namespace {

// The help file of the running library, shared by every formatter window.
const std::shared_ptr<formatter::HelpFile>& libraryHelpFile() {
  static const auto help = std::make_shared<formatter::HelpFile>();
  return help;
}

std::filesystem::path libraryFolder() {
  return com::modulePath(reinterpret_cast<const void*>(&libraryHelpFile)).parent_path();
}

}  // namespace

CodeFormatter::~CodeFormatter() {
  try {
    unloadMainWindow();
  } catch (...) {
    // Nothing may leave a destructor; the window is gone with the session anyway.
  }
}

void CodeFormatter::Show() {
  try {
    if (!mFrmMain) {
      mFrmMain = forms::newForm<formatter::frmMain>();
      mFrmMain->context = {services(), libraryFolder(), libraryHelpFile()};
    }
  } catch (const std::exception&) {
  }
  if (mFrmMain) {
    mFrmMain->VBInstance = mVBInst;
    mFrmMain->ThisAddInMgr = this;
    try {
      mFrmMain->Show(forms::vbModeless);
    } catch (const std::exception&) {
    }
  }
  // Disconnected while the window's first notice waited for the user.
  if (disconnected()) return;
  IsLoaded(true);
}

void CodeFormatter::Hide() {
  IsLoaded(false);
  try {
    unloadMainWindow();
  } catch (const std::exception&) {
  }
}

void CodeFormatter::unloadMainWindow() {
  const auto window = std::move(mFrmMain);
  mFrmMain.reset();
  if (!window) return;
  window->Unload();
  // Its handlers may still be on the stack when this object is released.
  window->ThisAddInMgr = nullptr;
}

}  // namespace kelmora::addin
