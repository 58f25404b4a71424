#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::indexfiles {

// The default topic: the pop-up text of every control without a topic of its own.
inline constexpr std::string_view kDefaultHelpID = "IDH_AAAA";
inline constexpr int32_t kDefaultHelpNumber = 1000;

// One control of an index. HelpID "" = removed from the index, "IDH_AAAA" =
// uses the default topic, anything else = the control's own help context ID.
struct CtlInfo {
  int32_t DsrIndex = 0;  // position of its designer in DsrList; 0 for the default entry
  std::string HelpID;
  std::string CtlName;
  std::string CtlClass;
  std::string PopupText;
  // Element number of a control-array element, none for a plain control: a
  // fourth word of its control record, so a re-index finds each element again.
  std::optional<int32_t> CtlIndex = std::nullopt;

  bool operator==(const CtlInfo&) const = default;
};

// `CtlList`: records 0 to `CtlCount`, record 0 the default entry. Empty until
// the first control record was read: then there is no record 0 either.
using CtlRecords = std::vector<CtlInfo>;

// `DsrList`: designer names 1 to `DsrCount` at their own index; element 0 is
// never used. Empty until the first component record was read.
using DsrNames = std::vector<std::string>;

// Record i of the list, raising "Subscript out of range" where the list has none.
const CtlInfo& recordAt(const CtlRecords& list, int32_t i);
CtlInfo& recordAt(CtlRecords& list, int32_t i);
const std::string& designerAt(const DsrNames& list, int32_t i);

// The record lines, the one layout of every writer.
std::string headerEntry(std::string_view helpID, int32_t helpNumber);  // "#define ID  n"
std::string componentRecord(std::string_view designerName);            // "<P>name</P>"
// "<C>name class ID</C>", or "<C>name class ID index</C>" for an array element.
std::string controlRecord(std::string_view name, std::string_view className, std::string_view helpID,
                          int32_t index = -1);

}  // namespace kelmora::indexfiles
