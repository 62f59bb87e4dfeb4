// What a bar control and an item control tell the painter for one drawing.
// The painter keeps nothing of a control between calls: everything it needs to
// measure or draw a bar, a menu or an item arrives in these records, which the
// controls fill from their own state before each drawing.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "Graphics.h"
#include "ImgList.h"

// Included by dxBar_win.h once the docking styles are known.

// A bar control: a docked or floating toolbar, or a sub-menu.
struct TdxBarControlPaintInfo {
  TdxBarDockingStyle DockingStyle = dsNone;  // dsNone: floating, or a menu
  TRect Bounds{};                            // the whole control: (0, 0, Width, Height)
  TRect ClientRect{};
  TBitmap* BackgroundBitmap = nullptr;  // the bar's own background picture
  TBitmap* ManagerBarBitmap = nullptr;  // the manager's Backgrounds.Bar
  // A picture shows behind the bar: its own, its dock's or its manager's (the
  // bar control's HasBackgroundImage); looks that paint bars themselves leave it be.
  bool HasBackgroundImage = false;
  bool StatusBarLike = false;           // no border, docked at the bottom, whole row
  bool MainMenu = false;
  bool Menu = false;        // a sub-menu or pop-up menu
  bool HasBorder = true;    // a toolbar's single border
  TColor Color = clDefault;             // the bar's Color; clDefault when not set
  // What the dock fills behind a docked bar: its picture tiled from the bar's
  // place in the dock, else its colour.
  TBitmap* DockBitmap = nullptr;
  TColor DockColor = clBtnFace;
  TRect DockOrigin{};
  TBitmap* DockCache = nullptr;  // the dock's drawn background, shared with it; empty: to be filled again
  HBRUSH ToolbarBrush = nullptr;  // the bar's background brush
  TRect ClientExtra{};            // client room no item takes; empty when the items fill it
  HBRUSH SelectedBrush = nullptr;
  HBRUSH DownSelectedBrush = nullptr;
  // The floating caption.
  String Caption;
  HFONT CaptionFont = nullptr;
  TColor CaptionColor = clActiveCaption;
  TColor CaptionTextColor = clCaptionText;
  bool ShowsCloseButton = false;
  bool ShowsCaptionButtons = false;
  TRect CaptionButtonsRect{};  // the caption-button area, mark included
  int CloseButtonWidth = 0;
  int MarkSize = 11;
  bool ShowsGrip = false;
  bool ShowsSizeGrip = false;
  bool Vertical = false;  // docked left or right
  // Sub-menus.
  int SideBandWidth = 0;
  int IconColumnWidth = 0;
  // The check-box column a quick-customization menu keeps left of the icon column; 0 elsewhere.
  int CheckColumnWidth = 0;
  int TearOffHeight = 0;  // 0: no tear-off caption
  bool TearOffActive = false;
  bool PaintingNonRecentRow = false;  // a row shown only by the menu's expansion is being drawn
  int TextSize = 0;  // the bar font's text size
  // Where a dropped-down menu meets the button that opened it, in the menu's
  // window coordinates; empty when it has no such owner.
  TRect OwnerLinkRect{};
  // The bar's whole window in the coordinates being drawn (client drawing: shifted by the border).
  TRect WindowRect{};
  // A bitmap the bar keeps for a look that draws its whole background once
  // (emptied by the bar when its docking style changes).
  TBitmap* BackgroundCache = nullptr;
  bool HasMark = false;
  int MarkState = 0;  // 0 normal, 1 hot, 2 pressed
  // A toolbar shown in a pop-up (a mark's pop-up, the quick-customization pop-up)
  // or a menu opened from one.
  bool PopupToolbarChain = false;
};

// A dock: its rows across it and the bitmap it keeps of its own background.
struct TdxBarDockRowPaintInfo {
  int Low = 0, High = 0;  // the row's span across the dock
  bool Lines = true;      // its first bar with a border (else its first bar) has a border and is no status bar
};
struct TdxBarDockPaintInfo {
  TdxBarDockingStyle DockingStyle = dsNone;
  TRect Bounds{};
  TBitmap* Cache = nullptr;  // empty: to be filled again
  std::vector<TdxBarDockRowPaintInfo> Rows;
};

// An item control as it is drawn now.
struct TdxBarItemPaintInfo {
  TRect ItemRect{};
  bool InMenu = false;
  bool Vertical = false;  // on a vertical bar
  bool Enabled = true;
  bool Selected = false;  // hot
  bool Pressed = false;
  bool Down = false;  // a checked button that is down
  bool DroppedDown = false;
  // The side of the item where the menu it dropped down touches it: 0 left, 1 top, 2 right,
  // 3 bottom; -1 while no open menu meets it.
  int DroppedDownSide = -1;
  bool NonRecent = false;
  bool SplitButton = false;  // the drop-down part is a separate arrow
  bool ShowsArrow = false;   // a split part or a sub-item arrow is shown
  bool MainMenuSubItem = false;  // a sub-item on a main-menu bar
  bool ShowsGlyph = true;
  bool ShowsCaption = true;
  bool ButtonGroupFrame = false;
  bool ShowsDescription = false;
  bool SmoothProgress = false;
  bool EditActive = false;  // the edit part's own window is open
  int Alignment = 0;        // 0 left, 1 right, 2 centre (TAlignment)
  int BorderStyle = 0;      // static border: 0 none, 1 lowered, 2 raised, 3 etched, 4 bump
  bool PopupToolbarChain = false;  // its bar is a pop-up toolbar or a menu opened from one
  bool FirstInBar = false;  // the first shown in its bar or menu
  bool LastInBar = false;
  bool BeginGroup = false;
  String Caption;
  String ShortCutText;
  String Description;
  HFONT Font = nullptr;
  HBRUSH Brush = nullptr;     // the item's background brush
  HBRUSH BarBrush = nullptr;  // the bar's background brush
  HBRUSH SelectedBrush = nullptr;
  HBRUSH DownBrush = nullptr;
  HBRUSH DownSelectedBrush = nullptr;
  TCustomImageList* Images = nullptr;
  int ImageIndex = -1;
  TBitmap* Glyph = nullptr;  // drawn when the image list holds no image; its bottom-left pixel is transparent
  int GlyphSize = 16;
  int TextSize = 16;
  int ArrowSize = 4;
  int IconColumnWidth = 0;
  int CheckColumnWidth = 0;  // its menu's check-box column, left of the icon column (0: none)
  int ArrowWidth = 11;  // the split part's width
  int ArrowOffset = 0;  // a spin arrow's left within its button
  // Progress.
  int Position = 0, Min = 0, Max = 100;
  // The bar control the item is drawn on: a not-solid fill can ask it for its background.
  TCustomdxBarControl* BarControl = nullptr;
  // The item control drawn, when an item control is drawn (not a gallery's or a form's sample).
  TdxBarItemControl* ItemControl = nullptr;
};

// The arrow size of a combo button of the given width: a quarter, one more
// when bit 2 of the width is clear.
inline int dxBarComboArrowSize(int ButtonWidth) { return ButtonWidth / 4 + ((ButtonWidth & 4) == 0 ? 1 : 0); }
