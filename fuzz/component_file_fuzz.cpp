// A component file of any content, with the extension picked by the first
// byte: loadComponentFile loads it or raises RuntimeError, a designer holds one
// control per nested Begin line, saving it unchanged writes nothing, and
// rewriting every code line through the code module saves the file byte for
// byte when it breaks its lines in one style (in that style otherwise).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/vb_file_checks.h"
#include "ide/code_module.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "platform/core/runtime_error.h"

namespace {

using kelmora::fuzz::check;
namespace ide = kelmora::ide;

constexpr std::array<std::string_view, 7> kExtensions = {".bas", ".cls", ".frm", ".ctl",
                                                         ".pag", ".dob", ".dsr"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view extension = kExtensions[data[0] % kExtensions.size()];
  const std::string_view input = kelmora::fuzz::asText(data + 1, size - 1);
  const auto path = kelmora::fuzz::scratchFile("Input" + std::string(extension));
  kelmora::fuzz::writeScratchFile(path, input);

  std::shared_ptr<ide::VBComponent> component;
  try {
    component = ide::loadComponentFile(path);
  } catch (const kelmora::core::RuntimeError&) {
    return 0;  // refused as a component file: a valid outcome
  }
  if (!check(component != nullptr, "a loaded component exists")) return 0;
  kelmora::fuzz::checkLoadedComponent(*component);

  component->Save();
  check(kelmora::fuzz::readWholeFile(path) == input,
        "saving an unchanged component writes nothing");
  kelmora::fuzz::checkRewrite(*component, input);
  return 0;
}
