/*
 * Computes where the buttons of a spin editor go and which theme part, skin kind, arrow and border
 * sides they get, without keeping any state between calls. PlaceSpinButtons cuts the buttons off a
 * shrinking rectangle from its edges inward, and what remains becomes the text area.
 * SpinButtonBorderSides works from its own list of the same left-to-right order, so the two must
 * change together.
 */
#include "cxSpinEditLayout.h"

int FastSpinButtonWidth(int Wh, bool Skin, int E) {
  // The skin width rounds a half down and adds a pixel for an odd E, while the plain width rounds
  // it up. For Wh 13 the plain width is 20; the skin width is 19 with an even E and 20 with an odd
  // one.
  if (Skin) return 3 * Wh / 2 + (E % 2 != 0 ? 1 : 0);
  return (3 * Wh + 1) / 2;  // MulDiv(Wh, 3, 2) for a non-negative width
}

namespace {

// Cuts a button of Width from the right or left edge of Rest.
TRect TakeSide(TRect& Rest, int Width, bool Left, int Bottom) {
  // Rest loses only width, so later cuts still see the full height whatever Bottom is passed.
  if (Left) {
    const TRect R{Rest.Left, Rest.Top, Rest.Left + Width, Bottom};
    Rest.Left += Width;
    return R;
  }
  const TRect R{Rest.Right - Width, Rest.Top, Rest.Right, Bottom};
  Rest.Right -= Width;
  return R;
}

}  // namespace

TcxSpinButtonsPlacement PlaceSpinButtons(const TRect& Area, TcxSpinEditButtonsPosition Position, bool ShowFastButtons,
                                         const TcxSpinButtonSizes& Sizes) {
  TcxSpinButtonsPlacement P;
  P.Count = ShowFastButtons ? 4 : 2;
  TRect Rest = Area;
  const int Lowered = Area.Bottom - (Sizes.BottomCorrection ? 1 : 0);
  // The order of the cuts is the order of the buttons: this one comes first and ends up outermost
  // on the right.
  if (ShowFastButtons) P.Bounds[cxSpinFastForward] = TakeSide(Rest, Sizes.Wf, false, Lowered);
  if (Position == sbpVert) {
    // The division drops an odd pixel, which goes to the lower button because that one runs to the
    // area's bottom: height 22 with delimiter 1 gives 10 above and 11 below.
    const int UpHeight = (Area.Bottom - Area.Top - Sizes.Delimiter) / 2;
    TRect Up = TakeSide(Rest, Sizes.W, false, Area.Top + UpHeight);
    P.Bounds[cxSpinForward] = Up;
    P.Bounds[cxSpinBackward] = TRect{Up.Left, Up.Bottom + Sizes.Delimiter, Up.Right, Area.Bottom};
  } else {
    P.Bounds[cxSpinForward] = TakeSide(Rest, Sizes.Wh, false, Lowered);
    // With both buttons on the right this gap separates them; in the left-right layout it comes
    // off the text area.
    Rest.Right -= Sizes.Delimiter;
  }
  if (Position == sbpHorzRight) P.Bounds[cxSpinBackward] = TakeSide(Rest, Sizes.Wh, false, Area.Bottom);
  if (ShowFastButtons && Position != sbpHorzLeftRight)
    P.Bounds[cxSpinFastBackward] = TakeSide(Rest, Sizes.Wf, false, Lowered);
  if (Position == sbpHorzLeftRight) {
    // Cut before the plain decrement so that it stays outside it on the left edge.
    if (ShowFastButtons) P.Bounds[cxSpinFastBackward] = TakeSide(Rest, Sizes.Wf, true, Lowered);
    P.Bounds[cxSpinBackward] = TakeSide(Rest, Sizes.Wh, true, Lowered);
  }
  P.TextArea = Rest;
  return P;
}

int SpinButtonNativePart(int Kind, TcxSpinEditButtonsPosition Position, bool Native) {
  if (!Native) return 0;
  // The theme's parts: 1 up, 2 down, 3 up horizontal, 4 down horizontal.
  const bool Forward = Kind == cxSpinForward || Kind == cxSpinFastForward;
  // Kinds 0 and 1 are the single steps, so fast buttons keep the horizontal parts even beside a
  // vertical pair.
  if (Position == sbpVert && Kind <= cxSpinForward) return Forward ? 1 : 2;
  return Forward ? 3 : 4;
}

int SpinButtonNativeState(int ButtonState) {
  static constexpr int kStates[] = {4, 1, 3, 2};  // disabled, normal, pressed, hot
  // A state outside 0..3 counts as normal instead of reading past the table.
  return ButtonState >= 0 && ButtonState < 4 ? kStates[ButtonState] : 1;
}

TcxEditBtnKind SpinButtonSkinKind(int Kind, TcxSpinEditButtonsPosition Position) {
  const bool Forward = Kind == cxSpinForward || Kind == cxSpinFastForward;
  if (Position == sbpVert) return Forward ? cxbkSpinUpBtn : cxbkSpinDownBtn;
  return Forward ? cxbkSpinRightBtn : cxbkSpinLeftBtn;
}

TcxArrowDirection SpinButtonArrowDirection(int Kind, TcxSpinEditButtonsPosition Position) {
  const bool Forward = Kind == cxSpinForward || Kind == cxSpinFastForward;
  if (Position == sbpVert && Kind <= cxSpinForward) return Forward ? adUp : adDown;
  return Forward ? adRight : adLeft;
}

TcxSpinButtonSides SpinButtonBorderSides(int Kind, TcxSpinEditButtonsPosition Position, bool ShowFastButtons) {
  // The row from left to right: the buttons' kinds, the text, and the
  // vertical pair as one column.
  constexpr int Text = -1, Pair = -2, None = -3;
  int Row[5] = {None, None, None, None, None};
  int Count = 0;
  auto Add = [&](int Item, bool Shown = true) {
    if (Shown) Row[Count++] = Item;
  };
  if (Position == sbpHorzLeftRight) {
    Add(cxSpinFastBackward, ShowFastButtons);
    Add(cxSpinBackward);
    Add(Text);
    Add(cxSpinForward);
  } else {
    Add(Text);
    Add(cxSpinFastBackward, ShowFastButtons);
    if (Position == sbpVert) {
      Add(Pair);
    } else {
      Add(cxSpinBackward);
      Add(cxSpinForward);
    }
  }
  Add(cxSpinFastForward, ShowFastButtons);
  const bool InPair = Position == sbpVert && (Kind == cxSpinBackward || Kind == cxSpinForward);
  const int Item = InPair ? Pair : Kind;
  TcxSpinButtonSides Sides;
  // In the vertical layout without fast buttons the row is Text, Pair. The forward button then
  // gets its left side in Text, nothing on the right where the row ends, and its bottom in
  // Neighbours from the pair rule below. A fast kind that is not shown matches no entry and gets
  // no sides.
  for (int i = 0; i < Count; ++i) {
    if (Row[i] != Item) continue;
    auto Mark = [&](int Index, unsigned Side) {
      if (Index < 0 || Index >= Count) return;
      (Row[Index] == Text ? Sides.Text : Sides.Neighbours) |= Side;
    };
    Mark(i - 1, cxEditBorderLeft);
    Mark(i + 1, cxEditBorderRight);
  }
  // The pair's buttons face each other.
  if (InPair) Sides.Neighbours |= Kind == cxSpinForward ? cxEditBorderBottom : cxEditBorderTop;
  return Sides;
}
