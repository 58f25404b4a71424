/*
 * Connects COM event sinks to the click events of the IDE model through connection points. A
 * client gets a point by finding or enumerating it, as the chosen mode allows, and passes its sink
 * to Advise. From then on a click in the model becomes an Invoke on the sink, and the flags the
 * sink changed are copied back to the model. The cookie from Advise must go back to the same
 * point's Unadvise, which drops the sink. Both kinds of point share one count of advised sinks,
 * kept without a lock.
 */
#include "tests/wine/standin_events.h"

#include <utility>
#include <vector>

namespace kelmora::wine {

namespace {

// Goes up with each successful Advise and down with each successful Unadvise. Destroying a source
// does not lower it, so a client that forgot to unadvise still shows in the count.
int sinksAlive = 0;

// Enumerates the connection points of an event source, in order.
class PointsEnum final : public com::ComObject<IEnumConnectionPoints> {
 public:
  explicit PointsEnum(std::vector<com::ComPtr<IConnectionPoint>> points, ULONG position = 0)
      : points_(std::move(points)), position_(position) {}

  // Each pointer handed out carries a reference the caller must release. With two points left, a
  // request for three gives two, sets fetched to 2 and returns S_FALSE.
  HRESULT KELMORA_COM_CALL Next(ULONG count, IConnectionPoint** points, ULONG* fetched) override {
    if (!points) return E_POINTER;
    ULONG given = 0;
    for (; given < count && position_ < points_.size(); ++given, ++position_) {
      points[given] = points_[position_].get();
      points[given]->AddRef();
    }
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT KELMORA_COM_CALL Skip(ULONG count) override {
    // The position may pass the end: from 1 of 2 points, skipping 5 gives 6 and S_FALSE, and Next
    // then hands out nothing until Reset.
    position_ += count;
    return position_ <= points_.size() ? S_OK : S_FALSE;
  }
  HRESULT KELMORA_COM_CALL Reset() override {
    position_ = 0;
    return S_OK;
  }
  // The copy goes on from the current position and moves independently. Its first reference
  // belongs to the caller.
  HRESULT KELMORA_COM_CALL Clone(IEnumConnectionPoints** copy) override {
    if (!copy) return E_POINTER;
    *copy = new PointsEnum(points_, position_);
    return S_OK;
  }

 private:
  std::vector<com::ComPtr<IConnectionPoint>> points_;
  ULONG position_;
};

// A connection point of another interface of the same source (property
// change notifications): it takes sinks that answer its interface and never
// calls them, so a Click advised here is never heard.
class OtherPoint final : public com::ComObject<IConnectionPoint> {
 public:
  // Holds the source, while the source does not hold this point, so no reference cycle arises.
  explicit OtherPoint(IConnectionPointContainer* container) : container_(container) {}

  HRESULT KELMORA_COM_CALL GetConnectionInterface(IID* iid) override {
    if (!iid) return E_POINTER;
    *iid = IID_IPropertyNotifySink;
    return S_OK;
  }
  HRESULT KELMORA_COM_CALL GetConnectionPointContainer(IConnectionPointContainer** container) override {
    if (!container) return E_POINTER;
    *container = container_.get();
    (*container)->AddRef();
    return S_OK;
  }
  HRESULT KELMORA_COM_CALL Advise(IUnknown* sink, DWORD* cookie) override {
    if (!sink || !cookie) return E_POINTER;
    IUnknown* raw = nullptr;
    if (FAILED(sink->QueryInterface(IID_IPropertyNotifySink, reinterpret_cast<void**>(&raw))))
      return CONNECT_E_CANNOTCONNECT;
    *cookie = nextCookie_++;
    // QueryInterface already added the reference, so it is adopted and not counted again.
    sinks_.emplace(*cookie, com::ComPtr<IUnknown>::adopt(raw));
    ++sinksAlive;
    return S_OK;
  }
  HRESULT KELMORA_COM_CALL Unadvise(DWORD cookie) override {
    // An unknown cookie, or one already unadvised, changes nothing, so the shared count drops once
    // per sink at most.
    if (sinks_.erase(cookie) == 0) return CONNECT_E_NOCONNECTION;
    --sinksAlive;
    return S_OK;
  }
  HRESULT KELMORA_COM_CALL EnumConnections(IEnumConnections** connections) override {
    if (connections) *connections = nullptr;
    return E_NOTIMPL;
  }

 private:
  com::ComPtr<IConnectionPointContainer> container_;
  std::map<DWORD, com::ComPtr<IUnknown>> sinks_;
  DWORD nextCookie_ = 1;
};

}  // namespace

StandInCommandBarEvents::StandInCommandBarEvents(std::shared_ptr<ide::CommandBarEvents> events, EventPoints points)
    : events_(std::move(events)), points_(points) {}

HRESULT StandInCommandBarEvents::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}
HRESULT StandInCommandBarEvents::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return DISP_E_BADINDEX;
}
HRESULT StandInCommandBarEvents::GetIDsOfNames(const IID&, LPOLESTR*, UINT, LCID, DISPID*) {
  return DISP_E_UNKNOWNNAME;
}
// The source has no members to call. It is an IDispatch so that it can travel in a Variant as the
// result of CommandBarEvents.
HRESULT StandInCommandBarEvents::Invoke(DISPID, const IID&, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT StandInCommandBarEvents::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (!points) return E_POINTER;
  *points = nullptr;
  if (points_ == EventPoints::kFindOnly) return E_NOTIMPL;
  std::vector<com::ComPtr<IConnectionPoint>> listed;
  // A client that takes the first point without asking for its interface ends up with the one that
  // stays silent.
  if (points_ == EventPoints::kOtherPointFirst)
    listed.push_back(com::ComPtr<IConnectionPoint>::adopt(new OtherPoint(this)));
  listed.emplace_back(static_cast<IConnectionPoint*>(this));
  *points = new PointsEnum(std::move(listed));
  return S_OK;
}

HRESULT StandInCommandBarEvents::FindConnectionPoint(const IID& iid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  if (points_ == EventPoints::kEnumerateOnly) return E_NOTIMPL;
  // Each call makes a new point with its own sinks and cookies. In the other modes this interface
  // falls through to CONNECT_E_NOCONNECTION.
  if (iid == IID_IPropertyNotifySink && points_ == EventPoints::kOtherPointFirst) {
    *point = new OtherPoint(this);
    return S_OK;
  }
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
  auto target = com::ComPtr<IDispatch>::adopt(raw);
  // The handler keeps a plain pointer. It stays valid because the map entry owns both sink and
  // connection, and the connection, declared last in Sink, is destroyed before the sink's
  // reference is released.
  IDispatch* callee = target.get();
  ide::EventConnection connection = events_->Connect(
      [callee](const std::shared_ptr<ide::CommandBarControl>& control, bool& handled, bool& cancelDefault) {
        // A VARIANT_BOOL is two bytes wide with -1 for true, so the sink needs variables of that
        // type to write through, not the model's bools.
        VARIANT_BOOL handledArg = handled ? VARIANT_TRUE : VARIANT_FALSE;
        VARIANT_BOOL cancelArg = cancelDefault ? VARIANT_TRUE : VARIANT_FALSE;
        com::Variant controlArg = standInControl(control);
        VARIANT args[3];
        // A plain copy of the structure without a reference of its own: controlArg remains the
        // owner and must outlive the Invoke, and args must not be cleared.
        args[2] = controlArg.raw();  // last to first: control, handled, CancelDefault
        ::VariantInit(&args[1]);
        args[1].vt = VT_BOOL | VT_BYREF;
        args[1].pboolVal = &handledArg;
        ::VariantInit(&args[0]);
        args[0].vt = VT_BOOL | VT_BYREF;
        args[0].pboolVal = &cancelArg;
        DISPPARAMS params{args, nullptr, 3, 0};
        // The result is ignored, so a sink that fails leaves the flags as it last wrote them.
        callee->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
        // Any nonzero value counts as true, so a sink that writes 1 in place of -1 is understood
        // too.
        handled = handledArg != VARIANT_FALSE;
        cancelDefault = cancelArg != VARIANT_FALSE;
      });
  *cookie = nextCookie_++;
  sinks_.emplace(*cookie, Sink{std::move(target), std::move(connection)});
  ++sinksAlive;
  return S_OK;
}

HRESULT StandInCommandBarEvents::Unadvise(DWORD cookie) {
  // Erasing the entry destroys the connection and releases the sink, which is all that ends the
  // subscription.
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
