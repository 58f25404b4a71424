#pragma once

#include <cstdint>
#include <memory>

#include "common/addin_services.h"
#include "ide/ide_types.h"
#include "indexer/ui/indexer_manager.h"

namespace kelmora::indexer {

class FrmIndex_Main;
class FrmIndexer;
class FrmTxt;

// What the indexer's connection class does with its windows: Show() asks
// through the start window, then opens the wizard or the text entry editor;
// Hide() closes the wizard. The connection class owns one and forwards to it.
class IndexerLauncher : public IndexerManager {
 public:
  IndexerLauncher() = default;
  IndexerLauncher(std::shared_ptr<ide::VBE> vbe, common::AddinServices services);
  ~IndexerLauncher() override;

  // The IDE and the services the windows get; a new connection also ends
  // the effect of an earlier disconnect().
  void connect(std::shared_ptr<ide::VBE> vbe, common::AddinServices services);

  void Show();
  void Hide() override;
  void bOK(bool value) override { bOK_ = value; }
  bool bOK() const { return bOK_; }
  bool IsLoaded() const { return IsLoaded_; }
  void IsLoaded(bool value) { IsLoaded_ = value; }

  // At disconnection: ends a pending wait for the start window (as "Nothing")
  // and unloads every window of the indexer: the start window, the wizard
  // and the text entry editor, with the windows they opened.
  void disconnect();

  const std::shared_ptr<FrmIndexer>& wizard() const { return mFrmIndexer; }
  const std::shared_ptr<FrmTxt>& editor() const { return mFrmTxt; }

 private:
  int16_t getIndexerMode();

  std::shared_ptr<ide::VBE> mVBInst;
  common::AddinServices services_;
  bool bOK_ = false;
  bool IsLoaded_ = false;
  bool disconnected_ = false;
  std::shared_ptr<FrmIndexer> mFrmIndexer;
  std::shared_ptr<FrmTxt> mFrmTxt;
  std::shared_ptr<FrmIndex_Main> mFrmStart;
};

}  // namespace kelmora::indexer
