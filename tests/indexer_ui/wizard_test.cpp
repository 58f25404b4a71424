// The wizard's road over a project on disk: analysis, index files, texts,
// report and project file.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ide/code_module.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "ide/vbe.h"
#include "indexer/ui/frm_indexer.h"
#include "platform/core/file_io.h"
#include "platform/forms/forms.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/indexer_ui/ui_support.h"
#include "tests/support/forms/scripted_user.h"
#include "tests/support/temp_dir.h"

namespace kelmora::indexer {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using namespace kelmora::indexer::testing;

// The header expected from a first run: 14 IDs, numbered without gaps from 1000 to 1013. IDH_AAAA
// = 1000 belongs to the default topic and to no control, so the 13 controls start at IDH_AAAB =
// 1001.
const std::string kHeader =
    "#define IDH_AAAA  1000\r\n#define IDH_AAAB  1001\r\n#define IDH_AAAC  1002\r\n"
    "#define IDH_AAAD  1003\r\n#define IDH_AAAE  1004\r\n#define IDH_AAAF  1005\r\n"
    "#define IDH_AAAG  1006\r\n#define IDH_AAAH  1007\r\n#define IDH_AAAI  1008\r\n"
    "#define IDH_AAAJ  1009\r\n#define IDH_AAAK  1010\r\n#define IDH_AAAL  1011\r\n"
    "#define IDH_AAAM  1012\r\n#define IDH_AAAN  1013\r\n";

// The configuration for the same run: a P line opens a form and a C line gives a control's name,
// type and ID. Members of a control array end with their index, so cmdOp takes three IDs, IDH_AAAD
// to IDH_AAAF. The order of the lines is the order of the numbers: 8 controls on frmMain, 3 on
// frmEdit, 2 on MDIMain.
const std::string kConfiguration =
    "<P>frmMain</P>\r\n<C>fraOpts Frame IDH_AAAB</C>\r\n<C>chkAuto CheckBox IDH_AAAC</C>\r\n"
    "<C>cmdOp CommandButton IDH_AAAD 0</C>\r\n<C>cmdOp CommandButton IDH_AAAE 1</C>\r\n"
    "<C>cmdOp CommandButton IDH_AAAF 2</C>\r\n<C>txtName TextBox IDH_AAAG</C>\r\n"
    "<C>mnuFile Menu IDH_AAAH</C>\r\n<C>mnuExit Menu IDH_AAAI</C>\r\n"
    "<P>frmEdit</P>\r\n<C>txtBody TextBox IDH_AAAJ</C>\r\n<C>cmdOK CommandButton IDH_AAAK</C>\r\n"
    "<C>cmdCancel CommandButton IDH_AAAL</C>\r\n"
    "<P>MDIMain</P>\r\n<C>mnuWindow Menu IDH_AAAM</C>\r\n<C>txtStatus TextBox IDH_AAAN</C>\r\n";

// The mapping module with both code options on. It holds the 13 control constants but not
// IDH_AAAA, then one Load_HelpID_ procedure for each form. Array members are addressed by index,
// as in .cmdOp(0). The numbers must agree with kHeader, or a form would open another control's
// help.
const std::string kModule =
    "Attribute VB_Name = \"ModMap\"\r\n"
    "Public Const IDH_AAAB = 1001\r\nPublic Const IDH_AAAC = 1002\r\nPublic Const IDH_AAAD = 1003\r\n"
    "Public Const IDH_AAAE = 1004\r\nPublic Const IDH_AAAF = 1005\r\nPublic Const IDH_AAAG = 1006\r\n"
    "Public Const IDH_AAAH = 1007\r\nPublic Const IDH_AAAI = 1008\r\nPublic Const IDH_AAAJ = 1009\r\n"
    "Public Const IDH_AAAK = 1010\r\nPublic Const IDH_AAAL = 1011\r\nPublic Const IDH_AAAM = 1012\r\n"
    "Public Const IDH_AAAN = 1013\r\n"
    "Public Sub Load_HelpID_frmMain ()\r\n  With frmMain\r\n"
    "    .fraOpts.HelpContextID = IDH_AAAB\r\n    .chkAuto.HelpContextID = IDH_AAAC\r\n"
    "    .cmdOp(0).HelpContextID = IDH_AAAD\r\n    .cmdOp(1).HelpContextID = IDH_AAAE\r\n"
    "    .cmdOp(2).HelpContextID = IDH_AAAF\r\n    .txtName.HelpContextID = IDH_AAAG\r\n"
    "    .mnuFile.HelpContextID = IDH_AAAH\r\n    .mnuExit.HelpContextID = IDH_AAAI\r\n"
    "  End With\r\nEnd Sub\r\n"
    "Public Sub Load_HelpID_frmEdit ()\r\n  With frmEdit\r\n"
    "    .txtBody.HelpContextID = IDH_AAAJ\r\n    .cmdOK.HelpContextID = IDH_AAAK\r\n"
    "    .cmdCancel.HelpContextID = IDH_AAAL\r\n  End With\r\nEnd Sub\r\n"
    "Public Sub Load_HelpID_MDIMain ()\r\n  With MDIMain\r\n"
    "    .mnuWindow.HelpContextID = IDH_AAAM\r\n    .txtStatus.HelpContextID = IDH_AAAN\r\n"
    "  End With\r\nEnd Sub\r\n";

// The text topics after the wizard's stage 3: the default text, the one
// typed for fraOpts, and an empty topic for every other control.
std::string expectedTopics() {
  std::string text =
      ".topic  IDH_AAAA\r\nNo help information is available for this control.\r\n\r\n"
      ".topic  IDH_AAAB\r\nOptions of the run\r\n";
  // C to N gives 12 topics, which with IDH_AAAA and IDH_AAAB makes the 14 of kHeader.
  for (char c = 'C'; c <= 'N'; ++c) text += std::string(".topic  IDH_AAA") + c + "\r\n\r\n";
  return text;
}

// The wizard of a new window on the fixture project, with Timer on the exclude list.
struct WizardFixture {
  // Members are initialised in the order they are declared, and each later one uses those before
  // it: the folder, the project file in it, the exclude list, the IDE with the project loaded.
  // Moving one up would read a member that does not exist yet.
  TempDir dir;
  std::filesystem::path vbp = writeFixtureProject(dir.path());
  // Should TextBox be taken from the second line, txtName, txtBody and txtStatus would lose their
  // IDs and kHeader would no longer match.
  std::filesystem::path exclude = [this] {
    writeFixture(dir / "exclude.txt", "Timer\r\nTextBox\r\n");  // the second line is not read
    return dir / "exclude.txt";
  }();
  std::shared_ptr<ide::VBE> vbe = ideWith(vbp);
  // Declared before the wizard and so destroyed after it, because the wizard is given its address.
  RecordingManager manager;
  std::shared_ptr<FrmIndexer> wizard;

  // Kept apart from construction so that a test can first put files into dir, as the one with too
  // many controls does. The manager is set before the window is shown. The IDE is shared with the
  // wizard, which lets tests look into the project afterwards.
  void open() {
    wizard = std::make_shared<FrmIndexer>(testServices(dir, exclude));
    wizard->load();
    wizard->CalleMgr = &manager;
    wizard->ShowIndexer(vbe);
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
};

// The full road in one test: analysis, index files, topic texts, then report and project file.
// Later stages read what earlier ones wrote, so the steps depend on their order. Checks on a
// passing state are queued with call, those on an end state follow run.
TEST(Wizard, FourStagesWithBothCodeOptions) {
  forms::ScriptedUser user;
  WizardFixture f;
  f.open();
  FrmIndexer& w = *f.wizard;
  EXPECT_EQ(w.Caption(), "Help Context ID Indexer :Stage 1 of 4");
  EXPECT_TRUE(w.CmdProc.Enabled());
  EXPECT_FALSE(w.CmdNext.Enabled());
  EXPECT_EQ(w.lblControls.Caption(), "*");
  // By default only forms and MDI forms are ticked. The ActiveX control is therefore counted in
  // the labels but gets no ID.
  EXPECT_EQ((std::vector<int16_t>{w.ChkFrm.Value(), w.ChkMDI.Value(), w.ChkPG.Value(), w.ChkActiveXCtl.Value(),
                                  w.ChkDOB.Value(), w.ChkDsr.Value()}),
            (std::vector<int16_t>{1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(w.ExcludeList, (ExcludeNames{"", "TIMER"}));

  // The option boxes are on the second tab and are clear at first, so one click ticks each; the
  // script returns to the first tab before it starts the analysis.
  user.selectTab("TBS", 2).click("ChkIDMap").click("ChkAutoLoad").selectTab("TBS", 1).click("CmdProc");
  user.run();
  // The total of 19 counts more than will be indexed: kConfiguration lists 13 controls, since
  // excluded types such as labels and timers get no ID.
  EXPECT_EQ(
      (std::vector<std::string>{w.lblProj.Caption(), w.lblPrjStat.Caption(), w.lblMDI.Caption(), w.LblForms.Caption(),
                                w.lblActive.Caption(), w.lblMsFrm.Caption(), w.LblProp.Caption(), w.LblDOB.Caption(),
                                w.LblDsr.Caption(), w.lblControls.Caption()}),
      (std::vector<std::string>{"Project Name: IdxDemo", "Project has been saved: True", "MDI form: 1", "VB Forms: 2",
                                "ActiveX Controls: 1", "Ms Forms: 0", "Property pages: 0", "ActiveX Documents: 0",
                                "Designers: 0", "Total Controls: 19"}));
  EXPECT_TRUE(w.CmdNext.Enabled());

  // Create stays disabled until each needed path is set. Command2 is an array of path buttons: 0
  // for the header, 1 for the configuration, 2 for the text file and 3 for the mapping module,
  // which is needed only with its option on.
  user.click("CmdNext").click({"Command2", 0}).saveDialog(f.path("idx.h"));
  user.call([&] { EXPECT_FALSE(w.CmdProc.Enabled()) << "only the header path is set"; });
  user.click({"Command2", 1}).saveDialog(f.path("idx.hcnf"));
  user.call([&] { EXPECT_FALSE(w.CmdProc.Enabled()) << "the mapping module needs its path"; });
  user.click({"Command2", 3}).saveDialog(f.path("ModMap.bas"));
  user.call([&] { EXPECT_TRUE(w.CmdProc.Enabled()); });
  user.click("CmdProc");
  user.run();
  EXPECT_EQ(w.Caption(), "Help Context ID Indexer :Stage 2 of 4");
  EXPECT_EQ(w.LblProc.Caption(), "Processing completed..");
  EXPECT_EQ(w.LblProcModule.Caption(), "No module under process..");
  EXPECT_FALSE(w.Indic.running());
  // The three files are compared whole, so a change in numbering, order or line breaks shows up.
  EXPECT_EQ(slurp(f.dir / "idx.h"), kHeader);
  EXPECT_EQ(slurp(f.dir / "idx.hcnf"), kConfiguration);
  EXPECT_EQ(slurp(f.dir / "ModMap.bas"), kModule);
  EXPECT_TRUE(w.CmdNext.Enabled());

  // Stage 3: the first designer and its first control are on show.
  user.click("CmdNext").answer(forms::vbOK);  // no text file yet
  user.call([&] {
    EXPECT_EQ(w.Caption(), "Help Context ID Indexer :Stage 3 of 4");
    // Three designers are listed, the ones with a P line in kConfiguration.
    EXPECT_EQ(w.cboDsr.ListCount(), 3);
    EXPECT_EQ(w.CboCtl.Text(), "fraOpts");
    EXPECT_EQ(w.LblID.Caption(), "IDH_AAAB");
    EXPECT_FALSE(w.CmdProc.Enabled());
  });
  // Choosing another control right after typing proves that the text stays with fraOpts: it must
  // come out under IDH_AAAB, not under the control on show when the file is saved.
  user.setText("txtHelp", "Options of the run").select("CboCtl", 1);
  user.click({"Command2", 2}).saveDialog(f.path("idx.txt"));
  user.click("CmdProc").answer(forms::vbOK);
  user.run();
  EXPECT_EQ(user.boxes().back().Prompt, "File was saved successfully.");
  EXPECT_EQ(slurp(f.dir / "idx.txt"), expectedTopics());

  // Back and forth: the texts are read again, and the one on show is the loaded one.
  user.click("CmdClose").click("CmdNext");
  user.call([&] { EXPECT_EQ(w.txtHelp.Text(), "Options of the run"); });
  // Going away to another control and back must bring up the loaded text again.
  user.select("CboCtl", 2).select("CboCtl", 0);
  user.call([&] { EXPECT_EQ(w.txtHelp.Text(), "Options of the run"); });

  // Stage 4: report and project file.
  user.click("CmdNext");
  // At the last stage Next is disabled, and the button that meant Back now closes the window.
  user.call([&] {
    EXPECT_EQ(w.Caption(), "Help Context ID Indexer :Stage 4 of 4");
    EXPECT_FALSE(w.CmdNext.Enabled());
    EXPECT_EQ(w.CmdClose.Caption(), "&Close");
  });
  user.click("CmdProc").saveDialog(f.path("idx.icp")).answer(forms::vbOK);
  user.click("cmdRpt").saveDialog(f.path("run.log")).answer(forms::vbOK);
  user.run();
  EXPECT_EQ(user.boxes().back().Prompt, "File: " + f.path("run.log") + " was saved..");

  const std::vector<std::string> report = lines(w.TxtRV.Text());
  // Two heading lines and 36 more. The assertion also protects the two index accesses that follow.
  ASSERT_EQ(report.size(), 38u);
  EXPECT_EQ(report[0], "Indexing initiated by VadivozOZuzUR Avodave");
  // The date changes from run to run, so only its two slashes are checked, and the exact
  // comparison starts at the third line.
  EXPECT_EQ(std::count(report[1].begin(), report[1].end(), '/'), 2) << "a general date: " << report[1];
  const std::vector<std::string> tail(report.begin() + 2, report.end());
  // The order is part of the check and differs from the window's labels: Ms Forms comes after
  // ActiveX Documents here. Under "Controls Excluded", True means left out, so Frame and Menu with
  // False are the types that get IDs. Saving the project file adds no line, so the text file's
  // line is the last.
  EXPECT_EQ(tail, (std::vector<std::string>{"Project Name: IdxDemo",
                                            "Project has been saved: True",
                                            "MDI form: 1",
                                            "VB Forms: 2",
                                            "ActiveX Controls: 1",
                                            "Property pages: 0",
                                            "ActiveX Documents: 0",
                                            "Ms Forms: 0",
                                            "Designers: 0",
                                            "Total Controls: 19",
                                            "** Indexing Options **",
                                            "** Controls Excluded **",
                                            "Label = True",
                                            "Line = True",
                                            "Shape = True",
                                            "Frame = False",
                                            "Menu = False",
                                            "Toolbar = True",
                                            "** Components Included **",
                                            "MDI Form = True",
                                            "Form = True",
                                            "ActiveX Control = False",
                                            "ActiveX Document = False",
                                            "Designer = False",
                                            "Property page = False",
                                            "** Other Options **",
                                            "Add Mapping Module = True",
                                            "Create Autoload Procedures = True",
                                            "***** Indexing Started *******",
                                            "Added module :ModMap",
                                            "Created header file: " + f.path("idx.h"),
                                            "Created Configuration file: " + f.path("idx.hcnf"),
                                            "Module Path= " + f.path("ModMap.bas"),
                                            "Module saved",
                                            "*** Indexing done ***",
                                            "Created Text file: " + f.path("idx.txt")}));
  // The log is the report as shown plus one closing line break.
  EXPECT_EQ(slurp(f.dir / "run.log"), w.TxtRV.Text() + "\r\n");

  const std::vector<std::string> project = lines(slurp(f.dir / "idx.icp"));
  ASSERT_EQ(project.size(), 9u);  // eight lines and the final break
  // Only the start of the first line is fixed here; the remaining lines are compared in full.
  EXPECT_TRUE(project[0].starts_with("Indexer project file :"));
  EXPECT_EQ(std::vector<std::string>(project.begin() + 1, project.end()),
            (std::vector<std::string>{"VB Project Name= IdxDemo", "Project File= " + f.vbp.string(),
                                      "Header file= " + f.path("idx.h"), "Configuration File= " + f.path("idx.hcnf"),
                                      "Text File= " + f.path("idx.txt"), "Module Name= ModMap",
                                      "Module File= " + f.path("ModMap.bas"), ""}));
  user.click("CmdClose");
  user.run();
  // One call in the whole test: the earlier click on the same button, as Back in stage 3, did not
  // ask the manager to hide.
  EXPECT_EQ(f.manager.hides, 1);
}

// Stage 3's Delete asks "Update files..?" naming the header, configuration,
// mapping module and text file: saving writes all four, the mapping module
// (open in the IDE) with the header's numbers.
TEST(Wizard, DeleteInStage3UpdatesEveryFileItNames) {
  forms::ScriptedUser user;
  WizardFixture f;
  f.open();
  FrmIndexer& w = *f.wizard;
  // Only the mapping module is ticked, not the autoload procedures, so the module here consists of
  // constants.
  user.selectTab("TBS", 2).click("ChkIDMap").selectTab("TBS", 1).click("CmdProc");
  user.click("CmdNext").click({"Command2", 0}).saveDialog(f.path("idx.h"));
  user.click({"Command2", 1}).saveDialog(f.path("idx.hcnf"));
  user.click({"Command2", 3}).saveDialog(f.path("ModMap.bas"));
  user.click("CmdProc");
  user.click("CmdNext").answer(forms::vbOK);  // no text file yet
  user.click({"Command2", 2}).saveDialog(f.path("idx.txt"));
  // Index 1 is chkAuto, the second control of frmMain. Checking its ID first makes sure the
  // deletion hits the control the later checks expect.
  user.select("CboCtl", 1).call([&] { EXPECT_EQ(w.LblID.Caption(), "IDH_AAAC"); });
  user.click("CmdDel").answer("Update files..?", forms::vbYes);
  // Yes to the question brings the header, configuration and module up to date; this click then
  // writes the topics.
  user.click("CmdProc").answer(forms::vbOK);
  user.run();
  EXPECT_EQ(user.boxes().back().Prompt, "File was saved successfully.");
  const std::string header = slurp(f.dir / "idx.h");
  EXPECT_EQ(header.find("IDH_AAAC"), std::string::npos) << header;
  // The numbers close up behind the deleted ID: IDH_AAAD had 1003 and moves to 1002, while its
  // name stays.
  EXPECT_NE(header.find("#define IDH_AAAD  1002\r\n"), std::string::npos) << header;
  const std::string configuration = slurp(f.dir / "idx.hcnf");
  EXPECT_EQ(configuration.find("chkAuto"), std::string::npos) << "the next reading does not bring it back";
  const std::string module = slurp(f.dir / "ModMap.bas");
  // The module keeps the deleted constant with the value 0, unlike the header, which drops it, and
  // gives IDH_AAAD the header's new number.
  EXPECT_NE(module.find("Public Const IDH_AAAC = 0\r\nPublic Const IDH_AAAD = 1002\r\n"), std::string::npos) << module;
  const auto code = f.vbe->ActiveVBProject()->VBComponents()->Item("ModMap")->CodeModule();
  EXPECT_EQ(code->Lines(2, 1), "Public Const IDH_AAAC = 0") << "the module open in the IDE holds them too";
  EXPECT_EQ(slurp(f.dir / "idx.txt").find("IDH_AAAC"), std::string::npos);
}

// Stage 2 refusals and failures leave the previous index files and the report as the run left them.
TEST(Wizard, FailedRunsKeepThePreviousFiles) {
  forms::ScriptedUser user;
  WizardFixture f;
  f.open();
  FrmIndexer& w = *f.wizard;
  writeFixture(f.dir / "idx.h", "old header\r\n");
  user.click("CmdProc").click("CmdNext");
  user.click({"Command2", 0}).saveDialog(f.path("idx.h"));
  // The header's path is good and the configuration's is not, so the run fails on its second file.
  user.click({"Command2", 1}).saveDialog(f.path("missing/idx.hcnf"));
  user.click("CmdProc").answer(forms::vbOK);
  user.run();
  EXPECT_EQ(user.boxes().back().Prompt, "No such file or directory: " + f.path("missing/idx.hcnf"));
  EXPECT_EQ(slurp(f.dir / "idx.h"), "old header\r\n");
  EXPECT_FALSE(w.CmdNext.Enabled());
  EXPECT_FALSE(w.Indic.running());
  // The report had already named the header when the configuration failed, yet the old header is
  // still on disk. A report line is no proof that the new file is in place.
  EXPECT_EQ(lines(w.TxtRV.Text()).back(), "Created header file: " + f.path("idx.h"));

  // A header that cannot be written: the configuration file is not created either.
  user.click({"Command2", 1}).saveDialog(f.path("idx.hcnf"));
  // Plays the choice of the path before the fault is set, so the fault meets nothing but the run.
  user.run();
  {
    // Only a target named idx.h fails, so the configuration is missing afterwards because the run
    // gave up, not because its own write failed. The block ends the fault before the next run.
    core::ScopedWriteFault fault(
        [](core::WriteStep, const std::filesystem::path& target) { return target.filename() == "idx.h" ? 28 : 0; });
    user.click("CmdProc").answer(forms::vbOK);
    user.run();
  }
  EXPECT_EQ(slurp(f.dir / "idx.h"), "old header\r\n");
  EXPECT_FALSE(std::filesystem::exists(f.dir / "idx.hcnf"));

  // A second run with a code option updates the mapping module the first one added.
  w.ChkIDMap.Value(1);  // ticked on stage 1, whose panel is hidden now
  user.click({"Command2", 3}).saveDialog(f.path("Map.bas")).click("CmdProc");
  user.run();
  // The same IDs as in a first run: the failed runs used up no numbers.
  EXPECT_EQ(slurp(f.dir / "idx.hcnf"), kConfiguration);
  const std::string module = slurp(f.dir / "Map.bas");
  // Remembers the number of boxes so that the second run can be shown to raise none.
  const size_t boxes = user.boxes().size();
  user.click("CmdProc");
  user.run();
  EXPECT_EQ(user.boxes().size(), boxes) << "no refusal";
  EXPECT_EQ(slurp(f.dir / "Map.bas"), module);
  // The project's five components and the one module added, even after two runs.
  EXPECT_EQ(f.vbe->ActiveVBProject()->VBComponents()->Count(), 6) << "still one mapping module";
  // A run with a module ends in six lines: module, header, configuration, module path, module
  // saved and done. The sixth from the end is therefore the module's line, which says Updated
  // where a first run says Added.
  EXPECT_EQ(lines(w.TxtRV.Text()).at(lines(w.TxtRV.Text()).size() - 6), "Updated module :ModMap");
}

}  // namespace
}  // namespace kelmora::indexer

namespace kelmora::indexer {
namespace {

// "&Create" pressed again while the run lets events through starts nothing:
// the files are numbered from IDH_AAAB = 1001 as one run numbers them.
TEST(Wizard, NoCommandStartsDuringARun) {
  forms::ScriptedUser user;
  WizardFixture f;
  f.open();
  user.click("CmdProc").click("CmdNext");
  user.click({"Command2", 0}).saveDialog(f.path("idx.h")).click({"Command2", 1}).saveDialog(f.path("idx.hcnf"));
  // meanwhile places the next click inside the running command: first Create again, then Back.
  // Both must be ignored, not kept for later.
  user.click("CmdProc").meanwhile().click("CmdProc").meanwhile().click("CmdClose");
  user.run();
  EXPECT_EQ(slurp(f.dir / "idx.h"), kHeader);
  // Stage counts from 0, so 1 is the window's "Stage 2 of 4".
  EXPECT_EQ(f.wizard->Stage, 1) << "Back did not run during the run";
  const std::vector<std::string> report = lines(f.wizard->TxtRV.Text());
  // The report would show a second start even if the files came out the same.
  EXPECT_EQ(std::count(report.begin(), report.end(), "***** Indexing Started *******"), 1);
}

// The window says once that the IDs would run out, and writes nothing.
TEST(Wizard, MoreControlsThanIDsAreRefusedOnce) {
  forms::ScriptedUser user;
  WizardFixture f;
  // The existing files leave almost no room: after IDH_ZZZY only IDH_ZZZZ is left. txtBody keeps
  // its ID, but the other 12 of the 13 controls need new ones.
  writeFixture(f.dir / "idx.h", "#define IDH_AAAA  1000\r\n#define IDH_ZZZY  1001\r\n");
  writeFixture(f.dir / "idx.hcnf", "<P>frmEdit</P>\r\n<C>txtBody TextBox IDH_ZZZY</C>\r\n");
  f.open();
  user.click("CmdProc").click("CmdNext");
  user.click({"Command2", 0}).saveDialog(f.path("idx.h"));
  user.click({"Command2", 1}).saveDialog(f.path("idx.hcnf"));
  user.click("CmdProc").answer(forms::vbOK);
  user.run();
  EXPECT_EQ(user.boxes().back().Prompt, std::string(kTooManyControls));
  EXPECT_EQ(user.boxes().back().Icon(), forms::vbExclamation);
  // The configuration is unchanged to the last byte, so the refusal comes before it is written.
  EXPECT_EQ(slurp(f.dir / "idx.hcnf"), "<P>frmEdit</P>\r\n<C>txtBody TextBox IDH_ZZZY</C>\r\n");
  EXPECT_FALSE(f.wizard->CmdNext.Enabled());
  EXPECT_EQ(f.vbe->ActiveVBProject()->VBComponents()->Count(), 5) << "no module added";
}

// The module file may not be another file of the project (the save dialog
// asked before replacing it, but its code would be lost).
TEST(Wizard, AModuleFileOfTheProjectIsRefused) {
  forms::ScriptedUser user;
  WizardFixture f;
  f.open();
  // The module's text is taken before the run, to be compared after the refusal.
  const std::string shared = slurp(f.dir / "modShared.bas");
  f.wizard->ChkIDMap.Value(1);
  user.click("CmdProc").click("CmdNext");
  user.click({"Command2", 0}).saveDialog(f.path("idx.h")).click({"Command2", 1}).saveDialog(f.path("idx.hcnf"));
  user.click({"Command2", 3}).saveDialog(f.path("modShared.bas")).click("CmdProc").answer(forms::vbOK);
  user.run();
  EXPECT_EQ(user.boxes().back().Prompt,
            "The module file '" + f.path("modShared.bas") + "' is a file of the project. Choose another module file.");
  EXPECT_EQ(slurp(f.dir / "modShared.bas"), shared);
  // The refusal comes before any output: even the header, whose path is in order, is not created.
  EXPECT_FALSE(std::filesystem::exists(f.dir / "idx.h"));
  EXPECT_EQ(f.vbe->ActiveVBProject()->VBComponents()->Count(), 5) << "no module added";
}

// Typed texts are not read over without a question.
TEST(Wizard, BackAndNextAskBeforeReadingOverTypedTexts) {
  forms::ScriptedUser user;
  WizardFixture f;
  f.open();
  user.click("CmdProc").click("CmdNext");
  user.click({"Command2", 0}).saveDialog(f.path("idx.h")).click({"Command2", 1}).saveDialog(f.path("idx.hcnf"));
  user.click("CmdProc").click("CmdNext").answer(forms::vbOK);
  user.click({"Command2", 2}).saveDialog(f.path("idx.txt"));
  user.setText("txtHelp", "").type("txtHelp", "Typed");
  // Two boxes are expected in this order: the save question, then the message that there is no
  // text file, since No wrote none.
  user.click("CmdClose").click("CmdNext").answer("Save ?", forms::vbNo).answer(forms::vbOK);  // not written yet
  user.run();
  // The question is the last box but one, because the missing-file message follows it.
  EXPECT_EQ(user.boxes().at(user.boxes().size() - 2).Prompt,
            "You have not saved the changes.\rDo you whish to save them before the files are read again..?");
  EXPECT_NE(f.wizard->txtHelp.Text(), "Typed") << "No: read again, the typing dropped";
  // The same road with Yes. CmdProc is not clicked in stage 3, so the answer alone must write the
  // text file.
  user.type("txtHelp", "Kept").click("CmdClose").click("CmdNext").answer("Save ?", forms::vbYes).answer(forms::vbOK);
  user.run();
  // Looks for the typed word anywhere in the file, as the text read before it may still stand in
  // the same topic.
  EXPECT_NE(slurp(f.dir / "idx.txt").find("Kept"), std::string::npos);
}

}  // namespace
}  // namespace kelmora::indexer
