/*
 * Shows help by starting an external viewer program with the file, and the topic when one is
 * found. findViewer pairs a program with its argument templates, htmlHelp picks the template list,
 * expandArguments fills it in, and spawn starts the process and records its pid in running_. That
 * list is shared between calls: each htmlHelp first drops the viewers that have ended, and
 * waitForViewers blocks on the rest and clears it.
 */
#include "platform/htmlhelp/process_help_viewer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/core/runtime_error.h"
#include "platform/htmlhelp/chm_context_map.h"
#include "platform/htmlhelp/system_help_viewer.h"

// POSIX leaves it to the program to declare environ.
extern char** environ;

namespace kelmora::htmlhelp {

namespace {

// Folders often carry the execute bit too, so access alone would accept them.
bool isExecutableFile(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::filesystem::path> locate(std::string_view program, std::string_view searchPath) {
  if (program.empty()) return std::nullopt;
  // A name with a slash is taken as a path and is not searched for.
  if (program.find('/') != std::string_view::npos) {
    if (isExecutableFile(std::filesystem::path(program))) return std::filesystem::path(program);
    return std::nullopt;
  }
  // The step past each colon ends the loop: for "/a:/b", 5 characters long, start is 0, then 3,
  // then 6.
  for (size_t start = 0; start <= searchPath.size();) {
    size_t end = searchPath.find(':', start);
    if (end == std::string_view::npos) end = searchPath.size();
    const std::string_view folder = searchPath.substr(start, end - start);
    // An empty entry would mean the current folder: never searched for a program.
    if (!folder.empty() && folder.front() == '/') {
      const auto candidate = std::filesystem::path(folder) / program;
      if (isExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return std::nullopt;
}

// The result starts with a slash, so a viewer cannot mistake a file named "-x" for an option. If
// the conversion fails, the text is used as given.
std::string absolutePath(std::string_view file) {
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(std::filesystem::path(file), ec);
  return ec ? std::string(file) : absolute.string();
}

}  // namespace

const std::vector<ViewerCommand>& knownViewers() {
  static const std::vector<ViewerCommand> viewers = {
      {"kchmviewer", {"%f"}, {"-showPage", "%t", "%f"}},
      {"xchm", {"%f"}, {"file:%f#xchm:%t"}},
  };
  return viewers;
}

std::optional<ViewerCommand> findViewer(std::string_view preferred, std::string_view searchPath) {
  // Known viewers are matched by file name, so "/opt/bin/xchm" still gets xchm's templates. An
  // empty preferred finds nothing and leads to the search below.
  if (const auto program = locate(preferred, searchPath)) {
    const std::string name = program->filename().string();
    for (const auto& known : knownViewers())
      if (known.program == name) return ViewerCommand{*program, known.contentsArgs, known.topicArgs};
    return ViewerCommand{*program, {"%f"}, {"%f"}};
  }
  for (const auto& known : knownViewers())
    if (const auto program = locate(known.program.string(), searchPath))
      return ViewerCommand{*program, known.contentsArgs, known.topicArgs};
  return std::nullopt;
}

// Each template yields exactly one argument, spaces included. With file "/h/a.chm" and topic
// "/p.htm", "file:%f#xchm:%t" becomes "file:/h/a.chm#xchm:/p.htm".
std::vector<std::string> expandArguments(const std::vector<std::string>& templates, std::string_view file,
                                         std::string_view topic) {
  std::vector<std::string> args;
  for (const auto& t : templates) {
    std::string arg;
    for (size_t i = 0; i < t.size(); ++i) {
      // A percent sign at the very end is copied as it is, which also keeps the read of the next
      // character inside the template.
      if (t[i] != '%' || i + 1 == t.size()) {
        arg += t[i];
        continue;
      }
      // An unknown letter keeps both characters, so "%x" stays "%x". Inserted text is not scanned
      // again, so a percent sign in a file name survives.
      const char what = t[++i];
      if (what == 'f') arg += file;
      else if (what == 't') arg += topic;
      else if (what == '%') arg += '%';
      else arg += t.substr(i - 1, 2);
    }
    args.push_back(std::move(arg));
  }
  return args;
}

ProcessHelpViewer::ProcessHelpViewer(ViewerCommand command) : command_(std::move(command)) {}

bool ProcessHelpViewer::htmlHelp(WindowHandle, std::string_view file, uint32_t command, uint32_t data) {
  reapFinished();
  if (command != HH_DISPLAY_TOC && command != HH_HELP_CONTEXT) return false;
  const std::string path = absolutePath(file);
  struct stat st {};
  if (file.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (command == HH_HELP_CONTEXT) {
    ContextMap map;
    try {
      map = readContextMap(path);
    } catch (const core::RuntimeError&) {
      // A file without a readable map still opens on its contents below.
    }
    // After a failed read the map is empty, so the lookup misses and the contents open instead.
    if (const auto topic = map.find(data); topic != map.end())
      return spawn(expandArguments(command_.topicArgs, path, topic->second));
  }
  return spawn(expandArguments(command_.contentsArgs, path, ""));
}

bool ProcessHelpViewer::spawn(const std::vector<std::string>& args) {
  const std::string program = command_.program.string();
  std::vector<char*> argv;
  // The pointers refer into program and args, which must stay unchanged until posix_spawn returns;
  // the closing null marks the end of the list.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // A child inherits blocked and ignored signals; the empty mask and the default actions undo that
  // for the viewer.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  // Group 0 puts the child in a new group of its own, so Ctrl+C in this program's terminal does
  // not reach it.
  posix_spawnattr_setpgroup(&attr, 0);
  // The attributes set above take effect only through these flags.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  pid_t pid = 0;
  // Does no PATH search of its own, since findViewer has done it. Failure comes back as an error
  // number, not as -1.
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  running_.push_back(pid);
  return true;
}

void ProcessHelpViewer::reapFinished() {
  // waitpid with WNOHANG returns 0 for a viewer still running, which stays listed. ECHILD means
  // there is no such child left to wait for, so its pid goes too.
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

void ProcessHelpViewer::waitForViewers() {
  for (const pid_t pid : running_) {
    int status = 0;
    // Only an interrupted wait is repeated; another error, such as ECHILD, moves on to the next
    // pid.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  running_.clear();
}

std::unique_ptr<ProcessHelpViewer> userHelpViewer(std::string_view preferred) {
  // getenv returns null when PATH is unset, and a string_view must not be built from null.
  const char* searchPath = std::getenv("PATH");
  auto command = findViewer(preferred, searchPath ? searchPath : "");
  if (!command) return nullptr;
  return std::make_unique<ProcessHelpViewer>(std::move(*command));
}

std::unique_ptr<HelpViewer> systemHelpViewer() { return userHelpViewer({}); }

}  // namespace kelmora::htmlhelp
