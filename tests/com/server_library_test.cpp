#include "platform/com/server_library.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/com/registry.h"
#include "platform/core/environment.h"
#include "platform/core/runtime_error.h"
#include "tests/com/test_server.h"
#include "tests/support/temp_dir.h"

namespace kelmora::com {
namespace {

using kelmora::com::testing::IAdder;
using kelmora::com::testing::kAdderClsid;
using kelmora::com::testing::kAdderDescription;
using kelmora::com::testing::kAdderProgId;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;

const std::filesystem::path kServer = KELMORA_TEST_SERVER;
const std::filesystem::path kNoExports = KELMORA_TEST_NO_EXPORTS;

// A registry file in a fresh folder, named to the test server through KELMORA_REGISTRY.
class LoaderTest : public ::testing::Test {
 protected:
  // DllRegisterServer takes no arguments, so the variable is how the server learns which file to
  // write; it must be set before any export is called.
  void SetUp() override { core::setEnvironmentVariable(kRegistryVariable, registryFile().string()); }
  void TearDown() override { core::unsetEnvironmentVariable(kRegistryVariable); }
  std::filesystem::path registryFile() const { return dir_ / "registry.ini"; }

  // As a member it exists before SetUp and is destroyed after TearDown, so the variable never
  // outlives the folder it points into.
  TempDir dir_;
};

TEST_F(LoaderTest, RegistrationWritesAndRemovesTheServersKeys) {
  {
    // The block ends the library object before the registry is read, so the checks rest on the
    // file alone.
    ServerLibrary library(kServer);
    ASSERT_EQ(library.DllRegisterServer(), S_OK);
  }
  const Registry registry(registryFile());
  EXPECT_EQ(registry.classIdOf(kAdderProgId), kAdderClsid);
  const auto info = registry.classInfo(kAdderClsid);
  ASSERT_TRUE(info);
  // The server records its own location in canonical form, so the expected path is resolved the
  // same way.
  EXPECT_EQ(info->libraryPath, std::filesystem::weakly_canonical(kServer));
  EXPECT_EQ(info->description, kAdderDescription);
  ASSERT_EQ(registry.addIns().size(), 1u);
  EXPECT_EQ(registry.addIns()[0].progId, kAdderProgId);
  // The GUID repeats the one in test_server.cpp, where the type library's path is left empty; the
  // path found here was filled in during registration.
  const auto lib = registry.typeLib(makeGuid("{5E0B7D42-91C3-4A8E-B6F1-2D49C8A07E35}"));
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->path, info->libraryPath);

  ServerLibrary library(kServer);
  ASSERT_EQ(library.DllUnregisterServer(), S_OK);
  // This Registry was created before the removal and still sees it, so its lookups follow the
  // current file.
  EXPECT_FALSE(registry.classIdOf(kAdderProgId));
  EXPECT_TRUE(registry.addIns().empty());
}

TEST_F(LoaderTest, RegistrationReportsAFailedWrite) {
  std::filesystem::create_directory(registryFile());  // a folder where the file should be
  ServerLibrary library(kServer);
  // The failure arrives as a result code, not as an exception out of the library.
  EXPECT_EQ(library.DllRegisterServer(), SELFREG_E_CLASS);
}

TEST_F(LoaderTest, CreatesAnObjectByProgIdAndUnloadsWhenItIsReleased) {
  ASSERT_EQ(ServerLibrary(kServer).DllRegisterServer(), S_OK);
  ServerHost host{Registry(registryFile())};
  void* object = nullptr;
  ASSERT_EQ(host.createInstance(kAdderProgId, nullptr, IAdder::kIid, &object), S_OK) << host.lastError();
  auto* adder = static_cast<IAdder*>(object);
  EXPECT_EQ(adder->Add(2, 40), 42);
  EXPECT_EQ(adder->AddRef(), 2u);
  EXPECT_EQ(adder->Release(), 1u);

  void* second = nullptr;
  ASSERT_EQ(host.createInstance(kAdderClsid, nullptr, kIidUnknown, &second), S_OK);
  EXPECT_EQ(host.loadedLibraryCount(), 1u) << "one library serves every object of its classes";

  host.freeUnusedLibraries();
  EXPECT_EQ(host.loadedLibraryCount(), 1u) << "objects are alive";
  EXPECT_EQ(adder->Release(), 0u);
  EXPECT_EQ(static_cast<IUnknown*>(second)->Release(), 0u);
  host.freeUnusedLibraries();
  EXPECT_EQ(host.loadedLibraryCount(), 0u);
}

TEST_F(LoaderTest, ALockedFactoryKeepsTheLibrary) {
  ASSERT_EQ(ServerLibrary(kServer).DllRegisterServer(), S_OK);
  ServerHost host{Registry(registryFile())};
  void* factoryPointer = nullptr;
  ASSERT_EQ(host.getClassObject(kAdderClsid, kIidClassFactory, &factoryPointer), S_OK);
  auto* factory = static_cast<IClassFactory*>(factoryPointer);
  void* refused = nullptr;
  // Any non-null outer object asks for aggregation, so the factory itself serves as one.
  EXPECT_EQ(factory->CreateInstance(factory, IAdder::kIid, &refused), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(factory->LockServer(1), S_OK);
  // Gives up the last reference to the factory, so from here on only the lock keeps the library
  // loaded.
  factory->Release();
  host.freeUnusedLibraries();
  ASSERT_EQ(host.loadedLibraryCount(), 1u);

  // The old pointer was released, so a factory is fetched again just to take the lock off.
  ASSERT_EQ(host.getClassObject(kAdderClsid, kIidClassFactory, &factoryPointer), S_OK);
  factory = static_cast<IClassFactory*>(factoryPointer);
  EXPECT_EQ(factory->LockServer(0), S_OK);
  factory->Release();
  host.freeUnusedLibraries();
  EXPECT_EQ(host.loadedLibraryCount(), 0u);
}

TEST_F(LoaderTest, ReportsWhyAnObjectCannotBeCreated) {
  ASSERT_EQ(ServerLibrary(kServer).DllRegisterServer(), S_OK);
  Registry registry(registryFile());
  const CLSID kMissingLibrary = makeGuid("{00000000-1111-2222-3333-000000000001}");
  const CLSID kNotAServer = makeGuid("{00000000-1111-2222-3333-000000000002}");
  const CLSID kNotInLibrary = makeGuid("{00000000-1111-2222-3333-000000000003}");
  registry.registerClass({kMissingLibrary, "Test.Missing", "", dir_ / "gone.so"});
  registry.registerClass({kNotAServer, "Test.NotAServer", "", kNoExports});
  registry.registerClass({kNotInLibrary, "Test.NotInLibrary", "", kServer});

  struct Case {
    std::string progId;
    const IID& iid;
    HRESULT expected;
    std::string inMessage;
  };
  const Case cases[] = {
      {"Test.Unregistered", IAdder::kIid, CO_E_CLASSSTRING, "Test.Unregistered"},
      {"Test.Missing", IAdder::kIid, CO_E_DLLNOTFOUND, "gone.so"},
      {"Test.NotAServer", IAdder::kIid, CO_E_ERRORINDLL, "DllCanUnloadNow"},
      {"Test.NotInLibrary", IAdder::kIid, CLASS_E_CLASSNOTAVAILABLE, "not available"},
      {std::string(kAdderProgId), kIidClassFactory, E_NOINTERFACE, "interface"},
  };
  ServerHost host{Registry(registryFile())};
  for (const auto& c : cases) {
    void* object = &object;
    EXPECT_EQ(host.createInstance(c.progId, nullptr, c.iid, &object), c.expected) << c.progId;
    EXPECT_EQ(object, nullptr);
    EXPECT_NE(host.lastError().find(c.inMessage), std::string::npos) << host.lastError();
  }
  void* object = nullptr;
  EXPECT_EQ(host.createInstance(makeGuid("{00000000-1111-2222-3333-000000000009}"), nullptr, IAdder::kIid, &object),
            REGDB_E_CLASSNOTREG);
}

TEST(ServerLibrary, RefusesFilesThatAreNotServers) {
  TempDir dir;
  writeFixture(dir / "text.so", "not a library");
  struct Case {
    std::filesystem::path path;
    int32_t number;
  };
  // A text file and a missing file share one error number; a loadable library without the needed
  // functions gives another.
  const Case cases[] = {
      {dir / "text.so", kErrLoadingLibrary},
      {dir / "missing.so", kErrLoadingLibrary},
      {kNoExports, kErrNoEntryPoint},
  };
  for (const auto& c : cases) {
    try {
      ServerLibrary library(c.path);
      ADD_FAILURE() << "loaded " << c.path;
    } catch (const core::RuntimeError& e) {
      EXPECT_EQ(e.Number(), c.number) << e.Description();
    }
  }
}

TEST(ServerLibrary, ARelativePathIsLoadedFromTheCurrentFolderOnly) {
  // "libc.so.6" would be found on the loader's search path; as a path it names
  // a file in the current folder, which does not exist.
  EXPECT_THROW(ServerLibrary("libc.so.6"), core::RuntimeError);
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(kServer.parent_path());
  ServerLibrary library(kServer.filename());
  // Restored before the comparison, so the library must have fixed its absolute path while
  // loading.
  std::filesystem::current_path(cwd);
  EXPECT_EQ(library.path(), std::filesystem::absolute(kServer));
  // No object was created, so the server agrees to be unloaded.
  EXPECT_EQ(library.DllCanUnloadNow(), S_OK);
}

}  // namespace
}  // namespace kelmora::com
