// The fade animator, its running fades and the helper for fading parts.
#include <algorithm>
#include <cmath>

#include "cxDCDepth.h"
#include "cxGraphics_win.h"
#include "dxFading_win.h"

namespace {

// Counts the starts of the unit: the first one creates the animator and the stop that brings the
// count back to 0 deletes it.
int GFadingStartCount = 0;
TdxFader* GFader = nullptr;

// The nearest integer, halves to the even one.
int RoundHalfEven(double AValue) {
  const double lower = std::floor(AValue);
  const double fraction = AValue - lower;
  if (fraction > 0.5) return int(lower) + 1;
  if (fraction < 0.5) return int(lower);
  return int(lower) % 2 == 0 ? int(lower) : int(lower) + 1;
}

bool IsEmptyBitmap(TBitmap* ABitmap) { return !ABitmap || ABitmap->Width() <= 0 || ABitmap->Height() <= 0; }

}  // namespace

// --- TdxFadingElement ----------------------------------------------------------------------

int TdxFadingElement::NormalizedFrameCount(int AValue, int ADefault) {
  // Zero and negative counts take the default, and larger ones are cut to the maximum, so a
  // running fade has at least one frame as long as the default does.
  return AValue <= 0 ? ADefault : std::min(AValue, MaxFrameCount);
}

int TdxFadingElement::NormalizedFrameDelay(int AValue, int ADefault) {
  return AValue < MinFrameDelay ? ADefault : std::min(AValue, MaxFrameDelay);
}

int TdxFadingElement::FrameAlpha(TdxFadingDirection ADirection, int AFrameCount, int AStage) {
  // Whole-number steps: 4 frames give steps of 64, so fading in runs 64, 128, 192, 255 and fading
  // out 191, 127, 63, 0. With 10 frames the step is 25 and the last frame in reaches just 250; the
  // destructor then puts the exact end picture in place.
  const int step = 256 / std::max(AFrameCount, 1);
  return ADirection == fdIn ? std::min(255, step * AStage) : std::max(0, 255 - step * AStage);
}

int TdxFadingElement::TurnedStage(int AStage, int AFromFrameCount, int AToFrameCount) {
  // Carries the progress over to the opposite direction: what was already shown becomes what is
  // still to do. Stage 3 of 4 turned into a run of 9 gives (1 - 3/5) * 9 = 3.6, so stage 4. Stage
  // 0 gives the full target count, and Advance then ends the fade without another frame.
  return RoundHalfEven((1.0 - double(AStage) / double(AFromFrameCount + 1)) * double(AToFrameCount));
}

TdxFadingElement::TdxFadingElement(TdxFader* AFader, TObject* AObject, IdxFadingObject* AFadingObject,
                                   TdxFadingDirection ADirection, TBitmap* ANormal, TBitmap* AHot,
                                   int AFadeInFrameCount, int AFadeInFrameDelay, int AFadeOutFrameCount,
                                   int AFadeOutFrameDelay)
    : FFader(AFader),
      FObject(AObject),
      FFadingObject(AFadingObject),
      FDirection(ADirection),
      FFadeInFrameCount(NormalizedFrameCount(AFadeInFrameCount, DefaultFadeInFrameCount)),
      FFadeInFrameDelay(NormalizedFrameDelay(AFadeInFrameDelay, DefaultFadeInFrameDelay)),
      FFadeOutFrameCount(NormalizedFrameCount(AFadeOutFrameCount, DefaultFadeOutFrameCount)),
      FFadeOutFrameDelay(NormalizedFrameDelay(AFadeOutFrameDelay, DefaultFadeOutFrameDelay)) {
  FHotImage = TdxGPImage::CreateFromBitmap(AHot);
  FNormalImage = TdxGPImage::CreateFromBitmap(ANormal);
  ResetDelay();
  FAlpha = FDirection == fdIn ? 0 : 255;
  // The object gets its element before SetWorkImage calls FaderInvalidate on it, so it can already
  // reach the element when asked to repaint.
  FFadingObject->SetFadingElementData(this);
  // A clone, because Advance mixes later frames into the work picture's own memory; using the end
  // picture itself would spoil the source of each later blend.
  SetWorkImage((FDirection == fdIn ? FNormalImage : FHotImage)->Clone());
}

TdxFadingElement::~TdxFadingElement() {
  // A fade may be ended halfway, so the final picture of its direction is shown first, while the
  // object still has its element. Leaving the fader and clearing the object's pointer come after
  // that.
  FAlpha = FDirection == fdIn ? 255 : 0;
  SetWorkImage((FDirection == fdIn ? FHotImage : FNormalImage)->Clone());
  FFader->Remove(this);
  FFadingObject->ClearFadingElementData();
  FWorkImage.reset();
  FHotImage.reset();
  FNormalImage.reset();
}

bool TdxFadingElement::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IdxFadingElementData>(this, iid, obj) || inherited::GetInterface(iid, obj);
}

void TdxFadingElement::ResetDelay() {
  const int delay = FDirection == fdIn ? FFadeInFrameDelay : FFadeOutFrameDelay;
  // The delay becomes a number of timer ticks: 25 gives 2, and 5 would give 0 but is raised to 1.
  // Advance divides by this count, so it must not be zero.
  FDelayCount = std::max(delay / 10, 1);
  FDelayIndex = 0;
}

void TdxFadingElement::SetWorkImage(std::unique_ptr<TdxGPImage> AImage) {
  FWorkImage = std::move(AImage);
  FFadingObject->FaderInvalidate();
}

void TdxFadingElement::SetDirection(TdxFadingDirection ADirection) {
  // Asking again for the running direction changes nothing, so repeated requests don't restart the
  // fade or its delay.
  if (ADirection == FDirection) return;
  FStage = ADirection == fdIn ? TurnedStage(FStage, FFadeOutFrameCount, FFadeInFrameCount)
                              : TurnedStage(FStage, FFadeInFrameCount, FFadeOutFrameCount);
  FDirection = ADirection;
  ResetDelay();
}

bool TdxFadingElement::Advance() {
  // With a delay count of 3 the index runs 1, 2, 0, and the frame changes on every third call.
  FDelayIndex = (FDelayIndex + 1) % FDelayCount;
  if (FDelayIndex != 0) return false;
  const int frames = FDirection == fdIn ? FFadeInFrameCount : FFadeOutFrameCount;
  // True tells Tick to delete the element. The test comes before the step, so the last frame stays
  // for one whole delay before the fade ends.
  if (FStage >= frames) return true;
  ++FStage;
  FAlpha = FrameAlpha(FDirection, frames, FStage);
  // The frame is mixed into the work picture's own memory: no new image per frame.
  if (FWorkImage) {
    FWorkImage->AssignBlended(FNormalImage.get(), FHotImage.get(), std::uint8_t(FAlpha));
    FFadingObject->FaderInvalidate();
  } else {
    SetWorkImage(FNormalImage->CreateBlended(FHotImage.get(), std::uint8_t(FAlpha)));
  }
  return false;
}

bool TdxFadingElement::DrawFadingImage(HDC DC, const TRect& R) {
  if (!FWorkImage) return false;
  FWorkImage->DrawOnDC(DC, R);
  return true;
}

bool TdxFadingElement::GetFadingImage(TdxGPImage*& AImage) {
  // The picture stays the element's own: the caller must not free it, and the pointer is no longer
  // valid once the element ends.
  AImage = FWorkImage.get();
  return AImage != nullptr;
}

// --- TdxFadingList -------------------------------------------------------------------------

TdxFadingList::~TdxFadingList() { Clear(); }

// Each ending element takes itself out of the list.
void TdxFadingList::Clear() {
  while (Count() > 0) delete Element(Count() - 1);
  TList::Clear();
}

// --- TdxFader ------------------------------------------------------------------------------

TdxFader::TdxFader() : FTimer(std::make_unique<TTimer>(nullptr)) {
  FTimer->SetEnabled(false);
  FTimer->SetInterval(TimerInterval);
  FTimer->SetOnTimer(TNotifyEvent(this, &TdxFader::TimerHandler));
}

TdxFader::~TdxFader() {
  // The fades end before the timer goes, because each one leaves through Remove and Trim, which
  // still switches the timer.
  FList.Clear();
  FTimer.reset();
}

bool TdxFader::IsFadingAvailable() {
  // Mode 1 asks for fading outright, mode 0 follows the system's menu animation setting, and other
  // values turn it off. GDI+ and a screen deeper than 16 bits are needed in either case.
  bool wanted = Mode == 1;
  if (Mode == 0) {
    BOOL animation = FALSE;
    wanted = SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &animation, 0) && animation;
  }
  if (!wanted || !IsGdiPlusAvailable()) return false;
  // The screen's depth asked once: asked here, it cost every fade three
  // server round trips under Wine.
  const int depth = ForcedScreenBitsPerPixel > 0 ? ForcedScreenBitsPerPixel : cxScreenBitsPerPixel();
  return depth > 16;
}

TdxFadingElement* TdxFader::Find(TObject* AObject) const {
  for (int i = 0; i < FList.Count(); ++i)
    if (FList.Element(i)->FadingObject() == AObject) return FList.Element(i);
  return nullptr;
}

void TdxFader::Fade(TObject* AObject, TdxFadingDirection ADirection) {
  IdxFadingObject* fading = nullptr;
  if (!AObject || !IsFadingAvailable() || !Supports(AObject, fading) || !fading->CanFade()) return;
  // An object has one fade at a time: a running one is turned round from where it stands, without
  // preparing new pictures.
  if (TdxFadingElement* element = Find(AObject)) {
    element->SetDirection(ADirection);
    return;
  }
  int inFrames = TdxFadingElement::DefaultFadeInFrameCount, inDelay = TdxFadingElement::DefaultFadeInFrameDelay;
  int outFrames = TdxFadingElement::DefaultFadeOutFrameCount, outDelay = TdxFadingElement::DefaultFadeOutFrameDelay;
  std::unique_ptr<TBitmap> normal, hot;
  fading->PrepareFadingImages(normal, hot, inFrames, inDelay, outFrames, outDelay);
  if (IsEmptyBitmap(normal.get()) || IsEmptyBitmap(hot.get())) return;
  // The list holds the new element from here on. It is deleted when it finishes, when StopFading
  // names its object, when Trim needs room or when the list is cleared.
  Add(new TdxFadingElement(this, AObject, fading, ADirection, normal.get(), hot.get(), inFrames, inDelay, outFrames,
                           outDelay));
}

// Deleting null does nothing, so an object without a running fade may be passed.
void TdxFader::StopFading(TObject* AObject) { delete Find(AObject); }

void TdxFader::Add(TdxFadingElement* AElement) {
  FList.Add(AElement);
  Trim();
}

void TdxFader::Remove(TdxFadingElement* AElement) {
  if (FList.Remove(AElement) >= 0) Trim();
}

// The oldest fades end first; the timer runs exactly while a fade does.
void TdxFader::Trim() {
  while (FList.Count() > MaxFadingCount) delete FList.Element(0);
  FTimer->SetEnabled(FList.Count() > 0);
}

// From the last to the first: an ending fade leaves the list.
void TdxFader::Tick() {
  for (int i = FList.Count() - 1; i >= 0; --i) {
    // Advancing or deleting an element calls out to its object, which may end other fades as well,
    // so the index is checked against the current count again.
    if (i >= FList.Count()) continue;
    TdxFadingElement* element = FList.Element(i);
    if (element->Advance()) delete element;
  }
}

TdxFader* dxFader() { return GFader; }

// --- TdxFadingObjectHelper -----------------------------------------------------------------

TdxFadingObjectHelper::~TdxFadingObjectHelper() {
  // The element keeps plain pointers to this object and calls it while ending, so the fade must be
  // over before the object is gone. After the unit has shut down there is no fader to ask.
  if (TdxFader* fader = dxFader()) fader->StopFading(this);
}

bool TdxFadingObjectHelper::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IdxFadingObject>(this, iid, obj) || inherited::GetInterface(iid, obj);
}

// --- Unit ------------------------------------------------------------------------------------

namespace {

void dxFading_Initialize() {
  if (GFadingStartCount++ > 0) return;
  GFader = new TdxFader;
}

void dxFading_Finalize() {
  // A stop without a matching start is ignored. After two starts the first stop lowers the count
  // to 1 and keeps the fader; the second deletes it.
  if (GFadingStartCount == 0 || --GFadingStartCount > 0) return;
  delete GFader;
  GFader = nullptr;
}

}  // namespace

const TUnitEntry dxFadingUnit{L"dxFading", dxFading_Initialize, dxFading_Finalize};
