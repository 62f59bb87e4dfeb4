// The customization form's entry painters: the standard, flat, Office and
// visual-styles looks of the command entries, toolbar check boxes and edit samples.
#include <windows.h>

#include <vssym32.h>

#include <algorithm>

#include "dxBarButtons_win.h"
#include "dxBarEdit_win.h"
#include "dxBarCustomizationPainters_win.h"
#include "dxBarPaintUtils.h"
#include "dxBarSubMenu_win.h"
#include "dxBar_internal.h"
#include "dxOffice11_win.h"
#include "dxThemeManager.h"

using namespace dxbar_paint;

namespace {

// Paints nothing when no theme handle can be had for Kind, so a caller that needs the area covered
// must fill it first, as the visual-styles drop-down part does.
void DrawThemedPart(TdxThemedObjectType Kind, HDC DC, int Part, int State, const TRect& R) {
  if (HTHEME theme = AcquireThemeHandle(Kind)) {
    const RECT r{R.Left, R.Top, R.Right, R.Bottom};
    DrawThemeBackground(theme, DC, Part, State, &r, nullptr);
  }
}

TRect Grown(const TRect& R, int D) { return Shrunk(R, -D); }

// A zero or inverted extent on either axis counts as empty, so {10, 0, 10, 20} is empty even
// though it has a height.
bool Empty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// The drop-down arrow of the edit samples, centred in R widened by 2 on each side.
void DrawDropDownArrow(HDC DC, const TRect& R, TColor Color) {
  DrawArrowInRect(DC, TRect{R.Left - 2, R.Top, R.Right + 2, R.Bottom}, dxBarArrowDown, Color, false, true, false);
}

}  // namespace

// --- base -------------------------------------------------------------------------------
TdxBarCustomizationFormPainterClass TdxBarCustomizationFormPainter::Instance() {
  // Built on the first call and kept until the program ends. Callers get a shared const pointer
  // and must not delete it.
  static const TdxBarCustomizationFormPainter instance;
  return &instance;
}

// Colours are gathered anew on each call, so nothing has to be refreshed when the system or
// manager colours change. Item only supplies the manager for FlatSelected; with no item or no
// manager that colour falls back to clHighlight.
TdxBarCustomizationColors TdxBarCustomizationFormPainter::CurrentColors(TdxBarItem* Item) {
  TdxBarCustomizationColors c;
  TdxBarManager* manager = Item ? Item->BarManager() : nullptr;
  c.FlatSelected = manager ? manager->GetFlatSelectedColor() : clHighlight;
  c.Office11Selected = Office11SelectedColor();
  c.Office11Menu = Office11MenuColor();
  c.Office11Text = Office11TextColor();
  c.Office11DropDown = Office11MenuColor();
  c.WhiteButtonFace = IsWhiteButtonFace();
  return c;
}

// A non-empty glyph is enough by itself. Otherwise the index must lie inside the image list: with
// 5 images, 0 to 4 pass, while -1 and 5 give false. DrawButtonEntry relies on this test before it
// draws a glyph.
bool TdxBarCustomizationFormPainter::ItemHasImage(TdxBarItem* Item) {
  if (!Item) return false;
  if (TBitmap* glyph = Item->Glyph(); glyph && !glyph->Empty()) return true;
  TCustomImageList* images = Item->Images();
  return images && Item->ImageIndex() >= 0 && Item->ImageIndex() < images->Count();
}

// A null Item gives false, because dynamic_cast of a null pointer yields null.
bool TdxBarCustomizationFormPainter::ItemIsDropDownButton(TdxBarItem* Item) {
  auto* button = dynamic_cast<TdxBarButton*>(Item);
  return button && button->ButtonStyle() == bsDropDown;
}

// The links of a container item are put into the menu that shows it.
bool TdxBarCustomizationFormPainter::ItemShownInPlace(TdxBarItem* Item) {
  return dynamic_cast<TCustomdxBarContainerItem*>(Item) != nullptr;
}

// Drop-down buttons and sub items carry an arrow, but a container does not, since its links appear
// directly in the menu and there is nothing to open.
bool TdxBarCustomizationFormPainter::ItemHasSubMenuArrow(TdxBarItem* Item) {
  if (ItemIsDropDownButton(Item)) return true;
  return dynamic_cast<TCustomdxBarSubItem*>(Item) && !ItemShownInPlace(Item);
}

void TdxBarCustomizationFormPainter::DrawEntryText(TCanvas* Canvas, const TRect& R, const String& Text, TColor Color) {
  // The handle and font must be valid before the raw DC is used, because DrawTextW draws with
  // whatever font is selected into it.
  Canvas->RequiredState(TCanvasStates{csHandleValid, csFontValid});
  HDC dc = Canvas->Handle();
  const int mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF color = SetTextColor(dc, RGBOf(Color));
  RECT r{R.Left, R.Top, R.Right, R.Bottom};
  // DT_NOPREFIX draws an ampersand literally, so accelerators have to be stripped before the text
  // gets here. With DT_NOCLIP a long caption runs on past R instead of being cut.
  DrawTextW(dc, Text.c_str(), int(Text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX);
  // The DC is shared with the drawing that follows, so the text colour and background mode are put
  // back.
  SetTextColor(dc, color);
  SetBkMode(dc, mode);
}

void TdxBarCustomizationFormPainter::DrawSelectionFrame(HDC DC, const TRect& R) const { FrameHighlightRect(DC, R); }

// Draws the caption at the left of R and moves R.Left to where the edit sample starts. The
// accelerators are stripped before measuring, so the width matches the text that is drawn.
void TdxBarCustomizationFormPainter::DrawEditCaption(TCanvas* Canvas, TRect& R, const String& Caption,
                                                     bool Selected) const {
  const String text = StripAccelerators(Caption);
  Canvas->RequiredState(TCanvasStates{csHandleValid, csFontValid});
  TRect box{R.Left, R.Top, R.Left + Canvas->TextWidth(text), R.Bottom};
  // The box goes in exactly as wide as the text, and DrawCaptionBox widens it by the margins of
  // its look. A 40 pixel text from 0 ends at 47 in the base look and at 51 in the flat one.
  DrawCaptionBox(Canvas, box, text, Selected);
  // The clamp keeps R from turning inside out when the caption is wider than the entry. R is then
  // left with zero width, which DrawEditEntry takes as the sign to stop.
  R.Left = std::min(R.Right, box.Right);
}

void TdxBarCustomizationFormPainter::DrawCaptionBox(TCanvas* Canvas, TRect& R, const String& Caption,
                                                    bool Selected) const {
  // Widening R itself is how the caller learns where the box ends. Of the 7 pixels, 2 lie before
  // the text and 5 after it.
  R.Right += 7;
  const TRect box = R;
  FillColor(Canvas->Handle(), box, GetEntryBackColor(Selected, nullptr));
  DrawEntryText(Canvas, TRect{box.Left + 2, box.Top, box.Right, box.Bottom}, Caption, GetEntryTextColor(Selected));
}

// Draws the frame and shrinks R to what is left for the body. Two rings of one pixel are used in
// both states, so the body does not shift when the selection changes: {0, 0, 100, 20} becomes {2,
// 2, 98, 18}.
void TdxBarCustomizationFormPainter::DrawEditFrame(TCanvas* Canvas, TRect& R, bool Selected) const {
  HDC dc = Canvas->Handle();
  if (Selected)
    Edge(dc, R, BDR_SUNKENOUTER);
  else
    FrameColor(dc, R, GetEntryBackColor(false, nullptr));
  R = Shrunk(R, 1);
  FrameColor(dc, R, GetEntryBackColor(false, nullptr));
  R = Shrunk(R, 1);
}

void TdxBarCustomizationFormPainter::DrawEditBody(TCanvas* Canvas, const TRect& R, bool HasDropDown, bool Selected,
                                                  TdxBarItem* Item) const {
  TRect content = R;
  if (HasDropDown) {
    // The button takes the right end of R, and the max stops it from starting left of R. In a 10
    // pixel wide R with a 17 pixel button, the button gets all 10 and the content is left with
    // zero width.
    const TRect button{std::max(R.Left, R.Right - GetDropDownButtonWidth()), R.Top, R.Right, R.Bottom};
    DrawDropDownButton(Canvas, Item, Selected, button);
    content.Right = button.Left;
  }
  DrawEditContent(Canvas, content, Selected, Item);
}

void TdxBarCustomizationFormPainter::DrawEditContent(TCanvas* Canvas, const TRect& R, bool Selected,
                                                     TdxBarItem* Item) const {
  // The content keeps the unselected text colour even in a selected entry. The colour is set on
  // the canvas font before the item draws, and it stays there afterwards.
  Canvas->Font()->SetColor(GetEntryTextColor(false));
  if (Item)
    Item->DrawCustomizingContent(Canvas, R, Selected);
  else
    FillColor(Canvas->Handle(), R, clWindow);
}

TdxBarCustomizationEntryRects TdxBarCustomizationFormPainter::CalcEntryRects(const TRect& R, TdxBarItem* Item) const {
  return dxBarCustomizationCalcEntryRects(R, ItemIsDropDownButton(Item));
}

void TdxBarCustomizationFormPainter::DrawDropDownPart(TCanvas* Canvas, const TRect& R, bool Selected,
                                                      TdxBarItem* Item) const {
  HDC dc = Canvas->Handle();
  TRect r = R;
  if (Selected) {
    Edge(dc, r, BDR_RAISEDINNER);
    r = Shrunk(r, 1);
  } else {
    // An etched edge is two pixels wide, so this rectangle puts the separator astride the part's
    // left border: with Left at 80 it covers columns 79 and 80.
    Edge(dc, TRect{r.Left - 1, r.Top, r.Left + 1, r.Bottom}, EDGE_ETCHED, BF_LEFT);
    r.Left += 2;
  }
  // The fill is the unselected colour in both states; DrawButtonEntry picks the arrow's colour to
  // suit.
  FillColor(dc, r, GetEntryBackColor(false, Item));
}

void TdxBarCustomizationFormPainter::DrawEntryBackground(TCanvas* Canvas, const TdxBarCustomizationEntryRects& Rects,
                                                         bool Selected, TdxBarItem* Item) const {
  HDC dc = Canvas->Handle();
  // The gap between strip and text belongs to the text's fill.
  FillColor(dc, TRect{Rects.Strip.Right, Rects.Text.Top, Rects.Text.Right, Rects.Text.Bottom},
            GetEntryBackColor(Selected, Item));
  // A selected entry with an image keeps the unselected strip colour, as its selection is shown
  // around the glyph by DrawEntryGlyph. Only a strip without an image takes the selected colour.
  FillColor(dc, Rects.Strip, GetGlyphStripColor(Selected && !ItemHasImage(Item), Item));
  // The part comes after the fills because its separator reaches one pixel to the left of
  // Rects.Arrow and would otherwise be painted over.
  if (ItemIsDropDownButton(Item)) DrawDropDownPart(Canvas, Rects.Arrow, Selected, Item);
}

// Draws the item's own glyph if it has a non-empty one, else the image from its list, in natural
// size. Item must not be null; DrawButtonEntry ensures this by asking ItemHasImage first.
void TdxBarCustomizationFormPainter::DrawGlyphImage(TCanvas* Canvas, const TRect& R, TdxBarItem* Item, HBRUSH Brush) {
  TBitmap* glyph = Item->Glyph();
  const bool useGlyph = glyph && !glyph->Empty();
  TCustomImageList* images = Item->Images();
  TSize size{};
  if (useGlyph)
    size = TSize{glyph->Width(), glyph->Height()};
  else if (images)
    size = TSize{images->Width(), images->Height()};
  // Centres the image without scaling. A 16 pixel image in a 23 pixel strip gets 3 pixels on the
  // left and 4 on the right; a 24 pixel image in a 16 pixel strip starts at -4 and overhangs both
  // sides equally.
  const int x = R.Left + (R.Right - R.Left - size.cx) / 2, y = R.Top + (R.Bottom - R.Top - size.cy) / 2;
  const TRect image{x, y, x + size.cx, y + size.cy};
  TdxBarManager* manager = Item->BarManager();
  DrawImageOrGlyph(Canvas->Handle(), image, image, useGlyph ? glyph : nullptr, images, Item->ImageIndex(), gdmNormal,
                   false, Brush, manager ? manager->ImageListBkColor() : clNone, useGlyph);
}

void TdxBarCustomizationFormPainter::DrawEntryGlyph(TCanvas* Canvas, const TRect& R, bool Selected,
                                                    TdxBarItem* Item) const {
  if (Selected) Edge(Canvas->Handle(), R, BDR_RAISEDINNER);
  DrawGlyphImage(Canvas, R, Item, nullptr);
}

void TdxBarCustomizationFormPainter::DrawSubMenuArrow(TCanvas* Canvas, const TRect& ArrowRect, int EntryTop,
                                                      bool Selected) const {
  const std::array<TPoint, 3> p = dxBarCustomizationSubMenuArrowPoints(ArrowRect, EntryTop);
  // With a white button face the selected arrow is forced to white instead of following the
  // entry's text colour.
  const TColor color = Selected && IsWhiteButtonFace() ? TColor(0xFFFFFF) : GetEntryTextColor(Selected);
  DrawColoredPolygon(Canvas->Handle(), p.data(), 2, color, color);
}

// Paints from back to front: fills, glyph, text, arrow. The order matters because the background
// fill covers the whole strip and text area and would wipe out anything drawn before it.
void TdxBarCustomizationFormPainter::DrawButtonEntry(TCanvas* Canvas, const TRect& R, bool Selected,
                                                     const String& Text, TdxBarItem* Item) const {
  const TdxBarCustomizationEntryRects rects = CalcEntryRects(R, Item);
  DrawEntryBackground(Canvas, rects, Selected, Item);
  if (ItemHasImage(Item)) DrawEntryGlyph(Canvas, rects.Strip, Selected, Item);
  // An item whose links are shown in place has its caption put in parentheses, so "Recent" is
  // listed as "(Recent)".
  const String caption = ItemShownInPlace(Item) ? L"(" + Text + L")" : Text;
  DrawEntryText(Canvas, rects.Text, caption, GetEntryTextColor(Selected));
  // The standard and XP drop-down parts keep the unselected fill, so their
  // arrow keeps the unselected colour: the selected one would not show on it.
  const bool arrowOnPlainPart = ItemIsDropDownButton(Item) && (Look() == cflStandard || Look() == cflXP);
  // A sub item has no separate drop-down part, so its arrow follows the selection in every look.
  if (ItemHasSubMenuArrow(Item)) DrawSubMenuArrow(Canvas, rects.Arrow, R.Top, Selected && !arrowOnPlainPart);
}

void TdxBarCustomizationFormPainter::DrawCheckBox(TCanvas* Canvas, const TRect& R, bool Enabled, bool Checked) const {
  // The box is drawn one pixel inside R on each side, so a 15 by 15 cell holds a 13 by 13 check
  // box.
  RECT r{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  DrawFrameControl(Canvas->Handle(), &r, DFC_BUTTON,
                   DFCS_BUTTONCHECK | (Checked ? DFCS_CHECKED : 0) | (Enabled ? 0 : DFCS_INACTIVE));
}

void TdxBarCustomizationFormPainter::DrawDropDownButton(TCanvas* Canvas, TdxBarItem* Item, bool Selected,
                                                        const TRect& R) const {
  HDC dc = Canvas->Handle();
  TRect r = R;
  // One column is kept between the content and the button. In the unselected state it is filled
  // below with the frame's colour.
  r.Left += 1;
  if (Selected) {
    Edge(dc, r, BDR_RAISEDINNER);
  } else {
    FrameColor(dc, r, clBtnHighlight);
    FillColor(dc, TRect{r.Left - 1, r.Top, r.Left, r.Bottom}, clBtnHighlight);
  }
  r = Shrunk(r, 1);
  // The face has the same fill in both states, which is why the arrow can always use clBtnText.
  FillColor(dc, r, GetEntryBackColor(false, Item));
  DrawDropDownArrow(dc, r, clBtnText);
}

// Each step passes on what it leaves of r: the caption cuts it from the left, the frame shrinks
// it, and the body fills the rest. The width is checked after both steps, so a narrow entry ends
// after its caption or its frame. A null Item gives an empty caption, but the caption box still
// takes its margins.
void TdxBarCustomizationFormPainter::DrawEditEntry(TCanvas* Canvas, const TRect& R, bool HasDropDown, bool Selected,
                                                   TdxBarItem* Item) const {
  TRect r = R;
  DrawEditCaption(Canvas, r, Item ? Item->Caption() : String(), Selected);
  if (r.Right - r.Left <= 0) return;
  DrawEditFrame(Canvas, r, Selected);
  if (r.Right - r.Left > 0) DrawEditBody(Canvas, r, HasDropDown, Selected, Item);
}

void TdxBarCustomizationFormPainter::DrawFocusOn(TCanvas* Canvas, const TRect& Focus, TdxBarItem* Item) const {
  if (Empty(Focus)) return;
  HDC dc = Canvas->Handle();
  // The focus rectangle is drawn with the DC's text and background colours in effect, so those of
  // a selected entry are set for the call and the old ones restored after it.
  const COLORREF text = SetTextColor(dc, RGBOf(GetEntryTextColor(true)));
  const COLORREF back = SetBkColor(dc, RGBOf(GetEntryBackColor(true, Item)));
  const RECT r{Focus.Left, Focus.Top, Focus.Right, Focus.Bottom};
  ::DrawFocusRect(dc, &r);
  SetBkColor(dc, back);
  SetTextColor(dc, text);
}

void TdxBarCustomizationFormPainter::DrawEntryFocus(TCanvas* Canvas, const TRect& R, TdxBarItem* Item) const {
  DrawFocusOn(Canvas, R, Item);
}

// Item matters only for its manager's flat selection colour. A call with nullptr, as for caption
// boxes and frames, gets clHighlight in its place.
TColor TdxBarCustomizationFormPainter::GetEntryBackColor(bool Selected, TdxBarItem* Item) const {
  return dxBarCustomizationEntryBackColor(Look(), Selected, CurrentColors(Item));
}

TColor TdxBarCustomizationFormPainter::GetEntryTextColor(bool Selected) const {
  return dxBarCustomizationEntryTextColor(Look(), Selected, CurrentColors(nullptr));
}

TColor TdxBarCustomizationFormPainter::GetListColor() const {
  return dxBarCustomizationListColor(Look(), CurrentColors(nullptr));
}

TColor TdxBarCustomizationFormPainter::GetGlyphStripColor(bool Selected, TdxBarItem* Item) const {
  return dxBarCustomizationGlyphStripColor(Look(), Selected, CurrentColors(Item));
}

// --- standard ---------------------------------------------------------------------------
TdxBarCustomizationFormPainterClass TdxBarCustomizationFormStandardPainter::Instance() {
  static const TdxBarCustomizationFormStandardPainter instance;
  return &instance;
}

void TdxBarCustomizationFormStandardPainter::DrawEntryFocus(TCanvas* Canvas, const TRect& R, TdxBarItem* Item) const {
  // The base look puts the focus around the whole entry; here the rectangle comes from the
  // standard look's own rule, and DrawFocusOn skips it if it is empty.
  DrawFocusOn(Canvas, dxBarCustomizationFocusRect(cflStandard, R, false), Item);
}

// --- flat -------------------------------------------------------------------------------
TdxBarCustomizationFormPainterClass TdxBarCustomizationFormFlatPainter::Instance() {
  static const TdxBarCustomizationFormFlatPainter instance;
  return &instance;
}

// The frame is a single ring here, against two in the base, so the body gains one pixel on each
// side. DrawDropDownButton counts on this thickness when it grows its selected frame.
void TdxBarCustomizationFormFlatPainter::DrawEditFrame(TCanvas* Canvas, TRect& R, bool Selected) const {
  HDC dc = Canvas->Handle();
  if (Selected)
    DrawSelectionFrame(dc, R);
  else
    FrameColor(dc, R, NormalFrameColor());
  R = Shrunk(R, 1);
}

void TdxBarCustomizationFormFlatPainter::DrawCaptionBox(TCanvas* Canvas, TRect& R, const String& Caption,
                                                        bool Selected) const {
  // The 11 pixels are 5 before the text and 6 after it, leaving room for the selection frame
  // around the box.
  R.Right += 11;
  const TRect box = R;
  HDC dc = Canvas->Handle();
  FillColor(dc, box, GetEntryBackColor(Selected, nullptr));
  if (Selected) DrawSelectionFrame(dc, box);
  DrawEntryText(Canvas, TRect{box.Left + 5, box.Top, box.Right, box.Bottom}, Caption, GetEntryTextColor(Selected));
}

void TdxBarCustomizationFormFlatPainter::DrawDropDownPart(TCanvas* Canvas, const TRect& R, bool Selected,
                                                          TdxBarItem* Item) const {
  HDC dc = Canvas->Handle();
  // The fill covers all of R, so the frame has to be drawn after it.
  FillColor(dc, R, GetEntryBackColor(Selected, Item));
  if (Selected)
    DrawSelectionFrame(dc, R);
  else
    FrameColor(dc, R, clBtnShadow);
}

void TdxBarCustomizationFormFlatPainter::DrawEntryGlyph(TCanvas* Canvas, const TRect& R, bool Selected,
                                                        TdxBarItem* Item) const {
  // The brush is owned here: it must outlive the DrawGlyphImage call and be deleted after it, or
  // each repaint would leak a GDI object.
  HBRUSH brush = CreateSolidBrush(RGBOf(GetGlyphStripColor(Selected, Item)));
  DrawGlyphImage(Canvas, R, Item, brush);
  DeleteObject(brush);
}

void TdxBarCustomizationFormFlatPainter::DrawButtonEntry(TCanvas* Canvas, const TRect& R, bool Selected,
                                                         const String& Text, TdxBarItem* Item) const {
  TdxBarCustomizationFormPainter::DrawButtonEntry(Canvas, R, Selected, Text, Item);
  // The frame goes around the whole entry, drop-down part included, and comes last so that the
  // fills of the base method do not cover it.
  if (Selected) DrawSelectionFrame(Canvas->Handle(), R);
}

TColor TdxBarCustomizationFormFlatPainter::DropDownButtonFillColor(bool Selected, TdxBarItem* Item) const {
  TdxBarManager* manager = Item ? Item->BarManager() : nullptr;
  if (Selected) return manager ? manager->GetFlatSelectedColor() : clHighlight;
  return GetEntryBackColor(false, Item);
}

void TdxBarCustomizationFormFlatPainter::DrawDropDownButton(TCanvas* Canvas, TdxBarItem* Item, bool Selected,
                                                            const TRect& R) const {
  HDC dc = Canvas->Handle();
  TRect r = R;
  r.Left += 1;
  if (Selected) {
    // The selected frame is drawn one pixel outside the button, on top of the edit's own frame.
    // For R {80, 2, 98, 18}, r is {81, 2, 98, 18}, the frame {80, 1, 99, 19}, and the fill {81, 2,
    // 98, 18} again.
    r = Grown(r, 1);
    DrawSelectionFrame(dc, r);
    r = Shrunk(r, 1);
    FillColor(dc, r, DropDownButtonFillColor(true, Item));
    // This second shrink brings r to the same rectangle as the unselected branch, {82, 3, 97, 17}
    // in that example, so the arrow does not jump when the selection changes.
    r = Shrunk(r, 1);
  } else {
    FrameColor(dc, r, DropDownButtonFrameColor());
    FillColor(dc, TRect{r.Left - 1, r.Top, r.Left, r.Bottom}, DropDownButtonFrameColor());
    r = Shrunk(r, 1);
    FillColor(dc, r, DropDownButtonFillColor(false, Item));
  }
  DrawDropDownArrow(dc, r, Selected && IsWhiteButtonFace() ? TColor(0xFFFFFF) : clBtnText);
}

// No focus rectangle is drawn: the selection frames of this look already mark the entry.
void TdxBarCustomizationFormFlatPainter::DrawEntryFocus(TCanvas*, const TRect&, TdxBarItem*) const {}

// --- Office -----------------------------------------------------------------------------
TdxBarCustomizationFormPainterClass TdxBarCustomizationFormOffice11Painter::Instance() {
  static const TdxBarCustomizationFormOffice11Painter instance;
  return &instance;
}

void TdxBarCustomizationFormOffice11Painter::DrawSelectionFrame(HDC DC, const TRect& R) const {
  FrameOffice11Selection(DC, R);
}

TColor TdxBarCustomizationFormOffice11Painter::NormalFrameColor() const { return Office11MenuBorderColor(); }

TColor TdxBarCustomizationFormOffice11Painter::DropDownButtonFillColor(bool Selected, TdxBarItem*) const {
  return Selected ? Office11SelectedColor() : CurrentColors(nullptr).Office11DropDown;
}

void TdxBarCustomizationFormOffice11Painter::DrawCaptionBox(TCanvas* Canvas, TRect& R, const String& Caption,
                                                            bool Selected) const {
  const int height = R.Bottom - R.Top;
  // A square as wide as the box is high is kept at the left, like the glyph strip of a command
  // entry. At height 20, a 40 pixel text gives a box 71 wide with the text starting at 25.
  R.Right += height + 11;
  const TRect box = R;
  HDC dc = Canvas->Handle();
  FillColor(dc, box, GetEntryBackColor(Selected, nullptr));
  // A selected caption shows the plain selected fill inside a frame; the strip's gradient belongs
  // to the unselected state only.
  if (Selected)
    DrawSelectionFrame(dc, box);
  else
    FillRectSplitGradient(dc, TRect{box.Left, box.Top, box.Left + height, box.Bottom}, Office11MenuIconColor1(),
                          Office11MenuIconColor2(), true);
  DrawEntryText(Canvas, TRect{box.Left + height + 5, box.Top, box.Right, box.Bottom}, Caption,
                GetEntryTextColor(Selected));
}

void TdxBarCustomizationFormOffice11Painter::DrawDropDownPart(TCanvas* Canvas, const TRect& R, bool Selected,
                                                              TdxBarItem* Item) const {
  HDC dc = Canvas->Handle();
  if (Selected)
    DrawSelectionFrame(dc, R);
  else
    FrameColor(dc, R, NormalFrameColor());
  // The frame is already drawn at this point, so the fill must stay one pixel inside R to leave it
  // visible.
  FillColor(dc, Shrunk(R, 1), GetEntryBackColor(Selected, Item));
}

void TdxBarCustomizationFormOffice11Painter::DrawEntryBackground(TCanvas* Canvas,
                                                                 const TdxBarCustomizationEntryRects& Rects,
                                                                 bool Selected, TdxBarItem* Item) const {
  // The base call also draws the drop-down part. The gradient has to follow it, because the base
  // fills the strip with a plain colour; when selected, that plain colour is what remains.
  TdxBarCustomizationFormPainter::DrawEntryBackground(Canvas, Rects, Selected, Item);
  if (!Selected)
    FillRectSplitGradient(Canvas->Handle(), Rects.Strip, Office11MenuIconColor1(), Office11MenuIconColor2(), true);
}

// Over the strip's gradient: the glyph's own background is left out.
void TdxBarCustomizationFormOffice11Painter::DrawEntryGlyph(TCanvas* Canvas, const TRect& R, bool,
                                                            TdxBarItem* Item) const {
  DrawGlyphImage(Canvas, R, Item, nullptr);
}

// --- visual styles ----------------------------------------------------------------------
TdxBarCustomizationFormPainterClass TdxBarCustomizationFormXPPainter::Instance() {
  static const TdxBarCustomizationFormXPPainter instance;
  return &instance;
}

// The selection is ignored, and one ring in the unselected background colour is drawn. The visible
// border of the edit comes from DrawEditContent.
void TdxBarCustomizationFormXPPainter::DrawEditFrame(TCanvas* Canvas, TRect& R, bool) const {
  FrameColor(Canvas->Handle(), R, GetEntryBackColor(false, nullptr));
  R = Shrunk(R, 1);
}

void TdxBarCustomizationFormXPPainter::DrawEditContent(TCanvas* Canvas, const TRect& R, bool Selected,
                                                       TdxBarItem* Item) const {
  // One pixel on each side is left for the themed border, so R {0, 0, 80, 18} gives the content
  // {1, 1, 79, 17}.
  const TRect content = Shrunk(R, 1);
  TdxBarCustomizationFormPainter::DrawEditContent(Canvas, content, Selected, Item);
  HDC dc = Canvas->Handle();
  const int saved = SaveDC(dc);
  // The themed edit part paints a full background, so the finished content is clipped out and only
  // the ring around it is painted.
  ExcludeClipRect(dc, content.Left, content.Top, content.Right, content.Bottom);
  DrawThemedPart(totEdit, dc, EP_EDITTEXT, ETS_NORMAL, R);
  // Brings back the earlier clip region. Without it, later drawing on this DC would still be kept
  // out of the content area.
  RestoreDC(dc, saved);
}

void TdxBarCustomizationFormXPPainter::DrawDropDownPart(TCanvas* Canvas, const TRect& R, bool,
                                                        TdxBarItem* Item) const {
  // The fill goes under the themed button, which may be partly transparent and is missing
  // altogether when there is no theme handle.
  FillColor(Canvas->Handle(), R, GetEntryBackColor(false, Item));
  DrawThemedPart(totToolBar, Canvas->Handle(), TP_BUTTON, TS_HOT, R);
}

void TdxBarCustomizationFormXPPainter::DrawEntryGlyph(TCanvas* Canvas, const TRect& R, bool Selected,
                                                      TdxBarItem* Item) const {
  // Only a selected button gets the hot toolbar face behind its glyph. Other items with an image
  // show the bare glyph on the strip.
  if (Selected && dynamic_cast<TdxBarButton*>(Item)) DrawThemedPart(totToolBar, Canvas->Handle(), TP_BUTTON, TS_HOT, R);
  DrawGlyphImage(Canvas, R, Item, nullptr);
}

void TdxBarCustomizationFormXPPainter::DrawDropDownButton(TCanvas* Canvas, TdxBarItem*, bool,
                                                          const TRect& R) const {
  TRect r = R;
  // The same one pixel gap before the button as in the other looks. The themed button is drawn in
  // its normal state whether or not the entry is selected.
  r.Left += 1;
  DrawThemedPart(totComboBox, Canvas->Handle(), CP_DROPDOWNBUTTON, CBXS_NORMAL, r);
}

void TdxBarCustomizationFormXPPainter::DrawEntryFocus(TCanvas* Canvas, const TRect& R, TdxBarItem* Item) const {
  // The strip is left out of the focus rectangle only for non-edit items with an image. A null
  // Item gives false, since ItemHasImage rejects it.
  const bool skipStrip = !dynamic_cast<TdxCustomBarEdit*>(Item) && ItemHasImage(Item);
  DrawFocusOn(Canvas, dxBarCustomizationFocusRect(cflXP, R, skipStrip), Item);
}

// --- choice -----------------------------------------------------------------------------
TdxBarCustomizationFormPainterClass dxBarCustomizationFormPainterClass(TdxBarManager* AManager) {
  // Painter classes are compared by identity, not by ancestry: a class that matches none of the
  // three, like a missing manager, ends up with the standard look. The entries ask again at each
  // draw, so a change of the manager's painter shows at the next repaint.
  const TdxBarPainterClass painter = AManager ? AManager->GetPainterClass() : nullptr;
  if (painter == TdxBarFlatPainter::StaticClass()) return TdxBarCustomizationFormFlatPainter::Instance();
  if (painter == TdxBarOffice11Painter::StaticClass()) return TdxBarCustomizationFormOffice11Painter::Instance();
  if (painter == TdxBarXPPainter::StaticClass()) return TdxBarCustomizationFormXPPainter::Instance();
  return TdxBarCustomizationFormStandardPainter::Instance();
}

// --- the items' entries -----------------------------------------------------------------
void TdxBarItem::DrawCustomizingEntry(TCanvas* ACanvas, const TRect& ARect, bool ASelected) {
  // DrawButtonEntry draws its text as given, so the accelerators are removed here. The edit
  // entries pass no text, as DrawEditCaption strips the caption itself.
  dxBarCustomizationFormPainterClass(BarManager())
      ->DrawButtonEntry(ACanvas, ARect, ASelected, StripAccelerators(Caption()), this);
}

// The default sample is an empty field in the window colour. DrawEditContent calls this for the
// area inside the frame and left of any drop-down button.
void TdxBarItem::DrawCustomizingContent(TCanvas* ACanvas, const TRect& ARect, bool) {
  FillColor(ACanvas->Handle(), ARect, clWindow);
}

void TdxCustomBarEdit::DrawCustomizingEntry(TCanvas* ACanvas, const TRect& ARect, bool ASelected) {
  dxBarCustomizationFormPainterClass(BarManager())->DrawEditEntry(ACanvas, ARect, false, ASelected, this);
}

void TCustomdxBarCombo::DrawCustomizingEntry(TCanvas* ACanvas, const TRect& ARect, bool ASelected) {
  // The true makes DrawEditBody set aside a drop-down button at the right, which a plain edit goes
  // without.
  dxBarCustomizationFormPainterClass(BarManager())->DrawEditEntry(ACanvas, ARect, true, ASelected, this);
}
