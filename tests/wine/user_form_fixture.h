#pragma once

#include <filesystem>

namespace kelmora::wine {

// Writes "VBAProject" into `folder` and returns its project file: what the
// stand-in VBA host shows as a document's project with two UserForms.
//   UserForm1 - CommandButton1 (HelpContextID 12), TextBox1, Label1
//   UserForm2 - ListBox1, CommandButton2
//   Module1   - a standard module
// The model holds the forms as forms; the stand-in hands them out as
// UserForms. Lines end with CR LF.
std::filesystem::path writeUserFormProject(const std::filesystem::path& folder);

}  // namespace kelmora::wine
