// The add-ins connecting to the VBA editor of Office as to the VB6 IDE:
// which IDE it is, found once from its VBE, and the menu button of a
// connection at start-up, added when the editor's start-up is complete.
#include <gtest/gtest.h>

#include <string>

#include "addin/extensibility_interfaces_win32.h"
#include "ide/command_bars.h"
#include "ide/extensibility.h"
#include "ide/late_bound/late_bound_vbe.h"
#include "tests/formatter_ui/wizard_fixture.h"
#include "tests/wine/standin_ide.h"
#include "tests/wine/wine_support.h"

namespace kelmora::wine {
namespace {

using addin::IDTExtensibility2Com;
using formatter::testing::ProjectFixture;

com::ComPtr<IDTExtensibility2Com> connectionObject(const wchar_t* progId) {
  CLSID clsid{};
  EXPECT_EQ(::CLSIDFromProgID(progId, &clsid), S_OK);
  IDTExtensibility2Com* raw = nullptr;
  EXPECT_EQ(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IDTExtensibility2Com::kIid,
                               reinterpret_cast<void**>(&raw)),
            S_OK);
  return com::ComPtr<IDTExtensibility2Com>::adopt(raw);
}

struct EmptyCustom {
  EmptyCustom() : array(::SafeArrayCreateVector(VT_VARIANT, 0, 0)) {}
  ~EmptyCustom() { ::SafeArrayDestroy(array); }
  SAFEARRAY* array;
};

StandInOptions inHost(ide::HostKind host) {
  StandInOptions options;
  options.host = host;
  return options;
}

class HostConnection : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(regsvr32(false), 0); }
  std::shared_ptr<ide::CommandBarControls> addInsMenu() { return p.vbe->CommandBars()->Item("Add-Ins")->Controls(); }

  ComApartment apartment;
  ProjectFixture p;
  EmptyCustom custom;
};

TEST_F(HostConnection, TellsTheHostsApartFromTheirVBE) {
  for (const auto host : {ide::HostKind::Vb6, ide::HostKind::Vba}) {
    const auto vbe = standInVBE(p.vbe, inHost(host));
    EXPECT_EQ(ide::lateBoundVBE(vbe.get())->Host(), host);
  }
}

// A connection at start-up: the VB6 IDE has its menus at once, the VBA
// editor when its start-up is complete; each button once, tagged in the
// VBA editor with a Tag of its own.
struct StartupCase {
  ide::HostKind host;
  int buttonsBeforeStartupComplete;
  bool tagged;
};
const StartupCase kStartupCases[] = {
    {ide::HostKind::Vb6, 1, false},
    {ide::HostKind::Vba, 0, true},
};

TEST_F(HostConnection, ConnectedAtStartupAddsEachButtonOnce) {
  for (const auto& c : kStartupCases) {
    SCOPED_TRACE(c.host == ide::HostKind::Vba ? "VBA editor" : "VB6 IDE");
    const auto vbe = standInVBE(p.vbe, inHost(c.host));
    const auto formatter = connectionObject(L"Kelmora.CodeFormatter");
    const auto indexer = connectionObject(L"Kelmora.ContextHelpIndexer");
    ASSERT_TRUE(formatter && indexer);
    for (const auto& addIn : {formatter, indexer})
      ASSERT_EQ(addIn->OnConnection(vbe.get(), ide::kConnectStartup, nullptr, &custom.array), S_OK);
    EXPECT_EQ(addInsMenu()->Count(), 2 * c.buttonsBeforeStartupComplete);
    for (int round = 0; round < 2; ++round)
      for (const auto& addIn : {formatter, indexer}) ASSERT_EQ(addIn->OnStartupComplete(&custom.array), S_OK);
    ASSERT_EQ(addInsMenu()->Count(), 2) << "one button for each add-in, however often start-up completes";
    const auto first = addInsMenu()->Item(1);
    const auto second = addInsMenu()->Item(2);
    EXPECT_EQ(first->Caption(), "Code Formatter");
    EXPECT_EQ(second->Caption(), "Help ID Indexer");
    EXPECT_EQ(!first->Tag().empty(), c.tagged);
    EXPECT_EQ(!second->Tag().empty(), c.tagged);
    if (c.tagged) {
      EXPECT_NE(first->Tag(), second->Tag());
    }

    // Some hosts never call OnBeginShutdown: the disconnection cleans up alone.
    for (const auto& addIn : {formatter, indexer})
      EXPECT_EQ(addIn->OnDisconnection(ide::kDisconnectHostShutdown, &custom.array), S_OK);
    EXPECT_EQ(addInsMenu()->Count(), 0);
  }
}

TEST_F(HostConnection, DisconnectedBeforeStartupCompletesAddsNoButton) {
  const auto vbe = standInVBE(p.vbe, inHost(ide::HostKind::Vba));
  const auto formatter = connectionObject(L"Kelmora.CodeFormatter");
  ASSERT_TRUE(formatter);
  ASSERT_EQ(formatter->OnConnection(vbe.get(), ide::kConnectStartup, nullptr, &custom.array), S_OK);
  ASSERT_EQ(formatter->OnDisconnection(ide::kDisconnectHostShutdown, &custom.array), S_OK);
  ASSERT_EQ(formatter->OnStartupComplete(&custom.array), S_OK);
  EXPECT_EQ(addInsMenu()->Count(), 0);
  // Connected again later, by the add-in manager: a button again.
  ASSERT_EQ(formatter->OnConnection(vbe.get(), ide::kConnectAfterStartup, nullptr, &custom.array), S_OK);
  EXPECT_EQ(addInsMenu()->Count(), 1);
  ASSERT_EQ(formatter->OnDisconnection(ide::kDisconnectUserClosed, &custom.array), S_OK);
  EXPECT_EQ(addInsMenu()->Count(), 0);
}

// An editor in another language shows the Add-Ins menu by another name; the
// button still reaches it, which is found by the bar's unchanging Name.
TEST_F(HostConnection, TheButtonFindsTheAddInsMenuOfALocalisedEditor) {
  StandInOptions options = inHost(ide::HostKind::Vba);
  options.addInsNameLocal = "Zusatzprogramme";
  const auto vbe = standInVBE(p.vbe, options);
  const auto formatter = connectionObject(L"Kelmora.CodeFormatter");
  ASSERT_TRUE(formatter);
  ASSERT_EQ(formatter->OnConnection(vbe.get(), ide::kConnectAfterStartup, nullptr, &custom.array), S_OK);
  ASSERT_EQ(addInsMenu()->Count(), 1);
  EXPECT_EQ(addInsMenu()->Item(1)->Caption(), "Code Formatter");
  EXPECT_EQ(formatter->OnDisconnection(ide::kDisconnectUserClosed, &custom.array), S_OK);
  EXPECT_EQ(addInsMenu()->Count(), 0);
}

}  // namespace
}  // namespace kelmora::wine
