// The add-in library as a host sees it: loaded with dlopen, registered,
// created by ProgID through the registry and connected to an IDE.
#include <gtest/gtest.h>

#include <cstdlib>

#include "addin/host_contract.h"
#include "ide/command_bars.h"
#include "ide/vbe.h"
#include "platform/com/registry.h"
#include "platform/com/server_library.h"
#include "platform/core/environment.h"
#include "platform/forms/form_registry.h"
#include "platform/settings/settings_store.h"
#include "tests/formatter_ui/wizard_fixture.h"
#include "tests/support/forms/scripted_user.h"

namespace kelmora::addin {
namespace {

// S_OK and the other result codes: the SDK's macros on Windows, this layer's names elsewhere.
using namespace kelmora::com;

using formatter::testing::ProjectFixture;

// The library's path, given by the build as a macro.
const std::filesystem::path kLibrary = KELMORA_ADDIN_LIBRARY;

// Registers the library in a registry file of the test's own. Each test gets a new fixture object,
// so one test's unregistering does not affect another.
class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the registration, which finds the registry file through this variable.
    core::setEnvironmentVariable(com::kRegistryVariable, registryFile().string());
    ASSERT_EQ(com::ServerLibrary(kLibrary).DllRegisterServer(), S_OK);
  }
  // The test's own host and add-in are gone by now, so nothing still needs the variable.
  void TearDown() override { core::unsetEnvironmentVariable(com::kRegistryVariable); }
  std::filesystem::path registryFile() const { return p.dir / "registry.ini"; }

  // A new connection object of the library, given the host's session and services.
  IHostedAddIn* create(com::ServerHost& host) {
    void* object = nullptr;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one. A
    // failure therefore comes back as null, and the callers check for it.
    EXPECT_EQ(host.createInstance(kCodeFormatterProgId, nullptr, IHostedAddIn::kIid, &object), S_OK)
        << host.lastError();
    auto* addIn = static_cast<IHostedAddIn*>(object);
    if (!addIn) return nullptr;
    // Hands over the host's form session before any window opens, so that the library's windows
    // appear in forms::Forms() here. The caller owns the returned reference and has to release it.
    addIn->attachForms(forms::session());
    addIn->useServices(p.services);
    return addIn;
  }
  // Asks through the second interface of the same object. QueryInterface adds a reference, which
  // is released here, so the caller's count stays as it was.
  bool isLoaded(IHostedAddIn& addIn) {
    void* object = nullptr;
    EXPECT_EQ(addIn.QueryInterface(ICodeFormatter::kIid, &object), S_OK);
    auto* formatter = static_cast<ICodeFormatter*>(object);
    const bool loaded = formatter->IsLoaded();
    formatter->Release();
    return loaded;
  }
  // The default "unset" tells a setting that was never written from a stored "0" or "1".
  std::string autoShow() { return p.services.settings->GetSetting("Kelmora", "Settings", "AutoShow", "unset"); }

  ProjectFixture p;
};

TEST_F(LibraryTest, RegistersBothAddIns) {
  const com::Registry registry(registryFile());
  EXPECT_EQ(registry.classIdOf("Kelmora.CodeFormatter"), kCodeFormatterClsid);
  EXPECT_EQ(registry.classIdOf("Kelmora.ContextHelpIndexer"), kContextHelpIndexerClsid);
  const auto formatter = registry.classInfo(kCodeFormatterClsid);
  ASSERT_TRUE(formatter);
  EXPECT_EQ(formatter->description, "Vantrel");
  // The registry holds the resolved path, so the build's path is resolved the same way before
  // comparing.
  EXPECT_EQ(formatter->libraryPath, std::filesystem::weakly_canonical(kLibrary));
  EXPECT_EQ(registry.classInfo(kContextHelpIndexerClsid)->description, "VB6 Help Context ID Indexer");
  const auto addIns = registry.addIns();
  ASSERT_EQ(addIns.size(), 2u);
  EXPECT_TRUE(registry.addIn("Kelmora.CodeFormatter"));
  EXPECT_TRUE(registry.addIn("Kelmora.ContextHelpIndexer"));
  const auto lib = registry.typeLib(kTypeLibId);
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->name, "Kelmora");
  EXPECT_EQ(lib->helpString, "Vantrel");

  // The `registry` object made before this call is asked again afterwards and has to see the
  // entries gone.
  ASSERT_EQ(com::ServerLibrary(kLibrary).DllUnregisterServer(), S_OK);
  EXPECT_FALSE(registry.classIdOf("Kelmora.CodeFormatter"));
  EXPECT_TRUE(registry.addIns().empty());
}

TEST_F(LibraryTest, ConnectsShowsAndDisconnects) {
  forms::ScriptedUser user;
  com::ServerHost host{com::Registry(registryFile())};
  // The indexer is only created and released, which shows that its ProgID leads to a working class
  // in the same library.
  void* indexer = nullptr;
  ASSERT_EQ(host.createInstance(kContextHelpIndexerProgId, nullptr, com::kIidUnknown, &indexer), S_OK);
  ASSERT_NE(indexer, nullptr);
  static_cast<com::IUnknown*>(indexer)->Release();

  IHostedAddIn* addIn = create(host);
  ASSERT_TRUE(addIn);
  p.activate("Module1");
  ide::CustomArgs custom;
  addIn->extensibility().OnConnection(p.vbe, ide::kConnectStartup, nullptr, custom);
  const auto controls = p.vbe->CommandBars()->Item("Add-Ins")->Controls();
  ASSERT_EQ(controls->Count(), 1);
  EXPECT_EQ(controls->Item(1)->Caption(), "Code Formatter");

  // The click returns with the window open, since frmMain is modeless; run() below plays the
  // user's cancel.
  controls->Item(1)->Execute();
  EXPECT_EQ(user.headless().shownForms(), std::vector<std::string>{"frmMain"});
  ASSERT_EQ(forms::Forms().size(), 1u) << "the library's window lives in the host's session";
  EXPECT_EQ(forms::Forms()[0]->Caption(), "Vantrel [Project1]");
  EXPECT_TRUE(isLoaded(*addIn));
  user.click("cmdCancel");
  user.run();
  EXPECT_FALSE(isLoaded(*addIn));
  EXPECT_TRUE(forms::Forms().empty());

  // Opened again and left open, so the disconnection itself has to close the window and store "1".
  controls->Item(1)->Execute();
  addIn->extensibility().OnDisconnection(ide::kDisconnectUserClosed, custom);
  EXPECT_EQ(autoShow(), "1") << "disconnected while shown";
  EXPECT_EQ(controls->Count(), 0);
  EXPECT_TRUE(forms::Forms().empty());
  // The last reference goes before the host is asked to free libraries, so a remaining object is
  // not what keeps this one loaded.
  addIn->Release();
  host.freeUnusedLibraries();
  EXPECT_EQ(host.loadedLibraryCount(), 1u) << "a library whose windows joined the host's session stays loaded";
}

TEST_F(LibraryTest, ConnectedByAnOutsideCallerShowsAtOnce) {
  forms::ScriptedUser user;
  com::ServerHost host{com::Registry(registryFile())};
  IHostedAddIn* addIn = create(host);
  ASSERT_TRUE(addIn);
  p.activate("Module1");
  ide::CustomArgs custom;
  // With this connect mode the window opens inside OnConnection, without a click, and no menu
  // button is added.
  addIn->extensibility().OnConnection(p.vbe, ide::kConnectExternal, nullptr, custom);
  EXPECT_EQ(user.headless().shownForms(), std::vector<std::string>{"frmMain"});
  EXPECT_EQ(p.vbe->CommandBars()->Item("Add-Ins")->Controls()->Count(), 0) << "no menu button";
  // A host shutting down stores the setting as a user's disconnection does: "1", as the window was
  // still up.
  addIn->extensibility().OnDisconnection(ide::kDisconnectHostShutdown, custom);
  EXPECT_EQ(autoShow(), "1");
  EXPECT_FALSE(isLoaded(*addIn));
  EXPECT_TRUE(forms::Forms().empty());

  // The same object connects a second time. Its window is never opened now, so the "1" stored
  // above has to turn into "0".
  addIn->extensibility().OnConnection(p.vbe, ide::kConnectAfterStartup, nullptr, custom);
  addIn->extensibility().OnDisconnection(ide::kDisconnectUserClosed, custom);
  EXPECT_EQ(autoShow(), "0") << "disconnected while not shown";
  addIn->Release();
}

}  // namespace
}  // namespace kelmora::addin
