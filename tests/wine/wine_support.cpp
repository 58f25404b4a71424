/*
 * Helpers for tests that run Windows programs under Wine and look at what they leave in the
 * registry. Paths fixed at build time go through windowsPath, and the program launches go through
 * runProgram, which blocks until the child process ends.
 */
#include "tests/wine/wine_support.h"

#include "platform/core/registry_key_win32.h"

namespace kelmora::wine {

std::filesystem::path windowsPath(const std::string& buildPath) {
  std::string path = buildPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  // Wine's Z: drive maps the Unix root by default, so "/build/a.exe" becomes "Z:\build\a.exe". A
  // path without a leading slash, such as "C:/a.exe", only has its slashes turned.
  return path.starts_with("\\") ? std::filesystem::path("Z:" + path) : std::filesystem::path(path);
}

int runProgram(const std::filesystem::path& program, const std::vector<std::wstring>& args) {
  std::wstring line = L"\"" + program.wstring() + L"\"";
  for (const auto& arg : args) line += L" \"" + arg + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write to the command line, hence the mutable buffer. With no application
  // name given, the program comes from the quoted first word and is searched for, so a bare
  // "regsvr32.exe" works.
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return -1;
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

std::optional<std::wstring> registryString(HKEY root, const std::wstring& key, const std::wstring& name) {
  const auto open = core::RegistryKey::open(root, key);
  // A missing key and a missing value both come back as nullopt; registryKeyExists tells them
  // apart.
  return open ? open->getString(name) : std::nullopt;
}

std::optional<uint32_t> registryDword(HKEY root, const std::wstring& key, const std::wstring& name) {
  const auto open = core::RegistryKey::open(root, key);
  return open ? open->getDword(name) : std::nullopt;
}

bool registryKeyExists(HKEY root, const std::wstring& key) { return core::RegistryKey::open(root, key).has_value(); }

std::filesystem::path addInLibrary() { return windowsPath(KELMORA_ADDIN_LIBRARY); }
std::filesystem::path kelmoraProgram() { return windowsPath(KELMORA_BINARY); }

int indexWithKelmora(const std::filesystem::path& folder) {
  const auto in = [&folder](const char* name) { return (folder / name).wstring(); };
  return runProgram(kelmoraProgram(),
                    {L"index", in("IdxDemo.vbp"), L"--header", in("idx.h"), L"--config", in("idx.hcnf"), L"--text",
                     in("idx.txt"), L"--module-name", L"ModMap", L"--module-file", in("ModMap.bas"), L"--autoload",
                     L"--exclude-list", in("exclude.txt")});
}

int regsvr32(bool unregister) {
  // Silent mode: a message box would wait for a click, and runProgram waits without a time limit.
  std::vector<std::wstring> args = {L"/s"};
  if (unregister) args.push_back(L"/u");
  args.push_back(addInLibrary().wstring());
  return runProgram(L"regsvr32.exe", args);
}

}  // namespace kelmora::wine
