/*
 * Reads a module for a format run, backs it up and writes the result back. The fingerprint links
 * the first and last step: ModuleLineSource builds it while lines are read, and replaceModuleLines
 * computes it again before changing anything.
 */
#include "formatter/ui/module_io.h"

#include "formatter/ui/wizard_texts.h"
#include "ide/code_rewrite.h"
#include "ide/ide_types.h"
#include "platform/core/file_io.h"
#include "platform/core/runtime_error.h"

namespace kelmora::formatter {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

void CodeFingerprint::add(std::string_view line) {
  constexpr uint64_t kPrime = 1099511628211ull;
  // The cast keeps bytes above 127 from being sign-extended, which would flip the upper bits of
  // the hash.
  for (const char c : line) value_ = (value_ ^ static_cast<unsigned char>(c)) * kPrime;
  value_ = (value_ ^ '\n') * kPrime;  // no module line holds one, so lines stay apart
}

std::string_view ModuleLineSource::Lines(int32_t line) {
  const std::string_view text = CodeModuleLineSource::Lines(line);
  // Each call counts, so the load must fetch every line once and in order for the fingerprint to
  // match later.
  fingerprint_.add(text);
  return text;
}

std::string_view backupExtension(int32_t componentType) {
  switch (componentType) {
    case ide::kStdModule: return ".bas";
    case ide::kClassModule: return ".cls";
    case ide::kVBForm:
    case ide::kVBMDIForm: return ".frm";
    case ide::kPropPage: return ".pag";
    case ide::kUserControl: return ".ctl";
    case ide::kDocObject: return ".dob";
    case ide::kActiveXDesigner: return ".Dsr";
    default: return {};
  }
}

std::string backupText(const ide::CodeModule& module) {
  const int32_t n = module.CountOfLines();
  // An empty module gives an empty backup, without a lone line end.
  if (n <= 0) return {};
  std::string text = module.Lines(1, n);
  text.append(kLineEnd);
  return text;
}

void writeBackup(const std::filesystem::path& path, const ide::CodeModule& module) {
  const std::string text = backupText(module);
  core::writeFileAtomically(path, text);
  if (core::readFileBytes(path) != backupText(module))
    throw core::RuntimeError(core::err::kDeviceIo, std::string(text::kBackupMismatch));
}

void replaceModuleLines(ide::CodeModule& module, const std::vector<std::string>& lines, const ReadModule& read,
                        const std::function<void(size_t)>& beforeLine) {
  // One snapshot serves both the check and the rewrite, so the lines compared are the lines
  // replaced.
  const std::vector<std::string> present = ide::codeLines(module);
  CodeFingerprint now;
  for (const std::string& line : present) now.add(line);
  if (!(now == read.fingerprint))
    throw core::RuntimeError(core::err::kInvalidProcedureCall, std::string(text::kModuleChanged));
  ide::rewriteCode(module, present, lines, read.origins, beforeLine);
}

}  // namespace kelmora::formatter
