// A component file of any content, with the extension picked by the first
// byte: loadComponentFile loads it or raises RuntimeError, a designer holds one
// control per nested Begin line, saving it unchanged writes nothing,
// rewriting every code line through the code module saves the file byte for
// byte when it breaks its lines in one style (in that style otherwise), and
// `kelmora format FILE`, which prints without the model, prints what the
// model saves after the same formatting (options from the first byte too).

#include <array>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "apps/kelmora/code_module_formatting.h"
#include "apps/kelmora/command.h"
#include "apps/kelmora/component_file.h"
#include "apps/kelmora/format_batch.h"
#include "apps/kelmora/format_targets.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/vb_file_checks.h"
#include "ide/code_module.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "platform/core/runtime_error.h"

namespace {

using kelmora::fuzz::check;
namespace ide = kelmora::ide;
namespace cli = kelmora::cli;

constexpr std::array<std::string_view, 7> kExtensions = {".bas", ".cls", ".frm", ".ctl", ".pag", ".dob", ".dsr"};

void checkPrinting(const std::filesystem::path& path, unsigned optionBits) {
  kelmora::engine::FormatOptions options;
  options.removeEmptyLines = (optionBits & 1) != 0;
  options.removeCommentLines = (optionBits & 2) != 0;
  options.removeTrailingComments = (optionBits & 4) != 0;
  const std::vector<cli::FormatTarget> targets = cli::targetsOf(path.string());
  const cli::BatchReport batch = cli::formatTargets(targets, options, cli::FormatMode::Print, 1);
  std::ostringstream printed;
  const cli::BatchReport streamed = cli::formatTargets(targets, options, cli::FormatMode::Print, 1, {}, &printed);
  cli::CodeModuleFormat model;
  std::shared_ptr<ide::VBComponent> component;
  try {
    component = ide::loadComponentFile(path);
    model = cli::formatCodeModule(*component->CodeModule(), options);
  } catch (const kelmora::core::RuntimeError&) {
    check(batch.exitCode == cli::kExitFailure, "a file the model cannot format is not printed");
    return;
  }
  if (!model.errors.empty()) {
    check(batch.exitCode == cli::kExitFailure && batch.targets.at(0).out.empty(),
          "a module with errors is not printed");
    return;
  }
  const std::string saved = cli::componentFileBytes(*component);
  check(batch.targets.at(0).out == saved, "printing gives what the model saves");
  check(streamed.targets.at(0).out + printed.str() == saved, "printing to a stream gives what the model saves");
}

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
  check(kelmora::fuzz::readWholeFile(path) == input, "saving an unchanged component writes nothing");
  kelmora::fuzz::checkRewrite(*component, input);
  checkPrinting(path, data[0] / kExtensions.size());
  return 0;
}
