#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/com/variant_win32.h"

namespace kelmora::wine {

// The arguments of one call, in the order of the member's declaration, each
// dereferenced; omitted optional ones are VT_ERROR.
using Args = std::vector<com::Variant>;

// One member of a stand-in object: its name (matched in any case), its DISPID
// (DISPID_VALUE for the default member) and what a read or call and a
// property put do. A member without `put` is read-only; `get` may be empty
// for a write-only one.
struct Member {
  std::string name;
  DISPID id;
  std::function<com::Variant(const Args&)> get;
  std::function<void(const Args&, const com::Variant&)> put = {};
};

// An object of the stand-in IDE: IDispatch over a table of members, as the
// real IDE's objects answer late binding. A RuntimeError of a member reaches
// the caller as DISP_E_EXCEPTION with VB's number and the description.
class StandInObject final : public com::ComObject<IDispatch> {
 public:
  // Identifies our own objects when the add-in hands one back.
  static constexpr IID kIid = com::makeGuid("{5E0C1D7A-3B2F-4E69-9A41-7D2B8C6F0E13}");

  // What an object answers besides its members: the name of its type
  // through GetTypeInfo (none when empty), and one more interface.
  struct Extras {
    std::string typeName;
    std::optional<IID> otherIid;
  };

  StandInObject(std::shared_ptr<void> model, const std::type_info& type, std::vector<Member> members,
                Extras extras = {});

  HRESULT KELMORA_COM_CALL GetTypeInfoCount(UINT* count) override;
  HRESULT KELMORA_COM_CALL GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT KELMORA_COM_CALL GetIDsOfNames(const IID& iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  HRESULT KELMORA_COM_CALL Invoke(DISPID id, const IID& iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                  EXCEPINFO* info, UINT* argError) override;

  template <class T>
  std::shared_ptr<T> model() const {
    return *type_ == typeid(T) ? std::static_pointer_cast<T>(model_) : nullptr;
  }
  // How many names all stand-in objects were asked for (GetIDsOfNames): a
  // caller that caches DISPIDs asks each object once per member.
  static size_t totalLookups();

 protected:
  void* otherInterface(const IID& iid) override {
    return iid == kIid || (extras_.otherIid && iid == *extras_.otherIid) ? this : nullptr;
  }

 private:
  std::shared_ptr<void> model_;
  const std::type_info* type_;
  std::vector<Member> members_;
  Extras extras_;
};

// A VARIANT holding a new stand-in object over `model` (Nothing for null).
template <class T, class MemberTable>
com::Variant standIn(std::shared_ptr<T> model, MemberTable members, StandInObject::Extras extras = {}) {
  if (!model) return com::Variant(static_cast<IDispatch*>(nullptr));
  auto* object = new StandInObject(model, typeid(T), members(model), std::move(extras));
  com::Variant value(static_cast<IDispatch*>(object));
  object->Release();
  return value;
}

// The model behind an object the add-in passed back; null when it is not one
// of ours of that type.
template <class T>
std::shared_ptr<T> modelOf(const com::Variant& value) {
  const com::ComPtr<IDispatch> object = value.toDispatch();
  if (!object) return nullptr;
  StandInObject* ours = nullptr;
  if (FAILED(object->QueryInterface(StandInObject::kIid, reinterpret_cast<void**>(&ours)))) return nullptr;
  auto model = ours->model<T>();
  ours->Release();
  return model;
}

}  // namespace kelmora::wine
