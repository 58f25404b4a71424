#pragma once

// What a host (the IDE host, a test) does with the add-in library, libkelmora.so.
//
// The library and its hosts are built from the same sources with the same
// compiler, so C++ interfaces cross the boundary. The library keeps its own
// copy of every static layer (hidden symbols), which is why the host must
// hand it the one piece of process state that has to be shared: the forms
// toolkit's session (windows, modal stack, the installed backend, the screen).
//
//   com::ServerHost host{com::defaultRegistry()};        // after DllRegisterServer
//   void* p = nullptr;
//   host.createInstance("Kelmora.CodeFormatter", nullptr, addin::IHostedAddIn::kIid, &p);
//   auto* addIn = static_cast<addin::IHostedAddIn*>(p);
//   addIn->attachForms(forms::session());                // first, before any window
//   addIn->useServices(services);                        // optional: settings and help viewer
//   ide::CustomArgs custom;
//   addIn->extensibility().OnConnection(vbe, ide::kConnectAfterStartup, nullptr, custom);
//   ...                                                  // the "Add-Ins" button now opens it
//   addIn->extensibility().OnDisconnection(ide::kDisconnectUserClosed, custom);
//   addIn->Release();
//
// The backend is whatever the host installed in its session (ScopedBackend:
// the headless one of a ScriptedUser, or the Qt backend); the library's
// windows reach it through the shared session. Once a library has been given
// the host's session its DllCanUnloadNow answers S_FALSE: its windows and
// handlers may be referenced by that session, so it stays loaded.
#include <memory>
#include <string>

#include "common/addin_services.h"
#include "ide/command_bars.h"
#include "ide/extensibility.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/forms/session.h"

namespace kelmora::addin {

// Answered by every connection object of the library.
class IHostedAddIn : public com::IUnknown {
 public:
  static constexpr com::IID kIid = com::makeGuid("{9B3E2C71-4A5D-4F08-8E6B-1C7D2F90A3B4}");

  // The host's forms session; call before OnConnection.
  virtual void attachForms(forms::Session& hostSession) = 0;
  // The settings store and help viewer the add-in's windows use; call before
  // OnConnection. Without it the add-in uses common::defaultAddinServices(),
  // built when first needed.
  virtual void useServices(const common::AddinServices& services) = 0;
  // The add-in's connection interface, valid while the object lives.
  virtual ide::IDTExtensibility& extensibility() = 0;

 protected:
  ~IHostedAddIn() = default;
};

// The public members that every connection class has, in slot order.
class IAddInClass : public com::IUnknown {
 public:
  virtual bool IsLoaded() const = 0;
  virtual void IsLoaded(bool value) = 0;
  virtual std::shared_ptr<ide::CommandBarEvents> MenuEvents() const = 0;
  virtual void MenuEvents(std::shared_ptr<ide::CommandBarEvents> events) = 0;
  virtual void Hide() = 0;
  virtual void Show() = 0;
  virtual std::shared_ptr<ide::CommandBarControl> AddMyMenu(std::string& MenuCaption) = 0;

 protected:
  ~IAddInClass() = default;
};

// The class interface "_CodeFormatter" (a leading underscore and capital are
// reserved in C++, hence the name).
class ICodeFormatter : public IAddInClass {
 public:
  static constexpr com::IID kIid = com::makeGuid("{6D72C108-BF9E-45BD-BBE8-F70BEC0F7544}");

 protected:
  ~ICodeFormatter() = default;
};

// The class interface "_ContextHelpIndexer": IAddInClass plus bOK.
class IContextHelpIndexer : public IAddInClass {
 public:
  static constexpr com::IID kIid = com::makeGuid("{0553F03D-4F0B-497B-9832-A30160A7A5A7}");
  virtual bool bOK() const = 0;
  virtual void bOK(bool value) = 0;

 protected:
  ~IContextHelpIndexer() = default;
};

// Registration of the library's classes and type library.
inline constexpr com::CLSID kCodeFormatterClsid = com::makeGuid("{62F4B4DF-0200-11D9-B84C-9DC4C37C905E}");
inline constexpr com::CLSID kContextHelpIndexerClsid = com::makeGuid("{07C23A6F-E632-4DEC-B20D-1FA0D767854A}");
inline constexpr com::GUID kTypeLibId = com::makeGuid("{62F4B4DD-0200-11D9-B84C-9DC4C37C905E}");
inline constexpr std::string_view kCodeFormatterProgId = "Kelmora.CodeFormatter";
inline constexpr std::string_view kContextHelpIndexerProgId = "Kelmora.ContextHelpIndexer";
inline constexpr std::string_view kCodeFormatterDescription = "Vantrel";
inline constexpr std::string_view kContextHelpIndexerDescription = "VB6 Help Context ID Indexer";
inline constexpr std::string_view kTypeLibName = "Kelmora";
// The menu captions, also the add-ins' names in the IDE's Add-In Manager.
inline constexpr std::string_view kCodeFormatterCaption = "Code Formatter";
inline constexpr std::string_view kContextHelpIndexerCaption = "Help ID Indexer";

}  // namespace kelmora::addin
