/*
 * Builds what the wizard tests start from: services on a settings store, an IDE with a project in
 * it, and a text cut into lines for comparing.
 */
#include "tests/indexer_ui/ui_support.h"

#include "ide/project_loader.h"
#include "ide/vbe.h"
#include "indexer/core/exclude_list.h"
#include "platform/core/path_text.h"
#include "platform/settings/settings_store.h"
#include "tests/support/htmlhelp/recording_help_viewer.h"

namespace kelmora::indexer::testing {

common::AddinServices testServices(const kelmora::testing::TempDir& dir, const std::filesystem::path& excludeList) {
  auto store = std::make_shared<settings::SettingsStore>(dir / "settings");
  // With no path given the setting stays unwritten, so a wizard on this store asks for the list.
  if (!excludeList.empty())
    store->SaveSetting(exclude_list_setting::kApplication, exclude_list_setting::kSection, exclude_list_setting::kKey,
                       core::pathText(excludeList));
  return {store, std::make_shared<htmlhelp::RecordingHelpViewer>()};
}

std::shared_ptr<ide::VBE> ideWith(const std::filesystem::path& vbp) {
  auto vbe = ide::createVBE();
  vbe->VBProjects()->AddFromFile(vbp);
  return vbe;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t end = text.find("\r\n", start);
    // At the last line end is npos and substr stops at the text's end, so "a\r\n" gives "a" and
    // "".
    out.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return out;
}

}  // namespace kelmora::indexer::testing
