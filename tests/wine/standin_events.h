#pragma once

#include <map>
#include <memory>

#include "ide/command_bars.h"
#include "ide/late_bound/command_bar_events_interface.h"
#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"
#include "platform/com/variant_win32.h"
#include "platform/core/windows_sdk.h"

namespace kelmora::com {
// The connection-point interfaces, with their identifiers from the SDK's ocidl.h.
template <>
constexpr IID iidOf<IConnectionPointContainer>() {
  return makeGuid("{B196B284-BAB4-101A-B69C-00AA00341D07}");
}
template <>
constexpr IID iidOf<IConnectionPoint>() {
  return makeGuid("{B196B286-BAB4-101A-B69C-00AA00341D07}");
}
template <>
constexpr IID iidOf<IEnumConnectionPoints>() {
  return makeGuid("{B196B285-BAB4-101A-B69C-00AA00341D07}");
}
}  // namespace kelmora::com

namespace kelmora::wine {

// A stand-in object for a menu control (standin_ide.cpp).
com::Variant standInControl(std::shared_ptr<ide::CommandBarControl> control);

// How an event source object answers for its connection points.
enum class EventPoints {
  // As the IDE's: FindConnectionPoint knows the events' interface, and the
  // enumeration lists that one point.
  kFindAndEnumerate,
  // FindConnectionPoint only; EnumConnectionPoints is E_NOTIMPL.
  kFindOnly,
  // The enumeration only; FindConnectionPoint is E_NOTIMPL.
  kEnumerateOnly,
  // The enumeration lists a connection point of another interface first,
  // one that never calls its sinks.
  kOtherPointFirst,
};

// The event source of one menu control: a connection point of the IDE's
// command bar events interface that calls its sinks' Click (DISPID 1) with
// the control, `handled` and `CancelDefault` by reference whenever the
// model's control is clicked.
class StandInCommandBarEvents final : public com::ComObject<IDispatch, IConnectionPointContainer, IConnectionPoint> {
 public:
  static constexpr IID kSourceIid = ide::late::kCommandBarEventsIid;

  StandInCommandBarEvents(std::shared_ptr<ide::CommandBarEvents> events, EventPoints points);

  HRESULT KELMORA_COM_CALL GetTypeInfoCount(UINT* count) override;
  HRESULT KELMORA_COM_CALL GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT KELMORA_COM_CALL GetIDsOfNames(const IID&, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT KELMORA_COM_CALL Invoke(DISPID, const IID&, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

  HRESULT KELMORA_COM_CALL EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT KELMORA_COM_CALL FindConnectionPoint(const IID& iid, IConnectionPoint** point) override;

  HRESULT KELMORA_COM_CALL GetConnectionInterface(IID* iid) override;
  HRESULT KELMORA_COM_CALL GetConnectionPointContainer(IConnectionPointContainer** container) override;
  HRESULT KELMORA_COM_CALL Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT KELMORA_COM_CALL Unadvise(DWORD cookie) override;
  HRESULT KELMORA_COM_CALL EnumConnections(IEnumConnections** connections) override;

  // Sinks advised and not yet unadvised, over every event source object.
  static int liveSinks();

 private:
  struct Sink {
    com::ComPtr<IDispatch> sink;
    ide::EventConnection connection;
  };
  std::shared_ptr<ide::CommandBarEvents> events_;
  EventPoints points_;
  std::map<DWORD, Sink> sinks_;
  DWORD nextCookie_ = 1;
};

}  // namespace kelmora::wine
