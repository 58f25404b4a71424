/*
 * Splits paths, filters keys, writes text files, and asks the user for a file name or a
 * confirmation. Each function works alone; the two that can fail with an exception turn it into a
 * plain result, false or an empty string, so their callers need no handler.
 */
#include "common/file_helpers.h"

#include <exception>

#include "platform/core/file_io.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/constants.h"
#include "platform/forms/services.h"

namespace kelmora::common {

namespace {
constexpr std::string_view kConfirmTitle = "Update files..?";
constexpr std::string_view kConfirmQuestion = "Do you wish to continue ?";
}  // namespace

std::string getFilePath(std::string_view path) {
  const auto last = path.find_last_of("\\/");
  return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

void ArrowKeysOnly(int16_t& KeyCode) {
  // The range test relies on the arrow codes being consecutive, left 37 to down 40.
  if (KeyCode < forms::vbKeyLeft || KeyCode > forms::vbKeyDown) KeyCode = 0;
}

bool SaveLines(const std::string& path, const std::vector<std::string>& lines) {
  // All lines are joined first so that the file is replaced in one write; an empty list gives an
  // empty file.
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  try {
    core::writeFileAtomically(path, bytes);
    return true;
  } catch (const std::exception&) {
    return false;  // the callers report the outcome
  }
}

std::string getSaveFileName(std::string_view filter, forms::CommonDialog& dialog, std::string_view initDir,
                            std::string_view fileName) {
  try {
    dialog.setUp({.Filter = filter, .InitDir = initDir, .FileName = fileName, .Flags = kSaveDialogFlags});
    dialog.ShowSave();
    return dialog.FileName();
  } catch (const std::exception&) {
    return {};  // a cancel or a failure: the callers treat both as "no file"
  }
}

bool ConfirmUpdate(std::string_view heading, const std::vector<std::string>& files) {
  std::string message(heading);
  for (const std::string& file : files) {
    message += '\r';
    message += file;
  }
  // With no files, the question directly follows the heading.
  message += '\r';
  message += kConfirmQuestion;
  return forms::MsgBox(message, forms::vbQuestion | forms::vbYesNo, kConfirmTitle) == forms::vbYes;
}

}  // namespace kelmora::common
