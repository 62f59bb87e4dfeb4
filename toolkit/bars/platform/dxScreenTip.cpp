// Screen tips, their bands and repository, and the view infos the hint window
// measures and paints: plain hints, hints in a screen-tip look and screen tips.
#include "dxScreenTip_win.h"

#include <algorithm>

#include "cxClasses.h"
#include "dxBar_internal.h"

// Holds tip content as three bands (header, description, footer), takes their fonts from a
// repository, and turns a tip or a plain hint text into a view info that sizes and paints it. A
// painter's CreateHintViewInfo picks the view info. Prepare then sets up the hint window,
// Calculate measures the text and fills FBounds, and Paint draws with the rectangles Calculate
// left, so Paint needs a Calculate before it. Bands without an assigned font share the
// repository's one work font, which is refilled at each request. Fixed distances of screen tips
// pass through dxScreenTipScale, while those of plain hints are used as they stand.
int dxScreenTipScale(int Value) { return ScaleByScreenDPI(Value); }

// --- Bands -----------------------------------------------------------------------------------

TdxBarCustomScreenTipBand::TdxBarCustomScreenTipBand(TdxBarScreenTipBandType ABandType)
    : FBandType(ABandType), FGlyph(std::make_unique<TBitmap>()) {
  FGlyph->SetTransparent(true);
}

TdxBarCustomScreenTipBand::~TdxBarCustomScreenTipBand() = default;

// Copies through the setters, so OnChange can fire up to three times for one Assign. A source that
// is not a band goes to the inherited method.
void TdxBarCustomScreenTipBand::Assign(TPersistent* Source) {
  if (auto* band = dynamic_cast<TdxBarCustomScreenTipBand*>(Source)) {
    SetText(band->Text());
    SetTextAlign(band->TextAlign());
    SetGlyph(band->Glyph());
    return;
  }
  inherited::Assign(Source);
}

// Copies the picture into the band's own bitmap, so the caller keeps Value. Unlike the text and
// alignment setters it compares nothing and reports a change each time.
void TdxBarCustomScreenTipBand::SetGlyph(TBitmap* Value) {
  FGlyph->Assign(Value);
  Changed();
}

bool TdxBarCustomScreenTipBand::HasGlyph() const { return !FGlyph->Empty(); }

void TdxBarCustomScreenTipBand::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  Changed();
}

void TdxBarCustomScreenTipBand::SetTextAlign(TdxBarScreenTipBandTextAlign Value) {
  if (FTextAlign == Value) return;
  FTextAlign = Value;
  Changed();
}

void TdxBarCustomScreenTipBand::Changed() {
  if (OnChange) OnChange(this);
}

TdxBarScreenTipBand::TdxBarScreenTipBand(TdxBarScreenTip* AScreenTip, TdxBarScreenTipBandType ABandType)
    : TdxBarCustomScreenTipBand(ABandType), FScreenTip(AScreenTip) {}

// Null when the tip is in no repository; measuring and painting then keep the font already on the
// canvas.
TFont* TdxBarScreenTipBand::GetFont() {
  TdxBarScreenTipRepository* repository = FScreenTip ? FScreenTip->Repository() : nullptr;
  return repository ? repository->GetFont(BandType()) : nullptr;
}

// Without a repository there is no font of the band's own, so the answer is true and the painter's
// colors apply.
bool TdxBarScreenTipBand::UsesDefaultFontColor() {
  TdxBarScreenTipRepository* repository = FScreenTip ? FScreenTip->Repository() : nullptr;
  return !repository || repository->UsesDefaultFontColor(BandType());
}

TdxBarScreenTipFooterBand::TdxBarScreenTipFooterBand(TdxBarScreenTipRepository* ARepository)
    : TdxBarCustomScreenTipBand(stbFooter), FRepository(ARepository) {}

// FRepository is used unchecked: the repository creates this band with itself as the argument and
// owns it.
TFont* TdxBarScreenTipFooterBand::GetFont() { return FRepository->GetFont(stbFooter); }

bool TdxBarScreenTipFooterBand::UsesDefaultFontColor() { return FRepository->UsesDefaultFontColor(stbFooter); }

// --- Screen tip ------------------------------------------------------------------------------

TdxBarScreenTip::TdxBarScreenTip(TComponent* AOwner)
    : TcxComponentCollectionItem(AOwner),
      FHeader(std::make_unique<TdxBarScreenTipBand>(this, stbHeader)),
      FDescription(std::make_unique<TdxBarScreenTipBand>(this, stbDescription)),
      FFooter(std::make_unique<TdxBarScreenTipBand>(this, stbFooter)) {}

TdxBarScreenTip::~TdxBarScreenTip() = default;

// Null for a parent that is not a repository, so the tip can be collected only by one.
TcxComponentCollection* TdxBarScreenTip::GetCollectionFor(TComponent* AParent) {
  auto* repository = dynamic_cast<TdxBarScreenTipRepository*>(AParent);
  return repository ? repository->Items() : nullptr;
}

// Found through the collection on each call and not stored, so it is null while the tip is in no
// collection. Callers have to check for that.
TdxBarScreenTipRepository* TdxBarScreenTip::Repository() const {
  auto* items = dynamic_cast<TdxBarScreenTipCollection*>(Collection());
  return items ? items->Repository() : nullptr;
}

// The name is not copied. The inherited method handles a source that is not a screen tip.
void TdxBarScreenTip::Assign(TPersistent* Source) {
  if (auto* tip = dynamic_cast<TdxBarScreenTip*>(Source)) {
    SetHeader(tip->Header());
    SetDescription(tip->Description());
    SetFooter(tip->Footer());
    UseHintAsHeader = tip->UseHintAsHeader;
    UseStandardFooter = tip->UseStandardFooter;
    Width = tip->Width;
    return;
  }
  inherited::Assign(Source);
}

String TdxBarScreenTip::DisplayName() { return Name() + L" - '" + FHeader->Text() + L"'"; }

// Keeps the header text equal to the name until somebody gives the header a text of its own. A new
// tip has an empty name and header, so naming it Tip1 makes the header Tip1, and renaming it Tip2
// makes it Tip2; with the header set to Save, a later rename leaves Save alone.
void TdxBarScreenTip::SetName(const String& NewName) {
  // Read before the inherited call, which replaces the name the header is compared with.
  const String old = Name();
  inherited::SetName(NewName);
  // While loading, the header text comes from the form file and must not be overwritten by the
  // name.
  if (ComponentState().Contains(csLoading) || FHeader->Text() != old) return;
  auto* control = dynamic_cast<TControl*>(Owner());
  if (control && control->ComponentState().Contains(csLoading)) return;
  FHeader->SetText(NewName);
}

int TdxBarScreenTip::GetWidth() {
  // A Width of 0 means automatic; another value is returned without scaling.
  if (Width != 0) return Width;
  // The defaults differ by 108, the description's glyph column (94) plus one indent (14).
  // Unscaled, the description text therefore gets 182 in both cases: 210 - 28, or 318 - 28 - 108.
  return dxScreenTipScale(FDescription->HasGlyph() ? 318 : 210);
}

// The band to show, which for the footer may be the repository's shared one. A tip outside a
// repository falls back to its own footer even with UseStandardFooter set.
TdxBarCustomScreenTipBand* TdxBarScreenTip::Band(TdxBarScreenTipBandType AType) const {
  switch (AType) {
    case stbHeader: return FHeader.get();
    case stbDescription: return FDescription.get();
    default:
      if (UseStandardFooter)
        if (TdxBarScreenTipRepository* repository = Repository()) return repository->StandardFooter();
      return FFooter.get();
  }
}

TdxBarScreenTipCollection::TdxBarScreenTipCollection(TdxBarScreenTipRepository* ARepository)
    : TcxComponentCollection(ARepository, TdxBarScreenTip::StaticClass()), FRepository(ARepository) {}

// The name has to be unique among the components of the repository's owner, usually the form; a
// repository without an owner serves as the scope itself. When no name can be generated, the item
// stays as it is.
void TdxBarScreenTipCollection::AssignItemName(TcxComponentCollectionItem* AItem) {
  String name;
  TComponent* owner = FRepository->Owner() ? FRepository->Owner() : FRepository;
  if (GenerateUniqueComponentName(owner, nullptr, AItem, name, String(), L"TdxBar")) AItem->SetName(name);
}

// --- Repository ------------------------------------------------------------------------------

namespace {

// The screen's hint font in the screen tips' grey, bold for header and footer.
void TakeDefaultFont(TFont* AFont, TdxBarScreenTipBandType AType) {
  // Assign replaces style and color too, so both are set after it. Without a screen hint font,
  // AFont keeps its present face and size.
  if (Screen && Screen->HintFont()) AFont->Assign(Screen->HintFont());
  AFont->SetColor(dxScreenTipFontColor);
  // The style is changed as a set, so italic or underline from the hint font survives and only
  // bold is decided here.
  TFontStyles style = AFont->Style();
  if (AType == stbDescription) style.Exclude(fsBold);
  else style.Include(fsBold);
  AFont->SetStyle(style);
}

}  // namespace

TdxBarScreenTipRepository::TdxBarScreenTipRepository(TComponent* AOwner) : TComponent(AOwner) {
  FItems = std::make_unique<TdxBarScreenTipCollection>(this);
  FWorkFont = std::make_unique<TFont>();
  // Relies on the band types being consecutive from stbHeader to stbFooter, as they also index
  // FFonts.
  for (int type = stbHeader; type <= stbFooter; ++type) {
    FFonts[type] = std::make_unique<TFont>();
    TakeDefaultFont(FFonts[type].get(), TdxBarScreenTipBandType(type));
    // Hooked up after the default font is taken; otherwise FontChanged would mark each font as
    // assigned right at creation.
    FFonts[type]->OnChange = TNotifyEvent(this, &TdxBarScreenTipRepository::FontChanged);
  }
  FStandardFooter = std::make_unique<TdxBarScreenTipFooterBand>(this);
}

TdxBarScreenTipRepository::~TdxBarScreenTipRepository() {
  // The tips leave while the repository's fonts and standard footer still exist, since a tip can
  // reach both through Repository().
  FItems->RemoveAll();
  // No change notice may reach a repository that is being destroyed.
  for (auto& font : FFonts) font->OnChange = nullptr;
}

// A font counts as assigned from its first change on, and GetFont then stops following the
// screen's hint font for that band. Changes during loading do not count, because the set of
// assigned fonts is a published property of its own.
void TdxBarScreenTipRepository::FontChanged(TObject* Sender) {
  if (ComponentState().Contains(csLoading)) return;
  for (int type = stbHeader; type <= stbFooter; ++type)
    if (FFonts[type].get() == Sender) FAssignedFonts.Include(TdxBarScreenTipBandType(type));
}

// For a band without an assigned font the result is the shared work font, refilled from the
// current hint font. It is good only until the next GetFont or UsesDefaultFontColor call, so copy
// it at once and never keep the pointer.
TFont* TdxBarScreenTipRepository::GetFont(TdxBarScreenTipBandType AType) {
  if (FAssignedFonts.Contains(AType)) return FFonts[AType].get();
  TakeDefaultFont(FWorkFont.get(), AType);
  return FWorkFont.get();
}

// Compares colors, not assignment: an assigned font that still has the default grey also takes the
// painter's color. Goes through GetFont, so it may refill the work font.
bool TdxBarScreenTipRepository::UsesDefaultFontColor(TdxBarScreenTipBandType AType) {
  return GetFont(AType)->Color() == dxScreenTipFontColor;
}

// Reports only the tips that Root owns; a tip in this repository with another owner is left for
// that owner to write.
void TdxBarScreenTipRepository::GetChildren(TGetChildProc Proc, TComponent* Root) {
  for (int i = 0; i < FItems->Count(); ++i)
    if (FItems->Items(i)->Owner() == Root) Proc(FItems->Items(i));
}

void TdxBarScreenTipRepository::Assign(TPersistent* Source) {
  auto* repository = dynamic_cast<TdxBarScreenTipRepository*>(Source);
  if (!repository) {
    inherited::Assign(Source);
    return;
  }
  FItems->Assign(repository->Items());
  SetStandardFooter(repository->StandardFooter());
  SetDescriptionFont(repository->DescriptionFont());
  SetFooterFont(repository->FooterFont());
  SetHeaderFont(repository->HeaderFont());
  // Has to follow the three font setters: a font that changes there runs FontChanged, which would
  // mark it as assigned even if the source only uses its default.
  FAssignedFonts = repository->AssignedFonts();
  ShowDescription = repository->ShowDescription;
}

// --- Hint view infos -------------------------------------------------------------------------

namespace {

// A painter returns clDefault to leave the color to the font.
bool IsDefinedColor(TColor Color) { return Color != clDefault; }

TPoint CursorPosition() {
  POINT p{};
  GetCursorPos(&p);
  return TPoint{p.x, p.y};
}

// The system's status-bar font, or 8 points when the metrics cannot be read.
void AssignStatusFont(TFont* AFont) {
  // cbSize must be filled in before the call, as Windows tells the structure's version by it.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
    AFont->SetHandle(CreateFontIndirectW(&metrics.lfStatusFont));
  else
    AFont->SetSize(8);
}

}  // namespace

// The look is settled first, since it may recreate the window; only then is the handle made sure
// of and the color set.
void TdxBarCustomHintViewInfo::Prepare(TdxBarHintWindow* AHintWindow) {
  AHintWindow->RecreateForLook(IsScreenTipLook());
  AHintWindow->HandleNeeded();
  if (Application) AHintWindow->SetColor(Application->HintColor());
}

TdxBarHintViewInfo::TdxBarHintViewInfo(TdxBarManager* AManager, const String& AText, const TPoint& APosition)
    : TdxBarCustomHintViewInfo(AManager), FText(AText), FPosition(APosition) {}

// Empty text leaves empty bounds. Otherwise lines wrap at the width of the work area of the
// monitor at FPosition, and DT_CALCRECT shrinks the rectangle to the text. The bounds start at 0,
// 0, so they give a size and not a place on the screen.
void TdxBarHintViewInfo::Calculate(TCanvas* ACanvas) {
  FBounds = TRect{};
  if (FText.empty()) return;
  const TRect work = GetMonitorWorkAreaAtPoint(FPosition);
  RECT r{0, 0, work.Right - work.Left, 0};
  DrawTextW(ACanvas->Handle(), FText.c_str(), int(FText.size()), &r, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
  TSize size{r.right - r.left, r.bottom - r.top};
  AddBorders(size);
  FBounds = TRect{0, 0, size.cx, size.cy};
}

// Room for 3 pixels on each side, which GetContentRect takes off again. Change the two together: a
// 100 by 13 text gives bounds of 106 by 19 and a content rectangle of 100 by 13.
void TdxBarHintViewInfo::AddBorders(TSize& ASize) {
  ASize.cx += 6;
  ASize.cy += 6;
}

TRect TdxBarHintViewInfo::GetContentRect() {
  return TRect{FBounds.Left + 3, FBounds.Top + 3, FBounds.Right - 3, FBounds.Bottom - 3};
}

void TdxBarHintViewInfo::Paint(TCanvas* ACanvas) {
  TRect r = FBounds;
  DrawEdge(ACanvas->Handle(), AsRect(r), BDR_RAISEDOUTER, BF_RECT);
  PaintText(ACanvas);
}

// Needs the same wrapping flags as Calculate, or the lines would break elsewhere than measured.
// The background mode is put back because the device context belongs to the canvas.
void TdxBarHintViewInfo::PaintText(TCanvas* ACanvas) {
  TRect r = GetContentRect();
  HDC dc = ACanvas->Handle();
  const int mode = SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, FText.c_str(), int(FText.size()), AsRect(r), DT_NOPREFIX | DT_WORDBREAK | DT_NOCLIP);
  SetBkMode(dc, mode);
}

// The font goes onto the window's own canvas, so this has to run before the text is measured
// there.
void TdxBarHintViewInfo::Prepare(TdxBarHintWindow* AHintWindow) {
  TdxBarCustomHintViewInfo::Prepare(AHintWindow);
  AHintWindow->SetCaption(FText);
  ApplyFont(AHintWindow);
}

// Without a manager, or with one that uses the system font, the status-bar font is taken.
void TdxBarHintViewInfo::ApplyFont(TdxBarHintWindow* AHintWindow) {
  TFont* font = AHintWindow->Canvas()->Font();
  if (!FManager || FManager->UseSystemFont()) AssignStatusFont(font);
  else font->Assign(FManager->Font());
  // Comes last because assigning a font also replaces its color.
  if (Screen && Screen->HintFont()) font->SetColor(Screen->HintFont()->Color());
}

TdxBarLikeHintScreenTipViewInfo::TdxBarLikeHintScreenTipViewInfo(TdxBarManager* AManager, const String& AText,
                                                                 const TPoint& APosition, const TdxBarPainter* APainter)
    : TdxBarHintViewInfo(AManager, AText, APosition), FPainter(APainter) {}

// Adds to the base's 6, making 11 in each direction: a 100 by 13 text gives bounds of 111 by 24.
void TdxBarLikeHintScreenTipViewInfo::AddBorders(TSize& ASize) {
  TdxBarHintViewInfo::AddBorders(ASize);
  ASize.cx += 5;
  ASize.cy += 5;
}

// Leaves 101 by 12 of the 111 by 24 in that example. The width still holds the measured lines, and
// DT_NOCLIP in PaintText lets the text run past the lower edge of the rectangle.
TRect TdxBarLikeHintScreenTipViewInfo::GetContentRect() {
  return TRect{FBounds.Left + 5, FBounds.Top + 6, FBounds.Right - 5, FBounds.Bottom - 6};
}

// The painter's header color replaces the font color set by ApplyFont, unless it is clDefault.
// Without a painter only the text is drawn.
void TdxBarLikeHintScreenTipViewInfo::Paint(TCanvas* ACanvas) {
  if (FPainter) {
    FPainter->DrawScreenTipBackground(ACanvas->Handle(), FBounds);
    const TColor color = FPainter->ScreenTipHeaderColor();
    if (IsDefinedColor(color)) ACanvas->Font()->SetColor(color);
  }
  PaintText(ACanvas);
}

// --- Screen-tip bands as shown ---------------------------------------------------------------

TdxBarScreenTipBandViewInfo::TdxBarScreenTipBandViewInfo(TdxBarCustomScreenTipBand* ABand, const String& AHint,
                                                         const String& AShortCut)
    : FBand(ABand), FHint(AHint), FShortCut(AShortCut) {}

// Only the header takes the hint and the shortcut. A hint replaces the header's own text, and the
// shortcut is appended to whichever is used: hint Open with shortcut (Ctrl+O) joins both, with no
// separator added here.
String TdxBarScreenTipBandViewInfo::GetText() const {
  if (FBand->BandType() != stbHeader) return FBand->Text();
  return (FHint.empty() ? FBand->Text() : FHint) + FShortCut;
}

int TdxBarScreenTipBandViewInfo::Indent() const {
  return dxScreenTipScale(FBand->BandType() == stbDescription ? 14 : 6);
}

// For the description, indent and column together make 108, so the column is 94 unscaled; the
// other bands have room for a 16 pixel glyph.
int TdxBarScreenTipBandViewInfo::GlyphColumnWidth() const {
  if (FBand->BandType() == stbDescription) return dxScreenTipScale(108) - Indent();
  return dxScreenTipScale(16);
}

// Applied above and below the content. The footer adds the height of its separating line, so a
// line height of 2 gives 8 on each side before scaling, and the line drawn at the band's top stays
// clear of the text.
int TdxBarScreenTipBandViewInfo::VerticalMargin(const TdxBarPainter* APainter) const {
  const int lineHeight = FBand->BandType() == stbFooter && APainter ? APainter->ScreenTipFooterLineHeight() : 0;
  return dxScreenTipScale(lineHeight + 6);
}

// Only the description wraps. Header and footer are measured at their full line length, which may
// exceed the width offered; the tip's Calculate uses this to widen the tip.
UINT TdxBarScreenTipBandViewInfo::TextFlags() const {
  return FBand->BandType() == stbDescription ? DT_WORDBREAK | DT_EDITCONTROL : 0;
}

// Measures the band for a given width and returns its height, 0 when it has neither glyph nor
// text. The sizes are reset first so that an early return leaves none from an earlier call.
// Positions come later, from Place.
int TdxBarScreenTipBandViewInfo::Calculate(TCanvas* ACanvas, int AWidth, const TdxBarPainter* APainter) {
  FWidth = AWidth;
  FHeight = 0;
  FGlyphSize = TSize{0, 0};
  FTextSize = TSize{0, 0};
  const String text = GetText();
  const bool glyph = FBand->HasGlyph();
  if (!glyph && text.empty()) return 0;
  const int column = GlyphColumnWidth(), indent = Indent();
  if (glyph) {
    const int w = FBand->Glyph()->Width(), h = FBand->Glyph()->Height();
    // A glyph narrower than the column keeps its size; a wider one is reduced to the column in
    // proportion. In a column of 94, a 188 by 100 glyph becomes 94 by 50.
    FGlyphSize = w < column ? TSize{w, h} : TSize{column, int(Round(double(h) * column / w))};
  }
  if (!text.empty()) {
    int available = AWidth - 2 * indent;
    if (glyph) available -= column + indent;
    // The canvas must hold the band's font before measuring, and Paint assigns the same one.
    if (TFont* font = FBand->GetFont()) ACanvas->Font()->Assign(font);
    // A small Width can leave nothing or less after indents and glyph column; the measuring
    // rectangle stays at least 1 wide.
    RECT r{0, 0, std::max(available, 1), 0};
    DrawTextW(ACanvas->Handle(), text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_NOPREFIX | TextFlags());
    FTextSize = TSize{r.right - r.left, r.bottom - r.top};
  }
  // Text and glyph stand side by side, so the taller one decides the height.
  FHeight = std::max(FGlyphSize.cy, FTextSize.cy) + 2 * VerticalMargin(APainter);
  return FHeight;
}

// Turns the measured sizes into rectangles, so Calculate has to run first; it measures nothing
// itself and can be repeated with another width. With stbtaRight the glyph column is at the left
// and the text fills the rest: a description 318 wide has its text from 122 (14 + 94 + 14) to 304.
// Otherwise the text starts at the indent and the column is at the right edge, here from 210 to
// 304.
void TdxBarScreenTipBandViewInfo::Place(int AWidth, int ATop, const TdxBarPainter* APainter, int AHeight) {
  FWidth = AWidth;
  FTop = ATop;
  const int indent = Indent(), column = GlyphColumnWidth(), margin = VerticalMargin(APainter);
  const bool glyph = FBand->HasGlyph();
  const bool textRight = FBand->TextAlign() == stbtaRight;
  FTextBounds.Top = ATop + margin;
  FTextBounds.Bottom = FTextBounds.Top + FTextSize.cy;
  FTextBounds.Left = indent;
  if (textRight) {
    if (glyph) FTextBounds.Left += column + indent;
    FTextBounds.Right = AWidth - indent;
  } else {
    FTextBounds.Right = FTextBounds.Left + FTextSize.cx;
  }
  if (!glyph) {
    FGlyphBounds = TRect{};
    return;
  }
  // A description glyph lines up with the first text line; in the header and footer it is centered
  // in the band's height.
  const int top = FBand->BandType() == stbDescription ? ATop + margin : ATop + (AHeight - FGlyphSize.cy) / 2;
  const int columnLeft = textRight ? indent : AWidth - indent - column;
  // A glyph narrower than its column is centered in it: 50 in 94 moves it 22 to the right.
  const int left = columnLeft + (column - FGlyphSize.cx) / 2;
  FGlyphBounds = TRect{left, top, left + FGlyphSize.cx, top + FGlyphSize.cy};
}

void TdxBarScreenTipBandViewInfo::Paint(TCanvas* ACanvas, const TdxBarPainter* APainter) {
  // Copied to the canvas before UsesDefaultFontColor is asked, as that call may refill the shared
  // work font.
  if (TFont* font = FBand->GetFont()) ACanvas->Font()->Assign(font);
  // A color chosen by the user wins over the painter's; header and footer share the painter's
  // header color.
  if (APainter && FBand->UsesDefaultFontColor()) {
    const TColor color = FBand->BandType() == stbDescription ? APainter->ScreenTipDescriptionColor()
                                                             : APainter->ScreenTipHeaderColor();
    if (IsDefinedColor(color)) ACanvas->Font()->SetColor(color);
  }
  HDC dc = ACanvas->Handle();
  const String text = GetText();
  if (!text.empty()) {
    TRect r = FTextBounds;
    const int mode = SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), int(text.size()), AsRect(r), DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
    SetBkMode(dc, mode);
  }
  // Drawn into the calculated rectangle, which is where a wide glyph is actually reduced.
  if (FBand->HasGlyph()) ACanvas->StretchDraw(FGlyphBounds, FBand->Glyph());
  if (FBand->BandType() == stbFooter && APainter)
    APainter->DrawScreenTipFooterLine(dc, TRect{5, FTop, FWidth - 5, FTop + APainter->ScreenTipFooterLineHeight()});
}

// --- Screen tip as shown ---------------------------------------------------------------------

TdxBarScreenTipViewInfo::TdxBarScreenTipViewInfo(TdxBarScreenTip* AScreenTip, const String& AHint,
                                                 const String& AShortCut, const TdxBarPainter* APainter)
    : TdxBarCustomHintViewInfo(nullptr),
      FScreenTip(AScreenTip),
      FHint(AScreenTip->UseHintAsHeader ? AHint : String()),
      FShortCut(AShortCut),
      FPainter(APainter) {}

TdxBarScreenTipViewInfo::~TdxBarScreenTipViewInfo() = default;

// Builds the shown bands from top to bottom, each starting where the one before ended. The header
// has to come first, because only it can widen the tip and the later bands are measured with the
// resulting width. Old band infos are dropped, so it can be called again.
void TdxBarScreenTipViewInfo::Calculate(TCanvas* ACanvas) {
  FWidth = FScreenTip->GetWidth();
  FBands.clear();
  int top = 0;
  for (TdxBarScreenTipBandType type : {stbHeader, stbDescription, stbFooter}) {
    TdxBarCustomScreenTipBand* band = FScreenTip->Band(type);
    // A header with no text or glyph still shows when there is a hint, but a shortcut alone does
    // not bring it up. Hidden bands take no height.
    const bool shown = !band->Text().empty() || band->HasGlyph() || (type == stbHeader && !FHint.empty());
    if (!shown) continue;
    auto info = std::make_unique<TdxBarScreenTipBandViewInfo>(band, FHint, FShortCut);
    const int height = info->Calculate(ACanvas, FWidth, FPainter);
    if (type == stbHeader) {
      // The header's one line decides the width when it is longer; its glyph
      // column counts too, or the text would be cut at its end.
      int needed = info->TextSize().cx + 2 * info->Indent();
      if (band->HasGlyph()) needed += info->GlyphColumnWidth() + info->Indent();
      // With unscaled values, a header text of 250 needs 262, or 284 with a glyph, and replaces
      // the default 210. A shorter header never narrows the tip.
      FWidth = std::max(FWidth, needed);
    }
    info->Place(FWidth, top, FPainter, height);
    top += height;
    FBands.push_back(std::move(info));
  }
  // Bands placed before the width grew take the final width.
  for (auto& info : FBands) info->Place(FWidth, info->Top(), FPainter, info->Height());
  FBounds = TRect{0, 0, FWidth, top};
}

// The background goes first, as the bands paint their text transparently over it.
void TdxBarScreenTipViewInfo::Paint(TCanvas* ACanvas) {
  if (FPainter) FPainter->DrawScreenTipBackground(ACanvas->Handle(), FBounds);
  for (auto& info : FBands) info->Paint(ACanvas, FPainter);
}

// Gives the full tip when there is one and its repository, if any, has ShowDescription on.
// Otherwise a single text in screen-tip look is made: the hint, or the tip's header text if that
// is not empty and the hint is not to serve as header. With hint Save, header Save file and
// shortcut (Ctrl+S), the second case shows the header text followed by the shortcut. The result is
// a new object at each call.
TdxBarCustomHintViewInfo* CreateScreenTipViewInfo(TdxBarManager* AManager, const String& AHint,
                                                  const String& AShortCut, const TdxBarPainter* APainter,
                                                  TdxBarScreenTip* AScreenTip) {
  TdxBarScreenTipRepository* repository = AScreenTip ? AScreenTip->Repository() : nullptr;
  if (AScreenTip && (!repository || repository->ShowDescription))
    return new TdxBarScreenTipViewInfo(AScreenTip, AHint, AShortCut, APainter);
  String hint = AHint;
  if (AScreenTip && !AScreenTip->UseHintAsHeader && !AScreenTip->Header()->Text().empty())
    hint = AScreenTip->Header()->Text();
  return new TdxBarLikeHintScreenTipViewInfo(AManager, hint + AShortCut, CursorPosition(), APainter);
}

// --- Painters' hint view infos ---------------------------------------------------------------

TdxBarCustomHintViewInfo* TdxBarPainter::CreateHintViewInfo(TdxBarManager* AManager, const String& AHint,
                                                            const String& AShortCut, TdxBarScreenTip*) const {
  // The plain painter ignores the screen tip and shows only hint and shortcut, placed by the
  // cursor position at the time of the call.
  return new TdxBarHintViewInfo(AManager, AHint + AShortCut, CursorPosition());
}

// Passes itself on as the painter that draws the background and supplies the colors, so it must
// outlive the view info.
TdxBarCustomHintViewInfo* TdxBarSkinPainter::CreateHintViewInfo(TdxBarManager* AManager, const String& AHint,
                                                                const String& AShortCut,
                                                                TdxBarScreenTip* AScreenTip) const {
  return CreateScreenTipViewInfo(AManager, AHint, AShortCut, this, AScreenTip);
}

// --- What a form file holds --------------------------------------------------------------------

using SB = TdxBarCustomScreenTipBand;
// A property equal to its Default is left out of the form file, so these values have to agree with
// what a new object starts with.
VAMIRE_PUBLISHED(TdxBarCustomScreenTipBand,
                 Prop(L"Glyph", &SB::Glyph, &SB::SetGlyph),
                 Prop(L"Text", &SB::Text, &SB::SetText),
                 Prop(L"TextAlign", &SB::TextAlign, &SB::SetTextAlign).Default(stbtaRight))

using ST = TdxBarScreenTip;
// A Width of 0 stays out of the file and keeps the tip on its automatic width.
VAMIRE_PUBLISHED(TdxBarScreenTip,
                 Prop(L"Header", &ST::Header, &ST::SetHeader),
                 Prop(L"Description", &ST::Description, &ST::SetDescription),
                 Prop(L"Footer", &ST::Footer, &ST::SetFooter),
                 Prop(L"UseHintAsHeader", &ST::UseHintAsHeader).Default(false),
                 Prop(L"UseStandardFooter", &ST::UseStandardFooter).Default(false),
                 Prop(L"Width", &ST::Width).Default(int64_t(0)))

using SR = TdxBarScreenTipRepository;
// The fonts are written only when their Stored functions say so. AssignedFonts is what tells a
// loaded repository which of them to use, as FontChanged ignores changes made while loading.
VAMIRE_PUBLISHED(TdxBarScreenTipRepository,
                 Prop(L"AssignedFonts", &SR::AssignedFonts, &SR::SetAssignedFonts)
                     .Default(TdxScreenTipRepositoryFonts{}),
                 Prop(L"DescriptionFont", &SR::DescriptionFont, &SR::SetDescriptionFont)
                     .Stored(&SR::IsDescriptionFontStored),
                 Prop(L"FooterFont", &SR::FooterFont, &SR::SetFooterFont)
                     .Stored(&SR::IsFooterFontStored),
                 Prop(L"HeaderFont", &SR::HeaderFont, &SR::SetHeaderFont)
                     .Stored(&SR::IsHeaderFontStored),
                 Prop(L"StandardFooter", &SR::StandardFooter, &SR::SetStandardFooter),
                 Prop(L"ShowDescription", &SR::ShowDescription).Default(true))
