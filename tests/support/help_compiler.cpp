/*
 * Builds a complete help project from a header of help IDs, compiles it and reads the context map
 * back. One pass over the header collects the numbers, writes a page per ID and gathers the file
 * and alias lists, which then go into the project file. Any non-zero exit code, including the -1
 * for a compiler that could not be started, leaves the map empty.
 */
#include "tests/support/help_compiler.h"

#include <sstream>
#include <stdexcept>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {

namespace {

const char* const kCompiler = "/usr/bin/chmcmd";

// Compiler chatter is of no interest: both streams are discarded.
int runCompiler(const std::filesystem::path& folder, const std::string& project) {
  try {
    return runProgram(folder, {kCompiler, project}, ProgramStreams{}).exitCode;
  } catch (const std::runtime_error&) {
    return -1;
  }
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
    // Headers with CRLF line ends are accepted too, as getline strips only the line feed.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // "#define " + ID + two spaces + number
    if (line.rfind("#define ", 0) != 0 || line.size() < 19 || line.compare(16, 2, "  ") != 0)
      throw std::runtime_error("not a header entry: " + line);
    // The columns are fixed: "#define " fills 0 to 7, the ID 8 to 15, two spaces 16 and 17, and
    // the number starts at 18, hence the minimum of 19 characters. "#define HID_0001  42" gives
    // HID_0001 and 42.
    const std::string id = line.substr(8, 8);
    result.numbers.push_back(static_cast<uint32_t>(std::stoul(line.substr(18))));
    writeFixture(folder / (id + ".htm"), page(id));
    // files is still empty only for the first entry, whose page becomes the default topic.
    if (files.empty()) firstPage = id + ".htm";
    files += id + ".htm\r\n";
    aliases += id + "=" + id + ".htm\r\n";
  }
  writeFixture(folder / (stem + ".hhp"), "[OPTIONS]\r\nCompiled file=" + stem + ".chm\r\nDefault topic=" + firstPage +
                                             "\r\nTitle=Index\r\n\r\n[FILES]\r\n" + files + "\r\n[ALIAS]\r\n" +
                                             aliases + "\r\n[MAP]\r\n#include " + header.filename().string() + "\r\n");
  result.exitCode = runCompiler(folder, stem + ".hhp");
  if (result.exitCode == 0) result.map = htmlhelp::readContextMap(folder / (stem + ".chm"));
  return result;
}

}  // namespace kelmora::testing
