#include "indexer/ui/indexer_launcher.h"

#include <exception>
#include <utility>

#include "indexer/ui/frm_index_main.h"
#include "indexer/ui/frm_indexer.h"
#include "indexer/ui/frm_txt.h"
#include "platform/forms/services.h"

namespace kelmora::indexer {

namespace {
constexpr int16_t kModeNewIndex = 0;
constexpr int16_t kModeEditTexts = 1;
constexpr int16_t kModeNothing = 2;

// Show and Hide go on with their next step when one fails.
template <class F>
void step(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
    // a failed step of Show or Hide is skipped
  }
}
}  // namespace

IndexerLauncher::IndexerLauncher(std::shared_ptr<ide::VBE> vbe, common::AddinServices services)
    : mVBInst(std::move(vbe)), services_(std::move(services)) {}

IndexerLauncher::~IndexerLauncher() = default;

void IndexerLauncher::connect(std::shared_ptr<ide::VBE> vbe, common::AddinServices services) {
  mVBInst = std::move(vbe);
  services_ = std::move(services);
  disconnected_ = false;
}

int16_t IndexerLauncher::getIndexerMode() {
  // Held here too: disconnect() unloads and drops the member during the wait.
  const auto start = forms::newForm<FrmIndex_Main>();
  mFrmStart = start;
  bOK_ = false;
  start->ThisMgr = this;
  start->Show(forms::vbModeless);
  // Ends on a choice; a disconnection (which unloads the window) or a start
  // window closed by the host counts as "Nothing".
  forms::DoEventsUntil([this, &start] { return bOK_ || disconnected_ || !start->IsLoaded(); });
  const int16_t mode = bOK_ && !disconnected_ ? start->myMode : kModeNothing;
  start->ThisMgr = nullptr;
  start->Unload();
  if (mFrmStart == start) mFrmStart.reset();
  return mode;
}

void IndexerLauncher::Show() {
  int16_t mode = kModeNothing;
  step([&] { mode = getIndexerMode(); });
  // Disconnected while the start window waited: everything is closed already.
  if (disconnected_) return;
  if (mode == kModeNothing) {
    // An open wizard goes too; its unsaved texts are asked about first.
    if (mFrmIndexer && mFrmIndexer->IsLoaded() && !mFrmIndexer->keepOrDropTexts()) return;
    Hide();
    return;
  }
  step([&] {
    if (!mFrmIndexer || !mFrmIndexer->IsLoaded()) {  // a wizard closed by its close box is gone too
      auto wizard = std::make_shared<FrmIndexer>(services_);
      mFrmIndexer = wizard;
      wizard->load();
    }
    if (mFrmIndexer) mFrmIndexer->CalleMgr = this;
  });
  // The wizard's questions as it loads and opens let the host disconnect the add-in.
  if (disconnected_) return;
  if (mode == kModeNewIndex) step([&] { mFrmIndexer->ShowIndexer(mVBInst); });
  if (disconnected_) return;
  if (mode == kModeEditTexts)
    step([&] {
      mFrmTxt = forms::newForm<FrmTxt>();
      mFrmTxt->ShowTextEdit(mVBInst, this);
    });
  IsLoaded_ = true;
}

void IndexerLauncher::Hide() {
  IsLoaded_ = false;
  if (!mFrmIndexer) return;
  auto wizard = std::move(mFrmIndexer);  // cleared first: its unload may call back here
  step([&] { wizard->Unload(); });
}

void IndexerLauncher::disconnect() {
  disconnected_ = true;
  IsLoaded_ = false;
  // Every window of the indexer goes as its owner does (the windows they
  // opened with them); none keeps a way back to this object, which the host
  // is about to release. The wizard first: the editor's unload hides it unasked.
  if (auto wizard = std::move(mFrmIndexer)) {
    step([&] { wizard->Unload(forms::vbFormOwner); });
    wizard->CalleMgr = nullptr;
  }
  if (auto start = std::move(mFrmStart)) {
    start->ThisMgr = nullptr;
    step([&] { start->Unload(forms::vbFormOwner); });
  }
  if (auto editor = std::move(mFrmTxt)) step([&] { editor->Unload(forms::vbFormOwner); });
}

}  // namespace kelmora::indexer
