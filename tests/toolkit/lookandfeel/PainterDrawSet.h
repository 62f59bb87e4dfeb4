// The painters' draw set, each element beside the system drawing it with GDI
// and the name of the system's operation, for the benchmarks that set a
// painter against the system element by element: a 75 x 23 button cell
// without and with caption, a check box, the scroll-bar parts, and a repaint
// of 166 captioned buttons (as many as the console's windows hold).
#pragma once
#include <windows.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "cxLookAndFeelPainters_win.h"
#include "toolkit/lookandfeel/SystemElements.h"

namespace vamire_bench {

struct TPainterJob {
  const char* Name;
  std::function<void(TcxCustomLookAndFeelPainterClass)> Draw;  // through the painter given
  std::function<void()> System;
  const char* SystemDoes;
  int Repeats;  // drawings a round
};

// The set on `canvas` and the system's `system` (both on one DC); each
// element `repeats` drawings a round, the 166 buttons 5.
inline std::vector<TPainterJob> PainterDrawSet(TcxCanvas& canvas, const TSystemElements& system, int repeats) {
  using TPainter = TcxCustomLookAndFeelPainterClass;
  static const RECT button{4, 4, 79, 27}, check{4, 4, 17, 17}, arrow{4, 4, 21, 21}, track{4, 21, 21, 120},
      thumb{4, 21, 21, 60};
  std::vector<RECT> buttons;
  for (int i = 0; i < 166; ++i) {
    const int x = (i % 14) * 83, y = (i / 14) * 31;
    buttons.push_back(RECT{x, y, x + 75, y + 23});
  }
  const auto R = [](const RECT& r) { return TRect{r.left, r.top, r.right, r.bottom}; };
  TcxCanvas* c = &canvas;
  const TSystemElements* s = &system;
  // What a scroll bar draws under its page-up area: its background, then the part.
  const auto backgroundThenTrack = [=](TPainter p) {
    p->DrawScrollBarBackground(c, R(track), false);
    p->PaintScrollBarPart(c, false, R(track), sbpPageUp, cxbsNormal);
  };
  return {
      {"button cell 75x23",
       [=](TPainter p) { p->PaintButtonCell(c, R(button), String(), cxbsNormal, true, clDefault, clDefault, false, false); },
       [=] { s->Button(button, nullptr); }, "DrawFrameControl, push button", repeats},
      {"button cell with caption",
       [=](TPainter p) { p->PaintButtonCell(c, R(button), L"Apply", cxbsNormal, true, clDefault, clDefault, false, false); },
       [=] { s->Button(button, L"Apply"); }, "DrawFrameControl, push button, and DrawText", repeats},
      {"check box", [=](TPainter p) { p->PaintCheckBox(c, R(check), cxbsNormal, cbsChecked); },
       [=] { s->CheckBox(check); }, "DrawFrameControl, check box", repeats},
      {"scroll arrow up", [=](TPainter p) { p->PaintScrollBarPart(c, false, R(arrow), sbpLineUp, cxbsNormal); },
       [=] { s->Arrow(arrow, DFCS_SCROLLUP); }, "DrawFrameControl, scroll arrow", repeats},
      {"scroll arrow down", [=](TPainter p) { p->PaintScrollBarPart(c, false, R(arrow), sbpLineDown, cxbsPressed); },
       [=] { s->Arrow(arrow, DFCS_SCROLLDOWN | DFCS_PUSHED | DFCS_FLAT); }, "DrawFrameControl, pushed scroll arrow",
       repeats},
      {"scroll thumb", [=](TPainter p) { p->PaintScrollBarPart(c, false, R(thumb), sbpThumbnail, cxbsNormal); },
       [=] { s->Thumb(thumb); }, "DrawEdge, raised with its middle", repeats},
      {"scroll track before", backgroundThenTrack, [=] { s->Track(track, false); }, "FillRect with a checker brush",
       repeats},
      // The same two drawings set against the system filling the track twice:
      // the row above sets two drawings against one fill.
      {"background then track", backgroundThenTrack,
       [=] {
         s->Track(track, false);
         s->Track(track, false);
       },
       "FillRect with a checker brush, twice", repeats},
      {"scroll track after", [=](TPainter p) { p->PaintScrollBarPart(c, false, R(track), sbpPageDown, cxbsPressed); },
       [=] { s->Track(track, true); }, "FillRect with a pressed checker brush", repeats},
      {"repaint of 166 buttons",
       [=](TPainter p) {
         for (const RECT& b : buttons)
           p->PaintButtonCell(c, R(b), L"Apply", cxbsNormal, true, clDefault, clDefault, false, false);
       },
       [=] {
         for (const RECT& b : buttons) s->Button(b, L"Apply");
       },
       "DrawFrameControl and DrawText, 166 times", 5},
  };
}

// The heading over a run of the set.
inline void PrintDrawSetHeading(int rounds, int repeats) {
  std::printf("medians per drawing, %d rounds; a round draws each element %d times, the 166 buttons 5 times:\n", rounds,
              repeats);
}

// One comparison: what ours draws (the element in `look`) and its median, the
// system's operation and its median, their ratio.
inline void PrintDrawComparison(const TPainterJob& job, const char* look, double ours, double system) {
  std::printf("  %s, %s   %.2f us   %s   %.2f us   ratio %.2f\n", job.Name, look, ours, job.SystemDoes, system,
              ours / system);
}

}  // namespace vamire_bench
