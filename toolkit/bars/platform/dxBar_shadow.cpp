// The drop shadow's parts: where they go, their alpha images and their windows.
#include "dxBarShadow_win.h"
#include "dxBar_internal.h"
#include "cxDCDepth.h"
#include "cxGraphics_dib.h"

#include <algorithm>

namespace {

// Shared by every shadow: while Injected is set, the colour depth and the layered-window call are
// taken from here instead of from the screen and the platform. That lets a caller force either
// look of the shadow.
TdxBarShadowSystem GShadowSystem;

// Inverted rectangles count as empty too, so a strip whose start has passed its end is dropped
// just like one of zero size.
bool IsRectEmpty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

int ShadowScreenBitsPerPixel() {
  if (GShadowSystem.Injected) return GShadowSystem.BitsPerPixel;
  // The screen's depth asked once: asked here, it cost each shadow part three
  // server round trips under Wine.
  return cxScreenBitsPerPixel();
}

// May answer null, injected or not; IsTransparent then chooses the opaque strips, so callers must
// test the pointer.
TdxBarUpdateLayeredWindow UpdateLayeredWindowProc() {
  if (GShadowSystem.Injected) return GShadowSystem.UpdateLayeredWindow;
  return reinterpret_cast<TdxBarUpdateLayeredWindow>(reinterpret_cast<void*>(dxBarUpdateLayeredWindowProc()));
}

// Orders the owner item's and the control's bounds: the upper one first when
// they meet at a horizontal edge (or there is no owner item), else the left
// one first. Answers whether they meet horizontally.
bool OrderRects(TRect& First, TRect& Second) {
  // Edges must match exactly: bounds ending at 20 and starting at 20 meet, while a gap of one
  // pixel makes the pair count as side by side.
  const bool horizontal = IsRectEmpty(First) || First.Bottom == Second.Top || First.Top == Second.Bottom;
  // An empty First is never swapped, so the control's bounds stay second, where CalcParts expects
  // them. A pair already in order stays as it is, which matters because SetBounds orders the
  // rectangles and CalcParts orders them again.
  if ((horizontal && !IsRectEmpty(First) && First.Top == Second.Bottom) || (!horizontal && First.Left == Second.Right))
    std::swap(First, Second);
  return horizontal;
}

}  // namespace

// Hands back the former settings so that the caller can put them back later. Parts already on
// screen are not redone.
TdxBarShadowSystem SetdxBarShadowSystem(const TdxBarShadowSystem& Value) {
  const TdxBarShadowSystem previous = GShadowSystem;
  GShadowSystem = Value;
  return previous;
}

// --- TdxBarShadowPart ------------------------------------------------------------------------

TdxBarShadowPart::TdxBarShadowPart(TdxBarShadow* AShadow, int ACorners, int AKind)
    : TCustomControl(nullptr), FShadow(AShadow), FCorners(ACorners), FKind(AKind) {}

void TdxBarShadowPart::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.Style = WS_POPUP;
  // UpdateLayeredWindow works only on a window with WS_EX_LAYERED, so this choice must agree with
  // the branch that Show and Paint take; all three ask IsTransparent.
  Params.ExStyle = TdxBarShadow::IsTransparent() ? WS_EX_LAYERED : 0;
  HWND owner = FShadow->Owner()->Handle();
  // A topmost owner needs a topmost shadow, otherwise the shadow would fall behind ordinary
  // windows that the owner covers.
  if (GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST) Params.ExStyle |= WS_EX_TOPMOST;
  // With WS_POPUP this makes the bar's window the owner, not a parent that clips, so the strip can
  // lie outside its bounds.
  Params.WndParent = owner;
  Params.WindowClass.style = 0;
}

void TdxBarShadowPart::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCHITTEST:
      // The mouse goes through to what lies beneath.
      Message.Result = HTTRANSPARENT;
      return;
    case WM_ERASEBKGND:
      // Claims the erasing as done: Paint fills the whole opaque strip, and a layered one has its
      // image.
      Message.Result = 1;
      return;
    default:
      inherited::WndProc(Message);
      if (Message.Msg == WM_PAINT) Message.Result = 0;
  }
}

void TdxBarShadowPart::Paint() {
  // A layered part shows its image; an opaque one is a plain dark strip.
  if (TdxBarShadow::IsTransparent()) return;
  RECT r{0, 0, Width(), Height()};
  FillRect(Canvas()->Handle(), &r, GetSysColorBrush(COLOR_BTNSHADOW));
}

// A tapered part needs room for the full fade in both directions. With an extent of 4, a tapered
// strip 3 pixels wide is not shown, while one without tapers is shown at any size.
bool TdxBarShadowPart::IsDrawable() const {
  const int s = FShadow->ShadowExtent();
  return FCorners == 0 || (Width() >= s && Height() >= s);
}

std::vector<std::uint8_t> TdxBarShadowPart::BuildImage(int Width, int Height, int Kind, int Corners,
                                                       int ShadowSize) {
  // One alpha byte for each pixel, row after row from the top; a negative size counts as 0 and
  // gives an empty image.
  std::vector<std::uint8_t> image(size_t(std::max(Width, 0)) * size_t(std::max(Height, 0)));
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      // Darkest at the casting edge; only the low byte of the size enters.
      const int across = Kind == dxBarShadowBelow ? std::uint8_t(Height) - y : std::uint8_t(Width) - x;
      // For a right-hand strip 4 wide, x = 0 gives across 4 and alpha 60, and x = 3 gives across 1
      // and alpha 15.
      int alpha = std::uint8_t(15 * across);
      // -1 means that no taper applies. Where tapers overlap, the last test that holds wins: top
      // before right, right before left.
      int step = -1;
      if ((Corners & dxBarShadowTaperLeft) && x < ShadowSize) step = x;
      if ((Corners & dxBarShadowTaperRight) && Width - 1 - x < ShadowSize) step = Width - 1 - x;
      if ((Corners & dxBarShadowTaperTop) && y < ShadowSize) step = y;
      // With ShadowSize 4 and alpha 60, step 0 gives 60 * 1 / 5 = 12 and step 3 gives 48, so the
      // fade neither starts at nothing nor reaches full strength before it ends.
      if (step >= 0) alpha = MulDiv(alpha, step + 1, ShadowSize + 1);
      image[size_t(y) * size_t(Width) + size_t(x)] = std::uint8_t(alpha);
    }
  return image;
}

// Bounds and image must both be set before Show, which takes the size from the one and copies the
// other. For a hidden shadow only the image is prepared, and SetPartsVisible shows it later.
void TdxBarShadowPart::SetPartBounds(const TRect& R) {
  SetBoundsRect(R);
  FImage = BuildImage(R.Right - R.Left, R.Bottom - R.Top, FKind, FCorners, FShadow->ShadowExtent());
  if (FShadow->Visible()) Show();
}

void TdxBarShadowPart::Show() {
  if (!IsDrawable()) return;
  // Hide destroys the window, so a part shown again gets a new one here, and CreateParams reads
  // the owner's topmost state afresh.
  HWND wnd = Handle();
  if (TdxBarShadow::IsTransparent()) {
    const int w = Width(), h = Height();
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = cxCreateTopDownDIB(dc, w, h, 32, &bits);
    if (bitmap) {
      // Black with alpha only: premultiplied colour bytes stay 0.
      auto* pixels = static_cast<std::uint32_t*>(bits);
      // Alpha sits in the top byte: 60 becomes 0x3C000000. The loop relies on FImage having been
      // built for the same width and height as the bitmap.
      for (size_t i = 0; i < FImage.size(); ++i) pixels[i] = std::uint32_t(FImage[i]) << 24;
      HGDIOBJ old = SelectObject(dc, bitmap);
      POINT source{0, 0};
      SIZE size{w, h};
      // The constant alpha of 255 leaves the alpha of each pixel unchanged.
      BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
      // No position is passed, so the window stays where SetPartBounds put it.
      if (TdxBarUpdateLayeredWindow update = UpdateLayeredWindowProc())
        update(wnd, nullptr, nullptr, &size, dc, &source, 0, &blend, ULW_ALPHA);
      // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
      // back first.
      SelectObject(dc, old);
      DeleteObject(bitmap);
    }
    DeleteDC(dc);
  }
  // Under load the platform now and then refuses to place a popup it has just
  // made beside its owner (an invalid-handle error, both windows alive); asked
  // again at once it does, and a shadow left hidden would be lost for good.
  const UINT flags = SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  if (!SetWindowPos(wnd, FShadow->Owner()->Handle(), 0, 0, 0, 0, flags))
    SetWindowPos(wnd, FShadow->Owner()->Handle(), 0, 0, 0, 0, flags);
}

// Destroys the window instead of only hiding it; without a handle there is nothing to do, and
// asking for Handle would create one.
void TdxBarShadowPart::Hide() {
  if (!HandleAllocated()) return;
  ShowWindow(Handle(), SW_HIDE);
  DestroyHandle();
}

// --- TdxBarShadow ----------------------------------------------------------------------------

TdxBarShadow::TdxBarShadow(TWinControl* ABarControl) : FOwner(ABarControl) {}

TdxBarShadow::~TdxBarShadow() { DestroyParts(); }

bool TdxBarShadow::IsTransparent() { return UpdateLayeredWindowProc() && ShadowScreenBitsPerPixel() > 8; }

// The shadow owns its parts. The list is emptied as well, since RebuildParts fills it again and
// the destructor walks it.
void TdxBarShadow::DestroyParts() {
  for (TdxBarShadowPart* part : FParts) delete part;
  FParts.clear();
}

void TdxBarShadow::SetPartsVisible(bool Value) {
  if (FVisible == Value) return;
  // Set before the loop and kept afterwards: parts that RebuildParts makes later read it in
  // SetPartBounds and show themselves.
  FVisible = Value;
  for (TdxBarShadowPart* part : FParts) Value ? part->Show() : part->Hide();
}

// Returns the strips in screen order of neither size nor depth; empty ones are left out by add.
// The strips lie S pixels right of and below the two rectangles, and fade where a shadow begins or
// ends in the open.
std::vector<TdxBarShadowPartInfo> TdxBarShadow::CalcParts(const TRect& OwnerBounds, const TRect& ControlBounds,
                                                          int S) {
  TRect u = OwnerBounds, l = ControlBounds;
  const bool horizontal = OrderRects(u, l);
  std::vector<TdxBarShadowPartInfo> parts;
  auto add = [&](const TRect& R, int Corners, int Kind) {
    if (!IsRectEmpty(R)) parts.push_back({R, Corners, Kind});
  };
  const int left = dxBarShadowTaperLeft, right = dxBarShadowTaperRight, top = dxBarShadowTaperTop;
  // Owner (10,0,50,20), control (10,20,110,120) and S 4 give three strips: (50,4,54,20) beside the
  // owner, (14,120,114,124) below the control and (110,24,114,120) beside it.
  if (horizontal) {
    const bool owner = !IsRectEmpty(u);
    if (owner) add({u.Right, u.Top + S, u.Right + S, u.Bottom}, top, dxBarShadowRight);
    add({l.Left + S, l.Bottom, l.Right + S, l.Bottom + S}, left | right, dxBarShadowBelow);
    if (owner && u.Left + S < l.Left) add({u.Left + S, u.Bottom, l.Left, u.Bottom + S}, left, dxBarShadowBelow);
    if (owner && l.Right < u.Right) add({l.Right, u.Bottom, u.Right + S, u.Bottom + S}, right, dxBarShadowBelow);
    // If the upper rectangle reaches at least as far right as the lower, shadow already falls at
    // the corner, so the strip starts flush at l.Top without a taper.
    if (!owner || u.Right < l.Right)
      add({l.Right, l.Top + S, l.Right + S, l.Bottom}, top, dxBarShadowRight);
    else
      add({l.Right, l.Top, l.Right + S, l.Bottom}, 0, dxBarShadowRight);
  } else {
    // Here u is the left rectangle and l the right one. Owner (0,0,20,30), control (20,0,120,100)
    // and S 4 give (120,4,124,100), (4,30,20,34) and (24,100,124,104).
    add({l.Right, l.Top + S, l.Right + S, l.Bottom}, top, dxBarShadowRight);
    if (u.Top + S < l.Top) add({u.Right, u.Top + S, u.Right + S, l.Top}, top, dxBarShadowRight);
    // A left rectangle that hangs lower casts its full shadow below and also to the right under l.
    // Otherwise its lower strip stops at u.Right, where l begins.
    if (l.Bottom < u.Bottom) {
      add({u.Left + S, u.Bottom, u.Right + S, u.Bottom + S}, left | right, dxBarShadowBelow);
      add({u.Right, l.Bottom, u.Right + S, u.Bottom}, 0, dxBarShadowRight);
    } else {
      add({u.Left + S, u.Bottom, u.Right, u.Bottom + S}, left, dxBarShadowBelow);
    }
    if (u.Bottom < l.Bottom)
      add({l.Left + S, l.Bottom, l.Right + S, l.Bottom + S}, left | right, dxBarShadowBelow);
    else
      add({l.Left, l.Bottom, l.Right + S, l.Bottom + S}, right, dxBarShadowBelow);
  }
  return parts;
}

void TdxBarShadow::SetBounds(const TRect& OwnerBounds, const TRect& ControlBounds) {
  FFirstRect = OwnerBounds;
  FSecondRect = ControlBounds;
  // Kept in order, so RebuildParts can run again from the stored rectangles alone.
  FHorizontal = OrderRects(FFirstRect, FSecondRect);
  RebuildParts();
}

void TdxBarShadow::RebuildParts() {
  DestroyParts();
  for (const TdxBarShadowPartInfo& info : CalcParts(FFirstRect, FSecondRect, ShadowExtent())) {
    auto* part = new TdxBarShadowPart(this, info.Corners, info.Kind);
    FParts.push_back(part);
    part->SetPartBounds(info.Bounds);
  }
}

// --- TdxBarContainerLinkData -----------------------------------------------------------------

TdxBarContainerLinkData::TdxBarContainerLinkData(TdxBarItem* AItem, TdxBarItemLink* AItemLink, int AItemIndex)
    : FItem(AItem), FItemLink(AItemLink), FItemIndex(AItemIndex) {}

// Only the expanded items are owned; the item and its link are not freed here.
TdxBarContainerLinkData::~TdxBarContainerLinkData() { delete FExpandedItems; }
