// The pieces of printing a component file without the model: its header
// read from the top alone.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "apps/kelmora/component_header.h"
#include "ide/component_text.h"
#include "ide/line_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::testing {
namespace {

// A form whose description is `controls` buttons long, then header
// attributes and code.
std::string form(size_t controls, std::string_view eol) {
  std::string text = "VERSION 5.00" + std::string(eol) + "Begin VB.Form Form1" + std::string(eol);
  for (size_t i = 0; i < controls; ++i) {
    const std::string n = std::to_string(i);
    for (const std::string& line :
         {"   Begin VB.CommandButton cmd" + n, "      Caption = \"Go " + n + "\"", std::string("   End")})
      text.append(line).append(eol);
  }
  for (const std::string_view line : {"End", "Attribute VB_Name = \"Form1\"", "Attribute VB_Exposed = False",
                                      "Private Sub Form_Load()", "x = 1", "End Sub"})
    text.append(line).append(eol);
  return text;
}

// Headers of every length around the part that is read first, with every
// line break: the layout must be the model's.
TEST(HeaderLayout, FindsTheCodeWhereTheWholeFileIsReadFindsIt) {
  std::vector<std::string> files;
  for (const std::string_view eol : {"\r\n", "\n", "\r"})
    for (const size_t controls : {0u, 1u, 700u, 1300u, 1400u, 2000u, 6000u}) files.push_back(form(controls, eol));
  // Header attributes that go on past the first part.
  std::string attributes;
  while (attributes.size() < 70 * 1024) attributes += "Attribute VB_Name = \"Long\"\r\n";
  files.push_back(attributes + "Sub A()\r\nEnd Sub\r\n");
  files.push_back(attributes);
  for (const std::string& file : files) {
    const ide::ComponentLayout whole = ide::componentLayout(file, "Form1.frm");
    const ide::ComponentLayout header = cli::headerLayout(file, "Form1.frm");
    EXPECT_EQ(header.codeBegin, whole.codeBegin) << file.size();
    EXPECT_EQ(header.format.eol, whole.format.eol) << file.size();
    EXPECT_EQ(header.format.finalBreak, whole.format.finalBreak) << file.size();
  }
}

TEST(HeaderLayout, ADescriptionWithoutItsEndIsRefusedAsByTheModel) {
  std::string file = form(3000, "\r\n");
  file.resize(file.find("End\r\nAttribute VB_Name"));
  EXPECT_THROW(ide::componentLayout(file, "Form1.frm"), core::RuntimeError);
  try {
    cli::headerLayout(file, "Form1.frm");
    ADD_FAILURE() << "a description without its End was read";
  } catch (const core::RuntimeError& e) {
    try {
      ide::componentLayout(file, "Form1.frm");
    } catch (const core::RuntimeError& model) {
      EXPECT_EQ(core::describe(e), core::describe(model));
    }
  }
}

}  // namespace
}  // namespace kelmora::testing
