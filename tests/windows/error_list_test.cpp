/*
 * Checks the error list with a scripted user: its entries and total while shown, and its release
 * on closing. fill loads the shared instance as a run with errors does; the steps are queued
 * before the modal Show, which returns when one of them closes the list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/forms/scripted_user.h"
#include "windows/frm_error.h"

namespace kelmora::windows {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> items(const forms::ListBox& list) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
  return out;
}

// What the formatter does after a run with errors.
std::shared_ptr<FrmError> fill(const std::vector<std::string>& entries) {
  auto list = forms::theForm<FrmError>();
  // theForm may return an instance that is already filled, and its entries would be added to.
  list->List1.Clear();
  for (const std::string& e : entries) list->List1.AddItem(e);
  list->Label1.Caption("Total " + std::to_string(entries.size()) + " errors detected..");
  return list;
}

TEST(ErrorList, ShowsTheEntriesModallyUntilClose) {
  forms::ScriptedUser user;
  auto list = fill({"Tab On Line: 3", "Error On Line: 17"});
  EXPECT_EQ(list->Caption(), "Error List");
  EXPECT_EQ(list->Command1.Caption(), "&Close");
  user.call([&] {
        EXPECT_TRUE(list->isShown());
        EXPECT_THAT(items(list->List1), ElementsAre("Tab On Line: 3", "Error On Line: 17"));
        EXPECT_EQ(list->Label1.Caption(), "Total 2 errors detected..");
      })
      .click("Command1");
  list->Show(forms::vbModal);
  EXPECT_FALSE(list->IsLoaded());
  EXPECT_EQ(forms::existingForm<FrmError>(), nullptr);
}

TEST(ErrorList, TheNextRunFindsAFreshList) {
  forms::ScriptedUser user;
  auto first = fill({"Error On Line: 1"});
  user.pressKey(forms::vbKeyEscape);
  first->Show(forms::vbModal);
  auto second = forms::theForm<FrmError>();
  // first keeps the closed window alive, so the two addresses can differ only because a new
  // instance was made.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->List1.ListCount(), 0);
  EXPECT_EQ(second->Label1.Caption(), "");
  EXPECT_EQ(first->List1.ListCount(), 1) << "a holder of the old window still reads it safely";
}

}  // namespace
}  // namespace kelmora::windows
