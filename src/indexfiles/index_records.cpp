/*
 * Gives checked access to the record lists and builds the text lines of the index files. Both list
 * types go through one bounds check, so a bad index raises the run-time error instead of reading
 * outside the vector.
 */
#include "indexfiles/index_records.h"

#include "indexfiles/run_time_errors.h"

namespace kelmora::indexfiles {

namespace {
template <typename List>
auto& elementAt(List& list, int32_t i) {
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one.
  if (i < 0 || static_cast<size_t>(i) >= list.size()) throw subscriptOutOfRange();
  return list[static_cast<size_t>(i)];
}
}  // namespace

const CtlInfo& recordAt(const CtlRecords& list, int32_t i) { return elementAt(list, i); }
CtlInfo& recordAt(CtlRecords& list, int32_t i) { return elementAt(list, i); }

const std::string& designerAt(const DsrNames& list, int32_t i) {
  // Element 0 exists in a filled list but holds no designer, so the shared check alone would let
  // it through.
  if (i < 1) throw subscriptOutOfRange();
  return elementAt(list, i);
}

std::string headerEntry(std::string_view helpID, int32_t helpNumber) {
  std::string line = "#define ";
  line += helpID;
  line += "  ";
  line += std::to_string(helpNumber);
  return line;
}

std::string componentRecord(std::string_view designerName) {
  std::string line = "<P>";
  line += designerName;
  line += "</P>";
  return line;
}

std::string controlRecord(std::string_view name, std::string_view className, std::string_view helpID, int32_t index) {
  std::string line = "<C>";
  line += name;
  line += ' ';
  line += className;
  line += ' ';
  line += helpID;
  if (index >= 0) line += ' ' + std::to_string(index);
  line += "</C>";
  return line;
}

}  // namespace kelmora::indexfiles
