#include "platform/com/com_object.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/com/module_count.h"
#include "platform/com/server_exports.h"

namespace kelmora::com {
namespace {

class ICounter : public IUnknown {
 public:
  static constexpr IID kIid = makeGuid("{11111111-2222-3333-4444-555555555555}");
  virtual int32_t Next() = 0;

 protected:
  // Protected, so an object cannot be deleted through the interface and ends through Release. Not
  // virtual, because a virtual destructor would add entries to the method table that COM callers
  // rely on.
  ~ICounter() = default;
};

class INamed : public IUnknown {
 public:
  static constexpr IID kIid = makeGuid("{66666666-7777-8888-9999-AAAAAAAAAAAA}");
  virtual const char* Name() = 0;

 protected:
  ~INamed() = default;
};

class Counter final : public ComObject<ICounter, INamed> {
 public:
  int32_t Next() override { return ++value_; }
  const char* Name() override { return "counter"; }

 private:
  int32_t value_ = 0;
};

// Stands for a class that cannot be constructed; the factory has to turn the exception into a
// result code.
class Failing final : public ComObject<ICounter> {
 public:
  Failing() { throw std::runtime_error("cannot start"); }
  int32_t Next() override { return 0; }
};

// Well formed but used by nothing here, so it serves both as an unsupported interface and as an
// unknown class.
constexpr IID kOther = makeGuid("{DEADBEEF-0000-0000-0000-000000000000}");

TEST(ComObject, CountsReferencesAndLiveObjects) {
  const uint32_t before = moduleObjectCount();
  auto* counter = new Counter();
  EXPECT_EQ(moduleObjectCount(), before + 1);
  EXPECT_EQ(moduleCanUnloadNow(), S_FALSE);
  // A new object already holds its creator's reference, so the first AddRef gives 2.
  EXPECT_EQ(counter->AddRef(), 2u);
  EXPECT_EQ(counter->Release(), 1u);
  // The last reference destroys the object, so the pointer must not be used after this.
  EXPECT_EQ(counter->Release(), 0u);
  EXPECT_EQ(moduleObjectCount(), before);
  // Objects still alive elsewhere in the process would rightly keep the module loaded.
  EXPECT_EQ(moduleCanUnloadNow(), before == 0 ? S_OK : S_FALSE);
}

TEST(ComObject, AnswersItsInterfacesWithOneIdentity) {
  auto* counter = new Counter();
  void* unknown = nullptr;
  void* asCounter = nullptr;
  void* asNamed = nullptr;
  ASSERT_EQ(counter->QueryInterface(kIidUnknown, &unknown), S_OK);
  ASSERT_EQ(counter->QueryInterface(ICounter::kIid, &asCounter), S_OK);
  // Asks one interface for the other. Each void pointer must be cast to the interface that was
  // asked for, not to Counter, since the bases lie at different addresses.
  ASSERT_EQ(static_cast<ICounter*>(asCounter)->QueryInterface(INamed::kIid, &asNamed), S_OK);
  EXPECT_EQ(static_cast<INamed*>(asNamed)->Name(), std::string("counter"));
  EXPECT_EQ(static_cast<ICounter*>(asCounter)->Next(), 1);
  void* unknownAgain = nullptr;
  ASSERT_EQ(static_cast<INamed*>(asNamed)->QueryInterface(kIidUnknown, &unknownAgain), S_OK);
  EXPECT_EQ(unknownAgain, unknown) << "every interface answers the same IUnknown";

  // Starts as a non-null value, so the null check below proves that a failed query clears it.
  void* none = &none;
  EXPECT_EQ(counter->QueryInterface(kOther, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(counter->QueryInterface(ICounter::kIid, nullptr), E_POINTER);
  // Four successful queries and the creator's reference.
  EXPECT_EQ(counter->AddRef(), 6u);
  // One count serves all the interfaces, so references obtained through the others can be released
  // through this pointer.
  for (uint32_t left = 5; left > 0; --left) EXPECT_EQ(counter->Release(), left);
  EXPECT_EQ(counter->Release(), 0u);
}

TEST(ClassFactory, CreatesObjectsAndLocksTheModule) {
  const uint32_t before = moduleObjectCount();
  IClassFactory* factory = newClassFactory<Counter>();
  void* object = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, INamed::kIid, &object), S_OK);
  // Shows that the factory has given up its own reference from the construction.
  EXPECT_EQ(static_cast<INamed*>(object)->Release(), 0u) << "the caller holds the only reference";

  void* refused = &refused;
  EXPECT_EQ(factory->CreateInstance(nullptr, kOther, &refused), E_NOINTERFACE);
  EXPECT_EQ(refused, nullptr);
  // Any non-null outer object asks for aggregation; the factory is merely at hand.
  EXPECT_EQ(factory->CreateInstance(factory, ICounter::kIid, &refused), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(factory->CreateInstance(nullptr, ICounter::kIid, nullptr), E_POINTER);

  EXPECT_EQ(factory->LockServer(1), S_OK);
  EXPECT_EQ(moduleLockCount(), 1u);
  factory->Release();
  EXPECT_EQ(moduleObjectCount(), before);
  EXPECT_EQ(moduleCanUnloadNow(), S_FALSE) << "a lock keeps the module";
  // Locks belong to the module, not to a factory, so a different factory can undo the lock of one
  // already released.
  IClassFactory* another = newClassFactory<Counter>();
  EXPECT_EQ(another->LockServer(0), S_OK);
  EXPECT_EQ(another->LockServer(0), S_OK) << "an extra unlock must not wrap the count";
  EXPECT_EQ(moduleLockCount(), 0u);
  another->Release();

  IClassFactory* failing = newClassFactory<Failing>();
  EXPECT_EQ(failing->CreateInstance(nullptr, ICounter::kIid, &refused), E_FAIL);
  failing->Release();
  // The failed construction must also take back its share of the object count.
  EXPECT_EQ(moduleObjectCount(), before);
}

TEST(ServerExports, GetClassObjectFindsTheClassByIdentifier) {
  constexpr CLSID kCounterClass = makeGuid("{0C0C0C0C-1111-2222-3333-444444444444}");
  const ServerClass classes[] = {{kCounterClass, "Test.Counter", "Counts", &newClassFactory<Counter>, false}};
  void* factory = nullptr;
  ASSERT_EQ(serverGetClassObject(classes, kCounterClass, kIidClassFactory, &factory), S_OK);
  static_cast<IClassFactory*>(factory)->Release();
  void* missing = &missing;
  EXPECT_EQ(serverGetClassObject(classes, kOther, kIidClassFactory, &missing), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(serverGetClassObject(classes, kCounterClass, kOther, &missing), E_NOINTERFACE);
  EXPECT_EQ(serverGetClassObject(classes, kCounterClass, kIidClassFactory, nullptr), E_POINTER);
}

}  // namespace
}  // namespace kelmora::com
