/*
 * Starts the program with CreateProcessW and waits for it once, up to the deadline. The arguments
 * are joined into a single command line, quoted so that the child splits them back unchanged, and
 * the three streams are opened as inheritable handles that stay open until the function returns.
 */
#include <windows.h>

#include <stdexcept>

#include "platform/core/ansi_text_win32.h"
#include "platform/core/path_text.h"
#include "tests/support/run_program.h"

namespace kelmora::testing {

namespace {

class InheritedHandle {
 public:
  InheritedHandle(const std::filesystem::path& path, bool write) {
    // Without the TRUE here the child would not inherit the handle, even though CreateProcessW is
    // told to pass handles on.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const std::wstring name = path.empty() ? L"NUL" : path.native();
    h_ = ::CreateFileW(name.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A constructor that throws runs no destructor, so CloseHandle only ever gets a valid handle.
    if (h_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + core::pathText(path));
  }
  ~InheritedHandle() { ::CloseHandle(h_); }
  InheritedHandle(const InheritedHandle&) = delete;
  InheritedHandle& operator=(const InheritedHandle&) = delete;
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

// One argument as the C runtime of the started program splits it again:
// quotes around it, backslashes doubled before a quote, quotes escaped.
void appendQuoted(std::wstring& line, const std::wstring& arg) {
  line += L'"';
  size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are special only before a quote. One backslash and a quote become 1 * 2 + 1 = 3
    // backslashes and the quote; before any other character the run is written as it was.
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

}  // namespace

ProgramExit runProgram(const std::filesystem::path& dir, const std::vector<std::string>& argv,
                       const ProgramStreams& streams, std::chrono::seconds deadline, ArgumentText text) {
  std::wstring commandLine;
  for (const std::string& arg : argv) {
    if (!commandLine.empty()) commandLine += L' ';
    appendQuoted(commandLine, text == ArgumentText::Utf8 ? core::wideFromUtf8(arg) : core::wideFromAnsi(arg));
  }
  const InheritedHandle in(streams.in, false);
  const InheritedHandle out(streams.out, true);
  const InheritedHandle err(streams.err, true);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in.get();
  startup.hStdOutput = out.get();
  startup.hStdError = err.get();
  PROCESS_INFORMATION process{};
  const std::wstring program = core::pathFromText(argv.at(0)).native();
  // CreateProcessW may write into the command line, so it gets the string's own mutable buffer.
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                        dir.c_str(), &startup, &process))
    throw std::runtime_error("cannot start " + argv[0] + ": error " + std::to_string(::GetLastError()));
  ::CloseHandle(process.hThread);

  ProgramExit run;
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(deadline).count();
  if (::WaitForSingleObject(process.hProcess, static_cast<DWORD>(millis)) == WAIT_TIMEOUT) {
    // Termination is asynchronous, so the second wait is needed before the exit code is final. 137
    // matches what the POSIX version reports for a killed program.
    run.hung = true;
    ::TerminateProcess(process.hProcess, 137);
    ::WaitForSingleObject(process.hProcess, INFINITE);
  }
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hProcess);
  run.exitCode = static_cast<int>(code);
  return run;
}

}  // namespace kelmora::testing
