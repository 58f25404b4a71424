#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "indexer/core/notice_sink.h"

namespace kelmora::indexer {

// The message for a refused mapping module name (lines end with a lone CR).
std::string invalidModuleMessage(std::string_view mName);

// Checks a mapping module name: refused when it starts with a digit (before
// trimming), contains a space or one of & - + * / % \ after trimming, or
// equals a component name of the project in any letter case. `mName` is
// trimmed in place. A refused name is shown on `notice`; an empty name passes.
bool validModule(std::string& mName, const std::vector<std::string>& componentNames, NoticeSink& notice);

}  // namespace kelmora::indexer
