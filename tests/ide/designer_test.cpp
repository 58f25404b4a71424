/*
 * Tests what a component's designer tells about its controls and their properties. Controls are
 * reached by position from 1, and properties by position or by name, with the members of a nested
 * block named through the blocks around them. Most tests read a copy of the sample project, while
 * those on nesting build a form of the depth they need. Lookups that must fail are checked by the
 * error number they raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ide/form_description.h"
#include "ide/project_loader.h"
#include "tests/ide/ide_test_support.h"

namespace kelmora::ide {
namespace {

using testing::component;
using testing::copySample;

std::string value(VBControl& control, const std::string& property) {
  return control.Properties()->Item(property)->Value();
}

// "ClassName Name" or "ClassName Name(Index)" for every control of a designer.
std::vector<std::string> listControls(VBComponent& c) {
  std::vector<std::string> out;
  const auto controls = c.Designer()->VBControls();
  for (int32_t i = 1; i <= controls->Count(); ++i) {
    const auto control = controls->Item(i);
    std::string entry = control->ClassName() + " " + value(*control, "Name");
    // Only an element of a control array has an Index property, so error number 0 marks one.
    // Asking for the value first would raise an error for other controls. Index 0 is a real index
    // and is printed, as in mnuRecentItem(0).
    if (testing::errorNumber([&] { control->Properties()->Item("Index"); }) == 0)
      entry += "(" + value(*control, "Index") + ")";
    out.push_back(entry);
  }
  return out;
}

TEST(Designer, ControlsInFileOrderWithNestingArraysAndMenus) {
  kelmora::testing::TempDir dir;
  const auto project = loadProject(copySample(dir));
  struct Case {
    const char* component;
    std::vector<std::string> controls;
  };
  // The lists are flat and follow the file, not the array index: cmdOp(1) comes before cmdOp(0).
  // deData has a designer without controls, which gives an empty list and not an error.
  const Case cases[] = {
      {"frmMain",
       {"Toolbar tbMain", "Frame fraOptions", "CheckBox chkAuto", "Label lblHint", "PictureBox picPreview",
        "Shape shpFrame", "Image imgLogo", "CommandButton cmdOp(1)", "CommandButton cmdOp(0)", "Menu mnuFile",
        "Menu mnuFileOpen", "Menu mnuFileRecent", "Menu mnuRecentItem(0)"}},
      {"frmOptions", {"TextBox txtName", "Timer tmrBlink"}},
      {"MDIMain", {"PictureBox picStatus", "Label lblStatus", "Menu mnuWindow"}},
      {"ctlGauge", {"Shape shpBar", "Line linTick(0)"}},
      {"pagGauge", {"TextBox txtValue", "Label lblValue"}},
      {"docHome", {"CommandButton cmdGo"}},
      {"deData", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    EXPECT_EQ(listControls(*component(*project, c.component)), c.controls);
  }
}

TEST(Designer, PropertyValues) {
  kelmora::testing::TempDir dir;
  const auto project = loadProject(copySample(dir));
  const auto controls = component(*project, "frmMain")->Designer()->VBControls();
  struct Case {
    int32_t control;
    const char* property;
    const char* value;
  };
  // The numbers are positions in the frmMain list of the test above: 1 is tbMain, 2 fraOptions, 3
  // chkAuto, 4 lblHint, 7 imgLogo and 11 mnuFileOpen. Inserting a control into the sample form
  // shifts the ones after it.
  const Case cases[] = {
      {1, "Align", "1"},                                         // trailing comment dropped
      {1, "Buttons", "{66833FE8-8583-11D1-B16A-00C0F0283628}"},  // a BeginProperty block
      {1, "Buttons.Button1.Key", "open"},                        // nested block member
      {2, "Caption", "Options \"quick\""},                       // doubled quotes
      {3, "Value", "1"},
      {4, "Font.Name", "MS Sans Serif"},
      {4, "font.size", "8.25"},                // names in any case
      {4, "Height", "255"},                    // after the block, still the label's
      {7, "Picture", "\"frmMain.frx\":0442"},  // not a plain string: as written
      {11, "Shortcut", "^O"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    EXPECT_EQ(value(*controls->Item(c.control), c.property), c.value);
  }
  // The label holds Name, Caption, Font with its 7 members, and 5 placement properties.
  EXPECT_EQ(controls->Item(4)->Properties()->Count(), 15);
  // Name is taken from the control's Begin line and comes before the properties listed in the
  // file.
  EXPECT_EQ(controls->Item(4)->Properties()->Item(1)->Name(), "Name");
  EXPECT_EQ(testing::errorNumber([&] { controls->Item(4)->Properties()->Item("Nope"); }),
            core::err::kSubscriptOutOfRange);
  // frmMain has 13 controls, so 14 is the first position past the end.
  EXPECT_EQ(testing::errorNumber([&] { controls->Item(14); }), core::err::kSubscriptOutOfRange);
}

// A form whose label holds `depth` BeginProperty blocks P1 .. Pdepth, one in
// the other, with "Size = 8" in the innermost.
std::string nestedBlocksForm(int depth) {
  // EndProperty names no block, so there must be as many of them as of BeginProperty. A depth of 2
  // gives P1 holding P2 holding Size, which is read as P1.P2.Size.
  std::string form = "VERSION 5.00\r\nBegin VB.Form F \r\n   Begin VB.Label L \r\n";
  for (int i = 1; i <= depth; ++i) form += "BeginProperty P" + std::to_string(i) + " {x}\r\n";
  form += "Size = 8\r\n";
  for (int i = 1; i <= depth; ++i) form += "EndProperty\r\n";
  return form + "   End\r\nEnd\r\nAttribute VB_Name = \"F\"\r\n";
}

// Block members are named through their blocks, letter case aside, and only
// by the whole path.
TEST(Designer, NestedBlockMembersAnswerToTheirWholeName) {
  kelmora::testing::TempDir dir;
  kelmora::testing::writeFixture(dir / "F.frm", nestedBlocksForm(2));
  const auto label = loadComponentFile(dir / "F.frm")->Designer()->VBControls()->Item(1);
  struct Case {
    const char* name;
    const char* value;  // nullptr: no such property
  };
  // A block is a property too, and its value is the text after its name, here {x}. The refused
  // names are a path without its outer block, a prefix with a letter too many, a doubled, missing
  // or leading dot: a lookup that compared only the end of the path or skipped empty parts would
  // wrongly accept some of them.
  const Case cases[] = {
      {"P1.P2.Size", "8"},      {"p1.P2.SIZE", "8"},    {"P1.P2", "{x}"},         {"P1", "{x}"},
      {"P2.Size", nullptr},     {"Size", nullptr},      {"P2", nullptr},          {"XP1.P2.Size", nullptr},
      {"P1..P2.Size", nullptr}, {"P1P2.Size", nullptr}, {".P1.P2.Size", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.value == nullptr) {
      EXPECT_EQ(testing::errorNumber([&] { label->Properties()->Item(c.name); }), core::err::kSubscriptOutOfRange);
    } else {
      EXPECT_EQ(value(*label, c.name), c.value);
    }
  }
  const auto properties = label->Properties();
  std::vector<std::string> names;
  for (int32_t i = 1; i <= properties->Count(); ++i) names.push_back(properties->Item(i)->Name());
  // An outer block comes before its members. Name, two blocks and Size make four entries, which is
  // depth + 2.
  EXPECT_EQ(names, (std::vector<std::string>{"Name", "P1", "P1.P2", "P1.P2.Size"}));
}

// As deep as a description may nest: the form, the label and 254 blocks.
TEST(Designer, BlocksNestedToTheLimitKeepTheirNames) {
  // The form and the label take up two levels of the limit, which leaves the rest for blocks.
  constexpr int kDepth = static_cast<int>(kMaxDescriptionNesting) - 2;
  kelmora::testing::TempDir dir;
  kelmora::testing::writeFixture(dir / "F.frm", nestedBlocksForm(kDepth));
  const auto properties = loadComponentFile(dir / "F.frm")->Designer()->VBControls()->Item(1)->Properties();
  std::string path;
  for (int i = 1; i <= kDepth; ++i) path += "P" + std::to_string(i) + ".";
  // The count is one entry for each block plus Name and Size. A wrong count stops the test here,
  // before the lookup by position below could raise an error.
  ASSERT_EQ(properties->Count(), kDepth + 2);
  // Size sits in the innermost block and so comes last, under a name that holds each block from P1
  // down.
  EXPECT_EQ(properties->Item(kDepth + 2)->Name(), path + "Size");
  EXPECT_EQ(properties->Item(path + "size")->Value(), "8");
}

TEST(Designer, AbsentForCodeOnlyComponents) {
  kelmora::testing::TempDir dir;
  const auto project = loadProject(copySample(dir));
  // A standard module, a class and a plain document: asking for a designer raises an error and
  // does not return a null pointer.
  for (const char* name : {"modUtil", "CStack", "ReadMe.txt"}) {
    SCOPED_TRACE(name);
    const auto c = component(*project, name);
    EXPECT_EQ(testing::errorNumber([&] { c->Designer(); }), core::err::kObjectVariableNotSet);
    EXPECT_EQ(testing::errorNumber([&] { c->DesignerWindow(); }), core::err::kObjectVariableNotSet);
  }
}

TEST(Designer, HandedOutObjectsKeepTheirComponentAlive) {
  // Declared outside the block so that they outlive both the project and its folder.
  std::shared_ptr<VBControl> control;
  std::shared_ptr<CodeModule> module;
  {
    kelmora::testing::TempDir dir;
    const auto project = loadProject(copySample(dir));
    // The second control of frmOptions is the timer tmrBlink, whose Interval is read after the
    // block.
    control = component(*project, "frmOptions")->Designer()->VBControls()->Item(2);
    module = component(*project, "modUtil")->CodeModule();
  }
  // The values must come from memory held through the control and the module, as the loading
  // project has been released.
  EXPECT_EQ(value(*control, "Interval"), "500");
  EXPECT_EQ(module->Lines(1, 1), "Option Explicit");
  // The project is gone; the component says so instead of crashing.
  EXPECT_EQ(testing::errorNumber([&] { module->Parent()->Collection(); }), core::err::kObjectVariableNotSet);
}

}  // namespace
}  // namespace kelmora::ide
