// The container and the keyboard focus, with the real focus: the inner
// control takes it whenever the container is asked to, the container reports
// itself focused and shows its focused style meanwhile, Tab moves on to the
// next control (Ctrl+Tab does not), and keys sent to the container reach the
// inner control. A drag of the container ended by Esc is cancelled for the
// inner control too, whose drag images are the container's; a caption longer
// than a window name at creation reaches the window whole.
#include "container_test_support.h"
#include "support/RealKeys.h"

using namespace container_test;

namespace {

const auto* const kUnits = testing::AddGlobalTestEnvironment(new TContainerUnits);

class TKeyContainer : public TTestContainer {
  VAMIRE_CLASS(TKeyContainer, TTestContainer)
 public:
  using TTestContainer::TTestContainer;
  using TTestContainer::GetDragImages;
  using TTestContainer::KeyDown;
};

// An inner edit that counts the drags it hears cancelled and has drag images of its own.
class TDragEdit : public TEdit {
  VAMIRE_CLASS(TDragEdit, TEdit)
 public:
  using TEdit::TEdit;
  int Cancelled = 0;
  TDragImageList* Images = nullptr;

 protected:
  void DragCanceled() override {
    ++Cancelled;
    TEdit::DragCanceled();
  }
  TDragImageList* GetDragImages() override { return Images; }
};

// A container on the form, shown in front.
TKeyContainer* ShowContainer(THostForm* AForm) {
  AForm->Show();
  SetForegroundWindow(AForm->Handle());
  auto* c = new TKeyContainer(AForm);
  c->SetBounds(10, 10, 105, 21);
  c->SetParent(AForm);
  return c;
}

TEST(ContainerFocusTest, TheInnerControlTakesTheFocusAndTheContainerShowsIt) {
  THostForm* form = MakeForm();
  TKeyContainer* c = ShowContainer(form);
  TEdit* edit = c->AddInnerEdit();
  auto* next = new TEdit(form);
  next->SetBounds(10, 50, 105, 21);
  next->SetParent(form);
  c->StyleFocused()->SetColor(clYellow);
  Pump();

  c->SetFocus();
  Pump();
  EXPECT_EQ(GetFocus(), edit->Handle()) << "the container never keeps the focus itself";
  EXPECT_TRUE(c->Focused());
  EXPECT_EQ(c->ViewInfo()->ContainerState, ContainerStateFocused);
  EXPECT_EQ(edit->Color(), clYellow);
  // A key sent to the container reaches the inner edit.
  SendMessageW(c->Handle(), WM_CHAR, L'x', 0);
  EXPECT_EQ(edit->Text(), L"x");

  // Ctrl+Tab stays; Tab moves on.
  uint16_t key = VK_TAB;
  c->KeyDown(key, TShiftState{ssCtrl});
  EXPECT_EQ(key, VK_TAB);
  Pump();
  EXPECT_EQ(GetFocus(), edit->Handle());
  c->KeyDown(key, TShiftState{});
  EXPECT_EQ(key, 0);
  Pump();
  EXPECT_EQ(GetFocus(), next->Handle());
  EXPECT_FALSE(c->Focused());
  EXPECT_EQ(c->ViewInfo()->ContainerState, ContainerStateNormal);
  EXPECT_EQ(edit->Color(), clWindow);
  delete form;
}

}  // namespace

namespace {

void Tick(TMouseTrackingTimer* ATimer) {
  if (!ATimer) return;
  PostMessageW(GetTimerWindow()->Handle(), WM_TIMER, ATimer->TimerID(), 0);
  Pump();
}

TEST(ContainerFocusTest, ThePointerOverTheContainerMakesItHotUntilItLeaves) {
  THostForm* form = MakeForm();
  form->Show();
  SetForegroundWindow(form->Handle());
  TTestContainer* c = MakeContainer(form, 10, 10);
  TEdit* edit = c->AddInnerEdit();
  c->StyleHot()->SetColor(clAqua);
  Pump();
  POINT centre{50, 10};
  ClientToScreen(c->Handle(), &centre);
  SetCursorPos(centre.x, centre.y);
  c->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(50, 10));
  Pump();
  EXPECT_TRUE(c->ViewInfo()->ContainerState & ContainerStateHot);
  EXPECT_EQ(edit->Color(), clAqua);
  const int refreshes = c->StateRefreshes;
  EXPECT_GT(refreshes, 0) << "a mouse move refreshes with notification";
  // The pointer leaves: the next tick of the tracking timer ends the hot state.
  SetCursorPos(centre.x + 300, centre.y + 200);
  Tick(FindMouseTrackingTimer(c));
  EXPECT_FALSE(c->ViewInfo()->ContainerState & ContainerStateHot);
  EXPECT_FALSE(IsMouseTracked(c));
  EXPECT_EQ(edit->Color(), clWindow);
  // With hot tracking off the pointer changes nothing.
  c->Style()->SetHotTrack(false);
  SetCursorPos(centre.x, centre.y);
  c->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(50, 10));
  Pump();
  EXPECT_EQ(c->ViewInfo()->ContainerState, ContainerStateNormal);
  EXPECT_EQ(c->ViewInfo()->HotState, HotStateNone);
  delete form;
}

TEST(ContainerFocusTest, ADragEndedByEscIsCancelledForTheInnerControlWhoseImagesItShows) {
  THostForm* form = MakeForm();
  TKeyContainer* c = ShowContainer(form);
  EXPECT_EQ(c->GetDragImages(), nullptr) << "without an inner control: its own, none";
  auto* edit = new TDragEdit(c);
  edit->SetBorderStyle(bsNone);
  edit->SetParent(c);
  c->SetInnerControl(edit);
  TDragImageList images(nullptr);
  edit->Images = &images;
  EXPECT_EQ(c->GetDragImages(), &images);
  Pump();
  ASSERT_EQ(GetForegroundWindow(), form->Handle());
  c->BeginDrag(true);
  ASSERT_TRUE(c->Dragging());
  test_support::TypeInProgram({VK_ESCAPE});
  EXPECT_FALSE(c->Dragging());
  EXPECT_EQ(edit->Cancelled, 1);
  delete form;
}

// The system keeps at most 65535 characters of a name given to a window at
// its creation; a longer caption is set once the window exists.
TEST(ContainerFocusTest, ACaptionOfAnyLengthReachesTheWindowWhole) {
  THostForm* form = MakeForm();
  for (const int length : {65535, 65536, 70000}) {
    SCOPED_TRACE(length);
    auto* c = new TTestContainer(form);
    const String caption = String(std::size_t(length - 1), L'x') + L"y";
    c->SetText(caption);
    c->SetParent(form);
    c->HandleNeeded();
    ASSERT_EQ(GetWindowTextLengthW(c->Handle()), length);
    String text(std::size_t(length) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(c->Handle(), text.data(), length + 1)));
    EXPECT_EQ(text, caption);
    EXPECT_EQ(c->Text(), caption);
    delete c;
  }
  delete form;
}

}  // namespace
