// The page control drawn from the skin in force: tab faces from the skin's
// "TabHeader" element, the page from "TabPane" (or the group panel or form
// content while the tabs are hidden), the navigator from the two tab button
// elements, sizes and caption colours from the page-control group. It goes
// the Tabs style's native way (each tab on a bitmap as a top tab, turned into
// place); every operation whose skin element or value is missing, and every
// one while the look-and-feel has no skin, is the Tabs style's.
#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "Units.h"
#include "cxPCPainters.h"

class TdxSkinElement;
class TdxSkinElementCache;
class TdxSkinInfo;

class TcxPCSkinPainter : public TcxPCTabsPainter {
  VAMIRE_PC_PAINTER(TcxPCSkinPainter, TcxPCTabsPainter)
 public:
  explicit TcxPCSkinPainter(TcxCustomTabControl* ATabControl);
  ~TcxPCSkinPainter() override;
  static TcxPCStyleID GetStyleID() { return 11; }
  static String GetStyleName() { return L"Skin"; }
  // A look-and-feel whose skin painter is set.
  static bool IsLookAndFeelSupported(TcxLookAndFeel* ALookAndFeel);

  // The skin information of the control's look-and-feel, or null (not skinned).
  TdxSkinInfo* SkinInfo() const;
  TdxSkinElement* TabHeaderElement() const;
  // The page: the pane while tabs show, else the group panel (frame on) or the form content.
  TdxSkinElement* ClientAreaElement() const;
  // The state the tab header is drawn in: 3 disabled, 2 selected, 1 hot, 0 normal.
  int GetTabState(int AVisibleIndex);

  int CalculateTabNormalWidth(TcxTab* ATab) override;
  int CalculateTabNormalHeight() override;
  void GetTabRectCorrection(int AVisibleIndex, TRect& ADeltas) override;
  void PaintTabSheetBackground(HDC DC, TObject* ATabSheet) override;
  void PaintControlBackground() override;
  TRect GetDisplayAreaMargins() override;
  TRect GetNativeContentMargins() override;
  std::unique_ptr<TcxRegion> CreateTabClipRegion(int AVisibleIndex) override;
  TPoint GetTabsSpacing() override;
  void GetTabsAreaInfo(const TcxPCNavigatorButtons& AButtons, TcxPCTabsAreaInfo& AInfo) override;
  TColor GetTabTextColor(int AVisibleIndex) override;
  void DrawTabText(TcxCanvas* ACanvas, const String& AText, int AVisibleIndex, const TRect& R) override;
  bool UsesTabHotTracking() override { return true; }
  bool IsNativePainting() override;
  void DrawClientArea() override;
  bool DrawsEmbossedDisabledText() override { return false; }
  bool NeedsDoubleBuffering() override { return false; }
  void DrawTabs() override;
  int GetNavigatorButtonWidth(TcxPCNavigatorButton AButton) override;
  TColor GetBackgroundColor() override;
  void DrawNavigatorButton(TcxPCNavigatorButton AButton, const TRect& R) override;
  void CalculateFocusRect(const TRect& ABounds, TRect& R) override;
  void DrawNativeTab(HDC DC, int AVisibleIndex, const TRect& R) override;
  void FillTabBitmapBackground(TBitmap* ABitmap, const TRect& R, TcxTab* ATab) override;
  void DrawNativeClientArea(TcxCanvas* ACanvas) override;

 private:
  int Indent(int AIndex) const;
  // The page's frame rectangle on the control.
  TRect FrameRect();
  // An element drawn through a picture kept for its size, image and state.
  void DrawCached(HDC DC, TdxSkinElement* AElement, int AImageIndex, int AState, const TRect& R);
  std::unique_ptr<TdxSkinElementCache> FClientCache;
  std::map<std::tuple<TdxSkinElement*, int, int, int, int>, std::unique_ptr<TdxSkinElementCache>> FCaches;
};

void dxSkinscxPCPainter_Initialize();
void dxSkinscxPCPainter_Finalize();
// Files the Skin style with the painter factory after the nine styles, with
// or without GDI+ (D-87); end takes it back.
extern const TUnitEntry dxSkinscxPCPainterUnit;
