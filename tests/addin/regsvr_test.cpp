// `kelmora regsvr` over the add-in library and libraries that cannot register.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/com/registry.h"
#include "tests/cli/run_kelmora.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

// The path goes into the command lines and into the expected messages, so both use this one
// resolved spelling. weakly_canonical does not fail if the library is absent.
const std::filesystem::path kLibrary = std::filesystem::weakly_canonical(KELMORA_ADDIN_LIBRARY);

// The two runs share state only through the registry file in the temporary folder, so the second
// has something to remove. Each check builds a new com::Registry after the run it looks at, and no
// object from before a run answers for it.
TEST(Regsvr, RegistersAndUnregisters) {
  TempDir dir;
  const std::string registry = (dir / "registry.ini").string();
  const KelmoraRun reg = runKelmora(dir, {"regsvr", "--registry", registry, kLibrary.string()});
  EXPECT_EQ(reg.exitCode, 0) << reg.err;
  EXPECT_EQ(reg.out, "DllRegisterServer in " + kLibrary.string() + " succeeded.\n");
  EXPECT_TRUE(com::Registry(registry).classIdOf("Kelmora.CodeFormatter"));
  EXPECT_EQ(com::Registry(registry).addIns().size(), 2u);

  const KelmoraRun unreg = runKelmora(dir, {"regsvr", "-u", "--registry", registry, kLibrary.string()});
  EXPECT_EQ(unreg.exitCode, 0) << unreg.err;
  EXPECT_EQ(unreg.out, "DllUnregisterServer in " + kLibrary.string() + " succeeded.\n");
  EXPECT_FALSE(com::Registry(registry).classIdOf("Kelmora.CodeFormatter"));
}

// All rows share one folder, so a row must leave the fixtures as the next ones expect them.
TEST(Regsvr, Failures) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder.ini");
  const std::string project = "Type=Exe\r\nModule=M; M.bas\r\n";
  writeFixture(dir / "App.vbp", project);
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int exitCode;
    std::string errPart;
  };
  // The exit code tells the stage that failed: 2 for the arguments or the registry path, 3 for a
  // library that is not there, 4 for a missing entry point, 5 for a registration that ran and
  // failed.
  const Case kCases[] = {
      {"no library", {"regsvr"}, 2, "Usage: kelmora regsvr"},
      {"unknown option", {"regsvr", "-x", kLibrary.string()}, 2, "unknown option '-x'"},
      {"missing file", {"regsvr", (dir / "none.so").string()}, 3, "none.so"},
      {"no exports", {"regsvr", KELMORA_NO_EXPORTS}, 4, "Can't find DLL entry point"},
      {"registry is a folder",
       {"regsvr", "--registry", (dir / "folder.ini").string(), kLibrary.string()},
       2,
       "kelmora regsvr: Is a directory: " + (dir / "folder.ini").string()},
      {"registry is another file",
       {"regsvr", "--registry", (dir / "App.vbp").string(), kLibrary.string()},
       2,
       "kelmora regsvr: Not a class registry file: " + (dir / "App.vbp").string() +
           "; the registry is left as it is\n"},
      {"registry folder missing",
       {"regsvr", "--registry", (dir / "new" / "registry.ini").string(), kLibrary.string()},
       2,
       "kelmora regsvr: No such file or directory: " + (dir / "new").string()},
      // Nothing can be created at the top of /proc: the library's own write fails.
      {"registry not writable",
       {"regsvr", "--registry", "/proc/kelmora-registry.ini", kLibrary.string()},
       5,
       "DllRegisterServer in " + kLibrary.string() + " failed: "},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch; c.what tells which row
  // it was.
  for (const Case& c : kCases) {
    const KelmoraRun run = runKelmora(dir, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.errPart), std::string::npos) << c.what << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << c.what;
  }
  // One row passed this project as the registry, so its bytes must have survived the run.
  EXPECT_EQ(slurp(dir / "App.vbp"), project);
  // A refused registry path must not leave its missing parent folder behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "new"));
}

}  // namespace
}  // namespace kelmora::testing
