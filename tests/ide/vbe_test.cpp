#include "ide/vbe.h"

#include <gtest/gtest.h>

#include "ide/command_bars.h"
#include "ide/project_loader.h"
#include "tests/ide/ide_test_support.h"

namespace kelmora::ide {
namespace {

using kelmora::testing::TempDir;
using testing::component;
using testing::copySample;
using testing::errorNumber;

TEST(CommandBars, AddInsButtonClickReachesEveryConnectedHandler) {
  const auto vbe = createVBE();
  // The lookup ignores letter case, and a name that matches no bar gives null instead of raising
  // an error.
  const auto bar = vbe->CommandBars()->Item("add-ins");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Name(), "Add-Ins");
  EXPECT_EQ(vbe->CommandBars()->Item("Tools"), nullptr);

  const auto button = bar->Controls()->Add(kControlButton);
  button->Caption("Code Formatter");
  EXPECT_EQ(bar->Controls()->Count(), 1);
  // Raw pointers are compared because the collection must return the very same button, not an
  // equal copy.
  EXPECT_EQ(bar->Controls()->Item(1).get(), button.get());
  EXPECT_EQ(button->Parent().get(), bar.get());

  std::vector<std::string> log;
  // The returned connection has to be kept in a variable, since the handler is disconnected when
  // the connection is destroyed.
  auto first = vbe->Events()->CommandBarEvents(button)->Connect(
      [&](const std::shared_ptr<CommandBarControl>& control, bool& handled, bool&) {
        log.push_back("first " + control->Caption());
        handled = true;
      });
  // A second events object for the same button is raised by the same clicks.
  auto second = vbe->Events()->CommandBarEvents(button)->Connect(
      [&](const std::shared_ptr<CommandBarControl>&, bool& handled, bool& CancelDefault) {
        // Handlers run in the order they were connected and share one handled flag. Setting it
        // does not stop the later ones, so this handler still runs and sees the value set by the
        // first.
        log.push_back(handled ? "second after handled" : "second");
        CancelDefault = true;
      });
  button->Execute();
  EXPECT_EQ(log, (std::vector<std::string>{"first Code Formatter", "second after handled"}));

  log.clear();
  first.disconnect();
  EXPECT_FALSE(first.connected());
  EXPECT_TRUE(second.connected());
  button->Execute();
  // The entry is plain "second" because handled starts as false again for a new click.
  EXPECT_EQ(log, std::vector<std::string>{"second"});

  log.clear();
  { const auto dropped = std::move(second); }
  // The second connection was moved into a variable that died with its block, which disconnected
  // it. With the first already disconnected, the click reaches nobody.
  button->Execute();
  EXPECT_TRUE(log.empty());
}

TEST(CommandBars, AHandlerDisconnectedDuringAClickIsNotCalled) {
  const auto vbe = createVBE();
  const auto button = vbe->CommandBars()->Item("Add-Ins")->Controls()->Add(kControlButton);
  const auto events = vbe->Events()->CommandBarEvents(button);
  int laterCalls = 0;
  EventConnection later;
  auto earlier = events->Connect([&](const std::shared_ptr<CommandBarControl>&, bool&, bool&) { later.disconnect(); });
  later = events->Connect([&](const std::shared_ptr<CommandBarControl>&, bool&, bool&) { ++laterCalls; });
  button->Execute();
  EXPECT_EQ(laterCalls, 0);
}

TEST(CommandBars, DeletedButtonsAndBars) {
  const auto vbe = createVBE();
  const auto bar = vbe->CommandBars()->Item("Add-Ins");
  const auto button = bar->Controls()->Add(kControlButton);
  auto connection =
      vbe->Events()->CommandBarEvents(button)->Connect([](const std::shared_ptr<CommandBarControl>&, bool&, bool&) {});
  button->Delete();
  EXPECT_EQ(bar->Controls()->Count(), 0);
  EXPECT_EQ(errorNumber([&] { button->Execute(); }), core::err::kInvalidProcedureCall);
  EXPECT_EQ(errorNumber([&] { button->Caption("x"); }), core::err::kInvalidProcedureCall);
  EXPECT_EQ(errorNumber([&] { button->Delete(); }), core::err::kInvalidProcedureCall);
  EXPECT_EQ(errorNumber([&] { vbe->Events()->CommandBarEvents(nullptr); }), core::err::kObjectVariableNotSet);
  EXPECT_EQ(errorNumber([&] { bar->Controls()->Add(10); }), core::err::kInvalidProcedureCall);
  EXPECT_EQ(errorNumber([&] { bar->Controls()->Item(1); }), core::err::kSubscriptOutOfRange);

  bar->Delete();
  EXPECT_EQ(vbe->CommandBars()->Item("Add-Ins"), nullptr);
  EXPECT_EQ(vbe->CommandBars()->Count(), 0);
}

TEST(CommandBars, ConnectionOutlivesTheIde) {
  EventConnection connection;
  {
    const auto vbe = createVBE();
    const auto button = vbe->CommandBars()->Item("Add-Ins")->Controls()->Add(kControlButton);
    // The events object is a temporary that is gone after this statement, yet the connection stays
    // up, so the handler does not depend on that object's lifetime.
    connection = vbe->Events()->CommandBarEvents(button)->Connect(
        [](const std::shared_ptr<CommandBarControl>&, bool&, bool&) {});
    EXPECT_TRUE(connection.connected());
  }
  // The connection outlives the IDE and the button, so it must notice that they are gone.
  // Disconnecting it then has to do nothing.
  EXPECT_FALSE(connection.connected());
  connection.disconnect();
}

TEST(Vbe, ProjectsPanesAndDesignerWindows) {
  TempDir dir;
  const auto vbp = copySample(dir);
  const auto vbe = createVBE();
  EXPECT_EQ(vbe->ActiveVBProject(), nullptr);
  EXPECT_EQ(vbe->ActiveCodePane(), nullptr);
  EXPECT_EQ(errorNumber([&] { require(vbe->ActiveCodePane()).CodeModule(); }), core::err::kObjectVariableNotSet);

  const auto project = vbe->VBProjects()->AddFromFile(vbp);
  EXPECT_EQ(vbe->ActiveVBProject(), project);
  EXPECT_EQ(vbe->VBProjects()->Count(), 1);
  EXPECT_EQ(vbe->VBProjects()->Item(1), project);
  EXPECT_EQ(errorNumber([&] { vbe->VBProjects()->Item(2); }), core::err::kSubscriptOutOfRange);
  EXPECT_EQ(vbe->LastUsedPath(), (dir / "App").string());
  vbe->LastUsedPath("/elsewhere");
  EXPECT_EQ(vbe->LastUsedPath(), "/elsewhere");

  // Activating a module shows its code pane; activating a form opens its designer.
  component(*project, "modUtil")->Activate();
  ASSERT_NE(vbe->ActiveCodePane(), nullptr);
  EXPECT_EQ(vbe->ActiveCodePane()->CodeModule()->Name(), "modUtil");
  const auto form = component(*project, "frmMain");
  const auto window = form->DesignerWindow();
  EXPECT_FALSE(window->Visible());
  form->Activate();
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(window->Caption(), "frmMain");
  EXPECT_EQ(vbe->ActiveCodePane()->CodeModule()->Name(), "modUtil");
  window->Close();
  EXPECT_FALSE(window->Visible());
  window->SetFocus();
  EXPECT_TRUE(form->DesignerWindow()->Visible());

  // The host sets the active pane; a form's code pane works like any other.
  form->CodeModule()->CodePane()->Show();
  EXPECT_EQ(vbe->ActiveCodePane()->CodeModule()->Parent().get(), form.get());
  vbe->ActiveCodePane(component(*project, "CStack")->CodeModule()->CodePane());
  EXPECT_EQ(vbe->ActiveCodePane()->CodeModule()->Name(), "CStack");
  vbe->ActiveCodePane(nullptr);
  EXPECT_EQ(vbe->ActiveCodePane(), nullptr);

  // A second project does not take over; the host switches explicitly.
  TempDir other;
  const auto second = vbe->VBProjects()->AddFromFile(copySample(other));
  EXPECT_EQ(vbe->ActiveVBProject(), project);
  vbe->ActiveVBProject(second);
  EXPECT_EQ(vbe->ActiveVBProject(), second);

  // Removing a project: the other becomes active, its panes are no longer active.
  component(*second, "modUtil")->CodeModule()->CodePane()->Show();
  vbe->VBProjects()->Remove(second);
  EXPECT_EQ(vbe->VBProjects()->Count(), 1);
  EXPECT_EQ(vbe->ActiveVBProject(), project);
  EXPECT_EQ(vbe->ActiveCodePane(), nullptr);
  EXPECT_EQ(errorNumber([&] { vbe->VBProjects()->Remove(second); }), core::err::kInvalidProcedureCall);
  component(*project, "modUtil")->CodeModule()->CodePane()->Show();
  vbe->VBProjects()->Remove(project);
  EXPECT_EQ(vbe->VBProjects()->Count(), 0);
  EXPECT_EQ(vbe->ActiveVBProject(), nullptr);
  EXPECT_EQ(vbe->ActiveCodePane(), nullptr);
}

}  // namespace
}  // namespace kelmora::ide
