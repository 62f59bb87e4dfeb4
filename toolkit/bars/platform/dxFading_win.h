// Fading between a screen element's normal and hot look: one animator for the
// whole program drives every running fade from a single 10 ms timer, blending
// the element's two pre-rendered pictures (the core's GDI+ images, mixed in
// the work picture's own memory and put on the screen with one AlphaBlend) at
// a growing (or, going back, shrinking) constant alpha. An element takes part through
// IdxFadingObject and draws the current frame through the data it is handed.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "ExtCtrls.h"
#include "Units.h"
#include "cxClasses.h"
#include "dxGDIPlusClasses_win.h"

// Handed to a fading element while its fade runs.
class IdxFadingElementData : public virtual IInterface {
  VAMIRE_INTERFACE(IdxFadingElementData, IInterface, "{9F8E1C56-2B0D-4A7E-8C41-6D3B5A90E217}")
 public:
  // The current frame into R; false when there is none (the caller paints normally).
  virtual bool DrawFadingImage(HDC DC, const TRect& R) = 0;
  virtual bool GetFadingImage(TdxGPImage*& AImage) = 0;
};

// What fades implements.
class IdxFadingObject : public virtual IInterface {
  VAMIRE_INTERFACE(IdxFadingObject, IInterface, "{73AB2A92-CDD9-4F13-965A-DC799DE837F9}")
 public:
  virtual bool CanFade() = 0;
  // A new frame is ready.
  virtual void FaderInvalidate() = 0;
  virtual void SetFadingElementData(IdxFadingElementData* AData) = 0;
  virtual void ClearFadingElementData() = 0;
  // Renders the normal and the hot picture as new bitmaps of the element's
  // size; the four timing values hold the defaults on entry and may be changed.
  virtual void PrepareFadingImages(std::unique_ptr<TBitmap>& ANormal, std::unique_ptr<TBitmap>& AHot,
                                   int& AFadeInFrameCount, int& AFadeInFrameDelay, int& AFadeOutFrameCount,
                                   int& AFadeOutFrameDelay) = 0;
};

class TdxFader;

enum TdxFadingDirection : int { fdIn = 0, fdOut = 1 };

// One running fade: the element's two pictures and the frame shown now.
class TdxFadingElement : public TcxIUnknownObject, public IdxFadingElementData {
  VAMIRE_CLASS(TdxFadingElement, TcxIUnknownObject)
 public:
  static constexpr int DefaultFadeInFrameCount = 4, DefaultFadeInFrameDelay = 15;
  static constexpr int DefaultFadeOutFrameCount = 12, DefaultFadeOutFrameDelay = 20;
  static constexpr int MaxFrameCount = 32, MinFrameDelay = 10, MaxFrameDelay = 300;

  TdxFadingElement(TdxFader* AFader, TObject* AObject, IdxFadingObject* AFadingObject, TdxFadingDirection ADirection,
                   TBitmap* ANormal, TBitmap* AHot, int AFadeInFrameCount, int AFadeInFrameDelay,
                   int AFadeOutFrameCount, int AFadeOutFrameDelay);
  // Ends the fade at its final picture and tells the element.
  ~TdxFadingElement() override;
  bool GetInterface(const TGUID& iid, void** obj) override;

  // Turns the fade round, continuing from about the same picture.
  void SetDirection(TdxFadingDirection ADirection);
  // One timer tick; true when the fade has shown its last frame and must end.
  bool Advance();

  bool DrawFadingImage(HDC DC, const TRect& R) override;
  bool GetFadingImage(TdxGPImage*& AImage) override;

  TObject* FadingObject() const { return FObject; }
  TdxFadingDirection Direction() const { return FDirection; }
  int Stage() const { return FStage; }
  int FadeInFrameCount() const { return FFadeInFrameCount; }
  int FadeInFrameDelay() const { return FFadeInFrameDelay; }
  int FadeOutFrameCount() const { return FFadeOutFrameCount; }
  int FadeOutFrameDelay() const { return FFadeOutFrameDelay; }
  int DelayCount() const { return FDelayCount; }
  // The alpha of the hot picture over the normal one in the frame shown now.
  int Alpha() const { return FAlpha; }

  // Alpha of the hot picture at a stage of a direction with Frames frames.
  static int FrameAlpha(TdxFadingDirection ADirection, int AFrameCount, int AStage);
  // The stage in the other direction that shows about the picture at AStage.
  static int TurnedStage(int AStage, int AFromFrameCount, int AToFrameCount);
  static int NormalizedFrameCount(int AValue, int ADefault);
  static int NormalizedFrameDelay(int AValue, int ADefault);

 private:
  void SetWorkImage(std::unique_ptr<TdxGPImage> AImage);
  void ResetDelay();

  TdxFader* FFader;
  TObject* FObject;
  IdxFadingObject* FFadingObject;
  TdxFadingDirection FDirection;
  int FStage = 0, FAlpha = 0;
  int FFadeInFrameCount, FFadeInFrameDelay, FFadeOutFrameCount, FFadeOutFrameDelay;
  int FDelayCount = 1, FDelayIndex = 0;
  std::unique_ptr<TdxGPImage> FHotImage, FNormalImage, FWorkImage;
};

// The running fades in order of start; clearing it ends every one.
class TdxFadingList : public TList {
  VAMIRE_CLASS(TdxFadingList, TList)
 public:
  ~TdxFadingList() override;
  TdxFadingElement* Element(int Index) const { return static_cast<TdxFadingElement*>(Items(Index)); }
  void Clear() override;
};

// The program's one fade animator.
class TdxFader : public TObject {
  VAMIRE_CLASS(TdxFader, TObject)
 public:
  static constexpr int MaxFadingCount = 10;
  static constexpr unsigned TimerInterval = 10;

  TdxFader();
  ~TdxFader() override;

  void FadeIn(TObject* AObject) { Fade(AObject, fdIn); }
  void FadeOut(TObject* AObject) { Fade(AObject, fdOut); }
  // Ends the object's fade at once, at its final picture.
  void StopFading(TObject* AObject);
  // Mode 0 follows the system's menu animation, 1 always; and GDI+ over more than 16 bits per pixel.
  bool IsFadingAvailable();

  int Mode = 0;
  // Test hook: the screen depth to use instead of the screen's (0: the screen's).
  int ForcedScreenBitsPerPixel = 0;

  int Count() const { return FList.Count(); }
  TdxFadingElement* Items(int Index) const { return FList.Element(Index); }
  TdxFadingElement* Find(TObject* AObject) const;
  bool TimerEnabled() const { return FTimer->Enabled(); }
  // One timer tick of every running fade, as the timer runs it.
  void Tick();

 private:
  friend class TdxFadingElement;
  void Fade(TObject* AObject, TdxFadingDirection ADirection);
  void Add(TdxFadingElement* AElement);
  // Called by an ending element: it leaves the list.
  void Remove(TdxFadingElement* AElement);
  void Trim();
  void TimerHandler(TObject*) { Tick(); }

  TdxFadingList FList;
  std::unique_ptr<TTimer> FTimer;
};

// The program's fader; null before the bar library starts and after it ends.
TdxFader* dxFader();

// A fading part of a control that is no object of its own (a mark, an MDI
// button): holds the running fade's data for its owner.
class TdxFadingObjectHelper : public TcxIUnknownObject, public IdxFadingObject {
  VAMIRE_CLASS(TdxFadingObjectHelper, TcxIUnknownObject)
 public:
  TdxFadingObjectHelper() = default;
  // Stops its fade.
  ~TdxFadingObjectHelper() override;
  bool GetInterface(const TGUID& iid, void** obj) override;

  bool CanFade() override { return false; }
  void FaderInvalidate() override {}
  void PrepareFadingImages(std::unique_ptr<TBitmap>&, std::unique_ptr<TBitmap>&, int&, int&, int&, int&) override {}
  void SetFadingElementData(IdxFadingElementData* AData) override { FElementData = AData; }
  void ClearFadingElementData() override { FElementData = nullptr; }
  // No fade runs: the owner paints the part normally.
  bool IsIdle() const { return FElementData == nullptr; }
  bool DrawFadingImage(HDC DC, const TRect& R) { return FElementData && FElementData->DrawFadingImage(DC, R); }

 private:
  IdxFadingElementData* FElementData = nullptr;
};

// Starts after the bar library's main unit and ends before it.
extern const TUnitEntry dxFadingUnit;
