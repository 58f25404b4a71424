#include "apps/kelmora/module_formatting.h"

#include <string>
#include <utility>

#include "apps/kelmora/text_line_source.h"
#include "formatter/engine/engine_texts.h"
#include "formatter/engine/format_run.h"
#include "formatter/engine/formatter_state.h"
#include "formatter/engine/line_classification.h"
#include "formatter/engine/line_source.h"
#include "formatter/engine/silent_host.h"
#include "platform/core/runtime_error.h"

namespace kelmora::cli {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kNotText = "contains NUL bytes, not a code module";

// Keeps what the command line reports: the error entries and the last status.
class CliHost : public engine::SilentHost {
 public:
  std::vector<FormatError> entries;
  std::string lastStatus;

  void setInfo(std::string_view mTxt) override { lastStatus = mTxt; }
  void addErrorEntry(std::string_view entry, int32_t line) override {
    entries.push_back({line, std::string(entry)});
  }
};

// No lines, or none left after the removals: an empty module on the command
// line, where the window stops with a status.
bool loadFoundNoLine(std::string_view status) {
  const std::string_view why = engine::text::kErrorWhileReading;
  if (!status.starts_with(why)) return false;
  status.remove_prefix(why.size());
  return status == engine::text::kNoLineLeft || status == engine::text::kModuleHasNoLines;
}

}  // namespace

FormattedLines formatLines(engine::LineSource& source, const FormatOptions& options) {
  engine::FormatterState state;
  engine::LoadKeys_VB(state);
  state.mTab = options.tabWidth;
  state.bNoEmpty = options.removeEmptyLines ? 1 : 0;
  state.bNoCmntLn = options.removeCommentLines ? 1 : 0;
  state.bNoAllCmnt = options.removeTrailingComments ? 1 : 0;

  CliHost host;
  std::vector<int32_t> sourceLines;
  switch (engine::runFormat(state, host, &source, &sourceLines)) {
    case engine::RunEnd::Completed:
      break;
    case engine::RunEnd::LoadFailed:
      if (loadFoundNoLine(host.lastStatus)) return {};
      throw core::RuntimeError(core::err::kDeviceIo, host.lastStatus);
    case engine::RunEnd::Aborted:
      throw core::RuntimeError(core::err::kDeviceIo, host.lastStatus);
  }

  FormattedLines result;
  if (state.ErrorCount == 0) {
    result.lines = std::move(state.CodeLines);
    result.origins = std::move(sourceLines);
    return result;
  }
  result.errors = std::move(host.entries);
  return result;
}

void requireModuleText(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos)
    throw core::RuntimeError(core::err::kBadFileMode, std::string(kNotText));
}

FormattedModule formatModule(std::string_view bytes, const FormatOptions& options) {
  requireModuleText(bytes);
  TextLineSource source(bytes);
  FormattedLines formatted = formatLines(source, options);
  std::string text;
  text.reserve(formatted.lines.textBytes() + formatted.lines.size() * kLineEnd.size());
  appendLines(formatted.lines, kLineEnd, text);
  return {std::move(text), std::move(formatted.errors)};
}

void appendLines(const engine::CodeBuffer& lines, std::string_view eol, std::string& out) {
  for (size_t i = 0; i < lines.size(); ++i)
    out.append(lines.indent(i), ' ').append(lines.text(i)).append(eol);
}

}  // namespace kelmora::cli
