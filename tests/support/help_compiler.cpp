#include "tests/support/help_compiler.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

#include "tests/support/temp_dir.h"

namespace kelmora::testing {

namespace {

const char* const kCompiler = "/usr/bin/chmcmd";

int runCompiler(const std::filesystem::path& folder, const std::string& project) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    const int quiet = ::open("/dev/null", O_WRONLY);  // compiler chatter is of no interest
    if (quiet >= 0) {
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
    }
    ::execl(kCompiler, kCompiler, project.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string page(const std::string& id) {
  return "<html><head><title>" + id + "</title></head><body>" + id + "</body></html>\r\n";
}

}  // namespace

CompiledHeader compileHelpHeader(const std::filesystem::path& header) {
  const std::filesystem::path folder = header.parent_path();
  const std::string stem = header.stem().string();
  CompiledHeader result;
  std::string files, aliases, firstPage;
  std::istringstream lines(slurp(header));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // "#define " + ID + two spaces + number
    if (line.rfind("#define ", 0) != 0 || line.size() < 19 || line.compare(16, 2, "  ") != 0)
      throw std::runtime_error("not a header entry: " + line);
    const std::string id = line.substr(8, 8);
    result.numbers.push_back(static_cast<uint32_t>(std::stoul(line.substr(18))));
    writeFixture(folder / (id + ".htm"), page(id));
    if (files.empty()) firstPage = id + ".htm";
    files += id + ".htm\r\n";
    aliases += id + "=" + id + ".htm\r\n";
  }
  writeFixture(folder / (stem + ".hhp"),
               "[OPTIONS]\r\nCompiled file=" + stem + ".chm\r\nDefault topic=" + firstPage +
                   "\r\nTitle=Index\r\n\r\n[FILES]\r\n" + files +
                   "\r\n[ALIAS]\r\n" + aliases + "\r\n[MAP]\r\n#include " + header.filename().string() +
                   "\r\n");
  result.exitCode = runCompiler(folder, stem + ".hhp");
  if (result.exitCode == 0) result.map = htmlhelp::readContextMap(folder / (stem + ".chm"));
  return result;
}

}  // namespace kelmora::testing
