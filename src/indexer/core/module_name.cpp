/*
 * Checks the name wanted for the mapping module and words the message for a refused one;
 * validModule returns false at the first rule broken, so one call shows at most one message.
 */
#include "indexer/core/module_name.h"

#include "indexfiles/text_lines.h"
#include "platform/core/ascii.h"

namespace kelmora::indexer {

namespace {
constexpr std::string_view kForbiddenCharacters = " &-+*/%\\";
}  // namespace

std::string invalidModuleMessage(std::string_view mName) {
  std::string text = "The module name '";
  text += mName;
  text +=
      "' is invalid. \rEither it is a invalid VB Name or a module with same name \r"
      "already exists in the current project.";
  return text;
}

bool validModule(std::string& mName, const std::vector<std::string>& componentNames, NoticeSink& notice) {
  auto refuse = [&] {
    notice.showExclamation(invalidModuleMessage(mName));
    return false;
  };
  if (!mName.empty() && mName.front() >= '0' && mName.front() <= '9') return refuse();
  // Written back to the caller, so the name stays trimmed even when a later check refuses it, and
  // that message shows the trimmed form.
  mName = std::string(indexfiles::stripSpaces(mName));
  if (mName.find_first_of(kForbiddenCharacters) != std::string::npos) return refuse();
  for (const std::string& name : componentNames)
    if (core::equalsNoCase(name, mName)) return refuse();
  return true;
}

}  // namespace kelmora::indexer
