// The IDE's model reached by late binding, as the add-in library reaches the
// real IDE: our model behind the stand-in's IDispatch objects, read back
// through the late-bound implementation of the same interfaces.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ide/code_module.h"
#include "ide/command_bars.h"
#include "ide/designer.h"
#include "ide/ide_errors.h"
#include "ide/late_bound/late_bound_vbe.h"
#include "ide/memory_project.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "platform/core/runtime_error.h"
#include "tests/formatter_ui/wizard_fixture.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/support/temp_dir.h"
#include "tests/wine/standin_events.h"
#include "tests/wine/standin_ide.h"
#include "tests/wine/standin_object.h"
#include "tests/wine/user_form_fixture.h"
#include "tests/wine/wine_support.h"

namespace kelmora::wine {
namespace {

namespace fs = std::filesystem;
using formatter::testing::kModuleCode;
using formatter::testing::ProjectFixture;

// Holds two views of one model: p.vbe is the model itself, and vbe reads the same model through
// ideObject's IDispatch. The tests change one side and check the other. The order of the members
// matters: each is built from the one before it, and destruction runs backwards, so the COM
// objects are let go before the apartment member is destroyed.
class LateBinding : public ::testing::Test {
 protected:
  ComApartment apartment;
  ProjectFixture p;
  com::ComPtr<IDispatch> ideObject = standInVBE(p.vbe);
  std::shared_ptr<ide::VBE> vbe = ide::lateBoundVBE(ideObject.get());
};

TEST_F(LateBinding, ReadsAndWritesTheModelThroughIDispatch) {
  p.activate("Module1");
  const auto module = vbe->ActiveCodePane()->CodeModule();
  ASSERT_EQ(module->CountOfLines(), p.module("Module1")->CountOfLines());
  // Lines gives the text without a final line break, so one is added before comparing with
  // kModuleCode.
  EXPECT_EQ(module->Lines(1, module->CountOfLines()) + "\r\n", kModuleCode);
  EXPECT_EQ(module->Name(), "Module1");
  EXPECT_EQ(module->Parent()->Type(), ide::kStdModule);
  EXPECT_EQ(vbe->ActiveVBProject()->Name(), "Project1");
  // Asked for in lower case, the component is still found and answers with its own spelling.
  EXPECT_EQ(vbe->ActiveVBProject()->VBComponents()->Item("class1")->Name(), "Class1");

  // Latin-1 text crosses as the ANSI code page both ways.
  const std::string accented = "' caf\xe9 na\xefve";
  module->ReplaceLine(1, accented);
  EXPECT_EQ(p.module("Module1")->Lines(1, 1), accented);
  EXPECT_EQ(module->Lines(1, 1), accented);
  module->InsertLines(2, "Dim a\r\nDim b");
  EXPECT_EQ(p.module("Module1")->Lines(2, 2), "Dim a\r\nDim b");
  module->DeleteLines(2, 2);
  EXPECT_EQ(module->CountOfLines(), p.module("Module1")->CountOfLines());

  vbe->LastUsedPath("C:\\Projects");
  EXPECT_EQ(p.vbe->LastUsedPath(), "C:\\Projects");
  // A null pane has to cross as Nothing and clear the model's active pane, which is then read back
  // from both sides.
  vbe->ActiveCodePane(nullptr);
  EXPECT_FALSE(p.vbe->ActiveCodePane());
  EXPECT_FALSE(vbe->ActiveCodePane()) << "Nothing reads as nothing";
}

// The same bad call is made twice, first on the model and then through IDispatch, and the two
// descriptions are compared. The wording therefore comes from the model and is not fixed here.
TEST_F(LateBinding, TheIdesErrorsArriveWithTheirNumberAndDescription) {
  p.activate("Module1");
  const auto module = vbe->ActiveCodePane()->CodeModule();
  std::string expected;
  try {
    (void)p.module("Module1")->Lines(999, 1);
  } catch (const core::RuntimeError& e) {
    expected = e.Description();
  }
  // If the direct call had not raised, expected would still be empty; stopping here keeps the
  // comparison below from being made against nothing.
  ASSERT_FALSE(expected.empty());
  try {
    (void)module->Lines(999, 1);
    FAIL() << "no error";
  } catch (const core::RuntimeError& e) {
    EXPECT_EQ(e.Number(), core::err::kSubscriptOutOfRange);
    EXPECT_EQ(e.Description(), expected);
  }
  const auto renamed = vbe->ActiveVBProject()->VBComponents()->Item(1);
  try {
    // The spaces make this an invalid component name, so a property put must carry an error back
    // just as the method call above does.
    renamed->Name("Not a name");
    FAIL() << "no error";
  } catch (const core::RuntimeError& e) {
    EXPECT_EQ(e.Number(), core::err::kInvalidPropertyValue);
  }
  EXPECT_FALSE(vbe->CommandBars()->Item("No Such Bar")) << "a bar the IDE lacks is nothing";
  EXPECT_THROW(vbe->ActiveVBProject()->VBComponents()->Item(1)->Designer(), core::RuntimeError);
}

TEST_F(LateBinding, LooksUpEachMemberOncePerObject) {
  p.activate("Module1");
  const auto module = vbe->ActiveCodePane()->CodeModule();
  const int32_t count = module->CountOfLines();
  // Taken after CountOfLines has been read, so that member's lookup is not counted. Lines and
  // ReplaceLine are first used below.
  const size_t before = StandInObject::totalLookups();
  std::string all;
  for (int round = 0; round < 50; ++round)
    for (int32_t i = 1; i <= count; ++i) all += module->Lines(i, 1);
  // Writes each line back over itself, so ReplaceLine is called count times while the text must
  // come out unchanged, which the last check confirms.
  for (int32_t i = 1; i <= count; ++i) module->ReplaceLine(i, module->Lines(i, 1));
  EXPECT_EQ(StandInObject::totalLookups() - before, 2u) << "Lines and ReplaceLine, each once";
  EXPECT_EQ(p.module("Module1")->Lines(1, count) + "\r\n", kModuleCode);
}

// The button is added through the late-bound side and clicked on the model's side, so the click
// has to travel from the model through the event sink to the add-in's handler.
TEST_F(LateBinding, MenuClicksArriveThroughTheConnectionPoint) {
  const auto bar = vbe->CommandBars()->Item("Add-Ins");
  ASSERT_TRUE(bar);
  const auto button = bar->Controls()->Add(ide::kControlButton);
  button->Caption("Code Formatter");
  const auto modelButton = p.vbe->CommandBars()->Item("Add-Ins")->Controls()->Item(1);
  EXPECT_EQ(modelButton->Caption(), "Code Formatter");

  const auto events = vbe->Events()->CommandBarEvents(button);
  int clicks = 0;
  std::string caption;
  ide::EventConnection connection =
      events->Connect([&](const std::shared_ptr<ide::CommandBarControl>& control, bool& handled, bool& cancelDefault) {
        ++clicks;
        caption = control ? control->Caption() : "";
        handled = true;
        // Flipping the flag, rather than setting it, also tests the value that came in: it ends up
        // true only if it arrived as false.
        cancelDefault = !cancelDefault;
      });
  EXPECT_EQ(StandInCommandBarEvents::liveSinks(), 1);
  bool secondHandled = false;
  bool secondCancel = false;
  // Connected straight to the model, so it adds no sink to the count above. It is connected after
  // the add-in's handler in order to see the flags that handler leaves behind.
  ide::EventConnection second =
      p.vbe->Events()
          ->CommandBarEvents(modelButton)
          ->Connect([&](const std::shared_ptr<ide::CommandBarControl>&, bool& handled, bool& cancelDefault) {
            secondHandled = handled;
            secondCancel = cancelDefault;
          });
  modelButton->Execute();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(caption, "Code Formatter");
  EXPECT_TRUE(secondHandled) << "the flags the add-in set by reference reach the next handler";
  EXPECT_TRUE(secondCancel);

  connection.disconnect();
  EXPECT_EQ(StandInCommandBarEvents::liveSinks(), 0) << "disconnecting unadvises";
  // Clicks again after the disconnection; the count staying at 1 shows that the add-in's handler
  // no longer runs.
  modelButton->Execute();
  EXPECT_EQ(clicks, 1);
  button->Delete();
  EXPECT_EQ(p.vbe->CommandBars()->Item("Add-Ins")->Controls()->Count(), 0);
}

// A project in a folder that only the code page spells is opened, its module
// saved there under a name of the code page, and the project file then lists
// it so: every path crosses to the IDE as the system's text.
TEST(LateBoundPaths, OpenAndSaveInAFolderOfTheCodePage) {
  // The byte strings below hold for this code page only, so under another one the test stops here
  // instead of failing on each path.
  ASSERT_EQ(::GetACP(), 1252u) << "these cases are written for code page 1252";
  ComApartment apartment;
  kelmora::testing::TempDir dir;
  const fs::path folder = dir.path() / kCodePageFolder;
  const fs::path vbp = indexer::testing::writeFixtureProject(folder);
  const com::ComPtr<IDispatch> ideObject = standInVBE(ide::createVBE());
  const std::shared_ptr<ide::VBE> vbe = ide::lateBoundVBE(ideObject.get());
  const std::string inFolder = "\\" + kCodePageFolderText + "\\";

  const auto project = vbe->VBProjects()->AddFromFile(vbp);
  ASSERT_TRUE(project);
  EXPECT_EQ(project->Name(), "IdxDemo");
  EXPECT_TRUE(project->FileName().ends_with(inFolder + "IdxDemo.vbp")) << project->FileName();

  const auto module = project->VBComponents()->Item("modShared");
  // The euro sign is byte 0x80 in code page 1252, so this wide name must read back as "Shared
  // \x80.bas", both from FileName and in the project file.
  const fs::path saved = folder / L"Shared \u20ac.bas";
  module->SaveAs(saved);
  EXPECT_TRUE(module->FileName().ends_with(inFolder + "Shared \x80.bas")) << module->FileName();
  // Changes the module after SaveAs, so finding this line in the saved file proves that Save,
  // which takes no path, writes to the place SaveAs chose.
  module->CodeModule()->InsertLines(1, "' saved again");
  module->Save();
  EXPECT_NE(kelmora::testing::slurp(saved).find("' saved again\r\n"), std::string::npos) << "saved in place";
  // The project file is read only after this save, which has to list the module under its new
  // name, relative to the project's folder.
  project->Save();
  const std::string listed = kelmora::testing::slurp(vbp);
  EXPECT_NE(listed.find("Module=modShared; Shared \x80.bas\r\n"), std::string::npos) << listed;

  // A name that the code page cannot spell is no name the IDE could write.
  const fs::path unspellable = folder / L"\u03a9.bas";
  try {
    module->SaveAs(unspellable);
    ADD_FAILURE() << "saved under a name the code page cannot spell";
  } catch (const core::RuntimeError& e) {
    EXPECT_EQ(e.Number(), core::err::kBadFileName);
  }
  EXPECT_FALSE(fs::exists(unspellable));
}

// Protection is asked of the VBA editor only (the VB6 stand-in has no such
// member, so asking it would raise); a locked project's components raise 50289.
TEST_F(LateBinding, ProtectionIsTheVbaEditorsAndALockedProjectHidesItsComponents) {
  StandInOptions vba;
  vba.host = ide::HostKind::Vba;
  const auto ofVb6 = ide::lateBoundVBE(standInVBE(p.vbe).get());
  const auto ofVba = ide::lateBoundVBE(standInVBE(p.vbe, vba).get());
  EXPECT_EQ(ofVb6->ActiveVBProject()->Protection(), ide::kProtectionNone);
  EXPECT_EQ(ofVba->ActiveVBProject()->Protection(), ide::kProtectionNone);
  // Locks the model after both views exist and after Protection has been read once, so the next
  // check also shows that the value is asked for anew and not remembered.
  std::dynamic_pointer_cast<ide::MemoryProject>(p.project)->lockForViewing();
  EXPECT_EQ(ofVba->ActiveVBProject()->Protection(), ide::kProtectionLocked);
  EXPECT_EQ(ofVba->VBProjects()->Item(1)->Protection(), ide::kProtectionLocked) << "the projects' items too";
  try {
    // VBComponents itself must raise; no item is asked for.
    ofVba->ActiveVBProject()->VBComponents();
    ADD_FAILURE() << "a locked project handed out its components";
  } catch (const core::RuntimeError& e) {
    EXPECT_EQ(e.Number(), ide::kProjectProtected);
  }
}

// A UserForm's designer read as the VBA editor gives it: Controls with Name
// and HelpContextID of their own, the class from the type's name, also of a
// control that answers IDispatch alone; a module has no designer (Nothing).
TEST_F(LateBinding, UserFormDesignersAndTheirControls) {
  kelmora::testing::TempDir book;
  // Loads the form project into the fixture's model and makes it the active one, so the components
  // below come from it and not from the fixture's own project.
  p.vbe->ActiveVBProject(p.vbe->VBProjects()->AddFromFile(writeUserFormProject(book.path())));
  StandInOptions options;
  options.host = ide::HostKind::Vba;
  // TextBox1 is the control that answers IDispatch alone; it must give the same kind of answers as
  // the other two.
  options.dispatchOnlyControls = {"TextBox1"};
  const auto vba = ide::lateBoundVBE(standInVBE(p.vbe, options).get());
  const auto components = vba->ActiveVBProject()->VBComponents();
  const auto form = components->Item("UserForm1");
  EXPECT_EQ(form->Type(), ide::kUserForm);
  const auto controls = ide::require(form->Designer()).VBControls();
  struct Expected {
    const char* name;
    const char* className;
    const char* helpContextId;
  };
  const Expected expected[] = {
      {"CommandButton1", "CommandButton", "12"}, {"TextBox1", "TextBox", "0"}, {"Label1", "Label", "0"}};
  ASSERT_EQ(controls->Count(), 3);
  for (int32_t i = 1; i <= 3; ++i) {
    // Item counts from 1 and the array from 0, so Item(1) is checked against CommandButton1.
    const Expected& e = expected[i - 1];
    SCOPED_TRACE(e.name);
    const auto control = controls->Item(i);
    EXPECT_EQ(control->ClassName(), e.className);
    EXPECT_EQ(control->ProgId(), e.className) << "a UserForm's control has no ProgID";
    EXPECT_EQ(control->Properties()->Item("Name")->Value(), e.name);
    // The lower-case name checks that properties are found whatever the case. The value is
    // compared as text, "12" for the button.
    EXPECT_EQ(control->Properties()->Item("helpcontextid")->Value(), e.helpContextId);
    try {
      control->Properties()->Item("Index");
      ADD_FAILURE() << "a UserForm's control has no Index";
    } catch (const core::RuntimeError& error) {
      EXPECT_EQ(error.Number(), core::err::kSubscriptOutOfRange);
    }
  }
  EXPECT_EQ(components->Item("Module1")->Designer(), nullptr);
  EXPECT_EQ(components->Item("UserForm2")->Designer()->VBControls()->Item(1)->ClassName(), "ListBox");
}

}  // namespace
}  // namespace kelmora::wine
