#include "indexer/indexer_launcher.h"

#include <exception>
#include <utility>

#include "indexer/frm_indexer.h"
#include "indexfiles/frm_index_main.h"
#include "indexfiles/frm_txt.h"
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
  mFrmStart = forms::newForm<indexfiles::FrmIndex_Main>();
  bOK_ = false;
  mFrmStart->ThisMgr = this;
  mFrmStart->Show(forms::vbModeless);
  // Ends on a choice; a disconnection or a start window closed by the host
  // counts as "Nothing".
  forms::DoEventsUntil([this] { return bOK_ || disconnected_ || !mFrmStart->IsLoaded(); });
  const int16_t mode = bOK_ ? mFrmStart->myMode : kModeNothing;
  mFrmStart->Unload();
  mFrmStart.reset();
  return mode;
}

void IndexerLauncher::Show() {
  int16_t mode = kModeNothing;
  step([&] { mode = getIndexerMode(); });
  if (mode == kModeNothing) {
    // An open wizard goes too; its unsaved texts are asked about first.
    if (mFrmIndexer && mFrmIndexer->IsLoaded() && !mFrmIndexer->keepOrDropTexts()) return;
    Hide();
    return;
  }
  step([&] {
    if (!mFrmIndexer || !mFrmIndexer->IsLoaded()) {  // a wizard closed by its close box is gone too
      mFrmIndexer = std::make_shared<FrmIndexer>(services_);
      mFrmIndexer->load();
    }
    mFrmIndexer->CalleMgr = this;
  });
  if (mode == kModeNewIndex) step([&] { mFrmIndexer->ShowIndexer(mVBInst); });
  if (mode == kModeEditTexts)
    step([&] {
      mFrmTxt = forms::newForm<indexfiles::FrmTxt>();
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
  if (!mFrmIndexer) return;
  auto wizard = std::move(mFrmIndexer);
  step([&] { wizard->Unload(); });
}

}  // namespace kelmora::indexer
