// The parts a control needs only once it paints or is limited in size (its
// canvas, background brush and size constraints) are made at the first call
// that asks for them, keep what the control was given before, and go with
// the control. The heap is watched through this program's operator new.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>

#include "Controls.h"
#include "Graphics.h"
#include "StdCtrls.h"

namespace {

// Addresses handed out and given back while watching; fixed arrays, so that
// recording allocates nothing itself.
struct THeapWatch {
  // Bounds both lists. Further addresses are dropped without being counted, so a watch should
  // enclose little more than the call it is about.
  static constexpr int Capacity = 4096;
  bool Active = false;
  int NewCount = 0, DeleteCount = 0;
  // Entries beyond NewCount are leftovers from an earlier watch or were not written yet; the same
  // goes for Freed and DeleteCount.
  void* Made[Capacity];
  void* Freed[Capacity];
  void Start() {
    // Emptied before recording is switched on, so each watch stands for itself.
    NewCount = DeleteCount = 0;
    Active = true;
  }
  void Stop() { Active = false; }
  static bool Holds(void* const* List, int Count, const void* P) {
    for (int i = 0; i < Count; ++i)
      if (List[i] == P) return true;
    return false;
  }
  bool WasMade(const void* P) const { return Holds(Made, NewCount, P); }
  bool WasFreed(const void* P) const { return Holds(Freed, DeleteCount, P); }
};

// Static storage is zeroed before constructors run, so allocations made while the program starts
// up find Active false.
THeapWatch Watch;

}  // namespace

// Replaces the allocator for the whole program, which is why it stands outside the unnamed
// namespace. The default array form calls this one and is seen as well.
void* operator new(std::size_t Size) {
  // malloc(0) may return null, which would look like exhausted memory, so an empty request asks
  // for one byte.
  void* p = std::malloc(Size ? Size : 1);
  if (!p) throw std::bad_alloc();
  if (Watch.Active && Watch.NewCount < THeapWatch::Capacity) Watch.Made[Watch.NewCount++] = p;
  return p;
}

void operator delete(void* P) noexcept {
  // The address is noted before the memory goes back; later it is compared but not followed.
  if (P && Watch.Active && Watch.DeleteCount < THeapWatch::Capacity) Watch.Freed[Watch.DeleteCount++] = P;
  std::free(P);
}

// Deletes that pass a size go through the same record.
void operator delete(void* P, std::size_t) noexcept { operator delete(P); }

namespace {

// One part to test: Make builds a fresh control that the caller must delete, and Get asks that
// control for the part.
struct TLazyPart {
  const char* Name;
  std::function<TControl*()> Make;
  std::function<const void*(TControl*)> Get;
};

// Hands back the pointer it was given, so a control can be created and sized in one expression.
TControl* Hosted(TControl* Control) {
  Control->SetBounds(0, 0, 50, 20);
  return Control;
}

// Get casts down without a check, so Make in the same row must create that very class.
const TLazyPart Parts[] = {
    {"custom control canvas", [] { return Hosted(new TCustomControl(nullptr)); },
     [](TControl* C) -> const void* { return static_cast<TCustomControl*>(C)->Canvas(); }},
    {"graphic control canvas", [] { return Hosted(new TGraphicControl(nullptr)); },
     [](TControl* C) -> const void* { return static_cast<TGraphicControl*>(C)->Canvas(); }},
    {"list box canvas", [] { return Hosted(new TListBox(nullptr)); },
     [](TControl* C) -> const void* { return static_cast<TListBox*>(C)->Canvas(); }},
    {"combo box canvas", [] { return Hosted(new TComboBox(nullptr)); },
     [](TControl* C) -> const void* { return static_cast<TComboBox*>(C)->Canvas(); }},
    {"windowed control brush", [] { return Hosted(new TWinControl(nullptr)); },
     [](TControl* C) -> const void* { return static_cast<TWinControl*>(C)->Brush(); }},
    {"size constraints", [] { return Hosted(new TGraphicControl(nullptr)); },
     [](TControl* C) -> const void* { return C->Constraints(); }},
};

// Uses three watches for each part. The first encloses the first request and must have recorded
// the part's address as made, the second must record no allocation, and the third encloses the
// deletion of the control and must have recorded the same address as freed.
TEST(ControlsLazyParts, MadeAtTheFirstCallOnceAndFreedWithTheControl) {
  for (const TLazyPart& part : Parts) {
    SCOPED_TRACE(part.Name);
    TControl* control = part.Make();
    Watch.Start();
    const void* first = part.Get(control);
    Watch.Stop();
    ASSERT_NE(first, nullptr);
    // Made by this call, so not by the constructor.
    EXPECT_TRUE(Watch.WasMade(first));
    Watch.Start();
    // The comparison runs under the watch too, so it must not allocate while it passes.
    EXPECT_EQ(part.Get(control), first);
    Watch.Stop();
    EXPECT_EQ(Watch.NewCount, 0) << "a second call makes nothing";
    Watch.Start();
    delete control;
    Watch.Stop();
    EXPECT_TRUE(Watch.WasFreed(first));
  }
}

TEST(ControlsLazyParts, CanvasDrawsForItsControl) {
  TCustomControl custom(nullptr);
  TGraphicControl graphic(nullptr);
  // Canvas() is declared with a more general type; the cast reaches the link from the canvas back
  // to its control.
  EXPECT_EQ(static_cast<TControlCanvas*>(custom.Canvas())->Control(), &custom);
  EXPECT_EQ(static_cast<TControlCanvas*>(graphic.Canvas())->Control(), &graphic);
}

TEST(ControlsLazyParts, BrushMadeLateTakesTheColourSetBefore) {
  TWinControl control(nullptr);
  // There is no brush yet to take the colour, so the control has to remember it until Brush()
  // makes one. The second SetColor then has to update the brush that exists.
  control.SetColor(clRed);
  EXPECT_EQ(control.Brush()->Color(), clRed);
  control.SetColor(clBlue);
  EXPECT_EQ(control.Brush()->Color(), clBlue);
}

TEST(ControlsLazyParts, SizesAreFreeUntilConstraintsAreSet) {
  TGraphicControl control(nullptr);
  control.SetBounds(0, 0, 5, 3000);
  EXPECT_EQ(control.Width(), 5);
  EXPECT_EQ(control.Height(), 3000);
  // Setting a limit resizes the control at once, without another SetBounds: the width goes from 5
  // to 40, and the next line takes the height from 3000 to 100.
  control.Constraints()->SetMinWidth(40);
  control.Constraints()->SetMaxHeight(100);
  EXPECT_EQ(control.Width(), 40);
  EXPECT_EQ(control.Height(), 100);
  control.SetBounds(0, 0, 10, 500);
  EXPECT_EQ(control.Width(), 40);
  EXPECT_EQ(control.Height(), 100);
}

}  // namespace
