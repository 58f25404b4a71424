// <windows.h> comes before the other system headers, which need its types.
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "platform/forms/constants.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_backend.h"

namespace kelmora::win32 {

namespace {

// VB's box styles and answers are the system's own values (buttons 0-5,
// icons 16-64, default button 0/256/512; answers 1-7): they pass through.
constexpr UINT kBoxStyleMask = 0x7 | 0x70 | 0x300;

// "Text (*.txt)|*.txt|All|*.*" as the dialog's list of NUL-ended pairs.
std::wstring filterList(const std::string& filter) {
  std::wstring list = toWide(filter);
  if (list.empty()) return list;
  for (wchar_t& c : list)
    if (c == L'|') c = L'\0';
  list.push_back(L'\0');
  list.push_back(L'\0');
  return list;
}

// "*.chm" or ".chm" as the extension the dialog appends: "chm".
std::wstring extension(const std::string& defaultExt) {
  std::wstring ext = toWide(defaultExt);
  while (!ext.empty() && (ext.front() == L'*' || ext.front() == L'.')) ext.erase(0, 1);
  return ext;
}

// The common dialog's own flags that the model's Flags carry through.
constexpr DWORD kDialogFlags = OFN_READONLY | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                               OFN_NOVALIDATE | OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST |
                               OFN_CREATEPROMPT | OFN_NOREADONLYRETURN | OFN_NOTESTFILECREATE;

}  // namespace

forms::VbMsgBoxResult Win32Backend::messageBox(const forms::MessageBoxRequest& request) {
  flushPending();
  const std::wstring text = toWide(request.Prompt);
  const std::wstring title = toWide(request.Title);
  const int answer =
      MessageBoxW(dialogOwner(), text.c_str(), title.c_str(), static_cast<UINT>(request.Buttons) & kBoxStyleMask);
  if (answer == 0) {
    const bool onlyOk = (request.Buttons & forms::kMsgBoxButtonsMask) == forms::vbOKOnly;
    return onlyOk ? forms::vbOK : forms::vbCancel;
  }
  return static_cast<forms::VbMsgBoxResult>(answer);
}

forms::FileDialogOutcome Win32Backend::fileDialog(const forms::FileDialogRequest& request) {
  flushPending();
  const bool save = request.Kind == forms::FileDialogKind::Save;
  const std::wstring filter = filterList(request.Filter);
  const std::wstring folder = toWide(request.InitDir);
  const std::wstring title = toWide(request.DialogTitle);
  const std::wstring ext = extension(request.DefaultExt);
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring given = toWide(request.FileName);
  given.copy(file.data(), std::min(given.size(), file.size() - 1));

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = dialogOwner();
  ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(request.FilterIndex > 0 ? request.FilterIndex : 1);
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  ofn.Flags = (static_cast<DWORD>(request.Flags) & kDialogFlags) | OFN_EXPLORER;
  const BOOL chosen = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  if (!chosen) return {true, {}, request.FilterIndex};
  return {false, fromWide(file.data()), static_cast<int16_t>(ofn.nFilterIndex)};
}

}  // namespace kelmora::win32
