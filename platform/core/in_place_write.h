#pragma once

#include <optional>
#include <string_view>

#include "platform/core/file_identity.h"
#include "platform/core/write_steps.h"
#include "platform/core/write_target.h"

namespace kelmora::core {

// Writes a file that has more hard links over itself, so that every link
// sees the new text. Its previous text goes first into its journal (see
// HeldJournal), which a later run uses to put it back should this process be
// killed before the file is whole again; a failure part-way writes the
// previous text back at once. Raises as writeFileAtomically does.
FileIdentity writeInPlace(const WriteTarget& target, std::string_view bytes, const std::optional<Expected>& expected);

}  // namespace kelmora::core
