/*
 * Supplies a minimal ITypeInfo that holds one string and gives it back as the type's name.
 * StandInObject::GetTypeInfo makes a new one for each successful request through namedTypeInfo,
 * and the caller then reads the name with GetDocumentation. The remaining ITypeInfo methods return
 * E_NOTIMPL or do nothing.
 */
#include "tests/wine/standin_type_info.h"

#include "platform/com/com_object.h"
#include "platform/com/guid.h"
#include "platform/com/variant_win32.h"

namespace kelmora::com {
// The interface's published identifier.
template <>
constexpr IID iidOf<ITypeInfo>() {
  // A specialisation must be declared before the first use that would instantiate the general
  // template, so it stands ahead of the class derived from ComObject<ITypeInfo>.
  return makeGuid("{00020401-0000-0000-C000-000000000046}");
}
}  // namespace kelmora::com

namespace kelmora::wine {

namespace {

class NamedTypeInfo final : public com::ComObject<ITypeInfo> {
 public:
  explicit NamedTypeInfo(std::string name) : name_(std::move(name)) {}

  HRESULT KELMORA_COM_CALL GetDocumentation(MEMBERID id, BSTR* name, BSTR* doc, DWORD* context,
                                            BSTR* helpFile) override {
    // MEMBERID_NIL asks about the type itself; another id would mean a member, and no members are
    // described here.
    if (id != MEMBERID_NIL) return TYPE_E_ELEMENTNOTFOUND;
    // Each out pointer may be null when the caller does not want that part. The name is a new BSTR
    // for the caller to free.
    if (name) *name = com::Bstr(name_).release();
    if (doc) *doc = nullptr;
    if (context) *context = 0;
    if (helpFile) *helpFile = nullptr;
    return S_OK;
  }

  // Nothing else of a type is modelled: the add-ins ask for nothing else.
  HRESULT KELMORA_COM_CALL GetTypeAttr(TYPEATTR**) override { return E_NOTIMPL; }
  // Like the other methods that return E_NOTIMPL, this leaves its out pointer unwritten, so a
  // caller has to check the HRESULT before reading it.
  HRESULT KELMORA_COM_CALL GetTypeComp(ITypeComp**) override { return E_NOTIMPL; }
  HRESULT KELMORA_COM_CALL GetFuncDesc(UINT, FUNCDESC**) override { return E_NOTIMPL; }
  HRESULT KELMORA_COM_CALL GetVarDesc(UINT, VARDESC**) override { return E_NOTIMPL; }
  HRESULT KELMORA_COM_CALL GetNames(MEMBERID, BSTR*, UINT, UINT*) override { return E_NOTIMPL; }
  HRESULT KELMORA_COM_CALL GetRefTypeOfImplType(UINT, HREFTYPE*) override { return E_NOTIMPL; }
  HRESULT KELMORA_COM_CALL GetImplTypeFlags(UINT, INT*) override { return E_NOTIMPL; }
  HRESULT KELMORA_COM_CALL GetIDsOfNames(LPOLESTR*, UINT, MEMBERID*) override { return E_NOTIMPL; }
  HRESULT KELMORA_COM_CALL Invoke(PVOID, MEMBERID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT KELMORA_COM_CALL GetDllEntry(MEMBERID, INVOKEKIND, BSTR*, BSTR*, WORD*) override { return E_NOTIMPL; }
  HRESULT KELMORA_COM_CALL GetRefTypeInfo(HREFTYPE, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT KELMORA_COM_CALL AddressOfMember(MEMBERID, INVOKEKIND, PVOID*) override { return E_NOTIMPL; }
  HRESULT KELMORA_COM_CALL CreateInstance(IUnknown*, REFIID, PVOID*) override { return E_NOTIMPL; }
  HRESULT KELMORA_COM_CALL GetMops(MEMBERID, BSTR*) override { return E_NOTIMPL; }
  HRESULT KELMORA_COM_CALL GetContainingTypeLib(ITypeLib**, UINT*) override { return E_NOTIMPL; }
  // The matching Get methods never hand out a structure, so the three Release methods have nothing
  // to free.
  void KELMORA_COM_CALL ReleaseTypeAttr(TYPEATTR*) override {}
  void KELMORA_COM_CALL ReleaseFuncDesc(FUNCDESC*) override {}
  void KELMORA_COM_CALL ReleaseVarDesc(VARDESC*) override {}

 private:
  std::string name_;
};

}  // namespace

ITypeInfo* namedTypeInfo(const std::string& name) { return new NamedTypeInfo(name); }

}  // namespace kelmora::wine
