#pragma once

#include <string>

namespace kelmora::ide {
class VBE;
}

namespace kelmora::indexer {

class PopupEntryEditor;

// The files of an index that Set Default and Delete change.
struct UpdatedIndexFiles {
  std::string header;
  std::string configuration;
  std::string mappingModule;  // empty when the index has none
};

// Writes an index after Set Default or Delete changed its records: the
// configuration and the header as one group, then the mapping module's
// constants with the header's numbers, so F1 opens each control's own topic.
// A mapping module of a project open in `vbe` is changed through the IDE and
// saved (the IDE would otherwise write its own copy over the file), else its
// file is written with the group. A module holding more than the generated
// lines is not the indexer's to rewrite. Raises RuntimeError with every file
// as it was.
void writeUpdatedIndex(const UpdatedIndexFiles& files, const PopupEntryEditor& entries, ide::VBE* vbe);

}  // namespace kelmora::indexer
