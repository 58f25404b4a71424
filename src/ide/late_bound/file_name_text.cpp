#include "ide/late_bound/file_name_text.h"

#include <optional>

#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::ide::late {

std::string fileNameText(const std::filesystem::path& path) {
  std::optional<std::string> text = core::exactPathText(path);
  if (!text)
    throw core::RuntimeError(core::err::kBadFileName, "Bad file name: " + core::pathText(path) +
                                                          " has a character that the system code page cannot spell");
  return *text;
}

}  // namespace kelmora::ide::late
