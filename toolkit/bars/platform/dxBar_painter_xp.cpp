// The visual-styles look. Every face the system's toolbars, rebars, combo
// boxes, edits, spin buttons, progress bars and caption buttons have is drawn
// by the theme; what lies between them is filled here. The manager makes this
// painter only while themes are usable, so a part whose theme does not open is
// simply left out.
#include <windows.h>

#include <vssym32.h>

#include "dxBarControl_win.h"
#include "dxBarPaintUtils.h"
#include "dxBar_internal.h"
#include "dxCore.h"
#include "dxThemeManager.h"

using namespace dxbar_paint;

namespace {

// What the theme measures, taken again at each construction. The defaults
// are what a painter without a theme would answer.
struct TXPMetrics {
  // Used as it stands if the theme gives no separator size; MeasureTheme overwrites a field only
  // after a successful query.
  int SeparatorSize = 6;
  // Zero means not measured: CaptionButtonSize then asks the base class, as
  // ComboDropDownButtonWidth does for a zero ComboButtonWidth.
  TSize CaptionButton{0, 0};
  int ButtonPadding = 6;
  int ComboButtonWidth = 0;
  // Four separate distances from the edit's sides to its text, not a rectangle on the screen.
  TRect EditMargins{2, 2, 2, 2};
  int GripWidth = 3;
  int ProgressThickness = 12;
  int SeparatorLine = 2;
};
// Shared by all painters of this class, so constructing one also renews the metrics that the
// existing ones answer.
TXPMetrics GXP;
// Owned by this unit and handed out by ToolbarBrush; callers must not delete it. GToolbarColor
// records the colour it was made with, so that MeasureTheme can tell when it is out of date.
HBRUSH GToolbarBrush = nullptr;
TColor GToolbarColor = clNone;

constexpr int kCloseStates[3] = {1, 2, 3};
constexpr int kMDIParts[3] = {WP_MDIMINBUTTON, WP_MDIRESTOREBUTTON, WP_MDICLOSEBUTTON};
// Incoming states 0 and 1 both mean the first theme state, so from there on the theme's number is
// one lower than the caller's.
constexpr int kSpinStates[5] = {1, 1, 2, 3, 4};
constexpr int kMarkStates[3] = {1, 2, 3};

// Out may be read only when this returns true. No DC is passed, so sizes are not fitted to a
// particular device, and the theme handle is not closed here.
bool PartSize(TdxThemedObjectType Kind, int Part, int State, THEMESIZE Size, SIZE& Out) {
  HTHEME theme = AcquireThemeHandle(Kind);
  return theme && SUCCEEDED(GetThemePartSizeNoRect(theme, nullptr, Part, State, Size, &Out));
}

// Bounds is the outer rectangle of the part and Out the area left for its content. As with
// PartSize, Out counts only on success.
bool ContentRect(TdxThemedObjectType Kind, int Part, int State, const RECT& Bounds, RECT& Out) {
  HTHEME theme = AcquireThemeHandle(Kind);
  return theme && SUCCEEDED(GetThemeBackgroundContentRect(theme, nullptr, Part, State, &Bounds, &Out));
}

// A part drawn over a rectangle; nothing when the kind's theme does not open.
void DrawPart(TdxThemedObjectType Kind, HDC DC, int Part, int State, const TRect& R) {
  if (HTHEME theme = AcquireThemeHandle(Kind)) {
    const RECT r{R.Left, R.Top, R.Right, R.Bottom};
    DrawThemeBackground(theme, DC, Part, State, &r, nullptr);
  }
}

// Everything is collected in a local that starts from the defaults, and GXP is replaced in one
// step at the end. A query that fails therefore gives the default, not the value measured under an
// earlier theme.
void MeasureTheme() {
  TXPMetrics m;
  SIZE size{};
  if (PartSize(totToolBar, TP_SEPARATOR, 1, TS_MIN, size)) m.SeparatorSize = size.cx;
  if (PartSize(totWindow, WP_SMALLCLOSEBUTTON, 1, TS_TRUE, size)) m.CaptionButton = TSize{size.cx, size.cy};
  // A trial rectangle: what the content area lacks of 100 is the part's border. Content from 3 to
  // 97 high gives a ButtonPadding of 100 - 94 = 6.
  const RECT hundred{0, 0, 100, 100};
  RECT content{};
  if (ContentRect(totToolBar, TP_SPLITBUTTON, 1, hundred, content))
    m.ButtonPadding = 100 - (content.bottom - content.top);
  // Windows 7's theme answers a button narrower than the scroll bars beside it.
  if (OSFlagWin7)
    m.ComboButtonWidth = GetSystemMetrics(SM_CYHSCROLL);
  else if (PartSize(totComboBox, CP_DROPDOWNBUTTON, 1, TS_TRUE, size))
    m.ComboButtonWidth = size.cx;
  // The right and bottom margins are what remains up to 100: content from 2 to 98 gives 2 on
  // either side.
  if (ContentRect(totEdit, EP_EDITTEXT, 1, hundred, content))
    m.EditMargins = TRect{content.left, content.top, 100 - content.right, 100 - content.bottom};
  if (PartSize(totRebar, RP_GRIPPER, 1, TS_TRUE, size)) m.GripWidth = size.cx;
  if (PartSize(totProgress, PP_CHUNK, 0, TS_TRUE, size)) {
    m.ProgressThickness = size.cy;
    if (ContentRect(totProgress, PP_BAR, 0, hundred, content))
      m.ProgressThickness += content.left + (100 - content.right);
  }
  if (PartSize(totToolBar, TP_SEPARATORVERT, 1, TS_TRUE, size)) m.SeparatorLine = size.cy;
  // The metrics are complete from here on; the brush below is kept apart, since it is a GDI object
  // with an owner.
  GXP = m;

  const TColor fill = ThemedToolbarFillColor();
  // With an unchanged colour the existing handle stays, so constructing further painters under the
  // same theme creates no new brushes.
  if (!GToolbarBrush || fill != GToolbarColor) {
    // Painters made before keep answering the brush of the unit: it changes
    // only its colour, never while one of them draws.
    HBRUSH previous = GToolbarBrush;
    GToolbarBrush = CreateSolidBrush(RGBOf(fill));
    GToolbarColor = fill;
    // Deleted last, when GToolbarBrush already holds its successor, so the global never names a
    // deleted brush.
    if (previous) DeleteObject(previous);
  }
}

}  // namespace

// Can be called more than once, as the handle is cleared. Afterwards ToolbarBrush answers the
// system's button face until the next painter is constructed and MeasureTheme makes a new brush.
void dxBarXPFreeResources() {
  if (GToolbarBrush) DeleteObject(GToolbarBrush);
  GToolbarBrush = nullptr;
  GToolbarColor = clNone;
}

TdxBarXPPainter::TdxBarXPPainter(TcxCustomLookAndFeelPainter* ASkinPainter) : TdxBarPainter(ASkinPainter) {
  MeasureTheme();
}

// --- State tables ----------------------------------------------------------------------------

int TdxBarXPPainter::ButtonThemeState(const TdxBarItemPaintInfo& Item) {
  // The order of the tests is the order of precedence: disabled, pressed, checked, hot. An item
  // both down and selected is therefore shown as checked.
  if (!Item.Enabled) return TS_DISABLED;
  if (Item.Pressed) return TS_PRESSED;
  // An open menu does not check the main part of a split button; SplitArrowThemeState shows it as
  // pressed on the arrow part instead.
  if (Item.Down || (Item.DroppedDown && !Item.SplitButton)) return TS_CHECKED;
  if (Item.Selected) return TS_HOT;
  return TS_NORMAL;
}

int TdxBarXPPainter::SplitArrowThemeState(const TdxBarItemPaintInfo& Item) {
  if (!Item.Enabled) return TS_DISABLED;
  // In a menu the arrow part ignores Pressed and Down, which concern the row's main part; only its
  // own open menu presses it.
  if (Item.DroppedDown || (Item.Pressed && !Item.InMenu)) return TS_PRESSED;
  if (Item.Down && !Item.InMenu) return TS_CHECKED;
  if (Item.Selected) return TS_HOT;
  return TS_NORMAL;
}

// Decides which of its two boundary lines a dock row gets, leaving out some at the outer sides of
// the dock. With three rows docked at the top, row 0 has only the shadow, row 1 both lines and row
// 2 only the highlight.
void TdxBarXPPainter::DockRowLines(TdxBarDockingStyle Style, int Row, int RowCount, bool& Highlight, bool& Shadow) {
  const bool first = Row == 0, last = Row == RowCount - 1;
  Highlight = !(first && (Style == dsTop || Style == dsLeft));
  // dsLeft is absent from this list, so the last row of a left dock keeps its shadow line. A
  // single row counts as both first and last.
  Shadow = !(last && (Style == dsTop || Style == dsBottom || Style == dsRight));
}

// --- Metrics ---------------------------------------------------------------------------------

int TdxBarXPPainter::GripWidth() const { return GXP.GripWidth; }
int TdxBarXPPainter::ToolbarSeparatorSize() const { return GXP.SeparatorSize; }
int TdxBarXPPainter::ButtonHeightPadding() const { return GXP.ButtonPadding; }
// The height measured from TP_SEPARATORVERT, the part SubMenuDrawSeparator draws.
// SubMenuBeginGroupRect reserves the same height.
int TdxBarXPPainter::MenuSeparatorHeight() const { return GXP.SeparatorLine; }
TRect TdxBarXPPainter::EditTextMargins(bool) const { return GXP.EditMargins; }
int TdxBarXPPainter::ProgressMinThickness() const { return GXP.ProgressThickness; }

int TdxBarXPPainter::ComboDropDownButtonWidth(int Value) const {
  // The measured width wins over Value; Value matters only to the base class when nothing was
  // measured.
  return GXP.ComboButtonWidth > 0 ? GXP.ComboButtonWidth : TdxBarPainter::ComboDropDownButtonWidth(Value);
}

TSize TdxBarXPPainter::CaptionButtonSize() const {
  // Only the width is tested, since MeasureTheme sets both dimensions together.
  return GXP.CaptionButton.cx > 0 ? GXP.CaptionButton : TdxBarPainter::CaptionButtonSize();
}

int TdxBarXPPainter::LargeButtonGlyphSpace(TdxBarManager* AManager) const {
  return TdxBarPainter::LargeButtonGlyphSpace(AManager) + 3;
}

int TdxBarXPPainter::ButtonGlyphSize(TdxBarManager* AManager) const {
  return TdxBarPainter::ButtonGlyphSize(AManager) + 3;
}

HBRUSH TdxBarXPPainter::ToolbarBrush() const {
  // Either handle is borrowed: one belongs to this unit, the other to the system, so the caller
  // deletes neither.
  return GToolbarBrush ? GToolbarBrush : GetSysColorBrush(COLOR_BTNFACE);
}

int TdxBarXPPainter::FloatingCaptionTextLeft(const TdxBarControlPaintInfo& Bar, TRect& Text) const {
  return TdxBarPainter::FloatingCaptionTextLeft(Bar, Text);
}

// --- Buttons ---------------------------------------------------------------------------------

void TdxBarXPPainter::DrawGlyphFrame(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  // A menu row with neither glyph nor down state has no button to show, so its icon area is filled
  // like the rest of the row and no theme part is drawn.
  const bool bareMenuRow = Item.InMenu && (Item.Selected || Item.NonRecent) && !Item.ShowsGlyph && !Item.Down;
  if (bareMenuRow) {
    FillBrush(DC, R, GlyphBackgroundBrush(Item));
    return;
  }
  // Painted first because theme parts may be partly transparent and let this background show
  // through.
  FillItemBackground(DC, Item, GlyphBackgroundBrush(Item), false, R);
  // A sub-item on a main menu shows open or hot as a menu does, not as a button.
  if (!Item.InMenu && SubItemArrowAlwaysShown(Item) &&
      (Item.Pressed || Item.Selected || Item.Down || Item.DroppedDown)) {
    FillRect(DC, AsRect(R), GetSysColorBrush(COLOR_HIGHLIGHT));
    return;
  }
  // The split part is used for the main half only; its arrow half comes from
  // DrawSplitArrowBackground.
  DrawPart(totToolBar, DC, Item.SplitButton ? TP_SPLITBUTTON : TP_BUTTON, ButtonThemeState(Item), R);
}

void TdxBarXPPainter::OffsetPressedContent(const TdxBarItemPaintInfo& Item, TRect& R) const {
  // Pressed and down move the content once, not twice.
  const int d = Item.Pressed || Item.Down ? 1 : 0;
  R = TRect{R.Left + d, R.Top + d, R.Right + d, R.Bottom + d};
}

HBRUSH TdxBarXPPainter::GlyphBackgroundBrush(const TdxBarItemPaintInfo& Item) const {
  // The selection brush is used only where DrawGlyphFrame draws no button. With a glyph or a down
  // state the item's own brush lies behind the themed button.
  if (Item.InMenu && Item.Selected && !Item.ShowsGlyph && !Item.Down && Item.SelectedBrush) return Item.SelectedBrush;
  return Item.Brush;
}

void TdxBarXPPainter::DrawEllipsisDot(HDC DC, const TRect& R, bool Enabled, bool Selected) const {
  // The themed button keeps its own face when selected: the dots stay in the text colour.
  if (Enabled) FillColor(DC, R, clBtnText);
  else TdxBarPainter::DrawEllipsisDot(DC, R, Enabled, Selected);
}

void TdxBarXPPainter::DrawCheckMarkGlyph(HDC DC, const TPoint& P, int Scale, TColor Color, bool Enabled) const {
  // Borrows the flat painter's mark; if there is no shared flat painter, nothing is drawn.
  if (TdxBarFlatPainter* flat = GetSharedFlatPainter()) flat->DrawCheckMarkGlyph(DC, P, Scale, Color, Enabled);
}

void TdxBarXPPainter::DrawItemArrow(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  // Outside menus the theme's split part carries the arrow.
  if (Item.InMenu || !Item.SplitButton) TdxBarPainter::DrawItemArrow(DC, Item, R);
}

void TdxBarXPPainter::DrawSplitArrowBackground(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush,
                                               TRect R) const {
  TdxBarPainter::DrawSplitArrowBackground(DC, Item, Brush, R);
  // An unselected menu row keeps just the base background. A selected one gets an ordinary button
  // face, as the arrow there is drawn by DrawItemArrow and not by the theme.
  if (Item.InMenu && !Item.Selected) return;
  DrawPart(totToolBar, DC, Item.InMenu ? TP_BUTTON : TP_SPLITBUTTONDROPDOWN, SplitArrowThemeState(Item), R);
}

void TdxBarXPPainter::DrawComboButton(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  // The first match decides: a disabled combo stays in state 4 even while selected, and an open
  // list outranks selection.
  const int state = !Item.Enabled ? 4 : Item.DroppedDown ? 3 : Item.Selected ? 2 : 1;
  HTHEME theme = AcquireThemeHandle(totComboBox);
  if (!theme) return;
  // The colour of the edit is laid under a partly transparent button, so that old pixels do not
  // show through it.
  if (IsThemeBackgroundPartiallyTransparent(theme, CP_DROPDOWNBUTTON, state))
    FillColor(DC, R, EditColor(Item.Enabled, clDefault, Item.BarBrush));
  const RECT r{R.Left, R.Top, R.Right, R.Bottom};
  DrawThemeBackground(theme, DC, CP_DROPDOWNBUTTON, state, &r, nullptr);
}

void TdxBarXPPainter::DrawSpinButton(HDC DC, const TdxBarItemPaintInfo&, int Button, int State,
                                     const TRect& R) const {
  // A state outside 0 to 4 is treated as 0. Likewise any Button other than 1 is drawn as the down
  // button.
  const int state = kSpinStates[State >= 0 && State <= 4 ? State : 0];
  DrawPart(totSpin, DC, Button == 1 ? SPNP_UP : SPNP_DOWN, state, R);
}

// Painter is passed in and used only for the caption, so the themed face can be combined with
// another painter's text.
void TdxBarXPPainter::DrawThemedPushButton(const TdxBarPainter& Painter, HDC DC, const TRect& R,
                                           const String& Caption, bool Pressed) {
  FillRect(DC, AsRect(R), GetSysColorBrush(COLOR_WINDOW));
  // An unpressed button is drawn hot and not normal, because a toolbar button at rest usually
  // shows no face of its own.
  DrawPart(totToolBar, DC, TP_BUTTON, Pressed ? TS_PRESSED : TS_HOT, R);
  // The theme's face is the background: the caption lies on it, moved as the face is pressed.
  Painter.DrawPushButtonCaption(DC, R, Caption, false, Pressed ? 1 : 0);
}

void TdxBarXPPainter::DrawPushButton(HDC DC, TdxBarManager*, const TRect& R, const String& Caption,
                                     bool Pressed) const {
  DrawThemedPushButton(*this, DC, R, Caption, Pressed);
}

void TdxBarXPPainter::DrawProgress(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  DrawPart(totProgress, DC, Item.Vertical ? PP_BARVERT : PP_BAR, 0, R);
  HTHEME theme = AcquireThemeHandle(totProgress);
  // Starts as the whole of R, so without a theme the calculation below still has a valid
  // rectangle.
  RECT content{R.Left, R.Top, R.Right, R.Bottom};
  if (theme) GetThemeBackgroundContentRect(theme, DC, Item.Vertical ? PP_BARVERT : PP_BAR, 0, &content, &content);
  const TRect in{content.left, content.top, content.right, content.bottom};
  const int length = Item.Vertical ? in.Bottom - in.Top : in.Right - in.Left;
  int done = 0;
  // A Max not above Min leaves done at 0, and the clamp catches a Position outside the range. With
  // a length of 200, Min 0, Max 50 and Position 10 the chunk is 200 * 10 / 50 = 40 pixels long.
  if (Item.Max > Item.Min) done = std::clamp(MulDiv(length, Item.Position - Item.Min, Item.Max - Item.Min), 0, length);
  if (done <= 0) return;
  // A vertical bar fills from the bottom, as the system's does.
  const TRect part = Item.Vertical ? TRect{in.Left, in.Bottom - done, in.Right, in.Bottom}
                                   : TRect{in.Left, in.Top, in.Left + done, in.Bottom};
  DrawPart(totProgress, DC, Item.Vertical ? PP_CHUNKVERT : PP_CHUNK, 0, part);
}

// --- Bars, docks and captions ----------------------------------------------------------------

void TdxBarXPPainter::DrawMarkBackground(HDC DC, const TdxBarControlPaintInfo& Bar, int State, HBRUSH,
                                         const TRect& R) const {
  DrawBarBackground(DC, Bar, Bar.ToolbarBrush, clNone, Bar.Bounds, R);
  TRect r = R;
  // On a docked bar without a grip the button is drawn two pixels in from both long sides; the
  // background above has already filled those strips.
  if (!Bar.ShowsGrip && Bar.DockingStyle != dsNone) {
    if (Bar.Vertical) {
      r.Left += 2;
      r.Right -= 2;
    } else {
      r.Top += 2;
      r.Bottom -= 2;
    }
  }
  DrawPart(totToolBar, DC, TP_BUTTON, kMarkStates[State >= 0 && State <= 2 ? State : 0], r);
}

void TdxBarXPPainter::FillDockBackground(HDC DC, const TdxBarDockPaintInfo& Dock, const TRect& R,
                                         const TRect& Origin, TColor, HBRUSH) const {
  TBitmap* cache = Dock.Cache;
  const int width = Dock.Bounds.Right - Dock.Bounds.Left, height = Dock.Bounds.Bottom - Dock.Bounds.Top;
  // Without a bitmap, or with empty bounds, the theme is drawn straight into R and the row lines
  // are left out.
  if (!cache || width <= 0 || height <= 0) {
    DrawPart(totRebar, DC, 0, 1, R);
    return;
  }
  // The picture is built once per size and then only copied. Changed rows, docking style or theme
  // at the same size do not rebuild it; for that the cache must be emptied.
  if (cache->Empty() || cache->Width() != width || cache->Height() != height) {
    cache->SetSize(width, height);
    HDC mem = cache->Canvas()->Handle();
    // The button face lies under the rebar part, so the new bitmap has a defined colour where the
    // theme draws nothing or is transparent.
    FillColor(mem, TRect{0, 0, width, height}, clBtnFace);
    DrawPart(totRebar, mem, 0, 1, TRect{0, 0, width, height});
    const bool vertical = Dock.DockingStyle == dsLeft || Dock.DockingStyle == dsRight;
    const int count = int(Dock.Rows.size());
    for (int i = 0; i < count; ++i) {
      const TdxBarDockRowPaintInfo& row = Dock.Rows[size_t(i)];
      // A row without lines still counts for i and count, so it can be the first or last row for
      // DockRowLines.
      if (!row.Lines) continue;
      bool highlight = false, shadow = false;
      DockRowLines(Dock.DockingStyle, i, count, highlight, shadow);
      auto line = [&](int At, int Color) {
        // At is a column in a vertical dock and a row in a horizontal one; the line runs across
        // the whole bitmap.
        FillColor(mem, vertical ? TRect{At, 0, At + 1, height} : TRect{0, At, width, At + 1}, TColor(GetSysColor(Color)));
      };
      if (highlight) line(row.Low, COLOR_BTNHIGHLIGHT);
      // High is exclusive, so the shadow takes the row's last pixel: a row from 0 to 26 has its
      // highlight at 0 and its shadow at 25.
      if (shadow) line(row.High - 1, COLOR_BTNSHADOW);
    }
  }
  // Origin places the dock's (0, 0) relative to the target.
  BitBlt(DC, R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top, cache->Canvas()->Handle(), R.Left - Origin.Left,
         R.Top - Origin.Top, SRCCOPY);
}

void TdxBarXPPainter::FillFloatingCaption(HDC DC, HBRUSH, const TRect& R) const {
  // The caption follows the main form: active or not.
  const bool active = GetForegroundWindow() != nullptr && GetActiveWindow() != nullptr;
  // GetActiveWindow answers for the calling thread only, so the active colour needs an active
  // window in this thread. The brush parameter is not used.
  FillRect(DC, AsRect(R), GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
}

void TdxBarXPPainter::DrawToolbarSeparator(HDC DC, const TdxBarControlPaintInfo& Bar, bool HorizontalLine, HBRUSH,
                                           const TRect& R) const {
  DrawBarBackground(DC, Bar, Bar.ToolbarBrush, clNone, Bar.Bounds, R);
  // The theme's names refer to the toolbar's direction: TP_SEPARATORVERT belongs to a vertical
  // toolbar and is itself a horizontal line.
  DrawPart(totToolBar, DC, HorizontalLine ? TP_SEPARATORVERT : TP_SEPARATOR, 1, R);
}

void TdxBarXPPainter::DrawFloatingCloseButton(HDC DC, const TdxBarControlPaintInfo&, bool Pressed,
                                              const TRect& R) const {
  DrawPart(totWindow, DC, WP_SMALLCLOSEBUTTON, kCloseStates[Pressed ? 2 : 0], R);
}

void TdxBarXPPainter::DrawDockedBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const {
  // Without a grip nothing is drawn at all; unlike the standard painter, this one puts no raised
  // edge around a docked bar.
  if (!Bar.ShowsGrip) return;
  const TRect in = Shrunk2(R);
  const int at = GripOffset(), w = GripWidth();
  const TRect grip = Bar.Vertical ? TRect{in.Left, in.Top + at, in.Right, in.Top + at + w}
                                  : TRect{in.Left + at, in.Top, in.Left + at + w, in.Bottom};
  DrawPart(totRebar, DC, Bar.Vertical ? RP_GRIPPERVERT : RP_GRIPPER, 1, grip);
}

void TdxBarXPPainter::DrawFloatingBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const {
  // The flat painter supplies this border too; without a shared one the border stays undrawn.
  if (TdxBarFlatPainter* flat = GetSharedFlatPainter()) flat->DrawFloatingBarBorder(DC, Bar, R);
}

void TdxBarXPPainter::DrawMDIButton(HDC DC, int Kind, int State, bool, const TRect& R) const {
  // The toolbar colour goes under the button first, for the parts of the theme's picture that are
  // transparent.
  FillRect(DC, AsRect(R), ToolbarBrush());
  // Translates the caller's numbers to the theme's: 1 becomes 4, 2 stays 2, 4 becomes 3 and any
  // other is drawn as normal.
  const int state = State == 1 ? 4 : State == 2 ? 2 : State == 4 ? 3 : 1;
  DrawPart(totWindow, DC, kMDIParts[Kind >= 0 && Kind <= 2 ? Kind : 2], state, R);
}

// --- Menus -----------------------------------------------------------------------------------

void TdxBarXPPainter::DrawMenuGlyphArea(HDC DC, const TdxBarItemPaintInfo& Item) const {
  const TRect& r = Item.ItemRect;
  // The strips below surround this rectangle without filling it, so a glyph already drawn there is
  // not erased.
  const TRect icon = SubMenuItemIconRect(Item);
  const bool solid = Item.Selected || Item.NonRecent;
  const HBRUSH hot = Item.SelectedBrush ? Item.SelectedBrush : GetSysColorBrush(COLOR_HIGHLIGHT);
  // The icon's surroundings take the selection only when no themed button is drawn on the icon,
  // the same condition as in GlyphBackgroundBrush.
  const HBRUSH column = Item.Selected && !Item.ShowsGlyph && !Item.Down ? hot : Item.Brush;
  FillItemBackground(DC, Item, column, solid, TRect{icon.Right, r.Top, icon.Right + 1, r.Bottom});
  FillItemBackground(DC, Item, column, solid, TRect{icon.Left, r.Top, icon.Right, icon.Top});
  FillItemBackground(DC, Item, column, solid, TRect{icon.Left, icon.Bottom, icon.Right, r.Bottom});
  // A quick-customization menu's check column, left of the icon.
  FillItemBackground(DC, Item, column, solid, TRect{r.Left, r.Top, icon.Left, r.Bottom});
  // The text area always follows the selection, whatever the icon column does. It starts one pixel
  // after the icon, past the dividing column.
  FillItemBackground(DC, Item, Item.Selected ? hot : Item.Brush, solid,
                     TRect{icon.Right + 1, r.Top, r.Right, r.Bottom});
}

TRect TdxBarXPPainter::SubMenuBeginGroupRect(const TRect& Item, bool) const {
  // Lies directly above the item and is as high as the theme's separator line: for an item at Top
  // 50 and a height of 2 it covers rows 48 and 49.
  return TRect{Item.Left, Item.Top - MenuSeparatorHeight(), Item.Right, Item.Top};
}

void TdxBarXPPainter::SubMenuDrawBeginGroup(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  // The background is needed first, since the separator part does not have to cover the whole
  // strip.
  FillItemBackground(DC, Item, Item.Brush, !Item.NonRecent, R);
  SubMenuDrawSeparator(DC, R);
}

void TdxBarXPPainter::SubMenuDrawSeparator(HDC DC, const TRect& R) const {
  DrawPart(totToolBar, DC, TP_SEPARATORVERT, 1, R);
}

void TdxBarXPPainter::SubMenuDrawBorder(HDC DC, const TdxBarControlPaintInfo& Bar) const {
  FrameRect(DC, AsRect(Bar.Bounds), GetSysColorBrush(COLOR_BTNSHADOW));
  if (Bar.TearOffHeight <= 0) return;
  const TRect in = Shrunk(Bar.Bounds, 1);
  // The band has one pixel more than TearOffHeight, and its frame takes one on every side. With a
  // TearOffHeight of 7 it is 8 high, of which 6 are left for the bar.
  const TRect band{in.Left, in.Top, in.Right, in.Top + Bar.TearOffHeight + 1};
  if (Bar.ToolbarBrush) FrameRect(DC, AsRect(band), Bar.ToolbarBrush);
  SubMenuDrawTearOffBar(DC, Bar.TearOffActive, Shrunk(band, 1));
}

void TdxBarXPPainter::SubMenuDrawClientBorder(HDC DC, const TdxBarControlPaintInfo&, HBRUSH MenuBrush,
                                              const TRect& R) const {
  // Only a one-pixel ring in the menu's own brush; without a brush the ring is left as it is.
  if (MenuBrush) FrameRect(DC, AsRect(R), MenuBrush);
}

// --- Edits -----------------------------------------------------------------------------------

TColor TdxBarXPPainter::EditBackgroundColor() const {
  // The colour is read from the theme on each call, so it follows a theme change without a new
  // painter. State 1 serves the enabled edit here, state 4 the disabled one below.
  HTHEME theme = AcquireThemeHandle(totEdit);
  return theme ? GetThemedEditFillColor(theme, 1) : clWindow;
}

TColor TdxBarXPPainter::DisabledEditBackgroundColor(HBRUSH BarBrush) const {
  HTHEME theme = AcquireThemeHandle(totEdit);
  // Without a theme the base class decides and gets BarBrush for that; the themed colour does not
  // depend on the brush.
  return theme ? GetThemedEditFillColor(theme, 4) : TdxBarPainter::DisabledEditBackgroundColor(BarBrush);
}

TColor TdxBarXPPainter::EditTextColor() const {
  HTHEME theme = AcquireThemeHandle(totEdit);
  return theme ? GetThemedEditTextColor(theme, 1) : clWindowText;
}

TColor TdxBarXPPainter::DisabledEditTextColor() const {
  HTHEME theme = AcquireThemeHandle(totEdit);
  return theme ? GetThemedEditTextColor(theme, 4) : clGrayText;
}

void TdxBarXPPainter::DrawEditBorder(HDC DC, const TdxBarItemPaintInfo& Item, bool EditActive, TRect& R) const {
  // An item with a control takes its state from the control; otherwise only enabled or disabled is
  // told apart.
  const int state = Item.ItemControl ? ItemControlThemeState(Item.ItemControl) : Item.Enabled ? 1 : 4;
  // Kept because R is about to be narrowed to the text area for the caller, while the border is
  // painted over the original rectangle.
  const TRect whole = R;
  // Preset to R: if no theme opens, R comes back unchanged, and as the whole of it is then
  // excluded, no border is painted.
  RECT content{R.Left, R.Top, R.Right, R.Bottom};
  if (HTHEME theme = AcquireThemeHandle(totEdit)) {
    const RECT bounds{R.Left, R.Top, R.Right, R.Bottom};
    GetThemeBackgroundContentRect(theme, DC, EP_EDITTEXT, state, &bounds, &content);
  }
  R = TRect{content.left, content.top, content.right, content.bottom};
  TdxBarClipScope clip(DC);
  // Cutting out the text area keeps both branches below to the ring around it, so the text is not
  // painted over.
  ExcludeClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  // An enabled edit outside menus, or an active one, blends into the bar until it is highlighted.
  // Any other gets the theme's border.
  if (((Item.Enabled && !Item.InMenu) || EditActive) && !EditIsHighlighted(Item))
    FillItemBackground(DC, Item, Item.BarBrush, Item.NonRecent, whole);
  else
    DrawPart(totEdit, DC, EP_EDITTEXT, state, whole);
}

// --- Drop-down windows -----------------------------------------------------------------------

int TdxBarXPPainter::DropDownSysPanelHeight() const {
  // High enough for the taller of the two with its spacing: a close button of 15 and a grip of 17
  // give max(19, 18) = 19.
  return std::max(GetThemedCloseButtonExtent().cy + 4, GetThemedSizeGripExtent().cy + 1);
}

void TdxBarXPPainter::DrawDropDownFrame(HWND Wnd, bool Sizeable, int Corner, TRect& GripRect,
                                        TRect& CloseButtonRect, bool CloseHot, bool ClosePressed) const {
  // Emptied before the first return, so that a window without a panel leaves the caller no stale
  // areas to hit.
  GripRect = CloseButtonRect = TRect{};
  const TWindowFrameDC frameDC(Wnd);
  HDC dc = frameDC.DC();
  if (!dc) return;
  const TRect window = frameDC.Window, client = frameDC.Client;
  FrameRect(dc, AsRect(window), GetSysColorBrush(COLOR_BTNSHADOW));
  if (!Sizeable) return;
  // The client area's offset from the window's left side is the border's width, and it is used for
  // all four sides.
  const int border = std::max(0, client.Left);
  const TRect frame = Shrunk(window, border);
  const bool top = Corner == 0 || Corner == 1;
  const int height = DropDownSysPanelHeight();
  // The panel is its height with the separating line included; the rest of it holds grip and button.
  TRect panel = frame;
  if (top) {
    // Limited to the frame, so that in a very low window the panel does not reach beyond it.
    panel.Bottom = std::min(frame.Bottom, frame.Top + height);
    FillRect(dc, AsRect(TRect{panel.Left, panel.Bottom - 1, panel.Right, panel.Bottom}),
             GetSysColorBrush(COLOR_BTNSHADOW));
    --panel.Bottom;
  } else {
    panel.Top = std::max(frame.Top, frame.Bottom - height);
    FillRect(dc, AsRect(TRect{panel.Left, panel.Top, panel.Right, panel.Top + 1}), GetSysColorBrush(COLOR_BTNSHADOW));
    ++panel.Top;
    const LONG style = GetWindowLongW(Wnd, GWL_STYLE);
    if ((style & WS_VSCROLL) && (style & WS_HSCROLL)) {
      // The box between the two scroll bars belongs to the panel's face.
      const int bottom = panel.Top - 1;
      // panel.Top has already moved past the separating line, so bottom is the line's own row and
      // the box ends just above it. With the line in row 200 and a scroll bar height of 17 it
      // covers rows 183 to 199.
      FillRect(dc,
               AsRect(TRect{frame.Right - GetSystemMetrics(SM_CXVSCROLL), bottom - GetSystemMetrics(SM_CYHSCROLL),
                            frame.Right, bottom}),
               GetSysColorBrush(COLOR_BTNFACE));
    }
  }
  // From here on drawing is confined to the panel. Grip and button are drawn first and cut out of
  // the clip, so that the closing FillRect paints only what is left between them.
  IntersectClipRect(dc, panel.Left, panel.Top, panel.Right, panel.Bottom);
  const int corner = std::clamp(Corner, 0, 3);
  TRect grip = panel;
  DrawThemedSizeGrip(dc, grip, corner);
  ExcludeClipRect(dc, grip.Left, grip.Top, grip.Right, grip.Bottom);
  // The area for the mouse is two pixels larger than the grip on every side but stays within the
  // panel: a grip from 100 to 112 in a panel ending at 113 gives 98 to 113.
  const TRect hit{std::max(grip.Left - 2, panel.Left), std::max(grip.Top - 2, panel.Top),
                  std::min(grip.Right + 2, panel.Right), std::min(grip.Bottom + 2, panel.Bottom)};
  // Both rectangles are handed back in screen coordinates, while all drawing here uses those of
  // the window.
  GripRect = frameDC.ToScreen(hit);
  TRect close = panel;
  // The button looks pressed only while it is also hot, so dragging the mouse off it releases the
  // look.
  DrawThemedCloseButton(dc, close, CloseHot, corner, CloseHot && ClosePressed);
  ExcludeClipRect(dc, close.Left, close.Top, close.Right, close.Bottom);
  CloseButtonRect = frameDC.ToScreen(close);
  FillRect(dc, AsRect(panel), GetSysColorBrush(COLOR_BTNFACE));
}
