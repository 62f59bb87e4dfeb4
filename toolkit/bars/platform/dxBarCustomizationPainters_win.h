// How the customization form draws its entries (the commands, the toolbar
// check boxes, the edit-like samples of edit and combo items) in the look of
// the manager's bar painter. Each look is a stateless painter with one
// instance for the life of the process; a painter class is a pointer to it.
// The geometry and colour rules are those of dxBarCustomizationMetrics.h.
#pragma once

#include <windows.h>

#include "Graphics.h"
#include "dxBarCustomizationMetrics.h"

class TdxBarItem;
class TdxBarManager;

class TdxBarCustomizationFormPainter;
using TdxBarCustomizationFormPainterClass = const TdxBarCustomizationFormPainter*;

class TdxBarCustomizationFormPainter {
 public:
  virtual ~TdxBarCustomizationFormPainter() = default;
  static TdxBarCustomizationFormPainterClass Instance();
  virtual TdxBarCustomizationFormLook Look() const { return cflStandard; }

  virtual void DrawEditCaption(TCanvas* Canvas, TRect& R, const String& Caption, bool Selected) const;
  virtual void DrawEditFrame(TCanvas* Canvas, TRect& R, bool Selected) const;
  virtual void DrawEditBody(TCanvas* Canvas, const TRect& R, bool HasDropDown, bool Selected, TdxBarItem* Item) const;
  // R is the caption's width; it grows to the whole box.
  virtual void DrawCaptionBox(TCanvas* Canvas, TRect& R, const String& Caption, bool Selected) const;
  virtual void DrawEditContent(TCanvas* Canvas, const TRect& R, bool Selected, TdxBarItem* Item) const;
  virtual TdxBarCustomizationEntryRects CalcEntryRects(const TRect& R, TdxBarItem* Item) const;
  virtual void DrawDropDownPart(TCanvas* Canvas, const TRect& R, bool Selected, TdxBarItem* Item) const;
  virtual void DrawEntryBackground(TCanvas* Canvas, const TdxBarCustomizationEntryRects& Rects, bool Selected,
                                   TdxBarItem* Item) const;
  virtual void DrawEntryGlyph(TCanvas* Canvas, const TRect& R, bool Selected, TdxBarItem* Item) const;
  virtual void DrawSubMenuArrow(TCanvas* Canvas, const TRect& ArrowRect, int EntryTop, bool Selected) const;
  virtual void DrawButtonEntry(TCanvas* Canvas, const TRect& R, bool Selected, const String& Text,
                               TdxBarItem* Item) const;
  virtual void DrawCheckBox(TCanvas* Canvas, const TRect& R, bool Enabled, bool Checked) const;
  virtual void DrawDropDownButton(TCanvas* Canvas, TdxBarItem* Item, bool Selected, const TRect& R) const;
  virtual void DrawEditEntry(TCanvas* Canvas, const TRect& R, bool HasDropDown, bool Selected, TdxBarItem* Item) const;
  virtual void DrawEntryFocus(TCanvas* Canvas, const TRect& R, TdxBarItem* Item) const;
  virtual TColor GetEntryBackColor(bool Selected, TdxBarItem* Item) const;
  virtual TColor GetEntryTextColor(bool Selected) const;
  virtual TColor GetListColor() const;
  virtual TColor GetGlyphStripColor(bool Selected, TdxBarItem* Item) const;
  virtual int GetEntryHeight() const { return dxBarCustomizationEntryHeight; }
  virtual int GetDropDownButtonWidth() const { return dxBarCustomizationDropDownButtonWidth(Look()); }

  // The colours of the Office set and the item's manager in force now.
  static TdxBarCustomizationColors CurrentColors(TdxBarItem* Item);
  static bool ItemHasImage(TdxBarItem* Item);
  static bool ItemHasSubMenuArrow(TdxBarItem* Item);
  static bool ItemIsDropDownButton(TdxBarItem* Item);
  static bool ItemShownInPlace(TdxBarItem* Item);

 protected:
  TdxBarCustomizationFormPainter() = default;
  // Draws Text in the canvas font's colour: single line, vertically centred, no prefix.
  static void DrawEntryText(TCanvas* Canvas, const TRect& R, const String& Text, TColor Color);
  // The selection frame of the flat looks.
  virtual void DrawSelectionFrame(HDC DC, const TRect& R) const;
  // The item's glyph (or image) centred in R; Brush, when given, is its background.
  static void DrawGlyphImage(TCanvas* Canvas, const TRect& R, TdxBarItem* Item, HBRUSH Brush);
  // A focus rectangle in the selected entry's colours; nothing for an empty one.
  void DrawFocusOn(TCanvas* Canvas, const TRect& Focus, TdxBarItem* Item) const;
};

class TdxBarCustomizationFormStandardPainter : public TdxBarCustomizationFormPainter {
 public:
  static TdxBarCustomizationFormPainterClass Instance();
  void DrawEntryFocus(TCanvas* Canvas, const TRect& R, TdxBarItem* Item) const override;

 protected:
  TdxBarCustomizationFormStandardPainter() = default;
};

class TdxBarCustomizationFormFlatPainter : public TdxBarCustomizationFormPainter {
 public:
  static TdxBarCustomizationFormPainterClass Instance();
  TdxBarCustomizationFormLook Look() const override { return cflFlat; }
  void DrawEditFrame(TCanvas* Canvas, TRect& R, bool Selected) const override;
  void DrawCaptionBox(TCanvas* Canvas, TRect& R, const String& Caption, bool Selected) const override;
  void DrawDropDownPart(TCanvas* Canvas, const TRect& R, bool Selected, TdxBarItem* Item) const override;
  void DrawEntryGlyph(TCanvas* Canvas, const TRect& R, bool Selected, TdxBarItem* Item) const override;
  void DrawButtonEntry(TCanvas* Canvas, const TRect& R, bool Selected, const String& Text,
                       TdxBarItem* Item) const override;
  void DrawDropDownButton(TCanvas* Canvas, TdxBarItem* Item, bool Selected, const TRect& R) const override;
  void DrawEntryFocus(TCanvas* Canvas, const TRect& R, TdxBarItem* Item) const override;

 protected:
  TdxBarCustomizationFormFlatPainter() = default;
  // The unselected frame of an edit or a drop-down part.
  virtual TColor NormalFrameColor() const { return clBtnShadow; }
  virtual TColor DropDownButtonFrameColor() const { return clBtnHighlight; }
  virtual TColor DropDownButtonFillColor(bool Selected, TdxBarItem* Item) const;
};

class TdxBarCustomizationFormOffice11Painter : public TdxBarCustomizationFormFlatPainter {
 public:
  static TdxBarCustomizationFormPainterClass Instance();
  TdxBarCustomizationFormLook Look() const override { return cflOffice11; }
  void DrawCaptionBox(TCanvas* Canvas, TRect& R, const String& Caption, bool Selected) const override;
  void DrawDropDownPart(TCanvas* Canvas, const TRect& R, bool Selected, TdxBarItem* Item) const override;
  void DrawEntryBackground(TCanvas* Canvas, const TdxBarCustomizationEntryRects& Rects, bool Selected,
                           TdxBarItem* Item) const override;
  void DrawEntryGlyph(TCanvas* Canvas, const TRect& R, bool Selected, TdxBarItem* Item) const override;

 protected:
  TdxBarCustomizationFormOffice11Painter() = default;
  void DrawSelectionFrame(HDC DC, const TRect& R) const override;
  TColor NormalFrameColor() const override;
  TColor DropDownButtonFrameColor() const override { return clWindow; }
  TColor DropDownButtonFillColor(bool Selected, TdxBarItem* Item) const override;
};

class TdxBarCustomizationFormXPPainter : public TdxBarCustomizationFormPainter {
 public:
  static TdxBarCustomizationFormPainterClass Instance();
  TdxBarCustomizationFormLook Look() const override { return cflXP; }
  void DrawEditFrame(TCanvas* Canvas, TRect& R, bool Selected) const override;
  void DrawEditContent(TCanvas* Canvas, const TRect& R, bool Selected, TdxBarItem* Item) const override;
  void DrawDropDownPart(TCanvas* Canvas, const TRect& R, bool Selected, TdxBarItem* Item) const override;
  void DrawEntryGlyph(TCanvas* Canvas, const TRect& R, bool Selected, TdxBarItem* Item) const override;
  void DrawDropDownButton(TCanvas* Canvas, TdxBarItem* Item, bool Selected, const TRect& R) const override;
  void DrawEntryFocus(TCanvas* Canvas, const TRect& R, TdxBarItem* Item) const override;

 protected:
  TdxBarCustomizationFormXPPainter() = default;
};

// The painter for a manager: flat, Office 11 or XP after the manager's bar
// painter class, else the standard one.
TdxBarCustomizationFormPainterClass dxBarCustomizationFormPainterClass(TdxBarManager* AManager);
