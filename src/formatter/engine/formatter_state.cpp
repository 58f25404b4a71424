/*
 * Clears what an earlier run left behind. SourceLineCount is not touched, because runFormat sets
 * it before calling ResetAll.
 */
#include "formatter/engine/formatter_state.h"

#include "formatter/engine/engine_texts.h"
#include "formatter/engine/formatter_host.h"

namespace kelmora::engine {

void ResetAll(FormatterState& state, FormatterHost& host) {
  state.IndentLevel = 0;
  state.SelectCount = 0;
  state.BeginCount = 0;
  state.CaseSeen = false;
  state.OuterCaseSeen.clear();
  state.InMemberBlock = false;
  state.AbortRequested = false;
  state.IsFormatted = false;
  state.bSave = false;
  state.bCode = false;
  state.CodeLines = {""};
  // Flags left from an earlier module would exempt unrelated lines from indentation.
  state.keptAsIs.clear();
  host.SetProcInfo(text::kNoProcess);
}

}  // namespace kelmora::engine
