// The Skin page-control style: the Tabs style's native path with the skin's
// page-control elements in place of the visual-style theme.
#include "dxSkinscxPCPainter.h"

#include <algorithm>

#include "cxLookAndFeelPainters_win.h"
#include "cxLookAndFeels.h"
#include "cxPCPaintersFactory.h"
#include "dxSkinInfo.h"
#include "dxSkinsCore_win.h"
#include "dxSkinsLookAndFeelPainter.h"

namespace {

using E = TdxSkinElementSlot;
using P = TdxSkinPropertySlot;

// Catalogue order of the page-control indents (TdxSkinInfo::PageControlIndent).
enum { kRowIndentFar, kRowIndentNear, kSelectedDownGrow, kSelectedHGrow, kSelectedUpGrow, kHeaderDownGrow };

// The rectangle is read as four edge widths, not as a position: Left 8 and Right 8 mean 16 pixels
// of tab lost to the borders.
TRect ContentOffset(TdxSkinElement* AElement) { return AElement->ContentOffset()->Rect(); }

// The skin's own element, or null: the placeholder the skin information puts
// in place of an element the skin lacks counts as missing.
TdxSkinElement* SkinElement(TdxSkinInfo* AInfo, TdxSkinElementSlot ASlot) {
  // AInfo may be null, so callers can pass SkinInfo() straight in. The null result is what sends
  // each method to the Tabs style.
  TdxSkinElement* element = AInfo ? AInfo->Element(ASlot) : nullptr;
  return element && !element->State().Contains(sosAddedByLookup) ? element : nullptr;
}

bool IsSideways(TcxTabPosition APosition) { return APosition == tpLeft || APosition == tpRight; }

}  // namespace

// FClientCache exists for the painter's whole life because DrawNativeClientArea uses it without a
// test. The pictures in FCaches are made on demand instead.
TcxPCSkinPainter::TcxPCSkinPainter(TcxCustomTabControl* ATabControl)
    : TcxPCTabsPainter(ATabControl), FClientCache(std::make_unique<TdxSkinElementCache>()) {}

TcxPCSkinPainter::~TcxPCSkinPainter() = default;

bool TcxPCSkinPainter::IsLookAndFeelSupported(TcxLookAndFeel* ALookAndFeel) {
  return ALookAndFeel && ALookAndFeel->CurrentSkinPainter() != nullptr;
}

// The skin is looked up again on each call and not kept in a field, so a change of the control's
// look and feel is seen by the next call. Null means no skin information was found, and callers
// must allow for it.
TdxSkinInfo* TcxPCSkinPainter::SkinInfo() const {
  TcxCustomLookAndFeelPainterClass painter = TabControl()->LookAndFeel()->CurrentSkinPainter();
  // A skin painter reads its skin on first use; its registry entry holds the same information.
  if (auto* skin = dynamic_cast<const TdxSkinLookAndFeelPainter*>(painter)) return skin->GetSkinInfo();
  TObject* info = nullptr;
  // The painter is tested first because the cast above also fails for a null painter. If the
  // registry finds nothing, the result is null as well.
  if (!painter || !ExtendedStylePainterRegistry() || !ExtendedStylePainterRegistry()->GetInfoByPainter(painter, info))
    return nullptr;
  return dynamic_cast<TdxSkinInfo*>(info);
}

// This is the switch for everything about tab faces: sizes, colours, text and drawing all ask it
// first and use the Tabs style on null.
TdxSkinElement* TcxPCSkinPainter::TabHeaderElement() const {
  return SkinElement(SkinInfo(), E::PageControlTabHeader);
}

// With tabs shown the page uses the pane element. With tabs hidden it uses the group panel if a
// frame is wanted, otherwise the form's content. It is independent of TabHeaderElement, so a skin
// may supply the page and not the tabs.
TdxSkinElement* TcxPCSkinPainter::ClientAreaElement() const {
  TdxSkinInfo* info = SkinInfo();
  if (!info) return nullptr;
  if (!TabControl()->HideTabs()) return SkinElement(info, E::PageControlTabPane);
  return SkinElement(info, TabControl()->ShowFrame() ? E::CommonGroupPanel : E::FormFormContent);
}

// AIndex is one of the catalogue constants at the top. Without a skin each indent is 0, so sums
// made from it stay valid.
int TcxPCSkinPainter::Indent(int AIndex) const {
  TdxSkinInfo* info = SkinInfo();
  return info ? info->PageControlIndent(AIndex) : 0;
}

// The order of the tests sets the priority: a disabled tab gives 3 even when selected, and a
// selected one gives 2 even under the mouse. DrawNativeTab casts the number straight to
// TdxSkinElementState and GetTabTextColor switches on it, so the values must suit both.
int TcxPCSkinPainter::GetTabState(int AVisibleIndex) {
  TcxTab* tab = TabControl()->Tabs()->VisibleTab(AVisibleIndex);
  if (!tab->Enabled()) return 3;
  if (AVisibleIndex == TabControl()->SelectedVisibleTab()) return 2;
  if (tab->IsHot() || tab->Highlighted()) return 1;
  return 0;
}

// The page's rectangle in the control's coordinates. Methods that draw into another surface shift
// it by that surface's origin.
TRect TcxPCSkinPainter::FrameRect() { return CalculateTabsAreaInnerRect(); }

// Tab faces come from the skin only where it has them; a skin without them
// leaves the faces (and so the way of drawing them) to the Tabs style.
bool TcxPCSkinPainter::IsNativePainting() {
  return TabHeaderElement() ? true : TcxPCTabsPainter::IsNativePainting();
}

// The page keeps the skin even where the tabs do not.
void TcxPCSkinPainter::DrawClientArea() {
  if (ClientAreaElement())
    DrawNativeClientArea(TabControl()->Canvas());
  else
    TcxPCTabsPainter::DrawClientArea();
}

// --- Sizes ---------------------------------------------------------------------------------------
int TcxPCSkinPainter::CalculateTabNormalWidth(TcxTab* ATab) {
  // Header edges plus contents: edges of 8 and 8 with a caption 40 wide and no image give 16 + 40
  // + 2 = 58. A fixed TabWidth of 100 gives 116, and neither image nor caption is then looked at.
  TdxSkinElement* header = TabHeaderElement();
  if (!header) return TcxPCTabsPainter::CalculateTabNormalWidth(ATab);
  const TRect o = ContentOffset(header);
  int result = o.Left + o.Right;
  if (TabControl()->TabWidth() > 0) return result + TabControl()->TabWidth();
  const int vi = ATab->VisibleIndex();
  // Room for an image is kept for a tab that has one, for a tab with a negative visible index, and
  // for each tab when the control rotates them.
  if (HasImages() && (vi < 0 || TabHasImage(vi) || TabControl()->Rotate()))
    result += GetImageTextDistance(vi) + GetImageSize().cx + 2 * TabControl()->ImageBorder();
  TSize size{};
  // An empty caption is not measured and size stays zero, but the 2 pixels below are still added.
  if (!ATab->Caption().empty()) MeasureTabText(ATab, RemoveAcceleratorsW(ATab->Caption(), false), nullptr, size);
  return result + size.cx + 2;
}

// The base height comes from TcxPCStandardPainter, not from the Tabs style. Edges of 4 and 4
// around a base of 20 give 8 + 20 - 2 = 26.
int TcxPCSkinPainter::CalculateTabNormalHeight() {
  TdxSkinElement* header = TabHeaderElement();
  if (!header) return TcxPCTabsPainter::CalculateTabNormalHeight();
  const TRect o = ContentOffset(header);
  return o.Top + o.Bottom + TcxPCStandardPainter::CalculateTabNormalHeight() - 2;
}

void TcxPCSkinPainter::GetTabRectCorrection(int AVisibleIndex, TRect& ADeltas) {
  if (!TabHeaderElement()) {
    TcxPCTabsPainter::GetTabRectCorrection(AVisibleIndex, ADeltas);
    return;
  }
  const TcxTabPosition side = TabControl()->TabPosition();
  if (AVisibleIndex == TabControl()->SelectedVisibleTab()) {
    // D is growth towards the page, U away from it and H along the row on both ends. For tabs on
    // top with H 2, U 3 and D 1 the deltas are -2, -3, 2, 1; the other sides turn the same three
    // values.
    const int D = Indent(kSelectedDownGrow), H = Indent(kSelectedHGrow), U = Indent(kSelectedUpGrow);
    switch (side) {
      case tpTop: ADeltas = TRect{-H, -U, H, D}; break;
      case tpBottom: ADeltas = TRect{-H, -D, H, U}; break;
      case tpLeft: ADeltas = TRect{-U, -H, D, H}; break;
      case tpRight: ADeltas = TRect{-D, -H, U, H}; break;
    }
    return;
  }
  // An unselected tab changes only at the edge facing the page. With G at 2 that is 3 for top and
  // left tabs, and -1 for bottom and right ones.
  const int G = Indent(kHeaderDownGrow);
  ADeltas = TRect{};
  switch (side) {
    case tpTop: ADeltas.Bottom = G + 1; break;
    case tpBottom: ADeltas.Top = 1 - G; break;
    case tpLeft: ADeltas.Right = G + 1; break;
    case tpRight: ADeltas.Left = 1 - G; break;
  }
}

// One pixel is added to the skin's offset on each side, so an offset of 2 gives 3.
// DrawNativeClientArea uses the same sums as the smallest size it draws the page at.
TRect TcxPCSkinPainter::GetNativeContentMargins() {
  TdxSkinElement* element = ClientAreaElement();
  if (!element) return TcxPCTabsPainter::GetNativeContentMargins();
  const TRect o = ContentOffset(element);
  return TRect{o.Left + 1, o.Top + 1, o.Right + 1, o.Bottom + 1};
}

TRect TcxPCSkinPainter::GetDisplayAreaMargins() {
  if (!ClientAreaElement()) return TcxPCTabsPainter::GetDisplayAreaMargins();
  const TRect m = GetTabsAreaMargins();
  // The content margins are turned to match the tab side before they are added edge by edge to the
  // room the tabs take.
  const TRect content = RotateMarginsFromSide(GetNativeContentMargins(), TabControl()->TabPosition());
  return TRect{m.Left + content.Left, m.Top + content.Top, m.Right + content.Right, m.Bottom + content.Bottom};
}

std::unique_ptr<TcxRegion> TcxPCSkinPainter::CreateTabClipRegion(int AVisibleIndex) {
  if (!TabHeaderElement()) return TcxPCTabsPainter::CreateTabClipRegion(AVisibleIndex);
  // The visible rectangle already carries the selected tab's growth.
  return std::make_unique<TcxRegion>(TabControl()->Tabs()->VisibleTab(AVisibleIndex)->VisibleRect());
}

// The gap equals the selected tab's growth away from the page in GetTabRectCorrection. Rotate, not
// the tab side, decides whether it goes in X or Y.
TPoint TcxPCSkinPainter::GetTabsSpacing() {
  if (!TabHeaderElement()) return TcxPCTabsPainter::GetTabsSpacing();
  const int up = Indent(kSelectedUpGrow);
  return TabControl()->Rotate() ? TPoint{up, 0} : TPoint{0, up};
}

void TcxPCSkinPainter::GetTabsAreaInfo(const TcxPCNavigatorButtons& AButtons, TcxPCTabsAreaInfo& AInfo) {
  if (!TabHeaderElement()) {
    TcxPCTabsPainter::GetTabsAreaInfo(AButtons, AInfo);
    return;
  }
  const TcxTabPosition side = TabControl()->TabPosition();
  const bool horizontal = !IsSideways(side);
  const int width = TabControl()->Width(), height = TabControl()->Height();
  const int extent = horizontal ? width : height;
  // The row begins as the whole control and is trimmed twice: across the row by the switch below,
  // then along it by start and end.
  TRect row{0, 0, width, height};
  // The rows start "SelectedHeaderUpGrow" in from the control's tab side.
  const int up = Indent(kSelectedUpGrow);
  switch (side) {
    case tpTop: row.Top += up; break;
    case tpBottom: row.Bottom -= up; break;
    case tpLeft: row.Left += up; break;
    case tpRight: row.Right -= up; break;
  }
  // A navigator replaces the skin's indent at its own end and is not added to it. In a control 300
  // wide with a navigator area of 40 at the far end, end becomes 300 - 41 = 259. Multi-line
  // controls keep both indents.
  int start = Indent(kRowIndentNear), end = extent - Indent(kRowIndentFar);
  const int navigator = AButtons.Empty() ? 0 : GetNavigatorAreaWidth(AButtons);
  if (!TabControl()->MultiLine() && navigator > 0) {
    if (IsNavigatorAtStart())
      start = navigator + 1;
    else
      end = extent - (navigator + 1);
  }
  // The selected tab widens by this much at both ends, so the row gives it up at each end. With
  // start 2 and end 298 and a growth of 2, the row runs from 4 to 296 and RowLength is 292.
  const int grow = Indent(kSelectedHGrow);
  start += grow;
  end -= grow;
  if (horizontal) {
    row.Left = start;
    row.Right = end;
  } else {
    row.Top = start;
    row.Bottom = end;
  }
  AInfo.TabsAreaRect = TRect{0, 0, width, height};
  AInfo.RowsBounds = row;
  AInfo.RowLength = end - start;
  // Top and left tabs get the shifts 1 and 0, bottom and right tabs 0 and -1.
  const bool nearSide = side == tpTop || side == tpLeft;
  AInfo.FirstShift = nearSide ? 1 : 0;
  AInfo.SecondShift = nearSide ? 0 : -1;
  AInfo.RowSpacing = 0;
  CalculateNavigatorButtons(AButtons);
}

// The width is taken from the horizontal button whatever side the tabs are on. A missing element
// or an image of no width falls back to the Tabs style.
int TcxPCSkinPainter::GetNavigatorButtonWidth(TcxPCNavigatorButton AButton) {
  TdxSkinElement* element = SkinElement(SkinInfo(), E::PageControlTabButtonHorz);
  const int width = element ? element->GetImageSize().cx : 0;
  return width > 0 ? width : TcxPCTabsPainter::GetNavigatorButtonWidth(AButton);
}

// --- Colours and text ----------------------------------------------------------------------------
TColor TcxPCSkinPainter::GetBackgroundColor() {
  TdxSkinInfo* info = SkinInfo();
  // The colour object is fetched only to learn whether the skin has this colour; the value itself
  // is then read through ColorValue.
  TdxSkinColor* color = info ? info->Color(P::SkinContentColor) : nullptr;
  return color ? info->ColorValue(P::SkinContentColor) : TcxPCTabsPainter::GetBackgroundColor();
}

TColor TcxPCSkinPainter::GetTabTextColor(int AVisibleIndex) {
  TdxSkinInfo* info = SkinInfo();
  if (!info || !TabHeaderElement()) return TcxPCTabsPainter::GetTabTextColor(AVisibleIndex);
  P slot = P::PageControlTabHeaderTextColor;
  switch (GetTabState(AVisibleIndex)) {
    case 3: slot = P::PageControlTabHeaderTextColorDisabled; break;
    case 2: slot = P::PageControlTabHeaderTextColorSelected; break;
    case 1:
      // State 1 also covers a tab that is highlighted but not under the mouse. Such a tab has the
      // state 1 face but keeps the normal text colour.
      if (TabControl()->Tabs()->VisibleTab(AVisibleIndex)->IsHot()) slot = P::PageControlTabHeaderTextColorHot;
      break;
  }
  // clDefault and clNone count as no colour given, and the Tabs style then chooses.
  const TColor color = info->ColorValue(slot);
  return color == clDefault || color == clNone ? TcxPCTabsPainter::GetTabTextColor(AVisibleIndex) : color;
}

void TcxPCSkinPainter::DrawTabText(TcxCanvas* ACanvas, const String& AText, int AVisibleIndex, const TRect& R) {
  if (!TabHeaderElement()) {
    TcxPCTabsPainter::DrawTabText(ACanvas, AText, AVisibleIndex, R);
    return;
  }
  // Plain text in the skin's colour, never the theme's.
  const unsigned format = DT_SINGLELINE | DT_END_ELLIPSIS | DT_LEFT | DT_TOP | (IsCaptionCut() ? DT_NOPREFIX : 0);
  TRect box = R;
  DrawTextOnCanvas(ACanvas->Canvas(), AText, box, GetTabTextColor(AVisibleIndex), format);
}

void TcxPCSkinPainter::CalculateFocusRect(const TRect& ABounds, TRect& R) {
  TdxSkinElement* header = TabHeaderElement();
  if (!header) {
    TcxPCTabsPainter::CalculateFocusRect(ABounds, R);
    return;
  }
  // The focus box is the header's content area, less the growth towards the page, then one pixel
  // larger all round. Bounds 0, 0, 100, 24 with offsets 8, 4, 8, 4 and a growth of 1 on top tabs
  // give 8, 4, 92, 19 and finally 7, 3, 93, 20.
  const TRect o = ContentOffset(header);
  R = TRect{ABounds.Left + o.Left, ABounds.Top + o.Top, ABounds.Right - o.Right, ABounds.Bottom - o.Bottom};
  const int down = Indent(kSelectedDownGrow);
  switch (TabControl()->TabPosition()) {
    case tpTop: R.Bottom -= down; break;
    case tpBottom: R.Top += down; break;
    case tpLeft: R.Right -= down; break;
    case tpRight: R.Left += down; break;
  }
  R = InflateRectXY(R, 1, 1);
}

// --- Drawing -------------------------------------------------------------------------------------
void TcxPCSkinPainter::DrawTabs() {
  if (!TabHeaderElement()) {
    TcxPCTabsPainter::DrawTabs();
    return;
  }
  // The selected tab last, so where it grows it covers its neighbours.
  const int selected = TabControl()->SelectedVisibleTab();
  int first, last;
  TabControl()->Layout().GetTabsInViewRange(first, last);
  // A negative first index ends the loop before it starts, so no tab is asked for by an invalid
  // index.
  for (int i = first; i >= 0 && i <= last; ++i)
    if (i != selected) DrawTab(i);
  // The selected tab is drawn outside the range loop, so it needs its own tests: an index below
  // zero means no selection, and an empty visible rectangle leaves nothing to draw.
  if (selected >= 0 && !RectHasNoArea(TabControl()->Tabs()->VisibleTab(selected)->VisibleRect())) DrawTab(selected);
}

void TcxPCSkinPainter::DrawNativeTab(HDC DC, int AVisibleIndex, const TRect& R) {
  TdxSkinElement* header = TabHeaderElement();
  if (!header) {
    TcxPCTabsPainter::DrawNativeTab(DC, AVisibleIndex, R);
    return;
  }
  DrawCached(DC, header, 0, TdxSkinElementState(GetTabState(AVisibleIndex)), R);
}

// The Tabs style fills the bitmap first. The page is added only for a header with transparency,
// since an opaque one would cover it.
void TcxPCSkinPainter::FillTabBitmapBackground(TBitmap* ABitmap, const TRect& R, TcxTab* ATab) {
  TcxPCTabsPainter::FillTabBitmapBackground(ABitmap, R, ATab);
  TdxSkinElement* header = TabHeaderElement();
  TdxSkinElement* client = ClientAreaElement();
  if (!header || !client || !header->HasTransparency()) return;
  // The page shows through the tab's transparent parts.
  const TRect tab = ATab->VisibleRect();
  // The bitmap's origin is the tab's top left corner, so the frame is moved by the opposite
  // amount. For a tab at 50, 2 a frame starting at 0, 24 is drawn from -50, 22. On the bottom and
  // right sides the selected tab's page picture moves one pixel further.
  TPoint shift{-tab.Left, -tab.Top};
  if (ATab->VisibleIndex() == TabControl()->SelectedVisibleTab()) {
    if (TabControl()->TabPosition() == tpBottom) ++shift.Y;
    if (TabControl()->TabPosition() == tpRight) ++shift.X;
  }
  DrawCached(ABitmap->Canvas()->Handle(), client, 0, esNormal, OffsetRectBy(FrameRect(), shift.X, shift.Y));
}

void TcxPCSkinPainter::DrawNativeClientArea(TcxCanvas* ACanvas) {
  TdxSkinElement* element = ClientAreaElement();
  if (!element) {
    TcxPCTabsPainter::DrawNativeClientArea(ACanvas);
    return;
  }
  const TRect frame = FrameRect();
  if (RectHasNoArea(frame)) return;
  const bool own = ACanvas == TabControl()->Canvas();
  if (element->HasTransparency()) PaintParentBackground(TabControl(), ACanvas, frame, false);
  ACanvas->SaveDeviceState();
  // The clip keeps the picture inside the frame even when the rectangle below is made larger than
  // it.
  ACanvas->IntersectClipRectangle(frame);
  // An element too small for its own edges is drawn at their size, the edges next to the tabs kept in place.
  TRect r = frame;
  const TRect m = GetNativeContentMargins();
  const int minWidth = m.Left + m.Right, minHeight = m.Top + m.Bottom;
  // With margins of 9 and 9 and a frame 10 wide, the picture is drawn 18 wide. Tabs on the right
  // keep the right edge fixed; other sides keep the left one. The height works the same way with
  // bottom tabs.
  if (r.Right - r.Left < minWidth) {
    if (TabControl()->TabPosition() == tpRight)
      r.Left = r.Right - minWidth;
    else
      r.Right = r.Left + minWidth;
  }
  if (r.Bottom - r.Top < minHeight) {
    if (TabControl()->TabPosition() == tpBottom)
      r.Top = r.Bottom - minHeight;
    else
      r.Bottom = r.Top + minHeight;
  }
  // Only an element without a gradient colour goes through the cache; one with a gradient is drawn
  // directly each time.
  if (element->Image()->GradientBeginColor() == clNone)
    FClientCache->Draw(ACanvas->Handle(), element, 0, esNormal, r);
  else
    element->DrawToDC(ACanvas->Handle(), r, 0, esNormal);
  ACanvas->RestoreDeviceState();
  // The frame is taken out of the clip so that later drawing on the control's canvas leaves the
  // page alone. This must follow RestoreDeviceState, which would otherwise bring the old clip
  // back.
  if (own) ACanvas->ExcludeClipRectangle(frame);
}

void TcxPCSkinPainter::PaintTabSheetBackground(HDC DC, TObject* ATabSheet) {
  TdxSkinElement* element = ClientAreaElement();
  // An object that is not a TControl has no position to shift by, so it is left to the Tabs style.
  auto* sheet = dynamic_cast<TControl*>(ATabSheet);
  if (!element || !sheet) {
    TcxPCTabsPainter::PaintTabSheetBackground(DC, ATabSheet);
    return;
  }
  // Every control on the page that takes its parent's background has the page
  // erase under it: the picture is drawn once at the frame's size and copied.
  DrawCached(DC, element, 0, esNormal, OffsetRectBy(FrameRect(), -sheet->Left(), -sheet->Top()));
}

void TcxPCSkinPainter::PaintControlBackground() {
  TdxSkinElement* element = ClientAreaElement();
  if (!element) {
    TcxPCTabsPainter::PaintControlBackground();
    return;
  }
  DrawCached(TabControl()->Canvas()->Handle(), element, 0, esNormal, FrameRect());
}

void TcxPCSkinPainter::DrawNavigatorButton(TcxPCNavigatorButton AButton, const TRect& R) {
  TdxSkinInfo* info = SkinInfo();
  TdxSkinElement* horizontal = SkinElement(info, E::PageControlTabButtonHorz);
  TdxSkinElement* vertical = SkinElement(info, E::PageControlTabButtonVert);
  // Both elements must be present although one call uses only one of them, so a skin with half the
  // pair leaves the buttons to the Tabs style on each side.
  if (!horizontal || !vertical) {
    TcxPCTabsPainter::DrawNavigatorButton(AButton, R);
    return;
  }
  const bool sideways = IsSideways(TabControl()->TabPosition());
  TdxSkinElement* element = sideways ? vertical : horizontal;
  // Image by button (top-left, bottom-right, go-dialog, close) and state by button state.
  static constexpr int kHorizontalImages[] = {1, 2, 3, 0};
  // Sideways tabs swap the first two images; go-dialog and close stay the same. AButton and the
  // button state index these arrays directly, so a new enumerator needs a new entry here.
  static constexpr int kVerticalImages[] = {2, 1, 3, 0};
  static constexpr TdxSkinElementState kStates[] = {esNormal, esPressed, esHot, esDisabled};
  const int image = (sideways ? kVerticalImages : kHorizontalImages)[AButton];
  if (element->HasTransparency()) PaintParentBackground(TabControl(), TabControl()->Canvas(), R, false);
  DrawCached(TabControl()->Canvas()->Handle(), element, image, kStates[TabControl()->NavigatorButtonState(AButton)], R);
}

// Drawing a skin picture anew costs milliseconds under Wine; a repaint of
// many tabs draws the same few sizes and states again and again.
void TcxPCSkinPainter::DrawCached(HDC DC, TdxSkinElement* AElement, int AImageIndex, int AState, const TRect& R) {
  // The key holds the size but not the position, so a tab that moves without changing size uses
  // the same entry. Two tabs of 80 by 24 in the same state share one.
  const auto key = std::make_tuple(AElement, AImageIndex, AState, R.Right - R.Left, R.Bottom - R.Top);
  // Looking up an unknown key adds an empty entry at once, so the count tested below already
  // includes it: the 65th entry triggers the clearing.
  std::unique_ptr<TdxSkinElementCache>& cache = FCaches[key];
  if (!cache) {
    // Tabs change width with their captions: a bounded number of pictures is kept.
    if (FCaches.size() > 64) {
      // Clearing also destroys the entry that cache refers to, so the reference must not be used
      // again. The repeated call adds the key afresh to an empty collection, where the limit
      // cannot be met, so it recurs only once.
      FCaches.clear();
      return DrawCached(DC, AElement, AImageIndex, AState, R);
    }
    cache = std::make_unique<TdxSkinElementCache>();
  }
  cache->Draw(DC, AElement, AImageIndex, TdxSkinElementState(AState), R);
}

// --- Unit ----------------------------------------------------------------------------------------
void dxSkinscxPCPainter_Initialize() { RegisterPainterClass(TcxPCSkinPainter::PainterStaticClass()); }

// This must name the same class value as the registration in dxSkinscxPCPainter_Initialize, so
// that the two calls form a pair.
void dxSkinscxPCPainter_Finalize() { UnregisterPainterClass(TcxPCSkinPainter::PainterStaticClass()); }

// The entry hands the unit's name and its two functions to whatever runs the units; the painter
// class is registered only once the first function has been called.
const TUnitEntry dxSkinscxPCPainterUnit{L"dxSkinscxPCPainter", &dxSkinscxPCPainter_Initialize,
                                        &dxSkinscxPCPainter_Finalize};
