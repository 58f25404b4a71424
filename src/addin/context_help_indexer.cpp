/*
 * Hands the launcher the current IDE object and services before each Show().
 */
#include "addin/context_help_indexer.h"

namespace kelmora::addin {

ContextHelpIndexer::~ContextHelpIndexer() = default;

void ContextHelpIndexer::Show() {
  launcher_.connect(mVBInst, services());
  launcher_.Show();
}

}  // namespace kelmora::addin
