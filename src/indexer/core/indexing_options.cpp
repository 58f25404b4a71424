#include "indexer/core/indexing_options.h"

#include <algorithm>
#include <initializer_list>

#include "indexer/core/exclude_list.h"
#include "platform/core/ascii.h"

namespace kelmora::indexer {

namespace {

struct DefaultKinds {
  int32_t projectType;
  std::initializer_list<CheckValue ComponentOptions::*> ticked;
};

// Project type codes: 0 standard executable, 1 ActiveX executable, 2 ActiveX
// library, 3 ActiveX control project.
const DefaultKinds kDefaultKinds[] = {
    {0, {&ComponentOptions::ChkFrm, &ComponentOptions::ChkMDI}},
    {3, {&ComponentOptions::ChkPG, &ComponentOptions::ChkActiveXCtl, &ComponentOptions::ChkFrm}},
    {1, {&ComponentOptions::ChkDOB, &ComponentOptions::ChkFrm, &ComponentOptions::ChkDsr}},
    {2, {&ComponentOptions::ChkDOB, &ComponentOptions::ChkFrm, &ComponentOptions::ChkDsr}},
    // The VBA editor's project of a document (vbext_pt_HostProject): its UserForms.
    {100, {&ComponentOptions::ChkFrm}},
};

// The VBA editor's UserForm (vbext_ct_MSForm): a form to the options, counted
// under "Ms Forms: " by the analysis.
constexpr int32_t kUserForm = 3;
constexpr int32_t kVBForm = 5;

}  // namespace

const ComponentKind* componentKind(int32_t typeCode) {
  if (typeCode == kUserForm) typeCode = kVBForm;
  for (const ComponentKind& kind : kComponentKinds)
    if (kind.typeCode == typeCode) return &kind;
  return nullptr;
}

bool isComponentSelected(int32_t typeCode, const ComponentOptions& options) {
  const ComponentKind* kind = componentKind(typeCode);
  return kind != nullptr && options.*(kind->value) == 1;
}

void SetDefOption(int32_t projectType, ComponentOptions& options) {
  for (const DefaultKinds& row : kDefaultKinds) {
    if (row.projectType != projectType) continue;
    for (auto box : row.ticked) options.*box = 1;
  }
}

std::string upperCase(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), core::foldAscii);
  return upper;
}

bool canIndexControl(std::string& className, const ExclusionOptions& options, const ExcludeNames& ExcludeList) {
  if (inList(upperCase(className), ExcludeList)) return false;
  className = upperCase(className);
  for (const ExclusionBox& box : kExclusionBoxes)
    if (className == box.className) return options.*(box.value) == 0;
  return true;
}

}  // namespace kelmora::indexer
