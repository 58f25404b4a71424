/*
 * Starts the program with fork and execv, then polls until it ends or the deadline passes. The
 * child sets up its streams and folder itself, and reports any failure there as exit code 127,
 * which the caller sees as an ordinary exit.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "tests/support/run_program.h"

namespace kelmora::testing {

namespace {

int openOr(const std::filesystem::path& path, const char* fallback, int flags) {
  return ::open(path.empty() ? fallback : path.c_str(), flags, 0644);
}

}  // namespace

ProgramExit runProgram(const std::filesystem::path& dir, const std::vector<std::string>& argv,
                       const ProgramStreams& streams, std::chrono::seconds deadline, ArgumentText) {
  // execv wants writable char pointers ended by a null. They point into this copy, which must
  // therefore outlive the call.
  std::vector<std::string> args = argv;
  std::vector<char*> cargv;
  for (std::string& a : args) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // An output file that is a symbolic link is refused, never written through.
    const int in = openOr(streams.in, "/dev/null", O_RDONLY);
    const int out = openOr(streams.out, "/dev/null", O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
    const int err = openOr(streams.err, "/dev/null", O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
    // The folder changes after the streams are opened, so relative stream paths count from the
    // caller's folder, but a relative program path counts from dir.
    if (in < 0 || out < 0 || err < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(cargv[0], cargv.data());
    ::_exit(127);
  }

  ProgramExit run;
  const auto stop = std::chrono::steady_clock::now() + deadline;
  int status = 0;
  for (;;) {
    // WNOHANG returns 0 at once while the child still runs, which leaves room for the deadline
    // check.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) throw std::runtime_error("waitpid failed");
    if (std::chrono::steady_clock::now() >= stop) {
      // After the kill, the second waitpid reaps the child and fills status, so SIGKILL (9) gives
      // 128 + 9 = 137.
      run.hung = true;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace kelmora::testing
