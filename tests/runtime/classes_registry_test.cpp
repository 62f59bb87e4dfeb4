// The class registry, interfaces and unit start and end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Classes.h"
#include "Units.h"

namespace {

// Checks class lookup by name, interface queries with their reference counts, and the start and
// end of units. Registered classes, the active group and the started units outlive a single call,
// so the tests undo what they set up before they return. The interface classes differ in who
// controls lifetime: some are freed by their last reference, others ignore counting or pass it to
// an owner. The unit tests write each start and end to a log, whose order is the main result.
class TRegA : public TPersistent {
  VAMIRE_CLASS(TRegA, TPersistent)
};
class TRegB : public TRegA {
  VAMIRE_CLASS(TRegB, TRegA)
};
class TGroupRoot : public TPersistent {
  VAMIRE_CLASS(TGroupRoot, TPersistent)
};
class TGroupLeaf : public TGroupRoot {
  VAMIRE_CLASS(TGroupLeaf, TGroupRoot)
};
class TOtherRegB : public TPersistent {
  // a different class that calls itself TRegB
 public:
  static TClass StaticClass() {
    // The metaclass is static so that each call returns the same address, since classes are
    // compared by pointer.
    static const TMetaClass cls(L"TRegB", TPersistent::StaticClass(), nullptr);
    return &cls;
  }
};

TEST(ClassRegistryTest, FindAndGetByName) {
  RegisterClass(TRegB::StaticClass());
  EXPECT_EQ(GetClass(L"TRegB"), TRegB::StaticClass());
  // Lookup by name ignores case.
  EXPECT_EQ(GetClass(L"tregb"), TRegB::StaticClass());
  EXPECT_EQ(GetClass(L"TRegA"), TRegA::StaticClass());  // ancestors come along
  EXPECT_EQ(FindClass(L"TRegA"), TRegA::StaticClass());
  try {
    // FindClass raises for an unknown name, where GetClass returns null.
    FindClass(L"TNoSuch");
    ADD_FAILURE();
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.Message(), L"Class TNoSuch not found");
  }
  EXPECT_NO_THROW(RegisterClass(TRegB::StaticClass()));  // again: nothing happens
  // Registering the same class twice is harmless, but a second class under a name already taken is
  // refused.
  EXPECT_THROW(RegisterClass(TOtherRegB::StaticClass()), EFilerError);
  // Both must go, because registering TRegB brought TRegA in with it.
  UnRegisterClasses({TRegA::StaticClass(), TRegB::StaticClass()});
  EXPECT_EQ(GetClass(L"TRegB"), nullptr);
  // A name found once and then given to another class finds the new one.
  RegisterClass(TOtherRegB::StaticClass());
  EXPECT_EQ(GetClass(L"TREGB"), TOtherRegB::StaticClass());
  UnRegisterClass(TOtherRegB::StaticClass());
  EXPECT_EQ(GetClass(L"TRegB"), nullptr);
}

TEST(ClassRegistryTest, GroupsHideInactiveClasses) {
  StartClassGroup(TGroupRoot::StaticClass());
  RegisterClasses({TGroupLeaf::StaticClass(), TRegA::StaticClass()});
  // A class belongs to the group of its nearest ancestor that started one. TGroupLeaf therefore
  // falls under TGroupRoot, and TRegA under TPersistent.
  EXPECT_EQ(ClassGroupOf(TGroupLeaf::StaticClass()), TGroupRoot::StaticClass());
  EXPECT_EQ(ClassGroupOf(TRegA::StaticClass()), TPersistent::StaticClass());
  EXPECT_EQ(GetClass(L"TGroupLeaf"), TGroupLeaf::StaticClass());
  TClass before = ActivateClassGroup(TPersistent::StaticClass());
  EXPECT_EQ(before, nullptr);  // already the active one
  ActivateClassGroup(TRegA::StaticClass());
  // TRegB gets a group of its own, so activating it turns TGroupRoot's group off while
  // TPersistent's stays usable.
  StartClassGroup(TRegB::StaticClass());
  ActivateClassGroup(TRegB::StaticClass());
  EXPECT_EQ(GetClass(L"TGroupLeaf"), nullptr);        // its group is inactive
  EXPECT_EQ(GetClass(L"TRegA"), TRegA::StaticClass());  // the base group stays active
  ActivateClassGroup(TGroupRoot::StaticClass());
  EXPECT_EQ(GetClass(L"TGroupLeaf"), TGroupLeaf::StaticClass());
  // Makes the base group active again, as it was at the start, so that later lookups do not depend
  // on this test.
  ActivateClassGroup(TPersistent::StaticClass());
  UnRegisterClasses({TGroupLeaf::StaticClass(), TGroupRoot::StaticClass(), TRegA::StaticClass()});
}

// --- Interfaces ---------------------------------------------------------------------------

class IShape : public virtual IInterface {
  VAMIRE_INTERFACE(IShape, IInterface, "{8A1E2C3D-1111-4A5B-9C0D-0123456789AB}")
 public:
  virtual int Corners() = 0;
};
class ISquare : public IShape {
  VAMIRE_INTERFACE(ISquare, IShape, "{8A1E2C3D-2222-4A5B-9C0D-0123456789AB}")
 public:
  virtual int Side() = 0;
};
// Virtual inheritance lets a class reach IInterface by several paths and still hold only one copy
// of it.
class IColored : public virtual IInterface {
  VAMIRE_INTERFACE(IColored, IInterface, "{8A1E2C3D-3333-4A5B-9C0D-0123456789AB}")
 public:
  virtual int Color() = 0;
};

class TSquareComponent : public TComponent, public ISquare {
  VAMIRE_CLASS(TSquareComponent, TComponent)
 public:
  using TComponent::TComponent;
  int Corners() override { return 4; }
  int Side() override { return 3; }
  // Tries the interfaces declared here first and asks the base class only when none matches.
  // Naming ISquare is enough to answer for IShape too.
  bool GetInterface(const TGUID& iid, void** obj) override {
    return InterfaceTable<ISquare>(this, iid, obj) || inherited::GetInterface(iid, obj);
  }
};

class TColorObject : public TInterfacedObject, public IColored {
  VAMIRE_CLASS(TColorObject, TInterfacedObject)
 public:
  // The flag belongs to the caller and must outlive the object, because the destructor writes to
  // it.
  explicit TColorObject(bool* freed) : FFreed(freed) {}
  ~TColorObject() override { *FFreed = true; }
  int Color() override { return 0xFF; }
  bool GetInterface(const TGUID& iid, void** obj) override {
    return InterfaceTable<IColored>(this, iid, obj) || inherited::GetInterface(iid, obj);
  }

 private:
  bool* FFreed;
};

TEST(InterfaceTest, SupportsFindsDeclaredAndInheritedInterfaces) {
  // The component can live on the stack because its reference count does nothing, so no release
  // will try to delete it.
  TSquareComponent square(nullptr);
  IShape* shape = nullptr;
  ASSERT_TRUE(Supports<IShape>(&square, shape));  // through ISquare
  EXPECT_EQ(shape->Corners(), 4);
  ISquare* sq = nullptr;
  // Starts from one interface pointer and asks the same object for another of its interfaces.
  ASSERT_TRUE(Supports<ISquare>(static_cast<IInterface*>(shape), sq));
  EXPECT_EQ(sq->Side(), 3);
  EXPECT_TRUE(Supports<IInterface>(&square));
  EXPECT_FALSE(Supports<IColored>(&square));
  // The cast gives the null pointer a type, and a null object supports nothing.
  EXPECT_FALSE(Supports<IShape>(static_cast<TObject*>(nullptr)));
  EXPECT_EQ(square._AddRef(), -1);  // ownership decides: counting does nothing
  EXPECT_EQ(square._Release(), -1);
  EXPECT_EQ(IShape::IID.ToString(), L"{8A1E2C3D-1111-4A5B-9C0D-0123456789AB}");
  EXPECT_EQ(IInterface::IID.ToString(), L"{00000000-0000-0000-C000-000000000046}");
}

TEST(InterfaceTest, CountedObjectIsFreedWithItsLastReference) {
  bool freed = false;
  {
    InterfacePtr<IColored> held(new TColorObject(&freed));
    InterfacePtr<IInterface> other;
    ASSERT_TRUE(Supports<IInterface>(held.Get(), other));
    // The object survives because other still holds a reference of its own.
    held.Reset();
    EXPECT_FALSE(freed);
    IColored* borrowed = nullptr;
    // The raw pointer holds no lasting reference, or the object would not be freed at the end of
    // this scope.
    ASSERT_TRUE(Supports<IColored>(other.Get(), borrowed));
    EXPECT_EQ(borrowed->Color(), 0xFF);
    EXPECT_FALSE(freed);
  }
  EXPECT_TRUE(freed);
}

class TCountingOwner : public TPersistent, public virtual IInterface {
 public:
  int Refs = 0;
  int32_t QueryInterface(const TGUID& iid, void** obj) override {
    return GetInterface(iid, obj) ? QI_OK : QI_NOINTERFACE;
  }
  // Counts without ever deleting, so the test can keep the owner on the stack and read Refs
  // directly.
  int32_t _AddRef() override { return ++Refs; }
  int32_t _Release() override { return --Refs; }
  bool GetInterface(const TGUID& iid, void** obj) override {
    return InterfaceTable<IInterface>(this, iid, obj) || TPersistent::GetInterface(iid, obj);
  }
};

class TOwnedSettings : public TInterfacedPersistent {
 public:
  TPersistent* Owner = nullptr;
  // The base class finds the target for its forwarded counts through this method.
  TPersistent* GetOwner() override { return Owner; }
};

TEST(InterfaceTest, InterfacedPersistentForwardsCountsToItsOwner) {
  TOwnedSettings settings;
  EXPECT_EQ(settings._AddRef(), -1);  // no owner: nothing counted
  TCountingOwner owner;
  settings.Owner = &owner;
  // The returned value is the owner's own count, 1 after the add and 0 after the release.
  EXPECT_EQ(settings._AddRef(), 1);
  EXPECT_EQ(owner.Refs, 1);
  EXPECT_EQ(settings._Release(), 0);
  TSquareComponent component(nullptr);
  settings.Owner = &component;
  EXPECT_EQ(settings._AddRef(), -1);  // a component counts nothing either
}

// --- Unit start and end -------------------------------------------------------------------

std::vector<String> GLog;
bool GFinalizingSeen = false;

void InitA() { GLog.push_back(L"+A"); }
void FinA() {
  GLog.push_back(L"-A");
  // Reads the flag while finalization is still running, which the test could not observe from
  // outside.
  GFinalizingSeen = IsFinalizing();
}
void InitB() { GLog.push_back(L"+B"); }
void FinB() { GLog.push_back(L"-B"); }
void InitC() { GLog.push_back(L"+C"); }
void FinC() {
  // Logs before raising, so the log shows that this end routine was reached.
  GLog.push_back(L"-C");
  throw Exception(L"end of C failed");
}
void InitBad() { throw Exception(L"start failed"); }

TEST(UnitsTest, StartInOrderEndInReverseOnce) {
  GLog.clear();
  // N has neither routine, which is allowed and leaves nothing in the log.
  const TUnitEntry units[] = {{L"A", InitA, FinA}, {L"B", InitB, FinB}, {L"N", nullptr, nullptr}, {L"C", InitC, FinC}};
  InitializeUnits(units, 4);
  InitializeUnits(units, 4);  // started already: nothing again
  EXPECT_FALSE(IsFinalizing());
  EXPECT_TRUE(IsUnitStarted(L"B"));
  try {
    // The error from C does not stop the others: B and A are still ended, and only then does the
    // exception reach the caller.
    FinalizeUnits();
    ADD_FAILURE() << "the end of C raised";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), L"end of C failed");
  }
  FinalizeUnits();  // nothing left to end
  EXPECT_EQ(GLog, (std::vector<String>{L"+A", L"+B", L"+C", L"-C", L"-B", L"-A"}));
  EXPECT_TRUE(GFinalizingSeen);
  EXPECT_TRUE(IsFinalizing());  // stays so: late callers create no singletons
  EXPECT_FALSE(IsUnitStarted(L"B"));
}

TEST(UnitsTest, FailedStartEndsWhatItStarted) {
  GLog.clear();
  InitializeUnits({{L"A", InitA, FinA}});
  EXPECT_FALSE(IsFinalizing());  // a new start begins afresh
  // B starts, Bad raises, and B is ended again before the exception leaves. C is not reached, and
  // A stays started because an earlier call started it.
  EXPECT_THROW(InitializeUnits({{L"B", InitB, FinB}, {L"Bad", InitBad, nullptr}, {L"C", InitC, FinC}}), Exception);
  EXPECT_EQ(GLog, (std::vector<String>{L"+A", L"+B", L"-B"}));
  EXPECT_TRUE(IsUnitStarted(L"A"));
  EXPECT_FALSE(IsUnitStarted(L"Bad"));
  // Ends A, the only unit still started.
  FinalizeUnits();
  EXPECT_EQ(GLog.back(), L"-A");
}

}  // namespace
