// Skin images (a picture cut into frames by state and image index) and skin
// elements (colour, image, glyph, borders and offsets of one drawable part).
#include <algorithm>

#include "dxSkinsCore.h"

// --- Images --------------------------------------------------------------------------------

TdxSkinImage::TdxSkinImage(TdxSkinElement* AOwner)
    : FOwner(AOwner), FMargins(std::make_unique<TdxSkinExtentRect>(this)), FTexture(CreateSkinTexture()) {
  // From here on each edit of the margins ends in MarginsChanged. Assign takes this same handler
  // off and puts it back around its own copy of the margins.
  FMargins->OnChange = TNotifyEvent(this, &TdxSkinImage::MarginsChanged);
}

// The handler goes first, so nothing the margins do while they are being destroyed can call into
// an image that is already partly gone.
TdxSkinImage::~TdxSkinImage() { FMargins->OnChange = nullptr; }

TPersistent* TdxSkinImage::GetOwner() { return FOwner; }

void TdxSkinImage::SetGradient(TdxSkinGradientMode AValue) {
  if (FGradient == AValue) return;
  FGradient = AValue;
  Changed();
}

void TdxSkinImage::SetGradientBeginColor(TColor AValue) {
  if (FGradientBeginColor == AValue) return;
  FGradientBeginColor = AValue;
  Changed();
}

void TdxSkinImage::SetGradientEndColor(TColor AValue) {
  if (FGradientEndColor == AValue) return;
  FGradientEndColor = AValue;
  Changed();
}

void TdxSkinImage::SetImageLayout(TdxSkinImageLayout AValue) {
  if (FImageLayout == AValue) return;
  FImageLayout = AValue;
  Changed();
}

void TdxSkinImage::SetStates(const TdxSkinElementStates& AValue) {
  if (FStates == AValue) return;
  FStates = AValue;
  Changed();
}

void TdxSkinImage::SetStretch(TdxSkinStretchMode AValue) {
  if (FStretch == AValue) return;
  FStretch = AValue;
  Changed();
}

// Writing leaves the stream at its end, so it is rewound before the texture reads it. With a size
// of zero nothing is written, AData is not touched, and the texture is handed an empty stream.
void TdxSkinImage::LoadFromPngData(const std::uint8_t* AData, std::size_t ASize) {
  TMemoryStream stream;
  if (ASize) stream.WriteBuffer(AData, std::int32_t(ASize));
  stream.SetPosition(0);
  LoadTexture(&stream);
}

void TdxSkinImage::LoadTexture(TStream* AStream) {
  FTexture->LoadFromStream(AStream);
  Changed();
}

// A remembered source name counts as a picture even while the texture holds no pixels, so both
// must be blank for the image to be empty.
bool TdxSkinImage::Empty() { return FSourceName.empty() && FTexture->Empty(); }

void TdxSkinImage::Clear() {
  FTexture->Clear();
  FSourceName.clear();
  Changed();
}

// The setters only mark the layout dirty. The first query after a change pays for the
// recalculation, and later ones return the stored result.
TSize TdxSkinImage::GetFrameSize() {
  if (FDirty) Recalculate();
  return FFrameSize;
}

int TdxSkinImage::GetStateCount() {
  if (FDirty) Recalculate();
  return FStateCount;
}

String TdxSkinImage::GetName() { return Empty() || !FOwner ? String() : FOwner->GetImageFileName(this); }

// A name carried over by Assign wins. Otherwise the name is built from the owner: element "Button"
// in group "Common" gives "Common\Button_Image.png" for its image and "Common\Button_Glyph.png"
// for its glyph.
String TdxSkinImage::GetSourceName() {
  if (!FSourceName.empty()) return FSourceName;
  if (Empty() || !FOwner) return String();
  return FOwner->GetImageFolder() + GetName();
}

// Gives the frame within the first image only; GetSourceRect shifts it for the others. A state
// that is not in FStates has an empty rectangle.
TRect TdxSkinImage::StateRect(TdxSkinElementState AState) {
  if (FDirty) Recalculate();
  return FStateRects[std::size_t(AState)];
}

const std::array<TRect, 9>& TdxSkinImage::PartRects() {
  if (FDirty) Recalculate();
  return FPartRects;
}

// AIndex must be 0 to 8, as the array access does not check it. A part with no width or no height
// counts as not visible.
bool TdxSkinImage::PartVisible(int AIndex) {
  const TRect& r = PartRects()[std::size_t(AIndex)];
  return r.Right > r.Left && r.Bottom > r.Top;
}

// A state the picture lacks falls back to the lowest-numbered state it has. With no states at all
// the request comes back unchanged, and its rectangle is then empty.
TdxSkinElementState TdxSkinImage::AdjustState(TdxSkinElementState AState) const {
  if (FStates.Contains(AState)) return AState;
  for (int s = 0; s < dxSkinElementStateCount; ++s)
    if (FStates.Contains(TdxSkinElementState(s))) return TdxSkinElementState(s);
  return AState;
}

// StateRect must run first: it brings FStateCount and FFrameSize up to date, and the step below
// uses both directly. With a horizontal layout, 3 states and frames 10 wide, the second state of
// image 2 starts as 10..20, the step is 2 * 3 * 10 = 60, and the result is 70..80.
TRect TdxSkinImage::GetSourceRect(int AImageIndex, TdxSkinElementState AState) {
  TRect r = StateRect(AdjustState(AState));
  if (AImageIndex > 0) {
    // The first factor is widened so that the whole product is worked out in 64 bits.
    const std::int64_t step = std::int64_t(AImageIndex) * FStateCount *
                              (FImageLayout == ilHorizontal ? FFrameSize.cx : FFrameSize.cy);
    // Only indices below ImageCount reach here, so the step stays inside the picture.
    if (FImageLayout == ilHorizontal) {
      r.Left += std::int32_t(step);
      r.Right += std::int32_t(step);
    } else {
      r.Top += std::int32_t(step);
      r.Bottom += std::int32_t(step);
    }
  }
  return r;
}

// The dirty flag is set before the handler is called, so a listener that asks for the frame size
// at once gets the new one.
void TdxSkinImage::Changed() {
  FDirty = true;
  dxSkinNoteChange();
  if (OnChange) OnChange(this);
}

// Cuts the picture into one block per image, each block holding one frame per state along the
// layout axis. A horizontal picture of 120 by 20 with 2 images and 3 states gives frames 120 / 2 /
// 3 = 20 wide, at 0..20, 20..40 and 40..60 for the first image. Integer division drops any
// remainder.
void TdxSkinImage::Recalculate() {
  FDirty = false;
  FStateCount = 0;
  for (int s = 0; s < dxSkinElementStateCount; ++s)
    if (FStates.Contains(TdxSkinElementState(s))) ++FStateCount;
  FFrameSize = FTexture->Empty() ? TSize{} : FTexture->Size();
  // Without states the division is skipped, which avoids dividing by zero, and the frame is the
  // whole picture. The image count is at least 1, since the element's setter and its stream
  // reading both hold it there.
  if (FStateCount >= 1) {
    const int imageCount = FOwner ? FOwner->ImageCount() : 1;
    std::int32_t& extent = FImageLayout == ilHorizontal ? FFrameSize.cx : FFrameSize.cy;
    extent = extent / imageCount / FStateCount;
  }
  FStateRects.fill(TRect{});
  TRect frame{0, 0, FFrameSize.cx, FFrameSize.cy};
  // Frames are packed in state order and a missing state takes no room: with only states 0 and 3
  // present, state 3 uses the second frame.
  for (int s = 0; s < dxSkinElementStateCount; ++s) {
    if (!FStates.Contains(TdxSkinElementState(s))) continue;
    FStateRects[std::size_t(s)] = frame;
    if (FImageLayout == ilHorizontal) {
      frame.Left += FFrameSize.cx;
      frame.Right += FFrameSize.cx;
    } else {
      frame.Top += FFrameSize.cy;
      frame.Bottom += FFrameSize.cy;
    }
  }
  // The nine parts are measured from the corner of a single frame, not from the picture, so they
  // serve each state and image alike.
  FPartRects = dxSkinNinePartRects(TRect{0, 0, FFrameSize.cx, FFrameSize.cy}, FMargins->Rect());
}

void TdxSkinImage::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxSkinImage*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  if (source == this) return;
  if (source->Empty()) {
    FTexture->Clear();
    FSourceName.clear();
  } else {
    FTexture->AssignTexture(source->FTexture.get());
    // The source's full name is taken, even if it was built from the source's owner, so the copy
    // goes on naming the place its picture came from.
    FSourceName = source->GetSourceName();
  }
  FGradientBeginColor = source->FGradientBeginColor;
  FGradientEndColor = source->FGradientEndColor;
  FGradient = source->FGradient;
  FImageLayout = source->FImageLayout;
  // Unhooked so that copying the margins does not announce a half-copied image; the single Changed
  // at the end reports everything together.
  FMargins->OnChange = nullptr;
  FMargins->Assign(source->FMargins.get());
  FMargins->OnChange = TNotifyEvent(this, &TdxSkinImage::MarginsChanged);
  FStretch = source->FStretch;
  FStates = source->FStates;
  Changed();
}

// Source names are not compared themselves, only through Empty. The frame size also depends on
// each owner's image count, so equal pictures under different counts can differ here. The texture
// comparison comes last and runs only if all else matches.
bool TdxSkinImage::IsEqual(TdxSkinImage* AOther) {
  if (!AOther) return false;
  return FImageLayout == AOther->FImageLayout && Empty() == AOther->Empty() && FStates == AOther->FStates &&
         FGradient == AOther->FGradient && FGradientBeginColor == AOther->FGradientBeginColor &&
         FGradientEndColor == AOther->FGradientEndColor && FStretch == AOther->FStretch &&
         GetFrameSize() == AOther->GetFrameSize() && FMargins->Rect() == AOther->FMargins->Rect() &&
         FTexture->IsEqual(AOther->FTexture.get());
}

// --- Elements ------------------------------------------------------------------------------

TdxSkinElement::TdxSkinElement(TPersistent* AOwner)
    : TdxSkinPersistent(AOwner),
      FBorders(std::make_unique<TdxSkinBorders>(this)),
      FContentOffset(std::make_unique<TdxSkinExtentRect>(this)),
      FGlyph(std::make_unique<TdxSkinImage>(this)),
      FImage(std::make_unique<TdxSkinImage>(this)),
      FMinSize(std::make_unique<TcxSize>(this)) {
  FBorders->SetName(L"Borders");
  const TNotifyEvent changed(this, &TdxSkinElement::SubObjectChanged);
  FBorders->OnChange = changed;
  FContentOffset->OnChange = changed;
  FGlyph->OnChange = changed;
  FImage->OnChange = changed;
  FMinSize->OnChange = changed;
}

TdxSkinElement::~TdxSkinElement() {
  FCache.reset();
  FBorders->OnChange = nullptr;
  FContentOffset->OnChange = nullptr;
  FGlyph->OnChange = nullptr;
  FImage->OnChange = nullptr;
  FMinSize->OnChange = nullptr;
}

// Goes through SetColor with the present colour because that setter has no early return for an
// equal value, so the change is reported.
void TdxSkinElement::SetAlpha(std::uint8_t AValue) {
  if (FAlpha == AValue) return;
  FAlpha = AValue;
  SetColor(FColor);
}

void TdxSkinElement::SetColor(TColor AValue) {
  FColor = AValue;
  FColorAssigned = AValue != clDefault && AValue != clNone;
  DoChange();
}

// Values below 1 become 1, because the images divide by this count. Both images are marked dirty
// since their frame size depends on it.
void TdxSkinElement::SetImageCount(int AValue) {
  AValue = std::max(AValue, 1);
  if (FImageCount == AValue) return;
  FImageCount = AValue;
  FImage->SetDirty();
  FGlyph->SetDirty();
  DoChange();
}

void TdxSkinElement::SetTextColor(TColor AValue) {
  if (FTextColor == AValue) return;
  FTextColor = AValue;
  DoChange();
}

void TdxSkinElement::SetUseCache(bool AValue) {
  FUseCache = AValue;
  if (!AValue) FCache.reset();
}

TdxSkinControlGroup* TdxSkinElement::Group() const { return dynamic_cast<TdxSkinControlGroup*>(Owner()); }

// A picture alone decides when there is one; alpha and colour matter only without it.
bool TdxSkinElement::HasTransparency() {
  if (!FImage->Empty()) return FImage->Texture()->UsesAlpha();
  return FAlpha < 255 || FColor == clNone;
}

String TdxSkinElement::GetImageFolder() {
  TdxSkinControlGroup* group = Group();
  return (group ? group->Name() : String()) + L"\\";
}

void TdxSkinElement::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxSkinElement*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  dxSkinUpdating(this, [&] {
    FImage->Assign(source->FImage.get());
    FGlyph->Assign(source->FGlyph.get());
    SetColor(source->FColor);
    SetAlpha(source->FAlpha);
    FContentOffset->Assign(source->FContentOffset.get());
    // The images were copied above while the old count was still in force. If the count differs,
    // this setter marks both dirty so that their frames are cut again.
    SetImageCount(source->FImageCount);
    FBorders->Assign(source->FBorders.get());
    FMinSize->Assign(source->FMinSize.get());
    SetTextColor(source->FTextColor);
    SetUseCache(source->FUseCache);
    inherited::Assign(Source);
  });
}

// Properties are compared by position, so the same ones in another order count as different.
// AOther must not be null; IsEqual tests that before calling.
bool TdxSkinElement::ArePropertiesEqual(TdxSkinElement* AOther) {
  if (PropertyCount() != AOther->PropertyCount()) return false;
  for (int i = 0; i < PropertyCount(); ++i)
    if (!Properties(i)->IsEqual(AOther->Properties(i))) return false;
  return true;
}

String TdxSkinElement::GetImageFileName(TdxSkinImage* AImage) {
  return Name() + (AImage == FGlyph.get() ? L"_Glyph.png" : L"_Image.png");
}

bool TdxSkinElement::IsEqual(TdxSkinElement* AOther) {
  return AOther && Name() == AOther->Name() && FColor == AOther->FColor && FImageCount == AOther->FImageCount &&
         FAlpha == AOther->FAlpha && FTextColor == AOther->FTextColor && FMinSize->IsEqual(AOther->FMinSize.get()) &&
         FContentOffset->IsEqual(AOther->FContentOffset.get()) && FBorders->IsEqual(AOther->FBorders.get()) &&
         ArePropertiesEqual(AOther) && FImage->IsEqual(AOther->FImage.get()) &&
         FGlyph->IsEqual(AOther->FGlyph.get());
}

// Only button states 2, 3 and 4 have a property name. States 0 and 1, numbers out of range, a
// missing property, one of another class and one set to clDefault all fall back to FTextColor.
TColor TdxSkinElement::GetTextColor(int AButtonState) {
  static const wchar_t* const kNames[5] = {nullptr, nullptr, L"TextColorHot", L"TextColorPressed",
                                           L"TextColorDisabled"};
  if (AButtonState >= 0 && AButtonState < 5 && kNames[AButtonState])
    if (auto* color = dynamic_cast<TdxSkinColor*>(FindProperty(kNames[AButtonState])))
      if (color->Value() != clDefault) return color->Value();
  return FTextColor;
}
