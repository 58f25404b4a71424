// A small in-process server with one class, loaded by the loader tests.
#include "tests/com/test_server.h"

#include <array>

#include "platform/com/com_object.h"
#include "platform/com/module_count.h"
#include "platform/com/server_exports.h"

namespace kelmora::com::testing {
namespace {

class Adder final : public ComObject<IAdder> {
 public:
  // The sum is the return value itself, not an HRESULT with an out parameter, so 2 and 3 give 5
  // and a caller has no failure to test for.
  int32_t Add(int32_t a, int32_t b) override { return a + b; }
};

// The table has static storage, so references and pointers to it stay good between the calls into
// the module. A further class needs its own row and a larger array size.
const std::array<ServerClass, 1> kClasses = {{
    {kAdderClsid, kAdderProgId, kAdderDescription, &newClassFactory<Adder>, true},
}};

const TypeLibRegistration kTypeLib = {
    makeGuid("{5E0B7D42-91C3-4A8E-B6F1-2D49C8A07E35}"), "KelmoraTest", "Test server", "1.0", {}};

}  // namespace
}  // namespace kelmora::com::testing

using namespace kelmora::com;
using kelmora::com::testing::kClasses;
using kelmora::com::testing::kTypeLib;

KELMORA_COM_EXPORT HRESULT KELMORA_COM_API DllGetClassObject(const CLSID& clsid, const IID& iid, void** out) {
  return serverGetClassObject(kClasses, clsid, iid, out);
}

KELMORA_COM_EXPORT HRESULT KELMORA_COM_API DllCanUnloadNow() { return moduleCanUnloadNow(); }

// Registering and unregistering pass the same table and type library, so both work from one set of
// ids.
KELMORA_COM_EXPORT HRESULT KELMORA_COM_API DllRegisterServer() { return serverRegister(kClasses, kTypeLib, &kClasses); }

KELMORA_COM_EXPORT HRESULT KELMORA_COM_API DllUnregisterServer() {
  return serverUnregister(kClasses, kTypeLib, &kClasses);
}
