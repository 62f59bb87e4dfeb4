// Screen tips: small panels of help (a header, a description with an optional
// picture, a footer) kept in a repository and assigned to bar items, and the
// view infos that measure and paint them, or a plain hint, in the library's
// one hint window.
#pragma once

#include <memory>
#include <vector>

#include "dxBar_win.h"

enum TdxBarScreenTipBandType { stbHeader, stbDescription, stbFooter };
VAMIRE_ENUM_NAMES(TdxBarScreenTipBandType, L"stbHeader", L"stbDescription", L"stbFooter")
using TdxScreenTipRepositoryFonts = TSet<TdxBarScreenTipBandType, 3>;
// Where the text stands beside the glyph: left of it, or right of it (the default).
enum TdxBarScreenTipBandTextAlign { stbtaLeft, stbtaRight };
VAMIRE_ENUM_NAMES(TdxBarScreenTipBandTextAlign, L"stbtaLeft", L"stbtaRight")

class TdxBarScreenTip;
class TdxBarScreenTipRepository;

// One band of a screen tip: a glyph and a text. Every setter reports a change.
class TdxBarCustomScreenTipBand : public TPersistent {
  VAMIRE_CLASS(TdxBarCustomScreenTipBand, TPersistent)
 public:
  explicit TdxBarCustomScreenTipBand(TdxBarScreenTipBandType ABandType);
  ~TdxBarCustomScreenTipBand() override;
  // From any other band (header, description or footer): Text, TextAlign and Glyph.
  void Assign(TPersistent* Source) override;

  TdxBarScreenTipBandType BandType() const { return FBandType; }
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value);
  bool HasGlyph() const;
  const String& Text() const { return FText; }
  void SetText(const String& Value);
  TdxBarScreenTipBandTextAlign TextAlign() const { return FTextAlign; }
  void SetTextAlign(TdxBarScreenTipBandTextAlign Value);
  TNotifyEvent OnChange;

  virtual void Changed();
  // The font the band is drawn in (null: the canvas keeps its own).
  virtual TFont* GetFont() { return nullptr; }
  virtual bool UsesDefaultFontColor() { return false; }

 private:
  TdxBarScreenTipBandType FBandType;
  std::unique_ptr<TBitmap> FGlyph;
  String FText;
  TdxBarScreenTipBandTextAlign FTextAlign = stbtaRight;
};

// A band of a screen tip: fonts come from the repository of its tip's collection.
class TdxBarScreenTipBand : public TdxBarCustomScreenTipBand {
  VAMIRE_CLASS(TdxBarScreenTipBand, TdxBarCustomScreenTipBand)
 public:
  TdxBarScreenTipBand(TdxBarScreenTip* AScreenTip, TdxBarScreenTipBandType ABandType);
  TFont* GetFont() override;
  bool UsesDefaultFontColor() override;
  TdxBarScreenTip* ScreenTip() const { return FScreenTip; }

 private:
  TdxBarScreenTip* FScreenTip;
};

// The repository's standard footer.
class TdxBarScreenTipFooterBand : public TdxBarCustomScreenTipBand {
  VAMIRE_CLASS(TdxBarScreenTipFooterBand, TdxBarCustomScreenTipBand)
 public:
  explicit TdxBarScreenTipFooterBand(TdxBarScreenTipRepository* ARepository);
  TFont* GetFont() override;
  bool UsesDefaultFontColor() override;

 private:
  TdxBarScreenTipRepository* FRepository;
};

class TdxBarScreenTip : public TcxComponentCollectionItem {
  VAMIRE_CLASS(TdxBarScreenTip, TcxComponentCollectionItem)
 public:
  explicit TdxBarScreenTip(TComponent* AOwner);
  ~TdxBarScreenTip() override;
  TcxComponentCollection* GetCollectionFor(TComponent* AParent) override;
  void Assign(TPersistent* Source) override;
  // "Name - 'header text'".
  String DisplayName() override;
  // The header text follows a new name when it was the old one.
  void SetName(const String& NewName) override;

  TdxBarScreenTipBand* Header() const { return FHeader.get(); }
  void SetHeader(TdxBarScreenTipBand* Value) { FHeader->Assign(Value); }
  TdxBarScreenTipBand* Description() const { return FDescription.get(); }
  void SetDescription(TdxBarScreenTipBand* Value) { FDescription->Assign(Value); }
  TdxBarScreenTipBand* Footer() const { return FFooter.get(); }
  void SetFooter(TdxBarScreenTipBand* Value) { FFooter->Assign(Value); }
  bool UseHintAsHeader = false;
  bool UseStandardFooter = false;
  // 0: automatic (GetWidth).
  int Width = 0;

  // Width, or 210 (318 with a description glyph) scaled to the screen, halves to even.
  virtual int GetWidth();
  // The band of a type; the repository's standard footer when UseStandardFooter.
  TdxBarCustomScreenTipBand* Band(TdxBarScreenTipBandType AType) const;
  TdxBarScreenTipRepository* Repository() const;

 private:
  std::unique_ptr<TdxBarScreenTipBand> FHeader, FDescription, FFooter;
};

class TdxBarScreenTipCollection : public TcxComponentCollection {
  VAMIRE_CLASS(TdxBarScreenTipCollection, TcxComponentCollection)
 public:
  explicit TdxBarScreenTipCollection(TdxBarScreenTipRepository* ARepository);
  TdxBarScreenTip* Items(int Index) const {
    return static_cast<TdxBarScreenTip*>(TcxComponentCollection::Items(Index));
  }
  TdxBarScreenTip* Add() { return static_cast<TdxBarScreenTip*>(AddItem()); }
  TdxBarScreenTipRepository* Repository() const { return FRepository; }

 protected:
  void AssignItemName(TcxComponentCollectionItem* AItem) override;

 private:
  TdxBarScreenTipRepository* FRepository;
};

class TdxBarScreenTipRepository : public TComponent {
  VAMIRE_CLASS(TdxBarScreenTipRepository, TComponent)
 public:
  explicit TdxBarScreenTipRepository(TComponent* AOwner);
  ~TdxBarScreenTipRepository() override;
  void Assign(TPersistent* Source) override;
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;

  TdxScreenTipRepositoryFonts AssignedFonts() const { return FAssignedFonts; }
  void SetAssignedFonts(TdxScreenTipRepositoryFonts Value) { FAssignedFonts = Value; }
  TdxBarScreenTipCollection* Items() const { return FItems.get(); }
  TFont* HeaderFont() const { return FFonts[stbHeader].get(); }
  void SetHeaderFont(TFont* Value) { FFonts[stbHeader]->Assign(Value); }
  TFont* DescriptionFont() const { return FFonts[stbDescription].get(); }
  void SetDescriptionFont(TFont* Value) { FFonts[stbDescription]->Assign(Value); }
  TFont* FooterFont() const { return FFonts[stbFooter].get(); }
  void SetFooterFont(TFont* Value) { FFonts[stbFooter]->Assign(Value); }
  bool IsHeaderFontStored() const { return FAssignedFonts.Contains(stbHeader); }
  bool IsDescriptionFontStored() const { return FAssignedFonts.Contains(stbDescription); }
  bool IsFooterFontStored() const { return FAssignedFonts.Contains(stbFooter); }
  TdxBarScreenTipFooterBand* StandardFooter() const { return FStandardFooter.get(); }
  void SetStandardFooter(TdxBarScreenTipFooterBand* Value) { FStandardFooter->Assign(Value); }
  bool ShowDescription = true;

  // The band type's own font when assigned, else the screen's hint font (bold for header and footer).
  virtual TFont* GetFont(TdxBarScreenTipBandType AType);
  bool UsesDefaultFontColor(TdxBarScreenTipBandType AType);

 private:
  void FontChanged(TObject* Sender);
  TdxScreenTipRepositoryFonts FAssignedFonts;
  std::unique_ptr<TdxBarScreenTipCollection> FItems;
  std::unique_ptr<TFont> FFonts[3];
  std::unique_ptr<TFont> FWorkFont;
  std::unique_ptr<TdxBarScreenTipFooterBand> FStandardFooter;
};

// The colour of screen-tip texts that keep the default.
constexpr TColor dxScreenTipFontColor = TColor(0x4C4C4C);
// A screen tip's band metrics at the screen's pixels per inch (halves to even).
int dxScreenTipScale(int Value);

// --- Hint view infos ------------------------------------------------------------------------
// What the hint window shows for one showing: measured, then painted.
class TdxBarCustomHintViewInfo : public TObject {
  VAMIRE_CLASS(TdxBarCustomHintViewInfo, TObject)
 public:
  explicit TdxBarCustomHintViewInfo(TdxBarManager* AManager) : FManager(AManager) {}
  virtual void Calculate(TCanvas*) {}
  virtual bool IsScreenTipLook() { return false; }
  virtual void Paint(TCanvas*) {}
  virtual void Prepare(TdxBarHintWindow* AHintWindow);
  TdxBarManager* Manager() const { return FManager; }
  const TRect& Bounds() const { return FBounds; }

 protected:
  TdxBarManager* FManager;
  TRect FBounds;
};

// A plain hint: one text with a raised edge, placed at a position.
class TdxBarHintViewInfo : public TdxBarCustomHintViewInfo {
  VAMIRE_CLASS(TdxBarHintViewInfo, TdxBarCustomHintViewInfo)
 public:
  TdxBarHintViewInfo(TdxBarManager* AManager, const String& AText, const TPoint& APosition);
  void Calculate(TCanvas* ACanvas) override;
  void Paint(TCanvas* ACanvas) override;
  void Prepare(TdxBarHintWindow* AHintWindow) override;
  const String& Text() const { return FText; }
  const TPoint& Position() const { return FPosition; }

 protected:
  virtual void AddBorders(TSize& ASize);
  virtual TRect GetContentRect();
  virtual void PaintText(TCanvas* ACanvas);
  virtual void ApplyFont(TdxBarHintWindow* AHintWindow);

  String FText;
  TPoint FPosition;
};

// A plain hint in a painter's screen-tip look.
class TdxBarLikeHintScreenTipViewInfo : public TdxBarHintViewInfo {
  VAMIRE_CLASS(TdxBarLikeHintScreenTipViewInfo, TdxBarHintViewInfo)
 public:
  TdxBarLikeHintScreenTipViewInfo(TdxBarManager* AManager, const String& AText, const TPoint& APosition,
                                  const TdxBarPainter* APainter);
  bool IsScreenTipLook() override { return true; }
  void Paint(TCanvas* ACanvas) override;

 protected:
  void AddBorders(TSize& ASize) override;
  TRect GetContentRect() override;

 private:
  const TdxBarPainter* FPainter;
};

// One band of a screen tip as measured for one showing.
class TdxBarScreenTipBandViewInfo : public TObject {
  VAMIRE_CLASS(TdxBarScreenTipBandViewInfo, TObject)
 public:
  TdxBarScreenTipBandViewInfo(TdxBarCustomScreenTipBand* ABand, const String& AHint, const String& AShortCut);
  // Measures at Width; the height answered (0: nothing to show).
  int Calculate(TCanvas* ACanvas, int AWidth, const TdxBarPainter* APainter);
  void Place(int AWidth, int ATop, const TdxBarPainter* APainter, int AHeight);
  void Paint(TCanvas* ACanvas, const TdxBarPainter* APainter);

  TdxBarCustomScreenTipBand* Band() const { return FBand; }
  String GetText() const;
  int Indent() const;
  int GlyphColumnWidth() const;
  int VerticalMargin(const TdxBarPainter* APainter) const;
  int Top() const { return FTop; }
  int Height() const { return FHeight; }
  const TRect& TextBounds() const { return FTextBounds; }
  const TRect& GlyphBounds() const { return FGlyphBounds; }
  const TSize& GlyphSize() const { return FGlyphSize; }
  const TSize& TextSize() const { return FTextSize; }

 private:
  UINT TextFlags() const;
  TdxBarCustomScreenTipBand* FBand;
  String FHint, FShortCut;
  int FTop = 0, FWidth = 0, FHeight = 0;
  TRect FTextBounds, FGlyphBounds;
  TSize FGlyphSize{0, 0}, FTextSize{0, 0};
};

class TdxBarScreenTipViewInfo : public TdxBarCustomHintViewInfo {
  VAMIRE_CLASS(TdxBarScreenTipViewInfo, TdxBarCustomHintViewInfo)
 public:
  // AHint is kept only when the tip uses the hint as its header.
  TdxBarScreenTipViewInfo(TdxBarScreenTip* AScreenTip, const String& AHint, const String& AShortCut,
                          const TdxBarPainter* APainter);
  ~TdxBarScreenTipViewInfo() override;
  void Calculate(TCanvas* ACanvas) override;
  bool IsScreenTipLook() override { return true; }
  void Paint(TCanvas* ACanvas) override;

  TdxBarScreenTip* ScreenTip() const { return FScreenTip; }
  int Width() const { return FWidth; }
  int BandCount() const { return int(FBands.size()); }
  TdxBarScreenTipBandViewInfo* Bands(int Index) const { return FBands[size_t(Index)].get(); }

 private:
  TdxBarScreenTip* FScreenTip;
  String FHint, FShortCut;
  const TdxBarPainter* FPainter;
  int FWidth = 0;
  std::vector<std::unique_ptr<TdxBarScreenTipBandViewInfo>> FBands;
};

// A screen tip when its repository shows descriptions; otherwise a hint in the
// painter's screen-tip look at the cursor, its text the tip's header unless the
// tip uses the hint as its header.
TdxBarCustomHintViewInfo* CreateScreenTipViewInfo(TdxBarManager* AManager, const String& AHint,
                                                  const String& AShortCut, const TdxBarPainter* APainter,
                                                  TdxBarScreenTip* AScreenTip);
