#pragma once

#include <filesystem>
#include <memory>

#include "common/addin_services.h"
#include "formatter/ui/help_file.h"

namespace kelmora::formatter {

// What the formatter add-in hands its windows: the platform services, the
// folder of the running library (where a bare help file name is looked for)
// and the library's help file, shared by both windows.
struct WizardContext {
  common::AddinServices services;
  std::filesystem::path libraryFolder;
  std::shared_ptr<HelpFile> help = std::make_shared<HelpFile>();
};

// The add-in connection object as the module selection window calls it.
class AddInManager {
 public:
  virtual bool IsLoaded() const = 0;
  virtual void Hide() = 0;

 protected:
  ~AddInManager() = default;
};

}  // namespace kelmora::formatter
