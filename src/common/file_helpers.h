#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/constants.h"

namespace kelmora::forms {
class CommonDialog;
}

// The file and dialog helpers of the shared module, used by the windows of
// both add-ins. They hold no state.
namespace kelmora::common {

// The folder part of a path, up to and including its last separator; empty
// when there is none. Both "\" and "/" separate, so the native paths of this
// platform work as the system's own do.
std::string getFilePath(std::string_view path);

// Key filter for KeyDown handlers: every key but the four arrow keys is
// discarded (the key code becomes 0).
void ArrowKeysOnly(int16_t& KeyCode);

// Writes the lines to the file, each ended by CR LF, replacing the file as
// a whole (a failure leaves any previous file as it was). False on any
// failure, without a message.
bool SaveLines(const std::string& path, const std::vector<std::string>& lines);

// The save-file dialog's flags of both add-ins: ask before overwriting or
// creating a file.
inline constexpr int32_t kSaveDialogFlags = forms::cdlOFNCreatePrompt | forms::cdlOFNOverwritePrompt;

// Runs the save-file dialog on `dialog` with the filter, initial folder and
// initial file name, asking before overwriting or creating a file; nothing
// an earlier dialog set on the control (title, default extension) stays. The
// chosen path, or an empty string when the user cancels or anything fails;
// shows no message.
std::string getSaveFileName(std::string_view filter, forms::CommonDialog& dialog, std::string_view initDir,
                            std::string_view fileName);

// Asks whether to go on: the heading, each file on a line of its own, and
// "Do you wish to continue ?". True for Yes.
bool ConfirmUpdate(std::string_view heading, const std::vector<std::string>& files);

}  // namespace kelmora::common
