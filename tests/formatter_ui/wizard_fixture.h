#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "common/addin_services.h"
#include "ide/code_module.h"
#include "ide/vb_project.h"
#include "ide/vbe.h"
#include "tests/support/htmlhelp/recording_help_viewer.h"
#include "tests/support/temp_dir.h"

namespace kelmora::formatter::testing {

namespace fs = std::filesystem;

inline constexpr std::string_view kCrLf = "\r\n";

// The code section of Module1 in the fixture project, and what the format
// run with the window's defaults (empty lines dropped, tab width 2) makes of it.
extern const std::string kModuleCode;
extern const std::string kFormattedCode;

// A small project on disk (Project1.vbp with Module1.bas, Class1.cls and a
// related document), loaded into a fresh IDE; settings and help in the same
// temporary folder.
struct ProjectFixture {
  ProjectFixture();

  kelmora::testing::TempDir dir;
  fs::path vbp;
  std::shared_ptr<ide::VBE> vbe;
  std::shared_ptr<ide::VBProject> project;
  std::shared_ptr<htmlhelp::RecordingHelpViewer> viewer = std::make_shared<htmlhelp::RecordingHelpViewer>();
  common::AddinServices services;

  // Makes the component's code pane the IDE's active one.
  std::shared_ptr<ide::CodeModule> activate(const std::string& component);
  std::shared_ptr<ide::CodeModule> module(const std::string& component);
  // The file of Module1 as the project file starts it.
  static std::string moduleFile(const std::string& code);
};

}  // namespace kelmora::formatter::testing
