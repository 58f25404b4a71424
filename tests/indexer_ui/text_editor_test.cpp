// The text entry editor on an index opened through its project file.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ide/code_module.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "ide/vbe.h"
#include "indexer/ui/frm_txt.h"
#include "indexfiles/project_file.h"
#include "platform/core/file_io.h"
#include "platform/forms/forms.h"
#include "tests/indexer_ui/ui_support.h"
#include "tests/support/forms/scripted_user.h"
#include "tests/support/temp_dir.h"

namespace kelmora::indexer {
namespace {

using kelmora::indexer::testing::RecordingManager;
using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;

// An index of two designers and its project file in a temporary folder.
struct IndexOnDisk {
  // Open to the tests, which overwrite or remove single files after the constructor has written
  // the full set.
  TempDir dir;
  std::string path(const std::string& name) const { return (dir / name).string(); }
  // By default frmA has three controls, IDH_AAAB to IDH_AAAD, and frmB has one, IDH_AAAE. Tests
  // that pass another configuration still get the same header and texts.
  IndexOnDisk(const std::string& configuration =
                  "<P>frmA</P>\r\n<C>cmdA CommandButton IDH_AAAB</C>\r\n<C>txtA TextBox IDH_AAAC</C>\r\n"
                  "<C>chkA CheckBox IDH_AAAD</C>\r\n<P>frmB</P>\r\n<C>lstB ListBox IDH_AAAE</C>\r\n") {
    writeFixture(dir / "a.hcnf", configuration);
    // Holds only the default ID, so a test can tell whether the header was rewritten: a
    // renumbering adds a line for each control ID still in use.
    writeFixture(dir / "a.h", "#define IDH_AAAA  1000\r\n");
    // IDH_AAAC and IDH_AAAD have no topic on purpose, which covers controls that nobody has
    // described yet.
    writeFixture(dir / "a.txt",
                 ".topic  IDH_AAAA\r\nDefault text\r\n.topic  IDH_AAAB\r\nButton text\r\n"
                 ".topic  IDH_AAAE\r\nList text\r\n");
    // The project and the mapping module are only named here. Tests that need Demo.vbp or
    // ModMap.bas on disk write them themselves.
    indexfiles::ProjectValueList values{"Demo",        path("Demo.vbp"), path("a.h"),       path("a.hcnf"),
                                        path("a.txt"), "ModMap",         path("ModMap.bas")};
    indexfiles::saveProjectFile(dir / "a.icp", "1/2/2026", values);
  }
};

// A configuration of one designer with `count` controls txt1.. of IDs IDH_X1..
std::string manyRecords(int count) {
  // A count of 2 gives the designer line, then txt1 with IDH_X1 and txt2 with IDH_X2.
  std::string text = "<P>frmA</P>\r\n";
  for (int i = 1; i <= count; ++i)
    text += "<C>txt" + std::to_string(i) + " TextBox IDH_X" + std::to_string(i) + "</C>\r\n";
  return text;
}

// The editor keeps working with the manager after this returns, so callers declare the manager
// before the editor and it is destroyed later. A null vbe means that no IDE is attached.
std::shared_ptr<FrmTxt> openEditor(RecordingManager& manager, std::shared_ptr<ide::VBE> vbe = nullptr) {
  auto txt = forms::newForm<FrmTxt>();
  txt->load();
  txt->ShowTextEdit(std::move(vbe), &manager);
  return txt;
}

// One long sitting: edit the first control of frmA, delete the second, give the third the default
// topic, save, then close with a new change while writing fails. The expected files depend on all
// the earlier steps.
TEST(TextEditor, EditsDeletesSetsDefaultAndRenumbers) {
  forms::ScriptedUser user;
  IndexOnDisk index;
  RecordingManager manager;
  auto txt = openEditor(manager);
  EXPECT_EQ(txt->Lblstat.Caption(), " Status:");
  // There is nothing to save until a project file has been read.
  EXPECT_FALSE(txt->CmdProc.Enabled());

  user.click("Command2").openDialog(index.path("a.icp"));
  user.run();
  // Shows six of the seven project values; the path of ModMap.bas is left out. The spelling of the
  // last line is the editor's own and is compared as it stands.
  EXPECT_EQ(txt->txtPrj.Text(), "\r\nDemo\r\n" + index.path("Demo.vbp") + "\r\n" + index.path("a.h") + "\r\n" +
                                    index.path("a.hcnf") + "\r\n" + index.path("a.txt") +
                                    "\r\nModMap\r\nProject file loades successfully.");
  EXPECT_TRUE(txt->CmdProc.Enabled());
  EXPECT_EQ(txt->Lblstat.Caption(), " Status: Ready to accept Text entries...");
  EXPECT_EQ(txt->cboDsr.Text(), "frmA");
  // Only the controls of the selected designer are listed, so lstB of frmB is not counted. Nothing
  // is selected yet, hence -1 and a disabled CmdDel.
  EXPECT_EQ(txt->CboCtl.ListCount(), 3);
  EXPECT_EQ(txt->CboCtl.ListIndex(), -1);
  EXPECT_FALSE(txt->CmdDel.Enabled());

  user.selectTab("TBS", 2).select("CboCtl", 0);
  // Checks on the editor are queued with call() so that they run between two user steps; written
  // directly, they would see the state before run().
  user.call([&] { EXPECT_EQ(txt->txtHelp.Text(), "Button text"); });
  // The text is not saved by a click here. Selecting another control must keep it, which the a.txt
  // comparison below proves.
  user.setText("txtHelp", "Runs it").select("CboCtl", 1);
  user.click("CmdDel").answer("Update files..?", forms::vbNo);
  user.call([&] { EXPECT_EQ(txt->LblID.Caption(), "IDH_AAAC") << "No changes nothing"; });
  user.click("CmdDel").answer("Update files..?", forms::vbYes);
  // A deleted control loses its ID but stays in the list, so the positions do not shift: index 2
  // below is still chkA. It can be given the default topic, but not deleted again.
  user.call([&] {
    EXPECT_EQ(txt->txtHelp.Text(), "This control is deleted from Index..");
    EXPECT_EQ(txt->LblID.Caption(), "");
    EXPECT_TRUE(txt->CmdDef.Enabled());
    EXPECT_FALSE(txt->CmdDel.Enabled());
  });
  user.select("CboCtl", 2).click("CmdDef");  // confirmed once: no second question
  // chkA now shares IDH_AAAA, so the box shows the default text and is locked against typing.
  user.call([&] {
    EXPECT_EQ(txt->LblID.Caption(), "IDH_AAAA");
    EXPECT_EQ(txt->txtHelp.Text(), "Default text");
    EXPECT_FALSE(txt->txtHelp.Enabled());
  });
  user.click("CmdProc").answer(forms::vbOK);
  user.run();
  // Two update questions, answered No and Yes, and the save message make three. ASSERT is needed
  // because the next check reads the first box.
  ASSERT_GE(user.boxes().size(), 3u);
  EXPECT_EQ(user.boxes()[0].Prompt, "This action requires following files to be updated :\r" + index.path("a.hcnf") +
                                        "\r" + index.path("a.txt") + "\rModMap\r" + index.path("ModMap.bas") +
                                        "\rDo you wish to continue ?");
  EXPECT_EQ(user.boxes().back().Prompt, "File was saved successfully.");
  EXPECT_EQ(txt->Lblstat.Caption(), "Status: Text file saved..");
  // IDH_AAAC went with txtA, and IDH_AAAD is unused since chkA took the default. The two IDs left
  // are numbered without gaps from 1001, in index order.
  EXPECT_EQ(slurp(index.dir / "a.h"), "#define IDH_AAAA  1000\r\n#define IDH_AAAB  1001\r\n#define IDH_AAAE  1002\r\n");
  EXPECT_EQ(slurp(index.dir / "a.hcnf"),
            "<P>frmA</P>\r\n<C>cmdA CommandButton IDH_AAAB</C>\r\n<C>chkA CheckBox IDH_AAAA</C>\r\n"
            "<P>frmB</P>\r\n<C>lstB ListBox IDH_AAAE</C>\r\n");
  EXPECT_EQ(slurp(index.dir / "a.txt"),
            ".topic  IDH_AAAA\r\nDefault text\r\n.topic  IDH_AAAB\r\nRuns it\r\n.topic  IDH_AAAE\r\nList text\r\n");

  // Unsaved typing: closing asks, a failed save asks again, No closes.
  user.select("CboCtl", 0).type("txtHelp", "x");
  user.run();
  {
    // Every write step fails as long as this object lives. The steps are played only by run(), so
    // run() has to stay inside the braces.
    core::ScopedWriteFault fault([](core::WriteStep, const std::filesystem::path&) { return 28; });
    // the two writers' own messages, then the editor's
    user.click("CmdClose").answer("Save ?", forms::vbYes).answer(forms::vbOK).answer(forms::vbOK).answer(forms::vbOK);
    user.answer("Save ?", forms::vbNo);
    user.run();
  }
  EXPECT_FALSE(txt->IsLoaded());
  // The close was asked about twice but went through once, so the manager hears of it once.
  EXPECT_EQ(manager.hides, 1);
  // Neither the failed save nor the typed "x" may leave a trace: the file is still the one from
  // the successful save.
  EXPECT_EQ(slurp(index.dir / "a.txt"),
            ".topic  IDH_AAAA\r\nDefault text\r\n.topic  IDH_AAAB\r\nRuns it\r\n.topic  IDH_AAAE\r\nList text\r\n");
}

// The control is not left between typing and saving, so the save itself has to fetch the text from
// the box.
TEST(TextEditor, SaveKeepsTheTextOfTheControlOnShow) {
  forms::ScriptedUser user;
  IndexOnDisk index;
  RecordingManager manager;
  auto txt = openEditor(manager);
  user.click("Command2").openDialog(index.path("a.icp")).selectTab("TBS", 2).select("CboCtl", 0);
  user.setText("txtHelp", "Typed last").click("CmdProc").answer(forms::vbOK);
  user.run();
  // All four controls are still in the index, so each has a topic; IDH_AAAC and IDH_AAAD, which
  // had no text, get an empty line.
  EXPECT_EQ(slurp(index.dir / "a.txt"),
            ".topic  IDH_AAAA\r\nDefault text\r\n.topic  IDH_AAAB\r\nTyped last\r\n.topic  IDH_AAAC\r\n\r\n"
            ".topic  IDH_AAAD\r\n\r\n.topic  IDH_AAAE\r\nList text\r\n");
  EXPECT_EQ(slurp(index.dir / "a.h"), "#define IDH_AAAA  1000\r\n") << "no confirmed change: header untouched";
}

// Files that cannot be read show their message and leave the editor usable.
// More controls than a 16-bit count holds: every one has its text.
TEST(TextEditor, OpensAnIndexOfMoreThan32767Controls) {
  // Above 32767, the highest value of a signed 16-bit integer.
  constexpr int kControls = 40000;
  forms::ScriptedUser user;
  IndexOnDisk index(manyRecords(kControls));
  // Only the last control gets a text. A count that wrapped or stopped early would lose exactly
  // this one.
  writeFixture(index.dir / "a.txt", ".topic  IDH_AAAA\r\nDefault text\r\n.topic  IDH_X" + std::to_string(kControls) +
                                        "\r\nThe last one\r\n");
  RecordingManager manager;
  auto txt = openEditor(manager);
  user.click("Command2").openDialog(index.path("a.icp"));
  user.run();
  EXPECT_EQ(user.boxes().size(), 0u);
  EXPECT_EQ(txt->CboCtl.ListCount(), kControls);
  // List positions start at 0, so the last of 40000 controls is at 39999 and has IDH_X40000.
  user.selectTab("TBS", 2).select("CboCtl", kControls - 1);
  user.call([&] { EXPECT_EQ(txt->txtHelp.Text(), "The last one"); });
  user.run();
}

// Each case opens a damaged configuration in a new editor and checks the first message and the
// number of boxes. A project file without values is tried at the end, as it fails in another way.
TEST(TextEditor, RefusesBrokenIndexes) {
  struct Case {
    std::string configuration;  // empty: the file is missing
    std::string message;
    size_t boxes;  // the first reader's failure may be followed by the topic reader's
  };
  // The case with raw bytes gives its length, 8, by hand: two control bytes, three for the tag,
  // one more byte and the line end. Change the number along with the text.
  const Case cases[] = {
      {"", "Either Text  file or configuration file is invalid.You need to re generate them ", 1},
      {"<P>frmA</P>\r\n<C>txtA TextBox</C>\r\n", "Subscript out of range", 1},
      {"<P>frmA</P>\r\n", "Subscript out of range", 1},                      // no record 0 for the topic reader
      {std::string("\x01\x02<C>\xff\r\n", 8), "Subscript out of range", 1},  // no record: none for the topics
      {"<C>txtA TextBox IDH_AAAB</C>\r\n", "Invalid property value", 1},     // no designer to select
      {"<P>frmA\r\n<C>txtA TextBox IDH_AAAB\r\n<P>frmB</P>\r\n", "", 0},     // unclosed tags: empty entries
  };
  for (const Case& c : cases) {
    forms::ScriptedUser user;
    IndexOnDisk index(c.configuration);
    // The constructor has written an empty file for this case; removing it turns empty into
    // missing.
    if (c.configuration.empty()) std::filesystem::remove(index.dir / "a.hcnf");
    RecordingManager manager;
    auto txt = openEditor(manager);
    user.click("Command2").openDialog(index.path("a.icp"));
    for (size_t i = 0; i < c.boxes; ++i) user.answer(forms::vbOK);
    user.run();
    // Must stop the test on a wrong count, since front() below is undefined when there is no box.
    ASSERT_EQ(user.boxes().size(), c.boxes) << c.message;
    if (c.boxes == 0) {
      // The unclosed frmA tag yields an entry without a name, which is not offered as a designer.
      EXPECT_EQ(txt->cboDsr.ListCount(), 1) << "only frmB has a name";
      EXPECT_EQ(txt->cboDsr.Text(), "frmB");
      continue;
    }
    EXPECT_EQ(user.boxes().front().Prompt, c.message);
    EXPECT_EQ(user.boxes().front().Buttons(), forms::vbOKOnly);
  }
  forms::ScriptedUser user;
  IndexOnDisk index;
  // Has the heading line but none of the values that should follow it. The editor reports this in
  // txtPrj, not in a message box, so no answer is queued.
  writeFixture(index.dir / "bad.icp", "indexer project file :1/2/2026\r\n");
  RecordingManager manager;
  auto txt = openEditor(manager);
  user.click("Command2").openDialog(index.path("bad.icp"));
  user.run();
  EXPECT_EQ(txt->txtPrj.Text(), "Invalid project file..");
  EXPECT_FALSE(txt->CmdProc.Enabled());
}

}  // namespace
}  // namespace kelmora::indexer

namespace kelmora::indexer {
namespace {

// Delete and Set Default renumber the header; the mapping module follows, so
// F1 still opens each control's own topic. Both count as unsaved changes.
TEST(TextEditor, TheMappingModuleKeepsTheHeadersNumbers) {
  forms::ScriptedUser user;
  IndexOnDisk index;
  // Replaces the fixture's one-line header, so that numbers exist which the delete and the default
  // below can shift.
  writeFixture(index.dir / "a.h",
               "#define IDH_AAAA  1000\r\n#define IDH_AAAB  1001\r\n#define IDH_AAAC  1002\r\n"
               "#define IDH_AAAD  1003\r\n#define IDH_AAAE  1004\r\n");
  // No IDE is attached in this test, so the module is changed directly in its file.
  writeFixture(index.dir / "ModMap.bas",
               "Attribute VB_Name = \"ModMap\"\r\nPublic Const IDH_AAAB = 1001\r\nPublic Const IDH_AAAC = 1002\r\n"
               "Public Const IDH_AAAD = 1003\r\nPublic Const IDH_AAAE = 1004\r\nPublic Sub Load_HelpID_frmA ()\r\n"
               "\tWith frmA\r\n\t\t.txtA.HelpContextID = IDH_AAAC\r\n\tEnd With\r\nEnd Sub\r\n");
  RecordingManager manager;
  auto txt = openEditor(manager);
  user.click("Command2").openDialog(index.path("a.icp")).selectTab("TBS", 2);
  // txtA loses IDH_AAAC here and chkA gives up IDH_AAAD in the next step. The update question is
  // asked once for both.
  user.select("CboCtl", 1).click("CmdDel").answer("Update files..?", forms::vbYes);
  user.select("CboCtl", 2).click("CmdDef");
  user.click("CmdClose").answer("Save ?", forms::vbYes).answer(forms::vbOK);  // unsaved: asked, then saved
  user.run();
  EXPECT_FALSE(txt->IsLoaded());
  EXPECT_EQ(slurp(index.dir / "a.h"), "#define IDH_AAAA  1000\r\n#define IDH_AAAB  1001\r\n#define IDH_AAAE  1002\r\n");
  // The constants stay declared although their IDs left the header, because the load procedure
  // still names IDH_AAAC. Only the numbers change: IDH_AAAE goes from 1004 to 1002, as two IDs
  // before it are gone.
  EXPECT_EQ(slurp(index.dir / "ModMap.bas"),
            "Attribute VB_Name = \"ModMap\"\r\nPublic Const IDH_AAAB = 1001\r\nPublic Const IDH_AAAC = 0\r\n"
            "Public Const IDH_AAAD = 1000\r\nPublic Const IDH_AAAE = 1002\r\nPublic Sub Load_HelpID_frmA ()\r\n"
            "\tWith frmA\r\n\t\t.txtA.HelpContextID = IDH_AAAC\r\n\tEnd With\r\nEnd Sub\r\n")
      << "removed: 0 (no help), default topic: 1000, the others the header's numbers";
}

// With the project open in the IDE, the mapping module is changed through
// the IDE's code module (the IDE would write its own copy over the file at
// its next save), line by line, so a member keeps its attributes; and saved.
TEST(TextEditor, AMappingModuleOpenInTheIdeIsChangedThere) {
  forms::ScriptedUser user;
  IndexOnDisk index;
  writeFixture(index.dir / "a.h",
               "#define IDH_AAAA  1000\r\n#define IDH_AAAB  1001\r\n#define IDH_AAAC  1002\r\n"
               "#define IDH_AAAD  1003\r\n#define IDH_AAAE  1004\r\n");
  // Used both in the file written below and in the expected result: the procedure, with its
  // attribute line, must come through unchanged.
  const std::string procedure =
      "Public Sub Load_HelpID_frmA ()\r\nAttribute Load_HelpID_frmA.VB_Description = \"Sets the IDs\"\r\n"
      "\tWith frmA\r\n\t\t.txtA.HelpContextID = IDH_AAAC\r\n\tEnd With\r\nEnd Sub\r\n";
  writeFixture(index.dir / "ModMap.bas",
               "Attribute VB_Name = \"ModMap\"\r\nPublic Const IDH_AAAB = 1001\r\nPublic Const IDH_AAAC = 1002\r\n"
               "Public Const IDH_AAAD = 1003\r\nPublic Const IDH_AAAE = 1004\r\n" +
                   procedure);
  writeFixture(index.dir / "Demo.vbp", "Type=Exe\r\nModule=ModMap; ModMap.bas\r\nName=\"Demo\"\r\n");
  const std::shared_ptr<ide::VBE> vbe = ide::createVBE();
  // The IDE reads its copy of the module here, so both files must be on disk by now and the editor
  // must not have changed anything yet.
  const auto project = vbe->VBProjects()->AddFromFile(index.dir / "Demo.vbp");
  RecordingManager manager;
  auto txt = openEditor(manager, vbe);
  user.click("Command2").openDialog(index.path("a.icp")).selectTab("TBS", 2);
  user.select("CboCtl", 1).click("CmdDel").answer("Update files..?", forms::vbYes);
  user.click("CmdProc").answer(forms::vbOK);
  user.run();
  // Only txtA is deleted, so the later numbers move down by one: IDH_AAAD from 1003 to 1002 and
  // IDH_AAAE from 1004 to 1003. The removed IDH_AAAC becomes 0.
  const std::string renumbered =
      "Attribute VB_Name = \"ModMap\"\r\nPublic Const IDH_AAAB = 1001\r\nPublic Const IDH_AAAC = 0\r\n"
      "Public Const IDH_AAAD = 1002\r\nPublic Const IDH_AAAE = 1003\r\n" +
      procedure;
  EXPECT_EQ(slurp(index.dir / "a.h"),
            "#define IDH_AAAA  1000\r\n#define IDH_AAAB  1001\r\n#define IDH_AAAD  1002\r\n"
            "#define IDH_AAAE  1003\r\n");
  const auto module = project->VBComponents()->Item("ModMap")->CodeModule();
  EXPECT_EQ(module->Lines(2, 1), "Public Const IDH_AAAC = 0") << "the open module holds the new constants";
  EXPECT_EQ(module->Lines(4, 1), "Public Const IDH_AAAE = 1003");
  EXPECT_EQ(slurp(index.dir / "ModMap.bas"), renumbered) << "and so does its file";
  // Saving from the IDE writes its own copy. If only the file had been changed, the old numbers
  // would come back here.
  project->Save();
  EXPECT_EQ(slurp(index.dir / "ModMap.bas"), renumbered) << "the IDE's next save writes the same";
  txt->Unload();
}

// After a reader failure the lists hold part of the index: nothing is saved over its files.
TEST(TextEditor, AFailedReadSavesNothing) {
  forms::ScriptedUser user;
  // The third line has no ID, so reading fails after cmdA has already been taken in.
  IndexOnDisk index("<P>frmA</P>\r\n<C>cmdA CommandButton IDH_AAAB</C>\r\n<C>txtA TextBox</C>\r\n");
  RecordingManager manager;
  auto txt = openEditor(manager);
  user.click("Command2").openDialog(index.path("a.icp")).answer(forms::vbOK);  // "Subscript out of range"
  user.run();
  EXPECT_FALSE(txt->CmdProc.Enabled());
  EXPECT_EQ(txt->Lblstat.Caption(),
            " Status: The index could not be read whole; nothing can be saved over its files..");
  // Typing still counts as an unsaved change, although no control is selected and CmdProc is
  // disabled.
  user.selectTab("TBS", 2).type("txtHelp", "x");
  // Yes cannot save a partly read index, so the same question comes again, and No then closes the
  // editor.
  user.click("CmdClose").answer("Save ?", forms::vbYes).answer("Save ?", forms::vbNo);
  user.run();
  EXPECT_FALSE(txt->IsLoaded());
  EXPECT_EQ(slurp(index.dir / "a.txt"),
            ".topic  IDH_AAAA\r\nDefault text\r\n.topic  IDH_AAAB\r\nButton text\r\n"
            ".topic  IDH_AAAE\r\nList text\r\n");
  // The record without an ID is still there too; a save from the lists would have lost or altered
  // it.
  EXPECT_EQ(slurp(index.dir / "a.hcnf"),
            "<P>frmA</P>\r\n<C>cmdA CommandButton IDH_AAAB</C>\r\n<C>txtA TextBox</C>\r\n");
}

}  // namespace
}  // namespace kelmora::indexer
