#include "formatter/engine/module_load.h"

#include <exception>
#include <string>

#include "formatter/engine/engine_texts.h"
#include "formatter/engine/formatter_host.h"
#include "formatter/engine/formatter_state.h"
#include "formatter/engine/kept_lines.h"
#include "formatter/engine/line_helpers.h"
#include "formatter/engine/line_source.h"
#include "formatter/engine/short_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::engine {

namespace {

// No line to size the buffer with: the module has none, or none is kept.
class NoLineError : public core::RuntimeError {
 public:
  explicit NoLineError(std::string_view description)
      : RuntimeError(core::err::kSubscriptOutOfRange, std::string(description)) {}
};

int32_t load(FormatterState& s, FormatterHost& host, LineSource& module, std::vector<int32_t>* sourceLines) {
  const int32_t n = module.CountOfLines();
  host.setInfo(text::kReadingModule);
  host.StartNow();
  s.bCode = false;
  if (n <= 0) throw NoLineError(text::kModuleHasNoLines);
  const bool viewsStay = module.viewsOutliveBuffer();
  s.CodeLines.clear();
  s.CodeLines.reserve(static_cast<size_t>(n));
  if (sourceLines != nullptr) {
    sourceLines->clear();
    sourceLines->reserve(static_cast<size_t>(n));
  }

  KeptLines kept(s.layout);
  const bool keeps = kept.active();
  s.keptAsIs.clear();
  if (keeps) s.keptAsIs.reserve(static_cast<size_t>(n));
  const int32_t maxBlanks = s.layout.maxBlankLines;

  int32_t m = 0;
  bool commentGoesOn = false;   // the previous line's comment goes on over this one
  bool commentDropped = false;  // and that comment was removed
  int32_t blanks = 0;           // empty lines kept in a row just before this one
  for (int32_t k = 0; k < n; ++k) {
    // Decided on the view: only a kept line is copied.
    const std::string_view raw = module.Lines(k + 1);
    std::string_view line = trimBlanks(raw);
    const LineKeeping keeping = keeps ? kept.keeping(k + 1, line, commentGoesOn) : LineKeeping::Format;
    const bool asIs = keeping == LineKeeping::AsIs;
    if (commentGoesOn) {
      // Comment text: it goes with its comment and never starts the code.
      commentGoesOn = endsWithContinuation(line);
      if (commentDropped) continue;
    } else {
      if (line.empty() && !asIs && (s.bNoEmpty == 1 || (maxBlanks >= 0 && blanks >= maxBlanks))) continue;
      // Decided before the comment filter (a dropped comment can start the
      // code), past a byte order mark on the first line kept, as the pass reads it.
      if (!s.bCode) s.bCode = codeStarted(s, m == 0 ? withoutByteOrderMark(line) : line);
      commentGoesOn = startsCommentContinuation(line);
      commentDropped = false;
      const bool removesComments = !asIs && (s.bNoCmntLn == 1 || s.bNoAllCmnt == 1);
      bool commentLine = removesComments && isCommentLine(line);
      if (removesComments && s.bNoAllCmnt == 1 && s.bCode && !commentLine &&
          line.find('\'') != std::string_view::npos) {
        // The blanks before the comment go with it, so the result formats to itself.
        const std::string_view code = trimBlanks(SafeUncomment(line));
        commentDropped = code.size() < line.size();
        line = code;
        // "Rem'x" leaves "Rem", a comment line as the next run reads it.
        commentLine = isCommentLine(line);
      }
      if (s.bNoCmntLn == 1 && commentLine && keeping != LineKeeping::Mark) {
        commentDropped = true;
        continue;
      }
    }
    blanks = line.empty() ? blanks + 1 : 0;
    if (asIs) [[unlikely]]
      line = raw;
    if (viewsStay) s.CodeLines.appendView(line);
    else s.CodeLines.append(line);
    if (keeps) [[unlikely]]
      s.keptAsIs.push_back(asIs);
    if (sourceLines != nullptr) sourceLines->push_back(k + 1);
    ++m;
    if (host.progressDue()) host.SetProcInfo((ShortText() << text::kLoadedLines << m).view());
    host.DoEvents();
  }
  if (m == 0) throw NoLineError(text::kNoLineLeft);

  host.stopNow();
  host.SetProcInfo(text::kNoProcessDone);
  host.setInfo(text::kModuleLoaded);
  return m - 1;
}

}  // namespace

bool removesLines(const FormatterState& state) {
  return state.bNoEmpty == 1 || state.bNoCmntLn == 1 || state.bNoAllCmnt == 1 || state.layout.maxBlankLines >= 0;
}

LoadResult loadModule(FormatterState& state, FormatterHost& host, LineSource* module,
                      std::vector<int32_t>* sourceLines) {
  if (module == nullptr) {
    host.showExclamation(text::kObjectNotSetText, text::kObjectNotSetTitle);
    return {LoadEnd::NoModule, -1, {}};
  }
  LoadResult failed;
  try {
    return {LoadEnd::Loaded, load(state, host, *module, sourceLines), {}};
  } catch (const NoLineError& e) {
    failed = {LoadEnd::NoLines, -1, e.Description()};
  } catch (const std::exception& e) {
    failed = {LoadEnd::Unreadable, -1, core::describe(e)};
  }
  // The failure ends here: the status shows it and the caller sees why.
  state.CodeLines = {""};
  state.keptAsIs.clear();
  if (sourceLines != nullptr) sourceLines->clear();
  host.SetProcInfo(text::kNoProcessDone);
  host.setInfo(std::string(text::kErrorWhileReading) + failed.failure);
  host.stopNow();
  return failed;
}

int32_t LoadDataArray(FormatterState& state, FormatterHost& host, LineSource* module,
                      std::vector<int32_t>* sourceLines) {
  return loadModule(state, host, module, sourceLines).upperBound;
}

}  // namespace kelmora::engine
