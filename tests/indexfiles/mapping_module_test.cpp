/*
 * Checks the rules for the Visual Basic module that assigns help IDs to controls: which classes
 * and component types take part, whether a file's text is a generated module or one the user
 * wrote, and how its constants are renumbered after the header changes. The functions take and
 * return plain values, so no files are needed.
 */
#include "indexfiles/mapping_module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelmora::indexfiles {
namespace {

TEST(MappingModule, ClassesWithoutHelpContextID) {
  const std::pair<const char*, bool> cases[] = {
      {"VB.Label", false}, {"VB.Image", false},        {"VB.Shape", false},     {"VB.Line", false},
      {"VB.Timer", false}, {"vb.label", false},        {"VB.TextBox", true},    {"VB.Frame", true},
      {"VB.Menu", true},   {"VB.CommandButton", true}, {"MSForms.Label", true}, {"MSComctlLib.Toolbar", true},
      {"Label", true}};  // a class whose library is not known keeps its line
  for (const auto& [progId, has] : cases) EXPECT_EQ(hasHelpContextID(progId), has) << progId;
  for (const int32_t type : {5, 6, 11}) EXPECT_TRUE(hasLoadProcedure(type)) << type;
  for (const int32_t type : {7, 8, 9}) EXPECT_FALSE(hasLoadProcedure(type)) << type;
}

// A module name line alone is enough, and constants and Load_HelpID_ procedures may follow it. One
// foreign line, such as Option Explicit or another Sub, makes the module the user's.
TEST(MappingModule, TellsItsOwnModuleFromTheUsers) {
  const std::pair<std::string, bool> cases[] = {
      {"Attribute VB_Name = \"ModMap\"\r\n", true},
      {"Attribute VB_Name = \"ModMap\"\r\nPublic Const IDH_AAAB = 1001\r\nPublic Sub Load_HelpID_frmA ()\r\n"
       "  With frmA\r\n    .cmdOp(2).HelpContextID = IDH_AAAB\r\n  End With\r\nEnd Sub\r\n",
       true},
      // as versions before the formatter's layout wrote it
      {"Attribute VB_Name = \"ModMap\"\r\nPublic Const IDH_AAAB = 1001\r\nPublic Sub Load_HelpID_frmA ()\r\n"
       "\tWith frmA\r\n\t\t.cmdOp(2).HelpContextID = IDH_AAAB\r\n\tEnd With\r\nEnd Sub\r\n",
       true},
      {"Attribute VB_Name = \"ModMap\"\r\nOption Explicit\r\nPublic Const IDH_AAAB = 1001\r\n", false},
      {"Attribute VB_Name = \"ModMap\"\r\nPublic Sub Keep()\r\nEnd Sub\r\n", false},
      {"Public Const IDH_AAAB = 1001\r\n", false},  // no module name: not a saved module
      {"", false}};
  for (const auto& [bytes, ours] : cases) EXPECT_EQ(isMappingModuleFile(bytes), ours) << bytes;
}

TEST(MappingModule, ConstantsFollowTheHeader) {
  const std::string module =
      "Attribute VB_Name = \"ModMap\"\r\nPublic Const IDH_AAAB = 1001\r\nPublic Const IDH_AAAC = 1002\r\n"
      "Public Const IDH_AAAD = 1003\r\nPublic Const IDH_AAAE = 1004\r\nPublic Const IDH_OTHER = 7\r\n";
  const std::string header = "#define IDH_AAAA  1000\r\n#define IDH_AAAB  1001\r\n#define IDH_AAAE  1002\r\n";
  // IDH_AAAC is mapped to an empty ID and becomes 0, and IDH_AAAD takes the 1000 of IDH_AAAA.
  // IDH_AAAE follows the header from 1004 to 1002. IDH_OTHER is in neither the header nor the map
  // and keeps its 7.
  EXPECT_EQ(renumberedModuleFile(module, header, {{"IDH_AAAC", ""}, {"IDH_AAAD", "IDH_AAAA"}}),
            "Attribute VB_Name = \"ModMap\"\r\nPublic Const IDH_AAAB = 1001\r\nPublic Const IDH_AAAC = 0\r\n"
            "Public Const IDH_AAAD = 1000\r\nPublic Const IDH_AAAE = 1002\r\nPublic Const IDH_OTHER = 7\r\n");
}

}  // namespace
}  // namespace kelmora::indexfiles
