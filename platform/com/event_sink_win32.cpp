/*
 * Keeps a handler connected to a COM object's events for the lifetime of an EventSubscription. The
 * constructor finds a connection point on the source, asks which interface it calls and advises an
 * EventSink that answers to that identifier. Events then arrive at the sink's Invoke, which passes
 * them to the handler, until the destructor ends the connection with the cookie from Advise.
 */
#include "platform/com/event_sink_win32.h"

#include <string>
#include <utility>

#include "platform/com/com_object.h"
#include "platform/com/dispatch_error_win32.h"
#include "platform/core/runtime_error.h"

namespace kelmora::com {

namespace {

// The object advised to the source: an IDispatch that also answers the
// source interface's identifier.
class EventSink final : public ComObject<IDispatch> {
 public:
  EventSink(const IID& source, EventHandler handler) : source_(source), handler_(std::move(handler)) {}

  HRESULT KELMORA_COM_CALL GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT KELMORA_COM_CALL GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT KELMORA_COM_CALL GetIDsOfNames(const IID&, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;  // sources call events by DISPID
  }
  HRESULT KELMORA_COM_CALL Invoke(DISPID id, const IID&, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                  UINT*) override {
    if (!params) return E_POINTER;
    try {
      handler_(id, *params);
      return S_OK;
    } catch (...) {
      return E_FAIL;  // an event handler's failure is not the source's to handle
    }
  }

 protected:
  // Sources commonly query the sink for their own event interface during Advise. Events come
  // through Invoke, so the IDispatch pointer serves for that identifier too.
  void* otherInterface(const IID& iid) override { return iid == source_ ? static_cast<IDispatch*>(this) : nullptr; }

 private:
  IID source_;
  EventHandler handler_;
};

[[noreturn]] void raiseNoEvents(HRESULT hr) {
  EXCEPINFO none{};
  raiseDispatchError(hr, none, "connection point");
}

// The first connection point that `container` lists.
ComPtr<IConnectionPoint> firstConnectionPoint(IConnectionPointContainer& container) {
  ComPtr<IEnumConnectionPoints> points;
  HRESULT hr = container.EnumConnectionPoints(points.put());
  if (FAILED(hr)) raiseNoEvents(hr);
  ComPtr<IConnectionPoint> point;
  ULONG fetched = 0;
  hr = points->Next(1, point.put(), &fetched);
  // Next returns S_FALSE, a success code, when the list is empty, so testing FAILED alone would
  // let a null point through.
  if (hr != S_OK || fetched != 1) raiseNoEvents(FAILED(hr) ? hr : CONNECT_E_NOCONNECTION);
  return point;
}

}  // namespace

EventSubscription::EventSubscription(IDispatch* source, const IID& events, EventHandler handler) {
  if (!source)
    throw core::RuntimeError(core::err::kObjectVariableNotSet, "Object variable or With block variable not set");
  ComPtr<IConnectionPointContainer> container;
  HRESULT hr = source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container.put()));
  if (FAILED(hr)) raiseNoEvents(hr);
  hr = container->FindConnectionPoint(events, point_.put());
  // A source that cannot find the requested interface still gets a connection, through the first
  // point it lists.
  if (hr == E_NOTIMPL || hr == CONNECT_E_NOCONNECTION) point_ = firstConnectionPoint(*container.get());
  else if (FAILED(hr) || !point_) raiseNoEvents(FAILED(hr) ? hr : E_POINTER);
  // After that fallback the interface may differ from `events`, so the sink takes its identifier
  // from the point itself.
  IID sourceIid{};
  hr = point_->GetConnectionInterface(&sourceIid);
  if (FAILED(hr)) raiseNoEvents(hr);
  // The sink is born with one reference, which adopt takes over; the ComPtr constructor would add
  // a second that nobody releases. This one is dropped when the constructor ends, and the
  // connection point's own reference keeps the sink alive.
  const ComPtr<IDispatch> sink = ComPtr<IDispatch>::adopt(new EventSink(sourceIid, std::move(handler)));
  hr = point_->Advise(sink.get(), &cookie_);
  if (FAILED(hr)) raiseNoEvents(hr);
}

EventSubscription::~EventSubscription() {
  if (point_ && cookie_) point_->Unadvise(cookie_);
}

}  // namespace kelmora::com
