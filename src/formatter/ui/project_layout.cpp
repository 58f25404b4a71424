#include "formatter/ui/project_layout.h"

#include <string>

#include "formatter/config/option_keys.h"
#include "ide/code_module.h"
#include "ide/vb_component.h"
#include "platform/core/path_text.h"

namespace kelmora::formatter {

engine::LayoutOptions projectLayout(ide::CodeModule& module) {
  const auto component = module.Parent();
  const std::string file = component ? component->FileName() : std::string();
  if (file.empty()) return {};
  return config::configuredOptions(core::pathFromText(file), {}, {}).options.layout;
}

}  // namespace kelmora::formatter
