// The settings store of VB's SaveSetting and GetSetting, in the registry.
#include <gtest/gtest.h>

#include "platform/core/runtime_error.h"
#include "platform/settings/registry_settings_store_win32.h"
#include "tests/wine/wine_support.h"

namespace kelmora::wine {
namespace {

// Ends in the key name VB uses but sits below a key of the tests' own, so the user's real VB
// settings are not touched.
const std::wstring kBase = L"Software\\Kelmora Tests\\VB and VBA Program Settings";

class RegistrySettings : public ::testing::Test {
 protected:
  // Runs after each test, even one that failed, so the next starts with no settings. The result is
  // ignored because a test may have created nothing.
  ~RegistrySettings() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Kelmora Tests"); }
  settings::RegistrySettingsStore store{HKEY_CURRENT_USER, kBase};
};

TEST_F(RegistrySettings, KeepsValuesWhereVbKeepsThem) {
  EXPECT_EQ(store.GetSetting("Vantrel", "Configurations", "Help File", "VerodezadOrid.chm"), "VerodezadOrid.chm");
  // The byte E9 must reach the registry as the character U+00E9, and the read below must turn it
  // back into the same byte.
  store.SaveSetting("Vantrel", "Configurations", "Help File", "C:\\Help\\caf\xe9.chm");
  EXPECT_EQ(registryString(HKEY_CURRENT_USER, kBase + L"\\Vantrel\\Configurations", L"Help File"),
            L"C:\\Help\\caf\u00e9.chm");
  EXPECT_EQ(store.GetSetting("VANTREL", "configurations", "help file"), "C:\\Help\\caf\xe9.chm")
      << "names match in any case";
  store.SaveSetting("Kelmora", "Settings", "AutoShow", "1");
  store.SaveSetting("Kelmora", "Settings", "AutoShow", "0");
  EXPECT_EQ(store.GetSetting("Kelmora", "Settings", "AutoShow"), "0");
  store.SaveSetting("Kelmora", "Settings", "Note", "two\r\nlines");
  EXPECT_EQ(store.GetSetting("Kelmora", "Settings", "Note"), "two\r\nlines") << "the registry holds any text";

  EXPECT_TRUE(store.DeleteSetting("Kelmora", "Settings", "Note"));
  // The second deletion finds no value and answers false, and the neighbouring AutoShow must
  // survive both.
  EXPECT_FALSE(store.DeleteSetting("Kelmora", "Settings", "Note"));
  EXPECT_EQ(store.GetSetting("Kelmora", "Settings", "AutoShow"), "0");
  // Without a value name the whole section goes, its key included.
  EXPECT_TRUE(store.DeleteSetting("Kelmora", "Settings"));
  EXPECT_FALSE(registryKeyExists(HKEY_CURRENT_USER, kBase + L"\\Kelmora\\Settings"));
  EXPECT_EQ(store.GetSetting("Kelmora", "Settings", "AutoShow", "unset"), "unset");
  EXPECT_FALSE(store.DeleteSetting("Nobody", "Settings"));
}

TEST_F(RegistrySettings, RefusesNamesThatWouldReachAnotherKey) {
  // A backslash separates registry keys, so inside an application or section name it would address
  // a deeper key. An empty part would drop a level or the value's name.
  const char* const names[][3] = {
      {"", "Settings", "AutoShow"},          {"Kelmora", "", "AutoShow"},           {"Kelmora", "Settings", ""},
      {"Kel\\mora", "Settings", "AutoShow"}, {"Kelmora", "Set\\tings", "AutoShow"},
  };
  for (const auto& n : names) {
    SCOPED_TRACE(std::string(n[0]) + "|" + n[1] + "|" + n[2]);
    try {
      store.SaveSetting(n[0], n[1], n[2], "1");
      ADD_FAILURE() << "saved";
    } catch (const core::RuntimeError& e) {
      EXPECT_EQ(e.Number(), core::err::kInvalidProcedureCall);
    }
  }
  // The refusal has to come before any key is created, so not even the base key may exist.
  EXPECT_FALSE(registryKeyExists(HKEY_CURRENT_USER, kBase));
}

}  // namespace
}  // namespace kelmora::wine
