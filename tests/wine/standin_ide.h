#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "ide/code_module.h"
#include "ide/vbe.h"
#include "platform/com/com_ptr.h"
#include "platform/core/windows_sdk.h"
#include "tests/wine/standin_events.h"

namespace kelmora::wine {

// A stand-in for the IDE's own objects: the in-memory model wrapped as
// IDispatch objects with the member names of the IDE's extensibility model
// and the Office command bars, so the add-in library reaches it by late
// binding exactly as it reaches the real IDE. Menu controls raise Click
// through a connection point of the IDE's command bar events interface.
struct StandInOptions {
  // Each code module the IDE hands out passes through this (a test puts a
  // failing module in place of a real one).
  std::function<std::shared_ptr<ide::CodeModule>(std::shared_ptr<ide::CodeModule>)> codeModule;
  // Without it the VBE has no MainWindow member, as an IDE that cannot say.
  bool mainWindow = true;
  // How the menu controls' event sources answer for their connection points.
  EventPoints eventPoints = EventPoints::kFindAndEnumerate;
  // The IDE it stands in for: the VB6 IDE's VBE answers FullName, the VBA
  // editor's raises for it; Version is "6.00" or the editor's "7.01".
  ide::HostKind host = ide::HostKind::Vb6;
  // In the VBA editor a project lives in its document: FileName is the
  // document's path, neither projects nor components have a SaveAs that
  // works (it raises), components are written out by Export, and these
  // components are the document's own modules (Type 100).
  std::string documentPath;
  std::set<std::string> documentModules;
  // The model's forms stand for UserForms there (Type 3), their designer a
  // UserForm whose Controls answer Name, HelpContextID and the name of
  // their type. Each control also answers a stand-in of the forms library's
  // common control interface, except these (by name), which answer
  // IDispatch alone, as some controls on a real UserForm do.
  std::set<std::string> dispatchOnlyControls;
  // The Add-Ins bar's NameLocal, as an editor in another language shows it
  // (its Name stays "Add-Ins"; CommandBars.Item finds bars by Name only).
  std::string addInsNameLocal;
};

com::ComPtr<IDispatch> standInVBE(std::shared_ptr<ide::VBE> vbe, StandInOptions options = {});

}  // namespace kelmora::wine
