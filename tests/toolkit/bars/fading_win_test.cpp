// The fader: when fading is available, how asked timings are normalised, the
// alpha of each frame as blended through GDI+, turning a fade round, the limit
// of ten fades, its timer, and the helper of fading parts.
#include <cstdlib>

#include "fading_test_support.h"

namespace {

using namespace bars_test;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// The system's menu animation for a scope, changed for this session only.
class TMenuAnimationScope {
 public:
  // The old setting is read before the new one is written. For the write the value itself travels
  // in the pointer argument, and the final 0 keeps it out of the user's profile.
  explicit TMenuAnimationScope(bool AOn) {
    SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &FSaved, 0);
    SystemParametersInfoW(SPI_SETMENUANIMATION, 0, reinterpret_cast<void*>(intptr_t(AOn)), 0);
  }
  ~TMenuAnimationScope() {
    SystemParametersInfoW(SPI_SETMENUANIMATION, 0, reinterpret_cast<void*>(intptr_t(FSaved)), 0);
  }

 private:
  BOOL FSaved = FALSE;
};

// Holds in any test order only because the other tests leave no fade behind: their scopes stop
// what is still running.
TEST(Fader, IsMadeWithTheLibraryAndIdle) {
  ASSERT_NE(dxFader(), nullptr);
  EXPECT_EQ(dxFader()->Count(), 0);
  EXPECT_FALSE(dxFader()->TimerEnabled());
}

TEST(Fader, AvailabilityFollowsModeMenuAnimationAndScreenDepth) {
  struct Case {
    int Mode;
    bool MenuAnimation;
    int Depth;
    bool Available;
  };
  // Mode 0 follows the system's menu animation, mode 1 fades without it, and the other modes
  // tried, 2 and -1, never fade. Either fading mode also needs more than 16 bits per pixel: 24 is
  // enough, 16 is not.
  const Case cases[] = {
      {0, true, 32, true},  {0, false, 32, false}, {1, false, 32, true}, {1, true, 16, false},
      {0, true, 16, false}, {1, true, 24, true},   {2, true, 32, false}, {-1, true, 32, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " animation " << c.MenuAnimation << " depth " << c.Depth);
    TMenuAnimationScope animation(c.MenuAnimation);
    // Starts as the opposite of the expected value, so a call that left it untouched would fail
    // the comparison.
    BOOL read = !c.MenuAnimation;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &read, 0));
    ASSERT_EQ(bool(read), c.MenuAnimation) << "the system took the setting";
    TFaderScope scope(c.Mode, c.Depth);
    EXPECT_EQ(scope.Fader->IsFadingAvailable(), c.Available);
    // Declared last and so destroyed first: its destructor ends its fade before the scope resets
    // the fader and the menu animation is restored.
    TTestFadingObject object;
    scope.Fader->FadeIn(&object);
    EXPECT_EQ(scope.Fader->Count(), c.Available ? 1 : 0);
    EXPECT_EQ(object.Prepared, c.Available ? 1 : 0) << "no pictures are made when nothing fades";
    EXPECT_EQ(scope.Fader->TimerEnabled(), c.Available);
  }
}

// The three objects drop out at different points. The refusing one is not even asked for pictures,
// the empty one is asked once and gives none, and the plain object has no fading interface at all.
TEST(Fader, NothingFadesWithoutPicturesOrWhenTheObjectRefuses) {
  TFaderScope scope;
  TTestFadingObject refusing;
  refusing.Fades = false;
  scope.Fader->FadeIn(&refusing);
  EXPECT_EQ(refusing.Prepared, 0);
  TTestFadingObject empty;
  empty.Width = 0;
  scope.Fader->FadeIn(&empty);
  EXPECT_EQ(empty.Prepared, 1);
  TObject plain;
  scope.Fader->FadeIn(&plain);
  EXPECT_EQ(scope.Fader->Count(), 0);
  EXPECT_FALSE(scope.Fader->TimerEnabled());
  EXPECT_EQ(empty.Data, nullptr);
}

TEST(Fader, AskedTimingsAreNormalised) {
  struct Case {
    int InFrames, InDelay, OutFrames, OutDelay;
    int WantInFrames, WantInDelay, WantOutFrames, WantOutDelay, WantDelayCount;
  };
  // Frame counts above 32 become 32, and a negative one falls back to the default of 4 in. A 0
  // means that the object leaves the fader's default alone, which is 12 out. Delays above 300
  // become 300, and those below 10 fall back to 15 in or 20 out: 5 gives 15 and 9 gives 20. The
  // last column is the fade-in delay in whole 10 ms ticks, so 25 gives 2.
  const Case cases[] = {
      {100, 5, 0, 1000, 32, 15, 12, 300, 1},
      {-3, 1000, 33, 9, 4, 300, 32, 20, 30},
      {32, 10, 1, 10, 32, 10, 1, 10, 1},
      {7, 25, 5, 299, 7, 25, 5, 299, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "asked " << c.InFrames << "/" << c.InDelay << " " << c.OutFrames << "/"
                                    << c.OutDelay);
    // A new scope and object for each row, so no row turns round a fade left by the one before.
    TFaderScope scope;
    TTestFadingObject object;
    object.InFrames = c.InFrames;
    object.InDelay = c.InDelay;
    object.OutFrames = c.OutFrames;
    object.OutDelay = c.OutDelay;
    scope.Fader->FadeIn(&object);
    TdxFadingElement* element = scope.Fader->Find(&object);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->FadeInFrameCount(), c.WantInFrames);
    EXPECT_EQ(element->FadeInFrameDelay(), c.WantInDelay);
    EXPECT_EQ(element->FadeOutFrameCount(), c.WantOutFrames);
    EXPECT_EQ(element->FadeOutFrameDelay(), c.WantOutDelay);
    EXPECT_EQ(element->DelayCount(), c.WantDelayCount);
  }
}

// Normal black under hot white: each frame's level is the alpha it was blended at.
TEST(Fader, FourFramesInBlendAt64_128_192_255AndEndHot) {
  TFaderScope scope;
  TTestFadingObject object;
  object.InDelay = 30;
  scope.Fader->FadeIn(&object);
  ASSERT_NE(object.Data, nullptr);
  EXPECT_EQ(object.FrameLevel(), 0) << "starts at the normal picture";
  // Taken after the start, so that only repaints caused by ticks are compared.
  const int invalidations = object.Invalidations;
  scope.Fader->Tick();
  scope.Fader->Tick();
  EXPECT_EQ(scope.Fader->Find(&object)->Stage(), 0) << "a frame lasts three ticks of 10 ms";
  EXPECT_EQ(object.Invalidations, invalidations);
  // The step is 255 / 4 rounded to 64, and the last value, 256, is held at 255. In each pass the
  // first tick brings the new frame and the other two let it last. With the two ticks before the
  // loop that makes 14, and the fifteenth ends the fade.
  for (int alpha : {64, 128, 192, 255}) {
    SCOPED_TRACE(alpha);
    scope.Fader->Tick();
    EXPECT_EQ(scope.Fader->Find(&object)->Alpha(), alpha);
    EXPECT_NEAR(object.FrameLevel(), alpha, 1);
    scope.Fader->Tick();
    scope.Fader->Tick();
  }
  EXPECT_EQ(object.Clears, 0) << "the last frame lasts its three ticks too";
  scope.Fader->Tick();
  EXPECT_EQ(object.Clears, 1) << "then the fade ends";
  EXPECT_EQ(scope.Fader->Count(), 0);
  EXPECT_FALSE(scope.Fader->TimerEnabled());
}

TEST(Fader, FadingOutShrinksTheAlphaFromHot) {
  TFaderScope scope;
  TTestFadingObject object;
  // Three frames lower the alpha by 85 each, and a delay of 10 ms makes every tick a new frame.
  object.OutFrames = 3;
  object.OutDelay = 10;
  scope.Fader->FadeOut(&object);
  EXPECT_EQ(object.FrameLevel(), 255) << "starts at the hot picture";
  for (int alpha : {170, 85, 0}) {
    scope.Fader->Tick();
    EXPECT_NEAR(object.FrameLevel(), alpha, 1);
  }
}

TEST(Fader, TurningRoundContinuesFromAboutTheSamePicture) {
  TFaderScope scope;
  TTestFadingObject object;
  // One tick a frame in both directions, so the ticks below equal the stages.
  object.InDelay = object.OutDelay = 10;
  scope.Fader->FadeIn(&object);
  scope.Fader->Tick();
  scope.Fader->Tick();
  TdxFadingElement* element = scope.Fader->Find(&object);
  ASSERT_EQ(element->Stage(), 2);
  scope.Fader->FadeIn(&object);
  EXPECT_EQ(element->Stage(), 2) << "the same direction changes nothing";
  scope.Fader->FadeOut(&object);
  EXPECT_EQ(scope.Fader->Find(&object), element) << "the running fade turns; none is added";
  EXPECT_EQ(element->Direction(), fdOut);
  // With four frames in and twelve out, stage 2 turns into 7.2, rounded to 7. The alpha goes from
  // 128 to 255 - 21 * 7 = 108, the nearest step and not quite the same picture. The next tick
  // shows stage 8, which is 87.
  EXPECT_EQ(element->Stage(), 7) << "Round((1 - 2/5) x 12)";
  EXPECT_EQ(element->DelayCount(), 1);
  scope.Fader->Tick();
  EXPECT_NEAR(object.FrameLevel(), 255 - 21 * 8, 1);
}

TEST(Fader, TurnedStagesRoundHalvesToEven) {
  struct Case {
    int Stage, From, To, Want;
  };
  // The expected values follow (1 - Stage / (From + 1)) * To. Stage 1 of 1 gives 2.5 for five
  // frames and 3.5 for seven, which round to the even 2 and 4. A stage past the last, 13 of 12,
  // gives 0, and 3 of 3 to two frames gives 0.5, also 0.
  const Case cases[] = {{2, 4, 12, 7}, {1, 1, 5, 2}, {1, 1, 7, 4}, {0, 12, 4, 4}, {13, 12, 4, 0}, {3, 3, 2, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(TdxFadingElement::TurnedStage(c.Stage, c.From, c.To), c.Want)
        << c.Stage << " of " << c.From << " to " << c.To;
}

// The list keeps the order of starting, so the first object is the one to go. The others move up
// one place, the new fade takes the tenth, and none of the remaining ones is cleared.
TEST(Fader, AnEleventhFadeEndsTheOldestAtItsFinalPicture) {
  TFaderScope scope;
  TTestFadingObject objects[11];
  for (int i = 0; i < 10; ++i) scope.Fader->FadeIn(&objects[i]);
  ASSERT_EQ(scope.Fader->Count(), 10);
  const int before = objects[0].Invalidations;
  scope.Fader->FadeIn(&objects[10]);
  EXPECT_EQ(scope.Fader->Count(), 10);
  EXPECT_EQ(scope.Fader->Find(&objects[0]), nullptr);
  EXPECT_EQ(objects[0].Clears, 1);
  EXPECT_EQ(objects[0].Invalidations, before + 1) << "it was shown at its final picture";
  EXPECT_EQ(scope.Fader->Items(0)->FadingObject(), &objects[1]);
  EXPECT_EQ(scope.Fader->Items(9)->FadingObject(), &objects[10]);
  for (int i = 1; i < 11; ++i) EXPECT_EQ(objects[i].Clears, 0);
}

// The real 10 ms timer drives the fade from the message loop and stops with it.
TEST(Fader, TheTimerRunsExactlyWhileAFadeRuns) {
  // Tick is not called in this test: only the dispatched timer messages move the fade.
  TFaderScope scope;
  TTestFadingObject object;
  EXPECT_FALSE(scope.Fader->TimerEnabled());
  scope.Fader->FadeIn(&object);
  EXPECT_TRUE(scope.Fader->TimerEnabled());
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(1);
    // The dispatch just done may have ended the fade, so the timer is expected to run only if a
    // fade is left.
    if (scope.Fader->Count() > 0) {
      EXPECT_TRUE(scope.Fader->TimerEnabled());
    }
    // The time limit keeps a timer that does not fire from hanging the test; the count checked
    // below then fails instead.
    QueryPerformanceCounter(&now);
  } while (scope.Fader->Count() > 0 && now.QuadPart - start.QuadPart < 3 * frequency.QuadPart);
  EXPECT_EQ(scope.Fader->Count(), 0) << "four frames of 15 ms ended within three seconds";
  EXPECT_EQ(object.Clears, 1);
  EXPECT_FALSE(scope.Fader->TimerEnabled());
}

TEST(Fader, StoppingAndFreeingEndTheFade) {
  TFaderScope scope;
  // On the heap so that it can be deleted in the middle of a fade.
  auto* object = new TTestFadingObject;
  scope.Fader->FadeIn(object);
  ASSERT_EQ(scope.Fader->Count(), 1);
  scope.Fader->StopFading(object);
  EXPECT_EQ(object->Clears, 1);
  EXPECT_EQ(scope.Fader->Count(), 0);
  scope.Fader->StopFading(object);
  EXPECT_EQ(object->Clears, 1) << "a second stop finds nothing";
  // Stopping does not bar the object from fading again. The new fade is running when the object is
  // deleted, and the object's destructor has to end it, or the fader would keep a pointer to freed
  // memory.
  scope.Fader->FadeOut(object);
  delete object;
  EXPECT_EQ(scope.Fader->Count(), 0) << "a freed object leaves no fade behind";
  EXPECT_FALSE(scope.Fader->TimerEnabled());
}

// A part without an object of its own draws the held frame, and nothing once idle.
class TTestPartHelper : public TdxFadingObjectHelper {
  VAMIRE_CLASS(TTestPartHelper, TdxFadingObjectHelper)
 public:
  bool CanFade() override { return true; }
  void FaderInvalidate() override { ++Invalidations; }
  // Only the hot picture is filled with white. MakeOpaque comes after the fill, since GDI leaves
  // alpha at zero, and it needs the casts because the parameters are plain TBitmap pointers.
  void PrepareFadingImages(std::unique_ptr<TBitmap>& ANormal, std::unique_ptr<TBitmap>& AHot, int&, int&, int&,
                           int&) override {
    ANormal = std::make_unique<TcxBitmap32>(8, 8, true);
    AHot = std::make_unique<TcxBitmap32>(8, 8, false);
    RECT r{0, 0, 8, 8};
    FillRect(AHot->Canvas()->Handle(), &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    static_cast<TcxBitmap32*>(AHot.get())->MakeOpaque();
    static_cast<TcxBitmap32*>(ANormal.get())->MakeOpaque();
  }
  int Invalidations = 0;
};

TEST(FadingObjectHelper, DrawsTheHeldFrameAndStopsItsFadeWhenFreed) {
  TFaderScope scope;
  auto* helper = new TTestPartHelper;
  EXPECT_TRUE(helper->IsIdle());
  TcxBitmap32 target(8, 8, true);
  HDC dc = target.Canvas()->Handle();
  EXPECT_FALSE(helper->DrawFadingImage(dc, TRect{0, 0, 8, 8})) << "idle: the owner paints";
  // Fading out starts at the hot picture, so the first drawn frame is white without a tick.
  scope.Fader->FadeOut(helper);
  EXPECT_FALSE(helper->IsIdle());
  EXPECT_TRUE(helper->DrawFadingImage(dc, TRect{0, 0, 8, 8}));
  EXPECT_EQ(GetRValue(GetPixel(dc, 4, 4)), 255) << "the starting frame is the hot picture";
  // The test class has no destructor of its own, so it is the base helper that must take the
  // running fade out of the fader.
  delete helper;
  EXPECT_EQ(scope.Fader->Count(), 0);
}

}  // namespace
