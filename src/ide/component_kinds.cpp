#include "ide/component_kinds.h"

#include <array>

#include "ide/form_description.h"
#include "ide/ide_types.h"
#include "platform/core/ascii.h"

namespace kelmora::ide {

namespace {

constexpr std::array<MemberKind, 9> kMemberKinds = {{
    {"Form", kVBForm, false, true},
    {"Module", kStdModule, true, true},
    {"Class", kClassModule, true, true},
    {"UserControl", kUserControl, false, true},
    {"PropertyPage", kPropPage, false, true},
    {"UserDocument", kDocObject, false, true},
    {"Designer", kActiveXDesigner, false, true},
    {"RelatedDoc", kRelatedDocument, false, false},
    {"ResFile32", kResFile, false, false},
}};

struct Extension {
  std::string_view extension;
  int32_t type;
};

// Related documents and resource files are absent, so their extensions give no component type.
constexpr std::array<Extension, 7> kExtensions = {{
    {".bas", kStdModule},
    {".cls", kClassModule},
    {".frm", kVBForm},
    {".pag", kPropPage},
    {".ctl", kUserControl},
    {".dob", kDocObject},
    {".dsr", kActiveXDesigner},
}};

}  // namespace

// The result points into the constant table: it stays valid for the whole run and must not be
// freed. An unknown key gives null.
const MemberKind* memberKindForKey(std::string_view key) {
  for (const MemberKind& kind : kMemberKinds)
    if (core::equalsNoCase(kind.key, key)) return &kind;
  return nullptr;
}

const MemberKind& memberKindForType(int32_t type) {
  if (type == kVBMDIForm) type = kVBForm;
  for (const MemberKind& kind : kMemberKinds)
    if (kind.type == type) return kind;
  // A type without a row gets the first one, so "Form" has to stay at the front of the table.
  return kMemberKinds.front();
}

std::optional<int32_t> componentTypeForExtension(std::string_view extension) {
  for (const Extension& e : kExtensions)
    if (core::equalsNoCase(e.extension, extension)) return e.type;
  return std::nullopt;
}

int32_t refineFormType(int32_t type, std::string_view designerClass) {
  if (type == kVBForm && core::equalsNoCase(stripLibrary(designerClass), "MDIForm")) return kVBMDIForm;
  return type;
}

bool hasDesigner(int32_t type) {
  return type == kVBForm || type == kVBMDIForm || type == kPropPage || type == kUserControl || type == kDocObject ||
         type == kActiveXDesigner;
}

std::string_view extensionForType(int32_t type) {
  if (type == kVBMDIForm) type = kVBForm;
  for (const Extension& e : kExtensions)
    if (e.type == type) return e.extension;
  return "";
}

}  // namespace kelmora::ide
