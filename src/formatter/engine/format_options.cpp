/*
 * Turns the caller's options into a new FormatterState; ResetAll, which runFormat calls before the
 * load, leaves the values set here alone, so they hold throughout the run.
 */
#include "formatter/engine/format_options.h"

#include "formatter/engine/formatter_state.h"
#include "formatter/engine/line_classification.h"

namespace kelmora::engine {

FormatterState formatterState(const FormatOptions& options) {
  FormatterState state;
  LoadKeys_VB(state);
  state.mTab = options.tabWidth;
  state.bNoEmpty = options.removeEmptyLines ? 1 : 0;
  state.bNoCmntLn = options.removeCommentLines ? 1 : 0;
  state.bNoAllCmnt = options.removeTrailingComments ? 1 : 0;
  state.layout = options.layout;
  return state;
}

}  // namespace kelmora::engine
