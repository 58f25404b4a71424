/*
 * Forks the kelmora binary into a child with redirected streams and turns its end into one number;
 * the pid that the start returns goes to the waiting function once, which reaps the child.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "tests/cli/kelmora_process.h"

namespace kelmora::testing {

pid_t startKelmora(const TempDir& dir, std::vector<std::string> args, int out, const std::filesystem::path& err) {
  args.insert(args.begin(), KELMORA_BINARY);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The error file is opened before chdir, so a relative `err` means the test's own folder.
  if (errFd < 0 || ::chdir(dir.path().c_str()) != 0) ::_exit(127);
  ::dup2(errFd, 2);
  if (out < 0) ::close(1);
  else ::dup2(out, 1);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

int exitCodeOf(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace kelmora::testing
