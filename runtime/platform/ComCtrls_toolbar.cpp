// The tool bar and its buttons, the bevel, and what the form reader may set
// on the unit's controls.
#include <algorithm>

#include "Bevel.h"
#include "ComCtrls.h"
#include "ComCtrls_internal.h"
#include "Controls_internal.h"
#include "ExtCtrls.h"
#include "Streaming.h"

// --- TToolButton -------------------------------------------------------------------------
TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  // This replaces the default set of TControl, so csDoubleClicks, which the default holds, is off
  // for a button.
  FControlStyle = TControlStyle{csCaptureMouse, csSetCaption, csClickEvents};
  SetBounds(0, 0, 23, 22);
}

TToolButton::~TToolButton() {
  FActionLink.reset();
  // RemoveButton erases the pointer from the bar's list and lays out the remaining buttons, so the
  // bar keeps no reference to an object that is going away. It doesn't touch FToolBar, which is
  // why that is cleared separately afterwards.
  if (FToolBar) FToolBar->RemoveButton(this);
  FToolBar = nullptr;
}

void TToolButton::SetParent(TWinControl* AParent) {
  TGraphicControl::SetParent(AParent);
  // The inherited call has already changed the parent. The helper gets FToolBar together with the
  // bar's insert and remove methods, because membership in FButtons is kept apart from the
  // parent's own child lists.
  vamire_comctrls::FollowParent(this, FToolBar, AParent, &TToolBar::InsertButton, &TToolBar::RemoveButton);
}

// Zero-based place in the bar's FButtons, or -1 without a bar. The window knows the same button by
// a command id one higher.
int TToolButton::Index() const {
  if (!FToolBar) return -1;
  const auto& list = FToolBar->FButtons;
  return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  // A new separator starts 8 pixels wide. While a form is being read this is skipped, so a width
  // from the form file survives whether Width or Style is read first.
  if (Value == tbsSeparator && !ComponentState().Contains(csLoading)) SetWidth(8);
  // The style is handed to the window only when a button is added, so UpdateButton would not be
  // enough here.
  if (FToolBar) FToolBar->RebuildButtons();
}

void TToolButton::SetImageIndex(int Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  // Image and state can be changed on the existing window button, so no rebuild is needed.
  UpdateButton();
}

void TToolButton::SetDown(bool Value) {
  // Click relies on this early return: it sets FDown to the opposite value first when the window
  // must be told again.
  if (Value == FDown) return;
  FDown = Value;
  UpdateButton();
}

void TToolButton::UpdateButton() {
  if (FToolBar) FToolBar->UpdateButtonState(this);
}

// Binds the button to an action, or unbinds it when Value is null. Unbinding leaves the caption,
// hint, image and states last copied from the action as they are.
void TToolButton::SetAction(TBasicAction* Value) {
  if (!Value) {
    if (FActionLink && FActionLink->Action()) FActionLink->Action()->RemoveFreeNotification(this);
    FActionLink.reset();
    return;
  }
  // An existing link object is kept and pointed at the new action.
  if (!FActionLink) FActionLink = std::make_unique<TToolButtonActionLink>(this);
  FActionLink->SetAction(Value);
  // Asks to be told when the action is freed; Notification then drops the link, which would
  // otherwise point at a dead object.
  Value->FreeNotification(this);
  // Only a TCustomAction has a caption, image and states to copy; another kind of action is bound
  // for its execution alone.
  if (auto* action = dynamic_cast<TCustomAction*>(Value)) FromAction(action);
}

// A bound button shows what its action holds; nothing of it is the button's own.
void TToolButton::FromAction(TCustomAction* Action) {
  // A changed caption or visibility comes back through Dispatch and rebuilds the whole bar, while
  // image, down and enabled state refresh just this button.
  SetCaption(Action->Caption());
  SetHint(Action->Hint());
  SetImageIndex(Action->ImageIndex());
  SetDown(Action->Checked());
  SetEnabled(Action->Enabled());
  SetVisible(Action->Visible());
}

// The inherited click runs when there is no action, or when OnClick holds a handler other than the
// action's own OnExecute. Otherwise the action is executed through the link, except at design
// time, where nothing runs.
void TToolButton::Click() {
  TBasicAction* action = Action();
  if (!action || (OnClick && !(OnClick == action->OnExecute()))) {
    TGraphicControl::Click();
    return;
  }
  if (ComponentState().Contains(csDesigning)) return;
  // The handler may bind another action or none, so the action is asked for again below instead of
  // reusing the local variable.
  FActionLink->Execute(this);
  // The window checked or unchecked the button itself; the action says what it is.
  if (auto* custom = dynamic_cast<TCustomAction*>(Action())) {
    // Makes the next SetDown see a change and send the state to the window. Example: a click
    // checks a tbsCheck button while the action stays unchecked; FDown becomes true here, and
    // SetDown(false) then clears the check on the screen.
    FDown = !custom->Checked();
    SetDown(custom->Checked());
  }
}

namespace {
// The cast of a null action gives null, so a button without an action counts as not linked and its
// values are stored.
bool LinkedToCustomAction(const TToolButton* Button) { return dynamic_cast<TCustomAction*>(Button->Action()) != nullptr; }
}  // namespace

bool TToolButton::IsCaptionStored() const { return !LinkedToCustomAction(this); }
bool TToolButton::IsEnabledStored() const { return !LinkedToCustomAction(this); }
bool TToolButton::IsVisibleStored() const { return !LinkedToCustomAction(this); }
bool TToolButton::IsHintStored() const { return !LinkedToCustomAction(this); }
bool TToolButton::IsImageIndexStored() const { return !LinkedToCustomAction(this); }
bool TToolButton::IsDownStored() const { return !LinkedToCustomAction(this); }

void TToolButton::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  // Without this the link would keep a pointer to the action being destroyed.
  if (Operation == opRemove && FActionLink && AComponent == FActionLink->Action()) FActionLink.reset();
}

void TToolButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_HITTEST:
      // The bar's window takes the mouse over its buttons.
      Message.Result = 0;
      return;
    case CM_VISIBLECHANGED:
    case CM_TEXTCHANGED:
      TGraphicControl::Dispatch(Message);
      // Hidden buttons take no place and captions are passed only when buttons are added, so both
      // changes need a new layout, made after the base class has handled the message.
      if (FToolBar) FToolBar->RebuildButtons();
      return;
    case CM_ENABLEDCHANGED:
      TGraphicControl::Dispatch(Message);
      // Enabled is one bit of the button's state, which can be sent without a rebuild.
      UpdateButton();
      return;
    default: TGraphicControl::Dispatch(Message);
  }
}

void TToolButtonActionLink::SetCaption(const String& Value) {
  // Each setter of this link asks first whether its property still counts as linked, so a value
  // the button has taken for itself is not overwritten by the action.
  if (IsCaptionLinked()) Button()->SetCaption(Value);
}
void TToolButtonActionLink::SetChecked(bool Value) {
  if (IsCheckedLinked()) Button()->SetDown(Value);
}
void TToolButtonActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) Button()->SetEnabled(Value);
}
void TToolButtonActionLink::SetHint(const String& Value) {
  if (IsHintLinked()) Button()->SetHint(Value);
}
void TToolButtonActionLink::SetImageIndex(int Value) {
  if (IsImageIndexLinked()) Button()->SetImageIndex(Value);
}
void TToolButtonActionLink::SetVisible(bool Value) {
  if (IsVisibleLinked()) Button()->SetVisible(Value);
}

// --- TToolBar ----------------------------------------------------------------------------
TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner) {
  // The system's toolbar class comes from the common controls library and must be registered
  // before a window can be based on it.
  InitCommonControls32();
  FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csParentBackground};
  SetBounds(0, 0, 150, 29);
  // A tool bar runs along the top of its parent unless its form file says otherwise.
  SetAlign(alTop);
  // A change inside the image list then reaches the window without SetImages being called again.
  FImageChangeLink.OnChange = TNotifyEvent(this, &TToolBar::ImagesChanged);
}

TToolBar::~TToolBar() {
  // Buttons may be destroyed after the bar. With FToolBar cleared, their destructors don't call
  // RemoveButton on an object that is gone.
  for (TToolButton* b : FButtons) b->FToolBar = nullptr;
  FButtons.clear();
  // The change link is a member of the bar, so the image list must forget it before it dies.
  if (FImages) FImages->UnRegisterChanges(&FImageChangeLink);
}

void TToolBar::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, TOOLBARCLASSNAMEW);
  // Left to itself a system toolbar moves and sizes itself along its parent's edge and draws a
  // divider line on top. These styles turn that off, so that the control's own bounds and
  // alignment decide.
  Params.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | WS_CLIPCHILDREN;
  if (FFlat) Params.Style |= TBSTYLE_FLAT | TBSTYLE_TRANSPARENT;
}

void TToolBar::InitializeWindow() {
  // The toolbar must know the size of TBBUTTON before any button is added, so this has to come
  // ahead of the ImagesChanged call, which ends in RebuildButtons.
  SendMessageW(FHandle, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(FHandle, TB_SETINDENT, 0, 0);
  // Also fills the window with its buttons. As this runs for every window made, a recreated one
  // gets its images and buttons back from the stored state.
  ImagesChanged(nullptr);
}

void TToolBar::InsertButton(TToolButton* Button) {
  // Buttons stand in the order they arrive; their Left plays no part in it.
  FButtons.push_back(Button);
  // During loading the buttons only collect; Loaded lays them out once at the end.
  if (!ComponentState().Contains(csLoading)) RebuildButtons();
}

void TToolBar::RemoveButton(TToolButton* Button) {
  std::erase(FButtons, Button);
  // A bar being destroyed has no use for a new layout.
  if (!ComponentState().Contains(csDestroying)) RebuildButtons();
}

namespace {
BYTE ButtonState(TToolButton* Button) {
  BYTE state = 0;
  if (Button->Enabled()) state |= TBSTATE_ENABLED;
  if (Button->Down()) state |= TBSTATE_CHECKED;
  // A hidden button stays in the window with this flag, so window indexes and FButtons indexes
  // always match.
  if (!Button->Visible()) state |= TBSTATE_HIDDEN;
  return state;
}
}  // namespace

// Lays the buttons out from FButtons, then empties the window's toolbar and fills it again.
// Without a window only the computed positions are set; InitializeWindow brings the code here
// again once there is one.
void TToolBar::RebuildButtons() {
  // Messages sent and bounds set below can lead back here through the buttons, and the flag stops
  // such nested rebuilds. UpdateButtonState checks it too.
  if (FRebuilding || ComponentState().Contains(csLoading)) return;
  FRebuilding = true;
  // Left to right without gaps, hidden ones taking no place.
  int x = 0;
  for (TToolButton* b : FButtons) {
    if (!b->Visible()) continue;
    // With the width at 23, a button, a separator of 8 and another button land at 0, 23 and 31.
    const int w = b->Style() == tbsSeparator ? b->Width() : FButtonWidth;
    b->SetBounds(x, 0, w, FButtonHeight);
    x += w;
  }
  if (HandleAllocated()) {
    // Deleting index 0 moves the rest down by one, so as many deletions as there are buttons empty
    // the bar.
    for (int n = int(SendMessageW(FHandle, TB_BUTTONCOUNT, 0, 0)); n > 0; --n) SendMessageW(FHandle, TB_DELETEBUTTON, 0, 0);
    SendMessageW(FHandle, TB_SETBUTTONSIZE, 0, MAKELPARAM(FButtonWidth, FButtonHeight));
    std::vector<String> captions;
    // The button records below keep raw pointers into these strings. Reserving the full count
    // prevents a reallocation, which would move the strings and leave those pointers dangling.
    captions.reserve(FButtons.size());
    std::vector<TBBUTTON> buttons;
    for (size_t i = 0; i < FButtons.size(); ++i) {
      TToolButton* b = FButtons[i];
      captions.push_back(b->Caption());
      TBBUTTON tb{};
      // Command ids start at 1; Dispatch and UpdateButtonState use the same offset from the index.
      tb.idCommand = int(i + 1);
      tb.fsState = ButtonState(b);
      if (b->Style() == tbsSeparator) {
        tb.fsStyle = BTNS_SEP;
        // For a separator the toolbar reads this field as its width in pixels, not as an image
        // index.
        tb.iBitmap = b->Width();
      } else {
        tb.fsStyle = b->Style() == tbsCheck ? BTNS_CHECK : BTNS_BUTTON;
        // Without an image list, or with a negative index, the button has no picture.
        tb.iBitmap = FImages && b->ImageIndex() >= 0 ? b->ImageIndex() : I_IMAGENONE;
        tb.iString = FShowCaptions ? reinterpret_cast<INT_PTR>(captions.back().c_str()) : -1;
      }
      buttons.push_back(tb);
    }
    if (!buttons.empty())
      SendMessageW(FHandle, TB_ADDBUTTONSW, WPARAM(buttons.size()), reinterpret_cast<LPARAM>(buttons.data()));
    // Where the window put them is where the objects stand.
    for (size_t i = 0; i < FButtons.size(); ++i) {
      // The window may give a button another size than asked for, so its rectangles replace the
      // positions computed above. Hidden buttons are skipped and keep their old bounds.
      RECT r{};
      if (FButtons[i]->Visible() && SendMessageW(FHandle, TB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r)))
        FButtons[i]->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
  }
  FRebuilding = false;
}

// Sends state and image of one button to the window. It does nothing without a window, since the
// next rebuild reads the current values, nor during a rebuild.
void TToolBar::UpdateButtonState(TToolButton* Button) {
  if (!HandleAllocated() || FRebuilding) return;
  const int i = Button->Index();
  if (i < 0) return;
  // TB_SETSTATE addresses the button by command id and replaces all its state flags, so the full
  // set is built anew each time.
  SendMessageW(FHandle, TB_SETSTATE, WPARAM(i + 1), MAKELPARAM(ButtonState(Button), 0));
  // A separator's bitmap field holds its width, which an image index must not overwrite.
  if (Button->Style() != tbsSeparator)
    SendMessageW(FHandle, TB_CHANGEBITMAP, WPARAM(i + 1),
                 MAKELPARAM(FImages && Button->ImageIndex() >= 0 ? Button->ImageIndex() : I_IMAGENONE, 0));
}

void TToolBar::SetButtonWidth(int Value) {
  if (Value == FButtonWidth) return;
  FButtonWidth = Value;
  // The rebuild sends the new size to the window and moves the buttons; during loading it returns
  // at once and Loaded catches up.
  RebuildButtons();
}

void TToolBar::SetButtonHeight(int Value) {
  if (Value == FButtonHeight) return;
  FButtonHeight = Value;
  RebuildButtons();
}

void TToolBar::SetFlat(bool Value) {
  if (Value == FFlat) return;
  FFlat = Value;
  // The flat styles are applied in CreateParams, so an existing window has to be made again to
  // take them.
  RecreateWnd();
}

void TToolBar::SetShowCaptions(bool Value) {
  if (Value == FShowCaptions) return;
  FShowCaptions = Value;
  // Captions go into the window only as buttons are added.
  RebuildButtons();
}

void TToolBar::SetImages(TCustomImageList* Value) {
  if (vamire_comctrls::ChangeImages(this, FImages, Value, FImageChangeLink)) ImagesChanged(nullptr);
}

void TToolBar::ImagesChanged(TObject*) {
  // Nothing is lost by returning: InitializeWindow calls this again when the window is made.
  if (!HandleAllocated()) return;
  // A null handle takes the previous image list away from the window.
  SendMessageW(FHandle, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(FImages ? FImages->Handle() : nullptr));
  if (FImages) SendMessageW(FHandle, TB_SETBITMAPSIZE, 0, MAKELPARAM(FImages->Width(), FImages->Height()));
  // Whether a button passes its index or I_IMAGENONE depends on FImages, so the buttons are added
  // afresh.
  RebuildButtons();
}

void TToolBar::Loaded() {
  TWinControl::Loaded();
  // Makes up for the rebuilds that InsertButton and the setters skipped while the form was being
  // read.
  RebuildButtons();
}

void TToolBar::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) {
    // The list is being freed, so the pointer is dropped first and ImagesChanged then takes the
    // list out of the window.
    FImages = nullptr;
    ImagesChanged(nullptr);
  }
}

void TToolBar::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_COMMAND) {
    // Turns the command id back into an index: id 3 is FButtons[2]. Id 0 wraps round to the
    // largest size_t and fails the range check below.
    const size_t i = size_t(LOWORD(Message.WParam)) - 1;
    Message.Result = 0;
    if (i >= FButtons.size()) return;
    TToolButton* b = FButtons[i];
    // The window has already toggled a check button by itself. FDown just records that, without
    // SetDown, which would send the same state back.
    if (b->Style() == tbsCheck) b->FDown = SendMessageW(FHandle, TB_ISBUTTONCHECKED, WPARAM(i + 1), 0) != 0;
    // A click handler may rebuild the bar or remove the button, so b is not used after this call.
    b->Click();
    return;
  }
  if (Message.Msg == CM_HINTSHOW) {
    // The buttons take no mouse of their own: the bar shows the hint of the
    // one under the cursor, asked again once the cursor leaves it.
    auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
    Message.Result = 0;
    for (TToolButton* b : FButtons) {
      const TRect r = b->BoundsRect();
      const TPoint p = info->CursorPos;
      // Right and bottom edges are excluded, so neighbours never both match: between buttons at 0
      // to 23 and 23 to 46, x = 23 belongs to the second.
      if (!b->Visible() || b->Style() == tbsSeparator || p.X < r.Left || p.X >= r.Right || p.Y < r.Top || p.Y >= r.Bottom)
        continue;
      const String& hint = b->Hint();
      // Takes the part before the bar character: "Open|Opens a file" gives "Open". Without one,
      // find returns npos and substr takes the whole hint.
      info->HintStr = hint.substr(0, hint.find(L'|'));
      info->CursorRect = b->BoundsRect();
      return;
    }
    // Over a separator or an empty part of the bar the hint record stays as it came.
    return;
  }
  TWinControl::Dispatch(Message);
}

// --- TBevel ------------------------------------------------------------------------------
TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle.Include(csReplicatable);
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape Value) {
  if (Value == FShape) return;
  FShape = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Invalidate();
}

// A lowered bevel has its shadow above and left of its light, a raised one
// the other way round; lines are one shadow and one light pixel wide.
void TBevel::Paint() {
  TCanvas* canvas = Canvas();
  const TColor first = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
  const TColor second = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
  const int w = Width(), h = Height();
  // A line stops one pixel short of its end point, so drawing to w or h covers exactly the last
  // pixel of the control: 0 to 49 at width 50.
  auto line = [&](TColor Color, int X1, int Y1, int X2, int Y2) {
    canvas->Pen()->SetColor(Color);
    canvas->MoveTo(X1, Y1);
    canvas->LineTo(X2, Y2);
  };
  // The canvas is kept between paints and its pen may have been changed, so width and style are
  // set each time.
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetStyle(psSolid);
  switch (FShape) {
    case bsBox: {
      TRect r{0, 0, w, h};
      Frame3D(canvas, r, first, second, 1);
      break;
    }
    case bsFrame: {
      // Two rings one pixel apart: an etched (lowered) or embossed edge.
      TRect outer{1, 1, w, h};
      Frame3D(canvas, outer, second, second, 1);
      TRect inner{0, 0, w - 1, h - 1};
      // Drawn second, so this ring wins where the two cross. At 50 by 50 its edges lie at 0 and
      // 48, those of the other ring at 1 and 49.
      Frame3D(canvas, inner, first, first, 1);
      break;
    }
    case bsTopLine:
      line(first, 0, 0, w, 0);
      line(second, 0, 1, w, 1);
      break;
    case bsBottomLine:
      // The pair sits on the last two rows, 48 and 49 at height 50.
      line(first, 0, h - 2, w, h - 2);
      line(second, 0, h - 1, w, h - 1);
      break;
    case bsLeftLine:
      line(first, 0, 0, 0, h);
      line(second, 1, 0, 1, h);
      break;
    case bsRightLine:
      line(first, w - 2, 0, w - 2, h);
      line(second, w - 1, 0, w - 1, h);
      break;
    // A spacer draws no edge and only takes up room.
    case bsSpacer: break;
  }
  TGraphicControl::Paint();
}

// --- Published ---------------------------------------------------------------------------
VAMIRE_PUBLISHED(TTabSheet,
                 // The page control places and shows its pages.
                 Prop(L"Left", &TControl::Left, &TControl::SetLeft).Stored(false),
                 Prop(L"Top", &TControl::Top, &TControl::SetTop).Stored(false),
                 Prop(L"Width", &TControl::Width, &TControl::SetWidth).Stored(false),
                 Prop(L"Height", &TControl::Height, &TControl::SetHeight).Stored(false),
                 Prop(L"Align", &TControl::Align, &TControl::SetAlign).Default(alClient).Stored(false),
                 Prop(L"Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop, akRight, akBottom}).Stored(false),
                 Prop(L"Visible", &TControl::Visible, &TControl::SetVisible).Stored(false),
                 Prop(L"TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(true))

VAMIRE_PUBLISHED(TPageControl,
                 Prop(L"ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage),
                 Prop(L"TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).NoDefault(),
                 Prop(L"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true),
                 Prop(L"OnChange", &TPageControl::OnChange),
                 Prop(L"OnChanging", &TPageControl::OnChanging),
                 Prop(L"OnEnter", &TWinControl::OnEnter), Prop(L"OnExit", &TWinControl::OnExit))

VAMIRE_PUBLISHED(TTreeView,
                 Prop(L"Color", &TControl::Color, &TControl::SetColor).Idents(&ColorIdentMapper).Default(clWindow).Stored(&TControl::IsColorStored),
                 Prop(L"ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false),
                 Prop(L"BorderStyle", &TTreeView::BorderStyle, &TTreeView::SetBorderStyle).Default(bsSingle),
                 Prop(L"HideSelection", &TTreeView::HideSelection, &TTreeView::SetHideSelection).Default(true),
                 Prop(L"Images", &TTreeView::Images, &TTreeView::SetImages),
                 Prop(L"ReadOnly", &TTreeView::ReadOnly, &TTreeView::SetReadOnly).Default(false),
                 Prop(L"ShowButtons", &TTreeView::ShowButtons, &TTreeView::SetShowButtons).Default(true),
                 Prop(L"ShowLines", &TTreeView::ShowLines, &TTreeView::SetShowLines).Default(true),
                 Prop(L"ShowRoot", &TTreeView::ShowRoot, &TTreeView::SetShowRoot).Default(true),
                 Prop(L"TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).NoDefault(),
                 Prop(L"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true),
                 Prop(L"OnChange", &TTreeView::OnChange),
                 Prop(L"OnEnter", &TWinControl::OnEnter), Prop(L"OnExit", &TWinControl::OnExit),
                 Prop(L"OnKeyDown", &TWinControl::OnKeyDown))

VAMIRE_PUBLISHED(TToolBar,
                 Prop(L"Align", &TControl::Align, &TControl::SetAlign).Default(alTop),
                 vamire_controls::AnchorsProp(AnchorAlign[alTop]),
                 Prop(L"ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight).Default(int64_t(22)),
                 Prop(L"ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth).Default(int64_t(23)),
                 Prop(L"Flat", &TToolBar::Flat, &TToolBar::SetFlat).Default(false),
                 Prop(L"Images", &TToolBar::Images, &TToolBar::SetImages),
                 Prop(L"ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions).Default(false))

namespace {
// The bar gives a button its size: only a separator's width is its own.
TPublishedEntry ToolButtonWidthProp() {
  TPublishedEntry entry = Prop(L"Width", &TControl::Width, &TControl::SetWidth).NoDefault();
  // The cast is sound because this entry is used in TToolButton's table alone. Other buttons skip
  // the width, as RebuildButtons gives them FButtonWidth.
  entry.Prop.Stored = [](TObject* Instance) { return static_cast<TToolButton*>(Instance)->Style() == tbsSeparator; };
  return entry;
}
}  // namespace

// What a bound button takes from its action is not written with it.
VAMIRE_PUBLISHED(TToolButton,
                 ToolButtonWidthProp(),
                 Prop(L"Height", &TControl::Height, &TControl::SetHeight).NoDefault().Stored(false),
                 Prop(L"Action", &TToolButton::Action, &TToolButton::SetAction),
                 Prop(L"Caption", &TControl::Caption, &TControl::SetCaption).Stored(&TToolButton::IsCaptionStored),
                 Prop(L"Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true).Stored(&TToolButton::IsEnabledStored),
                 Prop(L"Hint", &TControl::Hint, &TControl::SetHint).Stored(&TToolButton::IsHintStored),
                 Prop(L"Visible", &TControl::Visible, &TControl::SetVisible).Default(true).Stored(&TToolButton::IsVisibleStored),
                 Prop(L"Down", &TToolButton::Down, &TToolButton::SetDown).Default(false).Stored(&TToolButton::IsDownStored),
                 Prop(L"ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex).Default(int64_t(-1)).Stored(&TToolButton::IsImageIndexStored),
                 Prop(L"Style", &TToolButton::Style, &TToolButton::SetStyle).Default(tbsButton))

VAMIRE_PUBLISHED(TBevel,
                 Prop(L"Shape", &TBevel::Shape, &TBevel::SetShape).Default(bsBox),
                 Prop(L"Style", &TBevel::Style, &TBevel::SetStyle).Default(bsLowered))

namespace {
void InitComCtrls() {
  // Registration lets these classes be found by name when a form is read; DoneComCtrls must list
  // the same ones to undo it.
  RegisterClasses({TPageControl::StaticClass(), TTabSheet::StaticClass(), TTreeView::StaticClass(),
                   TToolBar::StaticClass(), TToolButton::StaticClass(), TBevel::StaticClass()});
}
void DoneComCtrls() {
  UnRegisterClasses({TPageControl::StaticClass(), TTabSheet::StaticClass(), TTreeView::StaticClass(),
                     TToolBar::StaticClass(), TToolButton::StaticClass(), TBevel::StaticClass()});
}
}  // namespace

const TUnitEntry ComCtrlsUnit = {L"ComCtrls", &InitComCtrls, &DoneComCtrls};
