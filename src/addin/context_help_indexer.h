#pragma once

#include "addin/addin_object.h"
#include "indexer/ui/indexer_launcher.h"

namespace kelmora::addin {

// The indexer add-in's connection class, menu button "Help ID Indexer".
// Show() asks through the start window, then opens the wizard or the text
// entry editor; Hide() closes the wizard. The windows reach this object
// through its launcher (bOK, Hide).
class ContextHelpIndexer : public AddInObject<IContextHelpIndexer> {
 public:
  ContextHelpIndexer() : AddInObject(std::string(kContextHelpIndexerCaption)) {}
  ~ContextHelpIndexer() override;

  bool IsLoaded() const override { return launcher_.IsLoaded(); }
  void IsLoaded(bool value) override { launcher_.IsLoaded(value); }
  bool bOK() const override { return launcher_.bOK(); }
  void bOK(bool value) override { launcher_.bOK(value); }
  void Show() override;
  void Hide() override { launcher_.Hide(); }

  const indexer::IndexerLauncher& launcher() const { return launcher_; }

 private:
  // At disconnection: ends a pending wait for the start window and unloads
  // the indexer's windows.
  void unloadMainWindow() override { launcher_.disconnect(); }

  indexer::IndexerLauncher launcher_;
};

}  // namespace kelmora::addin
