#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::indexer {

// Check box values as the window has them: 0 unticked, 1 ticked (2 greyed).
using CheckValue = int16_t;

// "Exclude following controls from Indexing", with the values a new window has.
struct ExclusionOptions {
  CheckValue ChkExclLbl = 1;
  CheckValue ChKExcFrame = 0;
  CheckValue ChkExcShape = 1;
  CheckValue ChkExcLine = 1;
  CheckValue ChkExcMenu = 0;
  CheckValue ChkExcToolbar = 1;
};

struct ExclusionBox {
  std::string_view name;
  std::string_view caption;
  std::string_view className;  // compared with the upper-cased class name
  CheckValue ExclusionOptions::*value;
};

inline constexpr std::array<ExclusionBox, 6> kExclusionBoxes = {{
    {"ChkExclLbl", "&Labels", "LABEL", &ExclusionOptions::ChkExclLbl},
    {"ChKExcFrame", "&Frames", "FRAME", &ExclusionOptions::ChKExcFrame},
    {"ChkExcShape", "&Shapes", "SHAPE", &ExclusionOptions::ChkExcShape},
    {"ChkExcLine", "Lines", "LINE", &ExclusionOptions::ChkExcLine},
    {"ChkExcMenu", "&Menus", "MENU", &ExclusionOptions::ChkExcMenu},
    {"ChkExcToolbar", "&ToolBars", "TOOLBAR", &ExclusionOptions::ChkExcToolbar},
}};

// The text of the default topic in a new window (`txtDefault`).
inline constexpr std::string_view kDefaultPopupText = "No help information is available for this control.\r\n";

// "Select Components for which to generate Help ID": all unticked in a new
// window until SetDefOption ticks some.
struct ComponentOptions {
  CheckValue ChkFrm = 0;
  CheckValue ChkMDI = 0;
  CheckValue ChkPG = 0;
  CheckValue ChkActiveXCtl = 0;
  CheckValue ChkDOB = 0;
  CheckValue ChkDsr = 0;
};

// The component kinds the analysis recognises, in the order it tests them.
struct ComponentKind {
  int32_t typeCode;
  std::string_view checkBox;
  std::string_view caption;
  std::string_view infoLabel;
  std::string_view infoPrefix;
  CheckValue ComponentOptions::*value;
};

inline constexpr std::array<ComponentKind, 6> kComponentKinds = {{
    {8, "ChkActiveXCtl", "ActiveX Controls", "lblActive", "ActiveX Controls: ", &ComponentOptions::ChkActiveXCtl},
    {7, "ChkPG", "Property Pages", "LblProp", "Property pages: ", &ComponentOptions::ChkPG},
    {5, "ChkFrm", "&Forms", "LblForms", "VB Forms: ", &ComponentOptions::ChkFrm},
    {6, "ChkMDI", "&MDI Form", "lblMDI", "MDI form: ", &ComponentOptions::ChkMDI},
    {9, "ChkDOB", "&ActiveX Docs", "LblDOB", "ActiveX Documents: ", &ComponentOptions::ChkDOB},
    {11, "ChkDsr", "&Designer", "LblDsr", "Designers: ", &ComponentOptions::ChkDsr},
}};

// The kind of a component type code, or nullptr for types that are neither
// counted nor selected (modules, classes, ...).
const ComponentKind* componentKind(int32_t typeCode);

// True when the component's kind is recognised and its check box has value 1.
bool isComponentSelected(int32_t typeCode, const ComponentOptions& options);

// Ticks the component kinds that suit the project type; never unticks.
void SetDefOption(int32_t projectType, ComponentOptions& options);

// The exclude list read from the exclude-list file (upper case, element 0
// always empty); empty when none was loaded.
using ExcludeNames = std::vector<std::string>;

// The control filter: false for a class on the exclude list or one whose
// exclusion box is ticked. `className` is replaced by its upper-case form when
// it is not on the exclude list.
bool canIndexControl(std::string& className, const ExclusionOptions& options, const ExcludeNames& ExcludeList);

// ASCII upper case, as class names are compared.
std::string upperCase(std::string_view text);

}  // namespace kelmora::indexer
