/*
 * Runs the registration export of an in-process library and turns the outcome into an exit code.
 * Arguments are parsed first, then a registry file named by the user is checked and put into the
 * environment, and only then is the library loaded, because it is the library that does the
 * writing. Failures before the load return the general failure code; those from loading or calling
 * have codes of their own.
 */
#include "apps/kelmora/regsvr_command.h"

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include "apps/kelmora/argument_text.h"
#include "apps/kelmora/recovery_lines.h"
#include "platform/com/hresult.h"
#include "platform/com/registry.h"
#include "platform/com/server_library.h"
#include "platform/core/environment.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::cli {

namespace {

constexpr int kExitNotLoaded = 3;
constexpr int kExitNoEntryPoint = 4;
constexpr int kExitCallFailed = 5;

#ifdef _WIN32
// Here the library writes the system's registry itself, as regsvr32 has it do.
constexpr std::string_view kUsage =
    "Usage: kelmora regsvr [-u] LIBRARY\n"
    "\n"
    "Registers an in-process server library as regsvr32 does: loads it and\n"
    "calls its DllRegisterServer, which writes its classes (and add-ins) into\n"
    "the Windows registry, under HKEY_CURRENT_USER\\Software\\Classes and the\n"
    "add-in list of the IDE, and under HKEY_LOCAL_MACHINE too when run as\n"
    "administrator. This changes the real registry of this Windows account.\n"
    "\n"
    "Options:\n"
    "  -u               unregister: call DllUnregisterServer instead\n"
    "  --registry FILE  the registry file of the Linux host, for the tests of\n"
    "                   a build; what the library writes here goes to the\n"
    "                   Windows registry all the same\n"
    "  -h, --help       show this help\n";
#else
constexpr std::string_view kUsage =
    "Usage: kelmora regsvr [-u] [--registry FILE] LIBRARY\n"
    "\n"
    "Registers an in-process server library: loads it and calls its\n"
    "DllRegisterServer, which records its classes (and add-ins) in the class\n"
    "registry. The registry is $KELMORA_REGISTRY, else\n"
    "~/.config/Kelmora/registry.ini.\n"
    "\n"
    "Options:\n"
    "  -u               unregister: call DllUnregisterServer instead\n"
    "  --registry FILE  use FILE as the class registry: a registry file, or a\n"
    "                   new file in a folder that exists\n"
    "  -h, --help       show this help\n";
#endif

// Command-line text (see argument_text.h).
struct Options {
  bool unregister = false;
  // Empty when the option was not given; the environment variable is then left as it was.
  std::string registry;
  std::string library;
};

// Reads the arguments from left to right. When it returns false, the reason or the usage is
// already on the error stream, so the caller only returns its exit code.
bool parse(std::span<const std::string_view> args, Options& options, CommandIo& io) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "-u") {
      options.unregister = true;
    } else if (arg == "--registry" && i + 1 < args.size()) {
      // Takes the next argument as the value, even one that starts with a dash. As the last
      // argument, --registry has no value and is reported as an unknown option.
      options.registry = std::string(args[++i]);
    } else if (!arg.empty() && arg[0] == '-') {
      // A library whose name starts with a dash has to be given with a folder, as in ./-name.
      io.err << "kelmora regsvr: unknown option '" << shownArgument(arg) << "'\n" << kUsage;
      return false;
    } else if (options.library.empty()) {
      options.library = std::string(arg);
    } else {
      io.err << "kelmora regsvr: one LIBRARY only\n" << kUsage;
      return false;
    }
  }
  if (options.library.empty()) {
    io.err << kUsage;
    return false;
  }
  return true;
}

// Why the registry file the user named cannot be written, if it cannot: it
// must be a registry file, or not exist yet in a folder that does.
std::optional<std::string> refusedRegistry(const std::filesystem::path& file) {
  // Three outcomes: a registry that can be read is accepted, an error gives its description as the
  // reason, and a result that tests false goes on to the folder check below.
  try {
    if (com::Registry::readForUpdate(file)) return std::nullopt;
  } catch (const core::RuntimeError& e) {
    return e.Description();
  }
  // A bare name such as "new.ini" has an empty parent path; made absolute first, it yields the
  // current folder.
  const std::filesystem::path folder = std::filesystem::absolute(file).parent_path();
  std::error_code ec;
  // With `ec`, a folder that cannot be examined counts as missing instead of raising an exception.
  if (!std::filesystem::is_directory(folder, ec)) return core::fileError(ENOENT, core::pathText(folder)).Description();
  return std::nullopt;
}

}  // namespace

int runRegsvrCommand(std::span<const std::string_view> args, CommandIo& io) {
  // Looks through all arguments before parsing, so help is shown even beside a wrong option or
  // with no library named.
  for (const std::string_view arg : args)
    if (arg == "-h" || arg == "--help") {
      io.out << kUsage;
      return kExitOk;
    }
  Options options;
  if (!parse(args, options, io)) return kExitFailure;
  // Set up before the registry file is first read, and kept until the command returns.
  const core::ScopedRecoveryNotices notices(noticesTo(io.err));
  if (!options.registry.empty()) {
    if (const std::optional<std::string> why = refusedRegistry(argumentPath(options.registry))) {
      io.err << "kelmora regsvr: " << *why << "; the registry is left as it is\n";
      return kExitFailure;
    }
    // The library reads the variable as the system's text.
    const std::optional<std::string> registry = systemTextOfArgument(options.registry);
    if (!registry) {
      io.err << "kelmora regsvr: " << shownArgument(options.registry)
             << ": the name has a character that the system code page cannot spell; the registry is left as it "
                "is\n";
      return kExitFailure;
    }
    // Changes the environment of the whole process, and is not undone on return.
    core::setEnvironmentVariable(com::kRegistryVariable, *registry);
  }

  const std::string_view entry = options.unregister ? "DllUnregisterServer" : "DllRegisterServer";
  try {
    const com::ServerLibrary library(argumentPath(options.library));
    const com::HRESULT hr = options.unregister ? library.DllUnregisterServer() : library.DllRegisterServer();
    // Here the library was loaded and its export ran but reported failure, which is kept apart
    // from the exceptions below.
    if (com::failed(hr)) {
      io.err << "kelmora regsvr: " << entry << " in " << core::pathText(library.path())
             << " failed: " << com::describeResult(hr) << "\n";
      return kExitCallFailed;
    }
    io.out << entry << " in " << core::pathText(library.path()) << " succeeded.\n";
    return kExitOk;
  } catch (const core::RuntimeError& e) {
    io.err << "kelmora regsvr: " << shownArgument(options.library) << ": " << e.Description() << "\n";
    // `library` is already gone here, so the message names the argument instead of its path. Only
    // the missing export has an error number of its own; any other RuntimeError counts as not
    // loaded.
    return e.Number() == com::kErrNoEntryPoint ? kExitNoEntryPoint : kExitNotLoaded;
  }
}

}  // namespace kelmora::cli
