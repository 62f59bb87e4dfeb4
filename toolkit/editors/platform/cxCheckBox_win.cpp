// TcxCheckBox: values and states, the view, the drawing of the glyph, keys,
// mouse toggling, loading and the action link.
#include "cxCheckBox_win.h"

#include <algorithm>

#include "SysUtils.h"
#include "cxEditPaintUtils.h"
#include "cxEditPaintUtils_win.h"
#include "cxLookAndFeelPainters_native_win.h"
#include "cxLookAndFeelPainters_win.h"
#include "cxVariants.h"
#include "dxThemeManager.h"

namespace {

// The right and bottom edges are outside, as in the platform's rectangles: for a box from 0 to 10,
// x = 9 is inside and x = 10 is not.
bool PointIn(const TPoint& P, const TRect& R) { return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom; }

// A rectangle whose edges have crossed counts as empty too, not only one of zero size.
bool IsEmptyRect(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// A negative D shrinks: 0..13 with D = -2 becomes 2..11. The drawing code below uses it mostly
// that way.
TRect Inflated(const TRect& R, int D) { return TRect{R.Left - D, R.Top - D, R.Right + D, R.Bottom + D}; }

// States travel as the numbers 0 unchecked, 1 checked and 2 grayed; a number outside that range is
// read as grayed rather than cast to a state that does not exist.
TcxCheckBoxState SafeState(int AValue) { return AValue >= 0 && AValue <= 2 ? TcxCheckBoxState(AValue) : cbsGrayed; }

// Owned here and shared by all boxes. It stays null until cxCheckBox_BuildCheckMarkMask(true) has
// run and after the unit has ended, so users must test it.
TBitmap* GCheckMarkMask = nullptr;

// The mask of the check mark: black where the system bitmap's unchecked and
// checked cells differ.
TBitmap* CreateCheckMarkMask() {
  // The mask has the size of one standard glyph, and the same width is the step from one cell of
  // the system bitmap to the next.
  const TSize size = TcxStandardLookAndFeelPainter::Instance()->GetCheckGlyphSize();
  auto* mask = new TBitmap();
  mask->SetMonochrome(true);
  mask->SetSize(size.cx, size.cy);
  HBITMAP system = LoadBitmapW(nullptr, MAKEINTRESOURCEW(32759));  // OBM_CHECKBOXES
  HDC screen = GetDC(nullptr);
  // The screen's context only serves as the model for the memory context and can be released as
  // soon as that exists.
  HDC source = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(source, system);
  HDC target = mask->Canvas()->Handle();
  // Compares each pixel with the one a cell further right. With cells 13 wide, (3, 4) is compared
  // with (16, 4): equal pixels belong to the frame or the face and turn white, differing ones
  // belong to the mark and turn black.
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x)
      SetPixel(target, x, y, GetPixel(source, x, y) == GetPixel(source, x + size.cx, y) ? RGB(255, 255, 255) : 0);
  // The old bitmap goes back first: GDI does not delete a bitmap that is still selected into a
  // context.
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(system);
  return mask;
}

}  // namespace

TBitmap* CheckMarkMask() { return GCheckMarkMask; }

// Looks at the kind of the next value without consuming it, then reads with the matching call, so
// the variant gets the type the file holds. The identifier Null becomes a null variant; another
// identifier is kept as text.
Variant ReadStreamedVariant(TReader* Reader) {
  switch (Reader->NextValue()) {
    case vaFalse:
    case vaTrue: return Variant(Reader->ReadBoolean());
    case vaInt8:
    case vaInt16:
    case vaInt32: return Variant(int(Reader->ReadInteger()));
    case vaInt64: return Variant(Reader->ReadInt64());
    case vaExtended:
    case vaSingle:
    case vaDouble:
    case vaCurrency: return Variant(Reader->ReadFloat());
    case vaNull:
    case vaIdent: {
      const String ident = Reader->ReadIdent();
      return ident == L"Null" ? Variant::Null() : Variant(ident);
    }
    default: return Variant(Reader->ReadString());
  }
}

// The counterpart of ReadStreamedVariant. Empty and null are both written as Null, so an empty
// value comes back as null. Booleans are tested before ordinals so that true is written as a
// boolean and not as a number. What fits no other case is written as text and comes back as text.
void WriteStreamedVariant(TWriter* Writer, const Variant& Value) {
  if (Value.IsNull() || Value.IsEmpty())
    Writer->WriteIdent(L"Null");
  else if (Value.VarType() == varBoolean)
    Writer->WriteBoolean(Value.AsBoolean());
  else if (VarIsOrdinal(Value))
    Writer->WriteInteger(Value.AsInt64());
  else if (VarIsFloat(Value))
    Writer->WriteFloat(Value.AsDouble());
  else
    Writer->WriteString(VarToStr(Value));
}

// --- Caption items ----------------------------------------------------------------------------
void TcxCaptionItem::Assign(TPersistent* Source) {
  // Copies the fields directly, so neither the notice nor the sorting in SetCaption runs for an
  // assigned item. A source of another class is left to the base.
  if (auto* item = dynamic_cast<TcxCaptionItem*>(Source)) {
    FCaption = item->FCaption;
    FTag = item->FTag;
    return;
  }
  TCollectionItem::Assign(Source);
}

void TcxCaptionItem::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  auto* items = dynamic_cast<TcxOwnedInterfacedCollection*>(Collection());
  // A new caption may move the item within a sorted collection, so the whole collection is put in
  // order again; otherwise only a change is reported.
  if (items && items->Sorted())
    SortCollectionItems(items);
  else
    Changed(false);
}

// Compares without regard to case, so "Red" and "red" rank as equal. The casts are unchecked: the
// collection must hold nothing but TcxCaptionItem objects.
int TcxCaptionItems::OrderItems(TCollectionItem* AItem1, TCollectionItem* AItem2) {
  return AnsiCompareText(static_cast<TcxCaptionItem*>(AItem1)->Caption(),
                         static_cast<TcxCaptionItem*>(AItem2)->Caption());
}

// --- Properties -------------------------------------------------------------------------------
TcxCustomCheckBoxProperties::TcxCustomCheckBoxProperties(TPersistent* AOwner) : TcxCustomEditProperties(AOwner) {
  // The same resource strings are compared again in the IsDisplay...Stored functions, so a text
  // left at its default is not written to the form.
  FDisplayChecked = ResolveResourceString(&cxSEditCheckBoxChecked);
  FDisplayUnchecked = ResolveResourceString(&cxSEditCheckBoxUnchecked);
  FDisplayGrayed = ResolveResourceString(&cxSEditCheckBoxGrayed);
}

TcxCustomCheckBoxProperties::~TcxCustomCheckBoxProperties() { delete FGlyph; }

TClass TcxCustomCheckBoxProperties::GetContainerClass() { return TcxCheckBox::StaticClass(); }
TClass TcxCustomCheckBoxProperties::GetStyleClass() { return TcxCheckBoxStyle::StaticClass(); }
TClass TcxCustomCheckBoxProperties::GetViewDataClass() { return TcxCustomCheckBoxViewData::StaticClass(); }
TClass TcxCustomCheckBoxProperties::GetViewInfoClass() { return TcxCustomCheckBoxViewInfo::StaticClass(); }

// AFlag becomes the preview mode, in which Calculate shows a checked box whatever the real state
// is.
TcxCustomEditViewData* TcxCustomCheckBoxProperties::CreateViewData(TcxContainerStyle* AStyle, bool AIsHosted,
                                                                   bool AFlag) {
  auto* viewData = new TcxCustomCheckBoxViewData(this, AStyle, AIsHosted);
  viewData->PreviewMode = AFlag;
  return viewData;
}

TObject* TcxCheckBoxStyle::CreateFresh() { return new TcxCheckBoxStyle(nullptr, false); }

// True while the component that owns these properties is being read from a form. AcceptsValue
// depends on it; properties without an owning component never count as loading.
bool TcxCustomCheckBoxProperties::IsOwnerLoading() const {
  TComponent* component = OwningComponentOf(const_cast<TcxCustomCheckBoxProperties*>(this));
  return component && component->ComponentState().Contains(csLoading);
}

void TcxCustomCheckBoxProperties::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxCustomCheckBoxProperties*>(Source)) {
    UpdateEditProperties(this, [&] {
      TcxCustomEditProperties::Assign(Source);
      SetAllowGrayed(source->FAllowGrayed);
      SetDisplayChecked(source->FDisplayChecked);
      SetDisplayUnchecked(source->FDisplayUnchecked);
      SetDisplayGrayed(source->FDisplayGrayed);
      SetFullFocusRect(source->FFullFocusRect);
      // Copies the picture into this object's own bitmap; when the source has none, the null frees
      // ours.
      SetGlyph(source->FGlyph);
      SetGlyphCount(source->FGlyphCount);
      SetMultiLine(source->FMultiLine);
      SetNullStyle(source->FNullStyle);
      SetUseAlignmentWhenInplace(source->FUseAlignmentWhenInplace);
      // The three values go in together because setting them singly could be refused. Going from
      // true/false to false/true, SetValueChecked(false) would clash with the unchecked value
      // still in place.
      SetStateValues(source->FValueChecked, source->FValueUnchecked, source->FValueGrayed);
    });
    return;
  }
  TcxCustomEditProperties::Assign(Source);
}

void TcxCustomCheckBoxProperties::DefineProperties(TFiler* Filer) {
  TcxCustomEditProperties::DefineProperties(Filer);
  using P = TcxCustomCheckBoxProperties;
  // Caption has a reader but no writer: a caption found in a form is accepted, PropertiesChanged
  // then moves it to the control, and it is never written from here.
  Filer->DefineProperty(L"Caption", TReaderProc(this, &P::ReadCaption), TWriterProc(), false);
  Filer->DefineProperty(L"ValueChecked", TReaderProc(this, &P::ReadValueChecked),
                        TWriterProc(this, &P::WriteValueChecked), IsValueCheckedStored());
  Filer->DefineProperty(L"ValueGrayed", TReaderProc(this, &P::ReadValueGrayed),
                        TWriterProc(this, &P::WriteValueGrayed), IsValueGrayedStored());
  Filer->DefineProperty(L"ValueUnchecked", TReaderProc(this, &P::ReadValueUnchecked),
                        TWriterProc(this, &P::WriteValueUnchecked), IsValueUncheckedStored());
}

void TcxCustomCheckBoxProperties::SetCaption(const String& Value) { SetField(FCaption, Value); }

// Creates the bitmap on first request and hooks its change notice, so editing the picture in place
// reaches Changed. Since asking creates it, code that only wants to know whether there is one must
// ask HasGlyph first, as Calculate does.
TBitmap* TcxCustomCheckBoxProperties::GetGlyph() {
  if (!FGlyph) {
    FGlyph = new TBitmap();
    FGlyph->OnChange = TNotifyEvent(this, &TcxCustomCheckBoxProperties::GlyphChanged);
  }
  return FGlyph;
}

// The caller keeps its bitmap: the content is copied into the one owned here, and the change is
// then reported through GlyphChanged. Only the null case, which frees the bitmap, reports the
// change itself.
void TcxCustomCheckBoxProperties::SetGlyph(TBitmap* Value) {
  if (!Value) {
    delete FGlyph;
    FGlyph = nullptr;
    Changed();
    return;
  }
  GetGlyph()->Assign(Value);
}

void TcxCustomCheckBoxProperties::GlyphChanged(TObject*) { Changed(); }

void TcxCustomCheckBoxProperties::SetGlyphCount(int Value) {
  if (FGlyphCount == Value) return;
  FGlyphCount = Value;
  // Without a picture the count has no effect on the drawing, so nothing is reported.
  if (FGlyph) Changed();
}

// Decides whether one of the three state values may be replaced. They must stay distinct, or a
// value could no longer be turned back into one state, and only the grayed value may be null.
// While the form loads everything passes, because the values arrive one after another and a pair
// such as false/true would clash with the old values halfway. A value equal to the one already
// held is refused too, so setting it again reports nothing.
bool TcxCustomCheckBoxProperties::AcceptsValue(const Variant& AValue, bool ANullAllowed) const {
  if (IsOwnerLoading()) return true;
  if (!ANullAllowed && AValue.IsNull()) return false;
  return !VariantsEqualStrict(AValue, FValueChecked) && !VariantsEqualStrict(AValue, FValueUnchecked) &&
         !VariantsEqualStrict(AValue, FValueGrayed);
}

void TcxCustomCheckBoxProperties::SetValueChecked(const Variant& Value) {
  if (!AcceptsValue(Value, false)) return;
  FValueChecked = Value;
  Changed();
}

void TcxCustomCheckBoxProperties::SetValueUnchecked(const Variant& Value) {
  if (!AcceptsValue(Value, false)) return;
  FValueUnchecked = Value;
  Changed();
}

void TcxCustomCheckBoxProperties::SetValueGrayed(const Variant& Value) {
  if (!AcceptsValue(Value, true)) return;
  FValueGrayed = Value;
  Changed();
}

void TcxCustomCheckBoxProperties::SetStateValues(const Variant& AChecked, const Variant& AUnchecked,
                                                 const Variant& AGrayed) {
  // Checks the new set against itself, not against the old values, under the rules of
  // AcceptsValue: checked and unchecked not null, all three distinct. A bad set is dropped whole
  // and the old values stay.
  if (AChecked.IsNull() || AUnchecked.IsNull() || VariantsEqualStrict(AChecked, AUnchecked) ||
      VariantsEqualStrict(AChecked, AGrayed) || VariantsEqualStrict(AUnchecked, AGrayed))
    return;
  // An identical set must not report a change, since Changed makes the editors react.
  if (VariantsEqualStrict(AChecked, FValueChecked) && VariantsEqualStrict(AUnchecked, FValueUnchecked) &&
      VariantsEqualStrict(AGrayed, FValueGrayed))
    return;
  FValueChecked = AChecked;
  FValueUnchecked = AUnchecked;
  FValueGrayed = AGrayed;
  Changed();
}

bool TcxCustomCheckBoxProperties::IsDisplayCheckedStored() const {
  return FDisplayChecked != ResolveResourceString(&cxSEditCheckBoxChecked);
}
bool TcxCustomCheckBoxProperties::IsDisplayUncheckedStored() const {
  return FDisplayUnchecked != ResolveResourceString(&cxSEditCheckBoxUnchecked);
}
bool TcxCustomCheckBoxProperties::IsDisplayGrayedStored() const {
  return FDisplayGrayed != ResolveResourceString(&cxSEditCheckBoxGrayed);
}
bool TcxCustomCheckBoxProperties::IsValueCheckedStored() const { return !VariantsEqualStrict(FValueChecked, Variant(true)); }
bool TcxCustomCheckBoxProperties::IsValueUncheckedStored() const {
  return !VariantsEqualStrict(FValueUnchecked, Variant(false));
}

// Reduces any edit value to 1, 0 or 2. With "Y" and "N" as the checked and unchecked values, "Y"
// gives 1, "N" gives 0, and "?" or null gives 2: a value that matches neither is shown as grayed,
// without being compared with the grayed value.
void TcxCustomCheckBoxProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool) {
  if (AreVariantsEqual(AEditValue, FValueChecked))
    DisplayValue = Variant(1);
  else if (AreVariantsEqual(AEditValue, FValueUnchecked))
    DisplayValue = Variant(0);
  else
    DisplayValue = Variant(2);
}

// The one road from a value to a state; texts, comparison, filter rows and the control's State all
// go through it, so they agree on what an unknown value means.
TcxCheckBoxState TcxCustomCheckBoxProperties::GetStateOfValue(const Variant& AValue) {
  Variant display;
  PrepareDisplayValue(AValue, display, false);
  return SafeState(int(display.AsInt64()));
}

// Goes back from a state to a value, but is not an exact inverse: an unknown value such as "?"
// reads as grayed and comes back as FValueGrayed.
Variant TcxCustomCheckBoxProperties::StateToValue(TcxCheckBoxState AState) const {
  return AState == cbsChecked ? FValueChecked : AState == cbsUnchecked ? FValueUnchecked : FValueGrayed;
}

// Values count as equal when they show the same state, so two different unknown values are equal
// here.
bool TcxCustomCheckBoxProperties::CompareDisplayValues(const Variant& V1, const Variant& V2) {
  return GetStateOfValue(V1) == GetStateOfValue(V2);
}

String TcxCustomCheckBoxProperties::GetDisplayText(const Variant& AValue, bool) {
  switch (GetStateOfValue(AValue)) {
    case cbsChecked: return FDisplayChecked;
    case cbsUnchecked: return FDisplayUnchecked;
    default: return FDisplayGrayed;
  }
}

// Stricter than the display: an unknown value is drawn as grayed, yet it is valid only if it
// equals one of the three state values.
bool TcxCustomCheckBoxProperties::IsEditValueValid(const Variant& AValue) {
  return TcxCustomEditProperties::IsEditValueValid(AValue) &&
         (VariantsEqualStrict(AValue, FValueChecked) || VariantsEqualStrict(AValue, FValueUnchecked) ||
          VariantsEqualStrict(AValue, FValueGrayed));
}

// --- Glyph size and drawing ---------------------------------------------------------------------
TSize GetCheckBoxGlyphSize(TcxLookAndFeel* ALookAndFeel, TBitmap* AGlyph, int AGlyphCount) {
  // The order of choice (own picture, skin, theme, standard) matches the one in DrawCheckBoxGlyph;
  // if they differed, the rectangle would be sized for another glyph than the one drawn. A picture
  // 78 wide and 13 high with 6 cells gives 13 by 13. A count of zero or less means no own picture,
  // which also guards the division.
  if (AGlyphCount > 0 && AGlyph && !AGlyph->Empty()) return TSize{AGlyph->Width() / AGlyphCount, AGlyph->Height()};
  if (ALookAndFeel && ALookAndFeel->CurrentSkinPainter())
    return ALookAndFeel->CurrentSkinPainter()->GetCheckGlyphSize();
  if (ALookAndFeel && ALookAndFeel->NativeStyle() && CanUseThemeKind(totButton))
    return TcxWinXPLookAndFeelPainter::Instance()->GetCheckGlyphSize();
  return TcxStandardLookAndFeelPainter::Instance()->GetCheckGlyphSize();
}

namespace {

void DrawCustomGlyph(TcxCanvas* ACanvas, const TRect& G, const TcxCheckBoxGlyphParams& P) {
  // The cells lie side by side in one row. With cells 13 wide, index 2 is copied from x = 26. The
  // caller has already made sure that the count is above zero and the picture is not empty.
  const int index = GetCheckBoxGlyphIndex(P.State, P.PaintState, P.GlyphCount);
  const int cell = P.Glyph->Width() / P.GlyphCount;
  TBitmap image;
  image.SetSize(G.Right - G.Left, G.Bottom - G.Top);
  image.Canvas()->Brush()->SetColor(P.BackgroundColor == clNone ? TColor(clWindow) : P.BackgroundColor);
  image.Canvas()->FillRect(TRect{0, 0, image.Width(), image.Height()});
  // A picture may have fewer cells than there are states. A state without a cell leaves only the
  // filled background and does not read past the picture's edge.
  if (index < P.GlyphCount) {
    // Centres vertically when picture and rectangle differ in height: 16 against 12 starts at row
    // 2.
    const int top = (P.Glyph->Height() - image.Height()) / 2;
    BitBlt(image.Canvas()->Handle(), 0, 0, image.Width(), image.Height(), P.Glyph->Canvas()->Handle(),
           index * cell, top, SRCCOPY);
  }
  image.SetTransparent(true);
  DrawEditGlyph(ACanvas, G.Left, G.Top, nullptr, ColorToRGB(P.BackgroundColor == clNone ? clWindow : P.BackgroundColor),
                P.PaintState != ecpsDisabled, &image);
}

void DrawNativeGlyph(TcxCanvas* ACanvas, const TRect& G, const TcxCheckBoxGlyphParams& P) {
  // Reached only with Native set, which Calculate does only after CanUseThemeKind has agreed, so a
  // theme handle for buttons can be expected here.
  HTHEME theme = AcquireThemeHandle(totButton);
  const RECT r{G.Left, G.Top, G.Right, G.Bottom};
  DrawThemeBackground(theme, ACanvas->Handle(), 3, GetCheckThemeState(P.State, P.PaintState), &r, nullptr);
}

// The frame of the drawn look, by border look; answers the rectangle inside it.
void DrawGlyphBorder(TcxCanvas* ACanvas, const TRect& G, int AInset, const TcxCheckBoxGlyphParams& P) {
  // The strip between the rectangle's edge and the frame belongs to the background. It is painted
  // only for an opaque box; a transparent one keeps what is already behind it.
  if (P.Opaque && AInset > 0) ACanvas->FrameRectBorders(G, P.BackgroundColor, AInset);
  const TRect r = Inflated(G, -AInset);
  switch (P.BorderStyle) {
    case cbsSingle: ACanvas->FrameRectBorders(r, P.BorderColor, 1); break;
    case cbsThick: ACanvas->FrameRectBorders(r, P.BorderColor, 2); break;
    case cbsFlat:
      ACanvas->Draw3DEdge(r, true, true);
      ACanvas->FrameRectBorders(Inflated(r, -1), clBtnFace, 1);
      break;
    case cbs3D:
      ACanvas->Draw3DEdge(r, true, true);
      ACanvas->DrawTwoColorFrame(Inflated(r, -1), cl3DDkShadow, cl3DLight);
      break;
    case cbsUltraFlat:
    case cbsOffice11: {
      const bool office = P.BorderStyle == cbsOffice11;
      TColor color = clBtnShadow;
      // An idle Office box has a dark frame. Both looks take the highlight colour when hot,
      // pressed, focused while normal, or in the designer unless disabled. What is left, such as a
      // disabled box, keeps the shadow colour.
      if (office && P.PaintState == ecpsNormal && !P.Designing && !P.Focused)
        color = clBtnText;
      else if (P.PaintState == ecpsHot || P.PaintState == ecpsPressed ||
               (P.Designing && P.PaintState != ecpsDisabled) || (P.PaintState == ecpsNormal && P.Focused))
        color = GetEditHighlightBorderColor(office);
      ACanvas->FrameRectBorders(r, color, 1);
      break;
    }
    default: break;
  }
}

void DrawCheckMark(TcxCanvas* ACanvas, const TRect& R, TColor AColor) {
  TBitmap* mask = CheckMarkMask();
  // Before the unit starts and after it ends there is no mask, and the mark is simply left out.
  if (!mask) return;
  ACanvas->SaveDeviceState();
  ACanvas->IntersectClipRectangle(R);
  HDC dc = ACanvas->Handle();
  HBRUSH brush = CreateSolidBrush(ColorToRGB(AColor));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  // When a monochrome bitmap is copied to a colour context, its 0 bits take the text colour and
  // its 1 bits the background colour. Black and white keep the mask as it was made, while the
  // brush carries the colour of the mark.
  const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
  // The mask covers the whole glyph, but R is the glyph less 2 pixels on each side, so the copy
  // starts 2 pixels further up and left. For a glyph at 10, R starts at 12 and the mask goes back
  // to 10; the clip to R protects the frame.
  BitBlt(dc, R.Left - 2, R.Top - 2, mask->Width(), mask->Height(), mask->Canvas()->Handle(), 0, 0, 0xB8074A);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBack);
  // The old brush is put back before the new one is deleted, since GDI must not lose a brush that
  // is still selected.
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  ACanvas->RestoreDeviceState();
}

void DrawDrawnGlyph(TcxCanvas* ACanvas, const TRect& G, const TcxCheckBoxGlyphParams& P) {
  const int inset = GetCheckBoxBorderInset(P.BorderStyle, false);
  // Draws the frame first and then only fills the area 2 pixels inside it, so the two do not paint
  // over each other.
  DrawGlyphBorder(ACanvas, G, inset, P);
  const TRect r = Inflated(G, -2);
  const bool inactive = P.State == cbsGrayed && P.NullStyle == nssInactive;
  // A grayed box bears a mark only in the nssGrayedChecked style. The nssUnchecked style does not
  // arrive here, as DrawCheckBoxGlyph has already turned it into an unchecked state.
  const bool marked = P.State == cbsChecked || (P.State == cbsGrayed && P.NullStyle == nssGrayedChecked);
  if (P.BorderStyle == cbsUltraFlat || P.BorderStyle == cbsOffice11) {
    const bool office = P.BorderStyle == cbsOffice11;
    TColor face = clWindow;
    switch (P.PaintState) {
      case ecpsNormal: face = inactive ? TColor(clBtnFace) : TColor(clWindow); break;
      case ecpsHot: face = GetEditButtonHighlightColor(false, office); break;
      case ecpsPressed: face = GetEditButtonHighlightColor(true, office); break;
      default: face = clBtnFace; break;
    }
    ACanvas->FillRect(r, face);
    // The full text colour is kept for a checked box that is enabled; a grayed or disabled one
    // gets its mark in the shadow colour.
    if (marked)
      DrawCheckMark(ACanvas, r,
                    P.State == cbsChecked && P.PaintState != ecpsDisabled ? TColor(clBtnText) : TColor(clBtnShadow));
    return;
  }
  UINT flags = DFCS_BUTTONCHECK;
  // A disabled box is drawn as a pushed three-state button in every state, so the flags tell only
  // marked from unmarked: unchecked, and grayed without a mark, get DFCS_INACTIVE, the rest
  // DFCS_CHECKED.
  if (P.PaintState == ecpsDisabled) {
    flags |= DFCS_BUTTON3STATE | DFCS_PUSHED;
    flags |= P.State == cbsUnchecked || (P.State == cbsGrayed && P.NullStyle != nssGrayedChecked) ? DFCS_INACTIVE
                                                                                                 : DFCS_CHECKED;
  } else {
    if (P.State == cbsChecked) flags |= DFCS_CHECKED;
    if (P.State == cbsGrayed) {
      flags |= DFCS_BUTTON3STATE;
      if (P.NullStyle == nssInactive) flags |= DFCS_INACTIVE;
      if (P.NullStyle == nssGrayedChecked) flags |= DFCS_CHECKED;
    }
    if (P.PaintState == ecpsPressed) flags |= DFCS_PUSHED;
  }
  if (P.BorderStyle != cbs3D) flags |= DFCS_FLAT;
  ACanvas->SaveDeviceState();
  ACanvas->IntersectClipRectangle(r);
  // The system draws its own frame along the edge, so it is given a rectangle 2 pixels larger than
  // the clip. Its frame falls outside the clip, and the one from DrawGlyphBorder stays.
  RECT frame{r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2};
  DrawFrameControl(ACanvas->Handle(), &frame, DFC_BUTTON, flags);
  ACanvas->RestoreDeviceState();
}

}  // namespace

void DrawCheckBoxGlyph(TcxCanvas* ACanvas, const TRect& G, const TcxCheckBoxGlyphParams& AParams) {
  // Works on a copy that is put in order first, so the branches below need not repeat it: a box
  // that is not opaque has no background colour, and a grayed box in the nssUnchecked style is
  // drawn as unchecked.
  TcxCheckBoxGlyphParams p = AParams;
  if (!p.Opaque) p.BackgroundColor = clNone;
  if (p.State == cbsGrayed && p.NullStyle == nssUnchecked) p.State = cbsUnchecked;
  if (p.GlyphCount > 0 && p.Glyph && !p.Glyph->Empty()) {
    DrawCustomGlyph(ACanvas, G, p);
  } else if (p.SkinPainter) {
    if (p.Opaque) ACanvas->FillRect(G, p.BackgroundColor);
    // Indexed by the paint state, so the order here must follow that of the ecps values.
    static constexpr TcxButtonState states[] = {cxbsNormal, cxbsHot, cxbsPressed, cxbsDisabled};
    p.SkinPainter->PaintCheckBox(ACanvas, G, states[p.PaintState], p.State);
  } else if (p.Native) {
    DrawNativeGlyph(ACanvas, G, p);
  } else {
    DrawDrawnGlyph(ACanvas, G, p);
  }
}

// --- View data ----------------------------------------------------------------------------------
TAlignment TcxCustomCheckBoxViewData::AlignmentInForce() {
  // In a host a box without a caption has nothing to align to and is centred, unless
  // UseAlignmentWhenInplace asks otherwise. The answer depends on Caption, which Calculate may
  // have cleared for the moment, so it can differ inside and outside that method.
  const TAlignment alignment = CheckProperties()->CheckAlignment();
  if (!IsHosted) return alignment;
  return CheckProperties()->UseAlignmentWhenInplace() || !Caption.empty() ? alignment : taCenter;
}

TcxTextFlags TcxCustomCheckBoxViewData::GetDrawTextFlags() {
  return GetCheckBoxTextFlags(AlignmentInForce(), CheckProperties()->MultiLine(), IsHosted);
}

void TcxCustomCheckBoxViewData::Calculate(TcxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                          int AButtonCode, TShiftState AShift, TcxCustomEditViewInfo* AViewInfo,
                                          bool AIsMouseEvent) {
  // The base comes first, because the steps below build on the client and border rectangles it
  // leaves in the view info. The view info must be a check box's, as the cast is not checked.
  TcxCustomEditViewData::Calculate(ACanvas, ABounds, P, AButtonCode, AShift, AViewInfo, AIsMouseEvent);
  auto* v = static_cast<TcxCustomCheckBoxViewInfo*>(AViewInfo);
  TcxCustomCheckBoxProperties* properties = CheckProperties();
  // A host's cell shows the glyph alone: the caption is out of the layout
  // and the drawing, and back for everything else.
  struct TCaptionAside {
    // Holds a reference to the caption and a copy of its text. The destructor puts the text back
    // on every way out of Calculate, an exception included; CalcEditSize reads the caption again
    // after the call.
    String& Caption;
    const String Saved;
    TCaptionAside(String& ACaption, bool AAside) : Caption(ACaption), Saved(ACaption) {
      if (AAside) Caption.clear();
    }
    ~TCaptionAside() { Caption = Saved; }
  } aside(Caption, IsHosted && !properties->UsesEmbeddedLayout());
  auto* box = dynamic_cast<TcxCustomCheckBox*>(v->Edit);
  // The control itself has no border: the border look chosen in the style goes to the glyph's
  // frame, through GlyphBorderLook below.
  v->EditBorderStyle = ebsNone;
  v->BorderStyle = cbsNone;
  v->NativeBackground = box && box->UsesNativeBackground();
  v->Designing = State.DesignTime;
  v->State = PreviewMode ? cbsChecked : CheckState;
  v->NullStyle = properties->NullStyle();
  // Asking HasGlyph first keeps GetGlyph from creating an empty bitmap just by painting.
  v->Glyph = properties->HasGlyph() ? properties->GetGlyph() : nullptr;
  v->GlyphCount = properties->GlyphCount();
  v->HasCustomGlyph = v->GlyphCount > 0 && v->Glyph && !v->Glyph->Empty();
  TcxLookAndFeel* lookAndFeel = Style->MainStyle()->LookAndFeel();
  // A skin comes before the theme, and the theme before the drawn look, so at most one of skin and
  // native is in force.
  TcxCustomLookAndFeelPainterClass skin = v->UsesSkinPainter ? v->Painter : nullptr;
  const bool native = !skin && NativeStyle && CanUseThemeKind(totButton);
  v->NativeStyle = native;
  const bool hotTrack = Style->HotTrack() && !State.DesignTime && !IsHosted && (State.Focused || Hot);
  v->GlyphBorderLook = GetCheckBoxBorderStyle(int(Style->BorderStyle()), hotTrack);
  v->CheckBorderInset = GetCheckBoxBorderInset(v->GlyphBorderLook, native || v->HasCustomGlyph || skin);
  if (IsHosted && v->GlyphBorderLook == cbsSingle)
    v->BorderColor = Hot || (State.DesignTime && State.Enabled) ? TColor(clHighlight) : TColor(clBtnShadow);
  TcxCheckPaintStateParams ps;
  ps.Enabled = State.Enabled;
  ps.SpaceHeld = SpaceHeld;
  ps.Designing = State.DesignTime;
  ps.MouseInside = PointIn(P, v->BorderRect);
  ps.LeftHeld = AShift.Contains(ssLeft);
  ps.OtherButtonHeld = AShift.Contains(ssRight) || AShift.Contains(ssMiddle);
  ps.LeftButtonEvent = AButtonCode == 1 && AIsMouseEvent;
  // The paint state is worked out from the one before as well as from mouse and keys.
  // StoreButtonStates must therefore have saved the old state before this runs, and StateRefreshed
  // compares the two afterwards.
  ps.Previous = v->PreviousPaintState;
  v->PaintState = CalcCheckPaintState(ps);
  const TAlignment alignment = AlignmentInForce();
  v->Alignment = alignment;
  // Size, then glyph rectangle, then text rectangle: each is derived from the one before, so the
  // order cannot change.
  const TSize glyph = GetCheckBoxGlyphSize(lookAndFeel, v->Glyph, v->GlyphCount);
  v->GlyphRect = CalcCheckBoxRect(v->ClientRect, glyph, int(alignment));
  TColor skinText = clDefault, skinBack = clDefault;
  v->GetSkinColors(skinBack, skinText);
  v->CaptionColorAssigned = Style->IsValueAssigned(svTextColor) || ColorAssigned || (skin && skinText != clDefault);
  // A disabled caption gets the disabled look only when nothing else settles its appearance. An
  // assigned colour, the theme, or a box that serves as another control's inner editor keeps the
  // normal drawing.
  v->CaptionEnabled = State.Enabled || v->CaptionColorAssigned || native || (box && Supports<IcxContainerInnerControl>(box));
  v->TextBounds = CalcCheckBoxTextRect(v->ClientRect, v->GlyphRect, int(alignment), !v->CaptionEnabled && !skin);
  v->TextFlags = unsigned(GetDrawTextFlags());
  v->DisplayText = Caption;
  v->BackgroundColor = Style->Color();
  if (skinBack != clDefault) v->BackgroundColor = skinBack;
  v->FocusArea = TRect{};
  // A focus rectangle needs a caption to surround, so a hosted, centred or unlabelled box has
  // none, and FocusArea stays empty.
  if (!IsHosted && State.Focused && alignment != taCenter && !v->DisplayText.empty()) {
    TRect area = v->TextBounds;
    // Without FullFocusRect the area shrinks to the measured text. With no canvas nothing can be
    // measured and the full text rectangle is used.
    if (!properties->FullFocusRect() && ACanvas) {
      if (v->Font) ACanvas->SetFont(v->Font);
      ACanvas->CalcTextRect(v->DisplayText, area, TcxTextFlags(v->TextFlags));
    }
    area = TRect{area.Left - 1, area.Top - 1, area.Right + 1, area.Bottom + 2};
    // The area may exceed the text rectangle by one pixel at most and must end inside the border.
    // For text bounds 20, 2, 100, 18 and a full focus rectangle, the growth gives 19, 1, 101, 20;
    // the limit brings the bottom back to 19, and a border ending at 101 brings the right edge to
    // 100.
    const TRect limit = Inflated(v->TextBounds, 1);
    area.Left = std::max(area.Left, limit.Left);
    area.Top = std::max(area.Top, limit.Top);
    area.Right = std::min({area.Right, limit.Right, v->BorderRect.Right - 1});
    area.Bottom = std::min(area.Bottom, limit.Bottom);
    v->FocusArea = area;
  }
}

// Nothing is added here, because CalcEditSize works out the whole size itself.
TSize TcxCustomCheckBoxViewData::CalcEditContentSize(TcxCanvas*, const Variant&, const TcxEditSizeProperties&) {
  return TSize{};
}

TSize TcxCustomCheckBoxViewData::CalcEditSize(TcxCanvas* ACanvas, const Variant&, const TcxEditSizeProperties& ASize,
                                              TcxCustomEditViewInfo* AViewInfo) {
  // The larger of the glyph's height + 4 and the caption's, measured within
  // the caption rectangle of the given width.
  TcxCustomCheckBoxViewInfo vi;
  vi.Edit = AViewInfo ? AViewInfo->Edit : nullptr;
  const int width = ASize.Width >= 0 ? ASize.Width : 121;
  // A trial layout in a local view info, so the control's own is left alone. The height of 1000 is
  // only room to measure in, and the point (-1, -1) keeps the mouse outside the box.
  Calculate(ACanvas, TRect{0, 0, width, 1000}, TPoint{-1, -1}, 0, TShiftState{}, &vi, false);
  const TSize glyph = GetCheckBoxGlyphSize(Style->MainStyle()->LookAndFeel(), vi.Glyph, vi.GlyphCount);
  int textHeight = 0;
  if (ACanvas) {
    if (vi.Font) ACanvas->SetFont(vi.Font);
    // A centred box shows no caption but still gets the height of one line, measured with "Gg"; an
    // empty caption is treated the same way.
    const String text = vi.Alignment == taCenter ? String(L"Gg") : RemoveAccelChars(Caption);
    TRect r = vi.TextBounds;
    r.Bottom = r.Top + 1000;
    // Vertical alignment is taken out so that the text starts at the top of the tall trial
    // rectangle and the bottom edge gives its height.
    TcxTextFlags flags = TcxTextFlags(vi.TextFlags) & ~(cxAlignVCenter | cxAlignBottom);
    if (!CheckProperties()->MultiLine()) flags |= cxSingleLine;
    ACanvas->CalcTextRect(text.empty() ? String(L"Gg") : text, r, flags | cxAlignTop);
    textHeight = r.Bottom - r.Top;
  }
  // The content's height inside the border extents, so the glyph keeps its margin.
  const int border = vi.ClientRect.Top + (1000 - vi.ClientRect.Bottom);
  return TSize{width, std::max(int(glyph.cy) + 4, textHeight) + border};
}

// --- View info ----------------------------------------------------------------------------------
void TcxCustomCheckBoxViewInfo::Assign(TcxContainerViewInfo* AViewInfo) {
  TcxCustomTextEditViewInfo::Assign(AViewInfo);
  if (auto* v = dynamic_cast<TcxCustomCheckBoxViewInfo*>(AViewInfo)) {
    PaintState = v->PaintState;
    State = v->State;
    GlyphRect = v->GlyphRect;
  }
}

TcxRegion* TcxCustomCheckBoxViewInfo::CreateUpdateRegion(TcxContainerViewInfo* AViewInfo) {
  TcxRegion* region = TcxCustomTextEditViewInfo::CreateUpdateRegion(AViewInfo);
  auto* old = dynamic_cast<TcxCustomCheckBoxViewInfo*>(AViewInfo);
  // The base knows nothing of the glyph, so its rectangle is added when the check state or the
  // paint state differs from the older view.
  if (old && (old->PaintState != PaintState || old->State != State)) {
    TcxRegion glyph(GlyphRect);
    UniteRegions(region, &glyph);
  }
  return region;
}

void TcxCustomCheckBoxViewInfo::Shift(int DX, int DY) {
  TcxCustomTextEditViewInfo::Shift(DX, DY);
  GlyphRect = TRect{GlyphRect.Left + DX, GlyphRect.Top + DY, GlyphRect.Right + DX, GlyphRect.Bottom + DY};
  // An empty focus area stays at its zero coordinates. If it were moved, InvalidateChangedParts
  // would see two different rectangles and repaint for nothing.
  if (!IsEmptyRect(FocusArea))
    FocusArea = TRect{FocusArea.Left + DX, FocusArea.Top + DY, FocusArea.Right + DX, FocusArea.Bottom + DY};
}

// Keeps the paint state that is about to be replaced. Calculate passes it on as the previous
// state, and StateRefreshed needs it to recognise a finished click.
void TcxCustomCheckBoxViewInfo::StoreButtonStates() {
  TcxCustomTextEditViewInfo::StoreButtonStates();
  PreviousPaintState = PaintState;
}

bool TcxCustomCheckBoxViewInfo::InvalidateChangedParts(HWND AWindow, TcxCustomEditViewInfo* AOld) {
  bool result = TcxCustomTextEditViewInfo::InvalidateChangedParts(AWindow, AOld);
  auto* old = dynamic_cast<TcxCustomCheckBoxViewInfo*>(AOld);
  // Without a window there is nothing to invalidate, and the answer of the base stands.
  if (old && AWindow && (old->PaintState != PaintState || old->State != State || !(old->FocusArea == FocusArea))) {
    // The whole box: a changed state may change the focus rectangle and caption colour too.
    InvalidateRect(AWindow, nullptr, FALSE);
    result = true;
  }
  return result;
}

void TcxCustomCheckBoxViewInfo::DrawText(TcxCanvas* ACanvas) {
  if (DisplayText.empty() || Alignment == taCenter) return;
  if (Font) ACanvas->SetFont(Font);
  ACanvas->Font()->SetColor(TextColor);
  // A clear brush keeps the text from painting its own background over the one already drawn; the
  // solid style is set again for the drawing that follows.
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->DrawTextInRect(DisplayText, TextBounds, TcxTextFlags(TextFlags), CaptionEnabled);
  ACanvas->Brush()->SetStyle(bsSolid);
}

void TcxCustomCheckBoxViewInfo::PaintBackgroundAndBorder(TcxCanvas* ACanvas) {
  TcxCustomLookAndFeelPainterClass skin = UsesSkinPainter ? Painter : nullptr;
  const int kind = GetBackgroundKind(nullptr, Bounds);
  const bool transparent = IsEditBackgroundTransparent(kind);
  const bool glyphMayNotCover =
      skin || HasCustomGlyph || (NativeStyle && IsThemeBackgroundPartiallyTransparent(
                                                    AcquireThemeHandle(totButton), 3, GetCheckThemeState(State, PaintState)));
  ACanvas->SaveDeviceState();
  // The glyph's inside is cut out of the background to avoid painting it twice, which would
  // flicker. It stays in only when the background is transparent and the glyph may let it show
  // through; an opaque glyph fills its own ground. The strip of CheckBorderInset around the frame
  // still belongs to the background.
  if (!(transparent && glyphMayNotCover)) ACanvas->ExcludeClipRectangle(Inflated(GlyphRect, -CheckBorderInset));
  DrawBackgroundByKind(ACanvas, Bounds, true, TRect{});
  ACanvas->RestoreDeviceState();
  TcxCheckBoxGlyphParams p;
  p.State = State;
  p.NullStyle = NullStyle;
  p.SkinPainter = skin;
  p.Focused = Focused;
  p.Designing = Designing;
  p.Opaque = !transparent;
  p.BackgroundColor = BackgroundColor;
  p.BorderColor = BorderColor;
  p.Native = NativeStyle;
  p.BorderStyle = GlyphBorderLook;
  p.GlyphCount = GlyphCount;
  p.Glyph = Glyph;
  p.PaintState = PaintState;
  // Comes after the background, which may have been painted across the glyph's area; caption and
  // focus rectangle follow on top.
  DrawCheckBoxGlyph(ACanvas, GlyphRect, p);
  if (Alignment != taCenter) DrawText(ACanvas);
  if (!IsEmptyRect(FocusArea)) {
    ACanvas->Font()->SetColor(TextColor);
    ACanvas->Brush()->SetColor(BackgroundColor);
    ACanvas->DrawFocusRect(FocusArea);
  }
}

// --- Control ------------------------------------------------------------------------------------
TcxCustomCheckBox::TcxCustomCheckBox(TComponent* AOwner)
    : TcxCustomCheckBox(AOwner, false, TcxCustomCheckBoxProperties::StaticClass()) {}

TcxCustomCheckBox::TcxCustomCheckBox(TComponent* AOwner, bool AIsHosted, TClass APropertiesClass)
    : TcxCustomEdit(AOwner, AIsHosted, APropertiesClass) {
  Initialize();
}

// The action link has this box as its client, so it is released while the box is still whole.
TcxCustomCheckBox::~TcxCustomCheckBox() { FActionLink.reset(); }

// The base's Initialize ran in the base constructor, before this class
// existed: the kind's part runs again here.
void TcxCustomCheckBox::Initialize() {
  if (!FProperties) return;
  TControlStyle style = ControlStyle();
  // Without this the second press of a quick pair would arrive as a double click; now it is an
  // ordinary press and toggles again.
  style.Exclude(csDoubleClicks);
  SetControlStyle(style);
  SetParentColor(true);
  SetWidth(121);
  // The value and the view's state are set directly, so that building a box raises no Click or
  // change event. Both must agree, because PropertiesChanged takes a difference between them for a
  // change of state.
  FEditValue = CheckProperties()->StateToValue(cbsUnchecked);
  CheckViewInfo()->State = cbsUnchecked;
}

// The view data works on copies of the caption, the state and the held Space key, so Calculate
// need not ask the control for them.
void TcxCustomCheckBox::InitializeViewData(TcxCustomEditViewData* AViewData) {
  TcxCustomEdit::InitializeViewData(AViewData);
  if (auto* data = dynamic_cast<TcxCustomCheckBoxViewData*>(AViewData)) {
    data->Caption = Caption();
    data->CheckState = State();
    data->SpaceHeld = FSpaceHeld;
  }
}

// There is no stored state: it is worked out from the edit value and the current properties each
// time. The view info's State is only the one last shown.
TcxCheckBoxState TcxCustomCheckBox::State() { return ActiveCheckProperties()->GetStateOfValue(EditValue()); }

void TcxCustomCheckBox::SetState(TcxCheckBoxState Value) {
  // While the form loads, the state values may still change, so the state is only noted and Loaded
  // applies it.
  if (IsLoading()) {
    FLoadedState = Value;
    FLoadedStateAssigned = true;
    return;
  }
  // Compares states, not values: setting grayed on a box that holds an unknown value leaves that
  // value as it is.
  if (Value == State()) return;
  Variant value;
  DisplayToEditValue(Variant(int(Value)), value, false);
  AssignEditValueWithClick(value);
}

bool TcxCustomCheckBox::IsStateStored() {
  // A state that follows the action is not written, since the action brings it along.
  if (FActionLink && FActionLink->IsCheckedLinked()) return false;
  return State() != cbsUnchecked;
}

void TcxCustomCheckBox::DisplayToEditValue(const Variant& ADisplayValue, Variant& AEditValue, bool) {
  // Takes a state number from 0 to 2 and gives the matching value. Other numbers and values that
  // are not ordinal give an empty variant.
  const int64_t display = VarIsOrdinal(ADisplayValue) ? ADisplayValue.AsInt64() : -1;
  if (display < 0 || display > 2) {
    AEditValue = Variant();
    return;
  }
  AEditValue = ActiveCheckProperties()->StateToValue(TcxCheckBoxState(display));
}

void TcxCustomCheckBox::InternalSetEditValue(const Variant& Value, bool AValidateEditValue) {
  // The state is read before and after the base stores the value, and only a difference between
  // the two counts as a click. Replacing one unknown value by another stays grayed and raises
  // nothing here.
  const TcxCheckBoxState previous = State();
  TcxCustomEdit::InternalSetEditValue(Value, AValidateEditValue);
  const TcxCheckBoxState current = State();
  if (current != previous) {
    // Set before the events, so that a handler which changes the properties does not make
    // PropertiesChanged find an old state and report the same change twice.
    CheckViewInfo()->State = current;
    Click();
    DoChange();
  }
  RefreshViewStateAtCursor(this, false);
  Invalidate();
}

void TcxCustomCheckBox::Toggle() {
  // The change events stay locked while the value is set and are released on both ways out; a lock
  // left behind by an exception would silence the box for good. Posting comes after the release
  // and is skipped when setting the state fails.
  LockChangeEvents(true);
  try {
    const TUserActionScope user(this, true);
    SetState(NextCheckBoxState(State(), ActiveCheckProperties()->AllowGrayed()));
  } catch (...) {
    LockChangeEvents(false, true);
    throw;
  }
  LockChangeEvents(false, true);
  if (ActiveProperties()->ImmediatePost() && HasValueToPost() && ValidateEdit(true)) PostEditValue();
}

bool TcxCustomCheckBox::HasNativeLook() {
  TcxLookAndFeel* lookAndFeel = Style()->LookAndFeel();
  return lookAndFeel && !lookAndFeel->CurrentSkinPainter() && lookAndFeel->NativeStyle() && CanUseThemeKind(totButton);
}

bool TcxCustomCheckBox::UsesNativeBackground() {
  return HasNativeLook() && ParentBackground() && !IsHosted() && !Transparent();
}

void TcxCustomCheckBox::Loaded() {
  LockChangeEvents(true);
  LockClick(true);
  try {
    TcxCustomEdit::Loaded();
    // The streamed state can be applied now that the state values are known. Without one, an
    // unbound box is set to unchecked: the value false from the constructor would read as grayed
    // if the form made "N" the unchecked value. A data-bound box keeps its value.
    if (FLoadedStateAssigned)
      SetState(FLoadedState);
    else if (!IsDataBoundEditor())
      SetState(cbsUnchecked);
    // Cleared only after the state has been set; until then ActionChange leaves the state alone.
    FLoadedStateAssigned = false;
  } catch (...) {
    LockClick(false);
    LockChangeEvents(false, false);
    throw;
  }
  LockClick(false);
  LockChangeEvents(false, false);
}

void TcxCustomCheckBox::PropertiesChanged(TObject* Sender) {
  TcxCustomCheckBoxProperties* properties = ActiveCheckProperties();
  // A caption left in the properties belongs to the control. It is cleared under the lock, since
  // the clearing would otherwise count as another change and lead back here.
  if (!properties->Caption().empty()) {
    SetCaption(properties->Caption());
    properties->LockChanges(true);
    properties->SetCaption(String());
    properties->LockChanges(false);
  }
  const TcxCheckBoxState state = State();
  // New state values can change the state although the edit value is the same: "Y" is grayed until
  // ValueChecked becomes "Y". That is treated like any other change of state, with a click and a
  // change event.
  if (CheckViewInfo()->State != state) {
    CheckViewInfo()->State = state;
    Invalidate();
    Click();
    DoChange();
  }
  TcxCustomEdit::PropertiesChanged(Sender);
}

void TcxCustomCheckBox::FillSizeProperties(TcxEditSizeProperties& ASize) {
  ASize = TcxEditSizeProperties{};
  ASize.Height = 0;
  ASize.MaxLineCount = ActiveCheckProperties()->MultiLine() ? 0 : 1;
  ASize.Width = Width();
}

// --- Keys and mouse -----------------------------------------------------------------------------
void TcxCustomCheckBox::HandleEditKey(uint16_t& Key, TShiftState Shift) {
  TcxCustomCheckBoxViewInfo* vi = CheckViewInfo();
  // Space only presses the glyph; the toggle waits for the release in DoEditKeyUp. A glyph already
  // pressed or disabled does not take the key.
  if (Key == VK_SPACE && (vi->PaintState == ecpsNormal || vi->PaintState == ecpsHot)) {
    FSpaceHeld = true;
    RefreshViewStateAtCursor(this, false);
    Key = 0;
    return;
  }
  TcxCustomEdit::HandleEditKey(Key, Shift);
}

void TcxCustomCheckBox::DoEditKeyUp(uint16_t& Key, TShiftState Shift) {
  // Only a Space whose press was taken by HandleEditKey toggles. One pressed elsewhere, or given
  // up in DoExit, goes to the base.
  if (Key == VK_SPACE && FSpaceHeld) {
    FSpaceHeld = false;
    RefreshViewStateAtCursor(this, false);
    Invalidate();
    Toggle();
    return;
  }
  TcxCustomEdit::DoEditKeyUp(Key, Shift);
}

void TcxCustomCheckBox::DoEditKeyPress(wchar_t& Key) {
  if (Key == L' ') {
    // A hosted box may toggle on the character itself, but not while its glyph is pressed or
    // disabled. The character is swallowed in either case.
    if (IsHosted() && (CheckViewInfo()->PaintState == ecpsNormal || CheckViewInfo()->PaintState == ecpsHot)) Toggle();
    Key = 0;
    return;
  }
  TcxCustomEdit::DoEditKeyPress(Key);
}

// A release over the box after a press on it: the glyph goes from pressed to hot.
void TcxCustomCheckBox::StateRefreshed() {
  TcxCustomEdit::StateRefreshed();
  TcxCustomCheckBoxViewInfo* vi = CheckViewInfo();
  // Letting go outside the box leads from pressed to normal, not to hot, and so cancels the click.
  // While Space is held the change does not come from a mouse click and is ignored.
  if (vi->PreviousPaintState == ecpsPressed && vi->PaintState == ecpsHot && !FSpaceHeld) Toggle();
}

void TcxCustomCheckBox::DoExit() {
  // The release of Space will go to another control, so the press is given up here without a
  // toggle; otherwise the glyph would stay pressed.
  if (FSpaceHeld) {
    FSpaceHeld = false;
    RefreshViewStateAtCursor(this, false);
    Invalidate();
  }
  TcxCustomEdit::DoExit();
}

TcxContainerStyleValues TcxCustomCheckBox::GetUnstoredStyleValues() {
  TcxContainerStyleValues values = TcxCustomEdit::GetUnstoredStyleValues();
  values.Include(svEdges);
  return values;
}

void TcxCustomCheckBox::GetBorderBounds(TRect& R) {
  if (!IsHosted() && HasNativeLook() && Style()->TransparentBorder()) {
    // Leaves a margin of 2 pixels on each side: a box of 121 by 21 gets 2, 2, 119, 19.
    R = TRect{2, 2, Width() - 2, Height() - 2};
    return;
  }
  TcxCustomEdit::GetBorderBounds(R);
}

void TcxCustomCheckBox::CMDialogChar(TMessage& Message) {
  if (IsAccel(WPARAM(Message.WParam), Caption()) && CanFocus()) {
    SetFocus();
    // SetFocus can run handlers that move the focus on, so the toggle happens only if the box
    // really has it. The key counts as handled either way.
    if (Focused()) Toggle();
    Message.Result = 1;
    return;
  }
  TcxCustomEdit::Dispatch(Message);
}

void TcxCustomCheckBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DIALOGCHAR: CMDialogChar(Message); return;
    case WM_LBUTTONUP: {
      // The toggle comes from the view state; the platform's click on release must not.
      TControlState state = ControlState();
      state.Exclude(csClicked);
      SetControlState(state);
      TcxCustomEdit::Dispatch(Message);
      return;
    }
    case CM_TEXTCHANGED:
      // The base goes first, so the refreshed layout measures the new caption.
      TcxCustomEdit::Dispatch(Message);
      RefreshViewStateAtCursor(this, false);
      Invalidate();
      return;
    case CM_PARENTCOLORCHANGED:
      TcxCustomEdit::Dispatch(Message);
      if (HasNativeLook() && ParentBackground()) Invalidate();
      return;
    default: TcxCustomEdit::Dispatch(Message); return;
  }
}

// --- Action -------------------------------------------------------------------------------------
TBasicAction* TcxCustomCheckBox::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TcxCustomCheckBox::SetAction(TBasicAction* Value) {
  RelinkAction(this, FActionLink, Value, TNotifyEvent(this, &TcxCustomCheckBox::DoActionChange));
  // The box takes over the action's settings at once. While the form loads, CheckDefaults is true
  // and only properties still at their defaults are replaced, so a caption read from the form
  // survives.
  if (Value) ActionChange(Value, IsLoading());
}

void TcxCustomCheckBox::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (!action) return;
  if (!CheckDefaults || Caption().empty()) SetCaption(action->Caption());
  if (!CheckDefaults || Enabled()) SetEnabled(action->Enabled());
  if (!CheckDefaults || Hint().empty()) SetHint(action->Hint());
  if (!CheckDefaults || Visible()) SetVisible(action->Visible());
  // A state streamed with the form wins over the action's.
  if (FLoadedStateAssigned) return;
  // As the link would: a grayed box does not follow the action's Checked.
  if (State() != cbsGrayed && (!CheckDefaults || State() == cbsUnchecked)) {
    // Setting the state would otherwise lead to Click, and Click would execute the very action
    // whose state is being taken over.
    LockChangeEvents(true);
    LockClick(true);
    try {
      SetChecked(action->Checked());
    } catch (...) {
      LockClick(false);
      LockChangeEvents(false, false);
      throw;
    }
    LockClick(false);
    LockChangeEvents(false, false);
  }
}

void TcxCustomCheckBox::Click() {
  TBasicAction* action = Action();
  // A handler of the box's own, different from the action's, takes precedence and the action is
  // not executed from here. When both are the same, only the action runs, so the handler is not
  // called twice.
  if (OnClick && action && !(OnClick == action->OnExecute())) {
    TcxCustomEdit::Click();
    return;
  }
  // Action() is null without a link, so a non-null action also proves that FActionLink can be
  // used.
  if (action && !IsDesigning() && !IsLoading()) {
    FActionLink->Execute(this);
    return;
  }
  TcxCustomEdit::Click();
}

void TcxCustomCheckBox::Notification(TComponent* AComponent, TOperation Operation) {
  TcxCustomEdit::Notification(AComponent, Operation);
  DropRemovedActionLink(FActionLink, AComponent, Operation);
}

TcxCheckBoxActionLink::TcxCheckBoxActionLink(TObject* AClient) : TActionLink(AClient) {}

bool TcxCheckBoxActionLink::IsCheckedLinked() {
  // The box follows the action's Checked only while the two agree. A grayed box, or one the user
  // has set differently, counts as unlinked; IsStateStored then lets its state be written.
  auto* action = dynamic_cast<TCustomAction*>(Action());
  return TActionLink::IsCheckedLinked() && action && Box()->State() != cbsGrayed &&
         Box()->Checked() == action->Checked();
}

void TcxCheckBoxActionLink::SetChecked(bool Value) {
  if (!IsCheckedLinked()) return;
  TcxCustomCheckBox* box = Box();
  // The change comes from the action, so click and change events are locked; a click would execute
  // the action again. The locks are released in reverse order on both ways out.
  box->LockClick(true);
  box->LockChangeEvents(true);
  try {
    box->SetChecked(Value);
  } catch (...) {
    box->LockChangeEvents(false, false);
    box->LockClick(false);
    throw;
  }
  box->LockChangeEvents(false, false);
  box->LockClick(false);
}

// Here and in the three setters below, a new value from the action is passed on only while the
// base link counts that property as linked, so a setting of the box's own is not overwritten.
void TcxCheckBoxActionLink::SetCaption(const String& Value) {
  if (IsCaptionLinked()) Box()->SetCaption(Value);
}
void TcxCheckBoxActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) Box()->SetEnabled(Value);
}
void TcxCheckBoxActionLink::SetHint(const String& Value) {
  if (IsHintLinked()) Box()->SetHint(Value);
}
void TcxCheckBoxActionLink::SetVisible(bool Value) {
  if (IsVisibleLinked()) Box()->SetVisible(Value);
}

// --- Mask ---------------------------------------------------------------------------------------
void cxCheckBox_BuildCheckMarkMask(bool ABuild) {
  // The old mask is freed first, so building twice does not leak. After a call with false the
  // pointer is null, and DrawCheckMark draws nothing.
  delete GCheckMarkMask;
  GCheckMarkMask = ABuild ? CreateCheckMarkMask() : nullptr;
}
