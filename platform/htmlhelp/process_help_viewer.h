#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/htmlhelp/help_viewer.h"

namespace kelmora::htmlhelp {

// How to start one help viewer program. In the argument templates "%f"
// stands for the help file's full path, "%t" for the topic's path inside it
// and "%%" for a percent sign.
struct ViewerCommand {
  std::filesystem::path program;
  std::vector<std::string> contentsArgs;
  std::vector<std::string> topicArgs;
};

// The viewers this platform knows, in order of preference (program names).
const std::vector<ViewerCommand>& knownViewers();

// The viewer to use: `preferred` (a program name looked up on `searchPath`, or
// a path; typically a setting the host passes in) when it can be run, else the
// first known viewer found on `searchPath` (a PATH-style list). A preferred
// program that is not a known one gets the templates {"%f"} for both calls.
std::optional<ViewerCommand> findViewer(std::string_view preferred, std::string_view searchPath);

// The arguments after the program's name, with the placeholders replaced.
std::vector<std::string> expandArguments(const std::vector<std::string>& templates, std::string_view file,
                                         std::string_view topic);

// The real viewer: starts the viewer program as a separate process with
// posix_spawn, its arguments passed as a vector (never through a shell),
// standard input from /dev/null, in its own process group.
//  - HH_DISPLAY_TOC opens the file.
//  - HH_HELP_CONTEXT looks the ID up in the file's context map and opens that
//    topic; an ID the map lacks (or a file without a map) opens the file, so
//    the user still gets the help.
//  - A file that does not exist, and other commands, start nothing.
// The owner window cannot own another process's window and is not used.
// Finished viewers are reaped on later calls, so none lingers as a zombie.
class ProcessHelpViewer : public HelpViewer {
 public:
  explicit ProcessHelpViewer(ViewerCommand command);
  bool htmlHelp(WindowHandle owner, std::string_view file, uint32_t command, uint32_t data) override;

  const ViewerCommand& command() const { return command_; }
  // Blocks until every viewer started by this object has exited.
  void waitForViewers();

 private:
  bool spawn(const std::vector<std::string>& args);
  void reapFinished();

  ViewerCommand command_;
  std::vector<pid_t> running_;
};

// The viewer of this user: findViewer(preferred, $PATH) started as a process,
// or nullptr when no viewer program can be found.
std::unique_ptr<ProcessHelpViewer> userHelpViewer(std::string_view preferred);

}  // namespace kelmora::htmlhelp
