#include "platform/com/registry.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "platform/core/environment.h"
#include "platform/core/file_io.h"
#include "platform/core/runtime_error.h"
#include "tests/support/platform_files.h"
#include "tests/support/temp_dir.h"

namespace kelmora::com {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using namespace std::string_literals;

constexpr CLSID kFormatter = makeGuid("{62F4B4DF-0200-11D9-B84C-9DC4C37C905E}");
constexpr CLSID kIndexer = makeGuid("{07C23A6F-E632-4DEC-B20D-1FA0D767854A}");
constexpr GUID kTypeLib = makeGuid("{62F4B4DD-0200-11D9-B84C-9DC4C37C905E}");

// Sets an environment variable for the life of the object.
class ScopedVariable {
 public:
  // Copies the old value before the variable is set, because the pointer from getenv may no longer
  // be valid after the environment changes.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old) previous_ = old;
    had_ = old != nullptr;
    core::setEnvironmentVariable(name, value);
  }
  ~ScopedVariable() {
    if (had_) core::setEnvironmentVariable(name_, previous_.c_str());
    else core::unsetEnvironmentVariable(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the value is needed only during
  // construction and may be a temporary.
  const char* name_;
  std::string previous_;
  // Tells a variable that was set to an empty text from one that was not set, which previous_
  // alone cannot do; the destructor unsets only the second kind.
  bool had_ = false;
};

ServerRegistration kelmoraServer(const std::filesystem::path& library) {
  return {{{kFormatter, "Kelmora.CodeFormatter", "Vantrel", library},
           {kIndexer, "Kelmora.ContextHelpIndexer", "VB6 Help Context ID Indexer", library}},
          {{"Kelmora.CodeFormatter", "Vantrel", 0}, {"Kelmora.ContextHelpIndexer", "VB6 Help Context ID Indexer", 0}},
          TypeLibRegistration{kTypeLib, "Kelmora", "Vantrel", "1.0", library}};
}

TEST(Registry, RegisteredClassesReadBack) {
  TempDir dir;
  Registry registry(dir / "sub" / "registry.ini");  // the folder is created on the first write
  registry.registerServer(kelmoraServer("/opt/kelmora/libkelmora.so"));

  // A second object on the same path shows that the data went through the file.
  const Registry reader(registry.file());
  EXPECT_EQ(reader.classIdOf("Kelmora.CodeFormatter"), kFormatter);
  // ProgIDs are found whatever their letter case, and the stored spelling comes back in progId
  // below.
  EXPECT_EQ(reader.classIdOf("KELMORA.contexthelpindexer"), kIndexer);
  EXPECT_FALSE(reader.classIdOf("Kelmora.Nothing"));
  const auto info = reader.classInfo(kIndexer);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->progId, "Kelmora.ContextHelpIndexer");
  EXPECT_EQ(info->description, "VB6 Help Context ID Indexer");
  EXPECT_EQ(info->libraryPath, "/opt/kelmora/libkelmora.so");
  // kelmoraServer names no threading model, so this value is a default.
  EXPECT_EQ(info->threadingModel, "Apartment");
  const auto lib = reader.typeLib(kTypeLib);
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->name, "Kelmora");
  EXPECT_EQ(lib->path, "/opt/kelmora/libkelmora.so");

  const auto addIns = reader.addIns();
  // Asserted, not expected, since the lines below index both elements.
  ASSERT_EQ(addIns.size(), 2u);
  EXPECT_EQ(addIns[0].progId, "Kelmora.CodeFormatter");
  EXPECT_EQ(addIns[0].description, "Vantrel");
  EXPECT_EQ(addIns[1].progId, "Kelmora.ContextHelpIndexer");
  EXPECT_EQ(addIns[1].loadBehavior, 0u);
}

TEST(Registry, TheAddInManagerRemembersTheLoadBehaviour) {
  TempDir dir;
  Registry registry(dir / "registry.ini");
  registry.registerServer(kelmoraServer("/a/lib.so"));
  // The lower-case name must reach the existing entry; the two flags together make the 3 checked
  // below.
  EXPECT_TRUE(registry.setAddInLoadBehavior("kelmora.codeformatter", kAddInConnected | kAddInLoadOnStartup));
  // An unknown add-in gives false, without an exception and without a new entry being reported as
  // set.
  EXPECT_FALSE(registry.setAddInLoadBehavior("Kelmora.Unknown", kAddInConnected));
  registry.registerServer(kelmoraServer("/b/lib.so"));  // registering again keeps the choice
  // The second registration carried load behaviour 0, yet 3 stays, while the class path did move
  // from /a to /b.
  EXPECT_EQ(registry.addIn("Kelmora.CodeFormatter")->loadBehavior, 3u);
  EXPECT_EQ(registry.classInfo(kFormatter)->libraryPath, "/b/lib.so");
  registry.registerAddIn({"Kelmora.CodeFormatter", "Vantrel", 0});  // a single entry is set as given
  EXPECT_EQ(registry.addIn("Kelmora.CodeFormatter")->loadBehavior, 0u);
}

TEST(Registry, UnregisteringRemovesEveryKeyOfTheLibrary) {
  TempDir dir;
  Registry registry(dir / "registry.ini");
  writeFixture(registry.file(), "; the user's own note\n");
  registry.registerServer(kelmoraServer("/a/lib.so"));
  registry.unregisterServer(kelmoraServer("/a/lib.so"));
  // The user's comment outlives the registration; one newline more than was planted is all that is
  // left of it.
  EXPECT_EQ(slurp(registry.file()), "; the user's own note\n\n");
  EXPECT_FALSE(registry.classIdOf("Kelmora.CodeFormatter"));
  EXPECT_TRUE(registry.addIns().empty());
}

TEST(Registry, ARenamedClassLeavesNoStaleProgId) {
  TempDir dir;
  Registry registry(dir / "registry.ini");
  registry.registerClass({kFormatter, "Kelmora.OldName", "Vantrel", "/a/lib.so"});
  registry.registerClass({kIndexer, "Kelmora.Other", "x", "/a/lib.so"});
  // The same CLSID comes back under a new ProgID, so the old ProgID entry has to go or it would
  // still lead to this class.
  registry.registerClass({kFormatter, "Kelmora.CodeFormatter", "Vantrel", "/a/lib.so"});
  EXPECT_FALSE(registry.classIdOf("Kelmora.OldName"));
  EXPECT_EQ(registry.classIdOf("Kelmora.CodeFormatter"), kFormatter);
  // A ProgID that was taken over by another class survives that class's removal.
  registry.registerClass({kIndexer, "Kelmora.CodeFormatter", "x", "/a/lib.so"});
  // kFormatter was last registered under this ProgID, but the name now leads to kIndexer. Removal
  // therefore has to depend on which class the ProgID names at that moment.
  registry.unregisterClass(kFormatter);
  EXPECT_EQ(registry.classIdOf("Kelmora.CodeFormatter"), kIndexer);
  EXPECT_FALSE(registry.classInfo(kFormatter));
}

TEST(Registry, ADamagedFileIsReadAsFarAsItCanBe) {
  TempDir dir;
  // The s suffix takes the length from the literal. Without it the text would end at the leading
  // zero byte and the string would be empty.
  const std::string damaged =
      "\x00\xff\xfe junk\n"
      "[ProgID\\Kelmora.CodeFormatter]\nCLSID={62F4B4DF-0200-11D9-B84C-9DC4C37C905E}\n"
      "[ProgID\\Kelmora.Broken]\nCLSID={not a guid}\n"
      "[CLSID\\{62f4b4df-0200-11d9-b84c-9dc4c37c905e}]\nInprocServer32=/x/lib.so\n"
      "[CLSID\\{07C23A6F-E632-4DEC-B20D-1FA0D767854A}\nInprocServer32=/lost.so\n"
      "[AddIns\\Kelmora.CodeFormatter]\nLoadBehavior=banana\n"
      "[AddIns\\bad name!]\nLoadBehavior=1\n"
      "[AddIns\\Kelmora.ContextHelpIndexer]\nLoadBehavior=2\nDescription=Indexer\n"s;
  writeFixture(dir / "registry.ini", damaged);
  const Registry registry(dir / "registry.ini");
  // The junk line before the first section does not stop the reading.
  EXPECT_EQ(registry.classIdOf("Kelmora.CodeFormatter"), kFormatter);
  EXPECT_FALSE(registry.classIdOf("Kelmora.Broken"));
  // The section name has its GUID in lower case and still matches. The later header without a
  // closing bracket opens no section for kIndexer, and the /lost.so line under it must not replace
  // this path either.
  EXPECT_EQ(registry.classInfo(kFormatter)->libraryPath, "/x/lib.so");
  EXPECT_FALSE(registry.classInfo(kIndexer));
  const auto addIns = registry.addIns();
  // Three add-in sections are in the text, but "bad name!" is no valid ProgID and is passed over.
  ASSERT_EQ(addIns.size(), 2u);
  // A load behaviour that is no number, here "banana", reads as 0 and the add-in stays listed.
  EXPECT_EQ(addIns[0].loadBehavior, 0u);
  EXPECT_EQ(addIns[1].loadBehavior, 2u);
  EXPECT_EQ(addIns[1].description, "Indexer");

  // A file that does not exist reads as an empty registry, not as an error.
  const Registry missing(dir / "none.ini");
  EXPECT_FALSE(missing.classIdOf("Kelmora.CodeFormatter"));
  EXPECT_TRUE(missing.addIns().empty());
  const Registry folder(dir.path());  // unreadable as a file
  EXPECT_TRUE(folder.addIns().empty());
}

TEST(Registry, AFailedWriteLeavesThePreviousFile) {
  const core::WriteStep steps[] = {core::WriteStep::CreateTemp, core::WriteStep::Write, core::WriteStep::Flush,
                                   core::WriteStep::Rename};
  for (const auto step : steps) {
    TempDir dir;
    Registry registry(dir / "registry.ini");
    writeFixture(registry.file(), "; kept\n");  // so that every rewrite has bytes to write
    registry.registerServer(kelmoraServer("/a/lib.so"));
    const std::string before = slurp(registry.file());
    core::ScopedWriteFault fault([&](core::WriteStep s, const std::filesystem::path&) { return s == step ? EIO : 0; });
    EXPECT_THROW(registry.unregisterServer(kelmoraServer("/a/lib.so")), core::RuntimeError);
    EXPECT_THROW(registry.setAddInLoadBehavior("Kelmora.CodeFormatter", 1), core::RuntimeError);
    EXPECT_EQ(slurp(registry.file()), before);
  }
}

// Another program (a second regsvr) writes the registry between this
// writer's read and its write: its keys stay, and this writer's are added.
TEST(Registry, AnotherWriterBetweenTheReadAndTheWriteIsNotLost) {
  for (const bool existed : {false, true}) {
    TempDir dir;
    Registry registry(dir / "registry.ini");
    if (existed) writeFixture(registry.file(), "; kept\n");
    int others = 0;
    const core::ScopedWriteFault other([&](core::WriteStep step, const std::filesystem::path& target) {
      if (step == core::WriteStep::Rename && others++ == 0)
        writeFixture(target,
                     (existed ? slurp(target) : "") + "[AddIns\\Other.AddIn]\nDescription=Theirs\nLoadBehavior=0\n");
      return 0;
    });
    registry.registerAddIn({"Kelmora.CodeFormatter", "Vantrel", 3});
    EXPECT_EQ(others, 2) << "written once more, after reading what the other program wrote";
    EXPECT_TRUE(registry.addIn("Other.AddIn").has_value());
    ASSERT_TRUE(registry.addIn("Kelmora.CodeFormatter").has_value());
    EXPECT_EQ(registry.addIn("Kelmora.CodeFormatter")->loadBehavior, 3u);
  }
}

TEST(Registry, RefusesProgIdsAndTextsTheFileCannotHold) {
  TempDir dir;
  Registry registry(dir / "registry.ini");
  const std::string progIds[] = {"",           "1Kelmora.X", "Kelmora X",
                                 "Kelmora\\X", "Kelmora]X",  "A234567890123456789012345678901234567890"};
  for (const auto& progId : progIds) {
    EXPECT_FALSE(Registry::validProgId(progId)) << progId;
    EXPECT_THROW(registry.registerClass({kFormatter, progId, "d", "/a/lib.so"}), core::RuntimeError);
    EXPECT_THROW(registry.registerAddIn({progId, "d", 0}), core::RuntimeError);
  }
  EXPECT_TRUE(Registry::validProgId("Kelmora.CodeFormatter"));
  EXPECT_TRUE(Registry::validProgId("A23456789012345678901234567890123456789"));
  EXPECT_THROW(registry.registerClass({kFormatter, "Kelmora.X", "two\nlines", "/a/lib.so"}), core::RuntimeError);
  EXPECT_FALSE(std::filesystem::exists(registry.file()));
}

// A registry writer rewrites only a registry: never a project file or a
// system file that a mistyped --registry names, nor a file with stray lines.
TEST(Registry, WritersRefuseAFileThatIsNoRegistry) {
  // Lines with no section, a section of a foreign kind, and a good section followed by a line that
  // is neither key nor comment. The last shows that one valid section is not enough.
  const std::string notRegistries[] = {
      "Type=Exe\r\nModule=M; M.bas\r\nName=\"App\"\r\n",
      "UUID=1234 / ext4 defaults 0 1\n",
      "[Settings]\nAutoShow=1\n",
      "[ProgID\\Kelmora.X]\nCLSID={62F4B4DF-0200-11D9-B84C-9DC4C37C905E}\njust a line\n",
  };
  for (const std::string& bytes : notRegistries) {
    TempDir dir;
    writeFixture(dir / "registry.ini", bytes);
    Registry registry(dir / "registry.ini");
    try {
      registry.registerServer(kelmoraServer("/a/lib.so"));
      // Reached only if nothing was thrown; the try block is used so that number and text of the
      // error can both be checked.
      ADD_FAILURE() << bytes;
    } catch (const core::RuntimeError& e) {
      EXPECT_EQ(e.Number(), 321);
      EXPECT_EQ(e.Description(), "Not a class registry file: " + registry.file().string());
    }
    EXPECT_EQ(slurp(registry.file()), bytes);
  }
  TempDir dir;
  writeFixture(dir / "registry.ini", "; a note\r\n\r\n[AddIns\\Other.AddIn]\r\nLoadBehavior=0\r\n");
  Registry registry(dir / "registry.ini");
  registry.registerServer(kelmoraServer("/a/lib.so"));
  // One add-in was planted and kelmoraServer brings two, which makes 3.
  EXPECT_EQ(registry.addIns().size(), 3u) << "a registry with comments and CR LF is one";
}

TEST(Registry, AFileNamedByTheEnvironmentGetsNoFolderCreated) {
  TempDir dir;
  ScopedVariable registryVariable(kRegistryVariable, (dir / "missing" / "reg.ini").string().c_str());
  EXPECT_THROW(defaultRegistry().registerServer(kelmoraServer("/a/lib.so")), core::RuntimeError);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(Registry, TheDefaultLocationCanBeNamedByTheEnvironment) {
  ScopedVariable registryVariable(kRegistryVariable, "/tmp/elsewhere/reg.ini");
  ScopedVariable config(kelmora::testing::kConfigHomeVariable, kelmora::testing::kConfigHome);
  EXPECT_EQ(defaultRegistryPath(), std::filesystem::path("/tmp/elsewhere/reg.ini"));
  // An empty value counts as not set, so the path falls back to the configuration folder.
  // registryVariable still restores the state from before the test.
  core::setEnvironmentVariable(kRegistryVariable, "");
  EXPECT_EQ(defaultRegistry().file(),
            std::filesystem::path(kelmora::testing::kConfigHome) / "Kelmora" / "registry.ini");
}

}  // namespace
}  // namespace kelmora::com
