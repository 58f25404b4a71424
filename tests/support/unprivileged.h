#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace kelmora::testing {

// The user that unprivileged runs take: "nobody" when the tests run as root,
// else the user running them.
uid_t unprivilegedUser();
gid_t unprivilegedGroup();

// What a body run in a child process gave: its text, or why no child could
// run it (a root run that cannot drop its privileges).
struct ChildResult {
  std::optional<std::string> text;
  std::string skipped;
};

// Runs `body` in a forked child process as unprivilegedUser(), so that file
// permissions apply even where the tests run as root; the text it returns
// comes back to the caller.
ChildResult runUnprivileged(const std::function<std::string()>& body);

}  // namespace kelmora::testing
