/*
 * Runs a function in a forked child, which first gives up root if it has it, and carries the
 * returned string back through a pipe. An exception from the function becomes text too. The parent
 * drains the pipe, then lets the exit status choose between that text, a skip reason and a note of
 * an abnormal end.
 */
#include "tests/support/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>

namespace kelmora::testing {

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kCannotDrop = 3;

void writeAll(int fd, const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n <= 0) return;
    at += static_cast<size_t>(n);
  }
}

}  // namespace

uid_t unprivilegedUser() { return ::geteuid() == 0 ? kNobody : ::geteuid(); }
gid_t unprivilegedGroup() { return ::geteuid() == 0 ? kNobody : ::getegid(); }

ChildResult runUnprivileged(const std::function<std::string()>& body) {
  int channel[2];
  if (::pipe(channel) != 0) return {std::nullopt, std::string("pipe: ") + std::strerror(errno)};
  const pid_t child = ::fork();
  if (child < 0) return {std::nullopt, std::string("fork: ") + std::strerror(errno)};
  if (child == 0) {
    ::close(channel[0]);
    // Groups go first and the user last: once setuid has given up root, the process may no longer
    // change its groups.
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(unprivilegedGroup()) != 0 || ::setuid(unprivilegedUser()) != 0))
      ::_exit(kCannotDrop);
    std::string text;
    try {
      text = body();
    } catch (const std::exception& e) {
      text = std::string("exception: ") + e.what();
    }
    writeAll(channel[1], text);
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string text;
  char buffer[4096];
  // Reading comes before waitpid because a child whose text overfills the pipe blocks in write
  // until someone reads.
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(channel[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop)
    return {std::nullopt, "the tests run as root and cannot become an unprivileged user"};
  // An abnormal end is given as text, not as a skip reason, so a caller's comparison can fail on
  // it.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {"<the child process ended abnormally, status " + std::to_string(status) + ">", {}};
  return {std::move(text), {}};
}

}  // namespace kelmora::testing
