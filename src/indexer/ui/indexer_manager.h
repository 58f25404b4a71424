#pragma once

namespace kelmora::indexer {

// The indexer's add-in object as its windows see it: the start window
// signals the user's choice through bOK, the other windows end the indexer
// through Hide().
struct IndexerManager {
  virtual ~IndexerManager() = default;
  virtual void bOK(bool value) = 0;
  virtual void Hide() = 0;
};

}  // namespace kelmora::indexer
