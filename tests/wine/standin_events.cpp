/*
 * Passes the clicks of a menu control in the model on to COM sinks. A client gets the connection
 * point by enumeration or by interface identifier, asks it which interface it calls, and hands its
 * sink to Advise. Advise connects a handler to the model's event, and that handler turns each
 * click into an Invoke on the sink and copies the two flags back. Unadvise ends this by cookie.
 * The source object is its own container and its own single connection point.
 */
#include "tests/wine/standin_events.h"

#include <utility>

namespace kelmora::wine {

namespace {

// Shared by all event sources in the process: Advise raises it and Unadvise lowers it.
int sinksAlive = 0;

// Enumerates the one connection point of an event source.
class OnePointEnum final : public com::ComObject<IEnumConnectionPoints> {
 public:
  explicit OnePointEnum(IConnectionPoint* point, ULONG position = 0) : point_(point), position_(position) {}

  HRESULT KELMORA_COM_CALL Next(ULONG count, IConnectionPoint** points, ULONG* fetched) override {
    if (!points) return E_POINTER;
    ULONG given = 0;
    // Hands out one point at most, with a reference for the caller. From the start, Next(2) gives
    // one point, sets `fetched` to 1 and returns S_FALSE; a further Next(1) gives none and also
    // returns S_FALSE.
    if (count > 0 && position_ == 0) {
      points[0] = point_.get();
      points[0]->AddRef();
      given = 1;
      position_ = 1;
    }
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT KELMORA_COM_CALL Skip(ULONG count) override {
    // Position 0 is before the point and anything higher is past it. From the start, Skip(1)
    // reaches 1 and succeeds, while Skip(2) reaches 2 and returns S_FALSE.
    position_ += count;
    return position_ <= 1 ? S_OK : S_FALSE;
  }
  HRESULT KELMORA_COM_CALL Reset() override {
    position_ = 0;
    return S_OK;
  }
  HRESULT KELMORA_COM_CALL Clone(IEnumConnectionPoints** copy) override {
    if (!copy) return E_POINTER;
    *copy = new OnePointEnum(point_.get(), position_);
    return S_OK;
  }

 private:
  com::ComPtr<IConnectionPoint> point_;
  ULONG position_;
};

}  // namespace

StandInCommandBarEvents::StandInCommandBarEvents(std::shared_ptr<ide::CommandBarEvents> events)
    : events_(std::move(events)) {}

HRESULT StandInCommandBarEvents::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}
HRESULT StandInCommandBarEvents::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return DISP_E_BADINDEX;
}
// No name resolves and Invoke finds no member, so a client gets nowhere through IDispatch and must
// ask for the connection point interfaces.
HRESULT StandInCommandBarEvents::GetIDsOfNames(const IID&, LPOLESTR*, UINT, LCID, DISPID*) {
  return DISP_E_UNKNOWNNAME;
}
HRESULT StandInCommandBarEvents::Invoke(DISPID, const IID&, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT StandInCommandBarEvents::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (!points) return E_POINTER;
  *points = new OnePointEnum(static_cast<IConnectionPoint*>(this));
  return S_OK;
}

HRESULT StandInCommandBarEvents::FindConnectionPoint(const IID& iid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  // `point` is already null here, so a caller asking for another interface doesn't keep a stale
  // pointer.
  if (iid != kSourceIid) return CONNECT_E_NOCONNECTION;
  *point = this;
  AddRef();
  return S_OK;
}

HRESULT StandInCommandBarEvents::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = kSourceIid;
  return S_OK;
}

HRESULT StandInCommandBarEvents::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  *container = this;
  AddRef();
  return S_OK;
}

HRESULT StandInCommandBarEvents::Advise(IUnknown* sink, DWORD* cookie) {
  if (!sink || !cookie) return E_POINTER;
  // The sink must answer the source interface itself, as a real source asks it to.
  IDispatch* raw = nullptr;
  if (FAILED(sink->QueryInterface(kSourceIid, reinterpret_cast<void**>(&raw)))) return CONNECT_E_CANNOTCONNECT;
  // QueryInterface has already added the reference, so it is taken over without adding another.
  auto target = com::ComPtr<IDispatch>::adopt(raw);
  // The handler keeps a plain pointer. It stays valid because the owning pointer moves into the
  // same Sink as the connection, and Sink's member order destroys the connection before the sink
  // is released.
  IDispatch* callee = target.get();
  ide::EventConnection connection = events_->Connect(
      [callee](const std::shared_ptr<ide::CommandBarControl>& control, bool& handled, bool& cancelDefault) {
        // The flags go in with their current values, so the sink sees what earlier handlers set,
        // and its own changes are copied back after the call.
        VARIANT_BOOL handledArg = handled ? VARIANT_TRUE : VARIANT_FALSE;
        VARIANT_BOOL cancelArg = cancelDefault ? VARIANT_TRUE : VARIANT_FALSE;
        // Owns the control's reference during the call. The entry in `args` is only a bitwise copy
        // and must not be cleared as well.
        com::Variant controlArg = standInControl(control);
        VARIANT args[3];
        args[2] = controlArg.raw();  // last to first: control, handled, CancelDefault
        ::VariantInit(&args[1]);
        args[1].vt = VT_BOOL | VT_BYREF;
        args[1].pboolVal = &handledArg;
        ::VariantInit(&args[0]);
        args[0].vt = VT_BOOL | VT_BYREF;
        args[0].pboolVal = &cancelArg;
        DISPPARAMS params{args, nullptr, 3, 0};
        callee->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
        handled = handledArg != VARIANT_FALSE;
        cancelDefault = cancelArg != VARIANT_FALSE;
      });
  *cookie = nextCookie_++;
  // Cookies start at 1 and count up separately in each source, so a cookie means something only to
  // the source that gave it out.
  sinks_.emplace(*cookie, Sink{std::move(target), std::move(connection)});
  ++sinksAlive;
  return S_OK;
}

HRESULT StandInCommandBarEvents::Unadvise(DWORD cookie) {
  // Erasing the entry destroys the connection and the sink reference together. An unknown or
  // already used cookie erases nothing and leaves the count alone.
  if (sinks_.erase(cookie) == 0) return CONNECT_E_NOCONNECTION;
  --sinksAlive;
  return S_OK;
}

HRESULT StandInCommandBarEvents::EnumConnections(IEnumConnections** connections) {
  if (connections) *connections = nullptr;
  return E_NOTIMPL;
}

int StandInCommandBarEvents::liveSinks() { return sinksAlive; }

}  // namespace kelmora::wine
