// The font preview: its persistent settings and the strip above the font
// list that draws a sample in the current font, as large as fits, with the
// four style buttons at its bottom right.
#include <algorithm>

#include "cxExtEditUtils_win.h"
#include "cxFontNameComboBox_win.h"

// --- Settings -----------------------------------------------------------------------------------
void TcxFontPreview::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxFontPreview*>(Source);
  // A source of another class goes to the inherited Assign, and nothing here is changed.
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // The setters run inside one update block, so copying ten members leads to at most one
  // OnChanged. The catch branch closes the block before rethrowing; otherwise FUpdateCount would
  // stay raised and later changes would never be reported.
  BeginUpdate();
  try {
    SetVisible(source->FVisible);
    SetFontStyle(source->FFontStyle);
    SetPreviewType(source->FPreviewType);
    SetPreviewText(source->FPreviewText);
    SetAlignment(source->FAlignment);
    SetShowEndEllipsis(source->FShowEndEllipsis);
    SetColor(source->FColor);
    SetWordWrap(source->FWordWrap);
    SetShowButtons(source->FShowButtons);
    OnButtonClick = source->OnButtonClick;
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TcxFontPreview::EndUpdate() {
  // The guard keeps a surplus EndUpdate from driving the count below zero. With nested blocks, say
  // 2 going to 1, Changed still finds a positive count, sets FModified again and returns; the
  // notification goes out when the count reaches 0.
  if (FUpdateCount > 0) --FUpdateCount;
  if (FModified) Changed();
}

void TcxFontPreview::Changed() {
  if (FUpdateCount > 0) {
    FModified = true;
    return;
  }
  if (OnChanged && !FDestroying) OnChanged(this);
  FModified = false;
}

// --- Style buttons ------------------------------------------------------------------------------
// The popup captures the mouse while it is open: the press and release reach
// the button's own handlers once more so that its click is not lost.
void TcxFontPanelButton::WndProc(TMessage& Message) {
  inherited::WndProc(Message);
  if (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONUP) {
    // Dispatch calls the message handlers directly and does not come back through WndProc, so this
    // does not recurse. Working on a copy leaves the result in Message as the inherited call set
    // it.
    TMessage again = Message;
    Dispatch(again);
  }
}

// --- Panel --------------------------------------------------------------------------------------
namespace {
// Indexed by button tag, which ButtonClick also casts to TcxFontButtonType: this order, the
// captions' and the enum's must stay in step.
const TFontStyle kButtonStyles[4] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
const wchar_t* const kButtonCaptions[4] = {L"B", L"I", L"U", L"S"};
}  // namespace

TFontPreviewPanel::TFontPreviewPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                                csDoubleClicks, csReplicatable});
  SetBounds(Left(), Top(), 100, 40);
  SetColor(clWindow);
  FcxCanvas = new TcxCanvas(Canvas());
  FLookAndFeel = new TcxLookAndFeel(this);
  CreateButtons();
}

TFontPreviewPanel::~TFontPreviewPanel() {
  // The buttons go first because their look and feel has FLookAndFeel as its master.
  for (TcxFontPanelButton*& button : FButtons) {
    delete button;
    button = nullptr;
  }
  delete FLookAndFeel;
  delete FcxCanvas;
}

void TFontPreviewPanel::CreateButtons() {
  int width = 0, height = 0;
  for (int i = 0; i < 4; ++i) {
    auto* button = new TcxFontPanelButton(this);
    button->SetCaption(kButtonCaptions[i]);
    button->SetTag(i);
    button->Font()->SetName(L"Arial");
    button->Font()->SetSize(8);
    // Measured once, on the first button's font. A button is as wide as a
    // line is high and as high as "B" is wide: small square-ish keys.
    if (i == 0) {
      // The font must be set before this point, as both sizes are measured from it and reused for
      // the other three buttons.
      height = GetFontTextWidth(button->Font(), L"B") + 8;
      width = GetFontTextHeight(button->Font()) + 2;
    }
    button->SetBounds(0, 0, width, height);
    button->LookAndFeel()->SetMaster(FLookAndFeel);
    button->SetUseSystemPaint(true);
    button->SetParent(this);
    button->OnClick = TNotifyEvent(this, &TFontPreviewPanel::ButtonClick);
    FButtons[i] = button;
  }
  LayoutButtons();
}

void TFontPreviewPanel::LayoutButtons() {
  for (TcxFontPanelButton* button : FButtons)
    if (button) button->SetVisible(FShowButtons);
  // CreateButtons stores the strike-out button last, so a missing one means the row is still being
  // built. Hidden buttons keep their old bounds until SetShowButtons runs the layout again.
  if (!FShowButtons || !FButtons[cxfbtStrikeOut]) return;
  const int top = Height() - FButtons[cxfbtBold]->Height() - 2;
  int left = Width() - FButtons[cxfbtStrikeOut]->Width() - 1;
  // Places the row from right to left with a one pixel gap. In a 100 by 40 panel with buttons 16
  // wide and 15 high, top is 23 and the lefts are 83, 66, 49 and 32, ending with bold.
  for (int i = cxfbtStrikeOut; i >= cxfbtBold; --i) {
    TcxFontPanelButton* button = FButtons[i];
    if (i != cxfbtStrikeOut) left -= button->Width() + 1;
    button->SetBounds(left, top, button->Width(), button->Height());
  }
}

void TFontPreviewPanel::Resize() {
  inherited::Resize();
  LayoutButtons();
}

void TFontPreviewPanel::SetShowButtons(bool Value) {
  if (FShowButtons == Value) return;
  FShowButtons = Value;
  LayoutButtons();
}

void TFontPreviewPanel::SetFontStyle(TFontStyles Value) {
  // Only the panel's copy and the buttons change here; FFontPreview is not written back, unlike in
  // ButtonClick.
  FFontStyle = Value;
  UpdateButtons();
}

void TFontPreviewPanel::SetUpdating(bool Value) {
  FUpdating = Value;
  if (!Value) Invalidate();
}

void TFontPreviewPanel::UpdateButtons() {
  for (int i = 0; i < 4; ++i) {
    if (!FButtons[i]) continue;
    const bool on = FFontStyle.Contains(kButtonStyles[i]);
    FButtons[i]->Colors()->SetColor(cxbcNormal, on ? GetHotHighlightColor() : clDefault);
    FButtons[i]->Font()->SetStyle(on ? TFontStyles{fsBold} : TFontStyles{});
  }
}

void TFontPreviewPanel::ButtonClick(TObject* Sender) {
  auto* button = dynamic_cast<TcxFontPanelButton*>(Sender);
  // The tag is range checked because it indexes kButtonStyles next.
  if (!button || button->Tag() < 0 || button->Tag() > 3) return;
  const TFontStyle style = kButtonStyles[button->Tag()];
  if (FFontStyle.Contains(style))
    FFontStyle.Exclude(style);
  else
    FFontStyle.Include(style);
  if (FFontPreview) {
    // The settings receive the new style before OnButtonClick runs, so a handler is called after
    // the update.
    FFontPreview->SetFontStyle(FFontStyle);
    if (FFontPreview->OnButtonClick) FFontPreview->OnButtonClick(this, TcxFontButtonType(button->Tag()));
  }
  const bool highlighted = button->Colors()->Color(cxbcNormal) != clDefault;
  button->Colors()->SetColor(cxbcNormal, highlighted ? clDefault : GetHotHighlightColor());
  button->Font()->SetStyle(highlighted ? TFontStyles{} : TFontStyles{fsBold});
  Invalidate();
}

unsigned TFontPreviewPanel::GetTextFlags(unsigned ABase) {
  // Measuring and drawing both take their flags from here, so the fitted size is worked out with
  // the same wrapping and ellipsis as the final text.
  unsigned flags = ABase | DT_VCENTER;
  switch (FAlignment) {
    case taLeftJustify: flags |= DT_LEFT; break;
    case taRightJustify: flags |= DT_RIGHT; break;
    default: flags |= DT_CENTER; break;
  }
  if (FEndEllipsis) flags |= DT_END_ELLIPSIS;
  if (FWordWrap) flags |= DT_WORDBREAK;
  return flags;
}

void TFontPreviewPanel::FitPreviewFont(const TRect& R) {
  TFont* font = Canvas()->Font();
  font->SetName(FFontName.empty() ? String(L"Arial") : FFontName);
  font->SetSize(8);
  font->SetStyle(GetFontStyle());
  // Size 8 is the result for a blank caption, which leaves before any measuring.
  FLastFontSize = 8;
  const String caption = Caption();
  if (Trim(caption).empty()) return;
  const TSize available{R.Right - R.Left, R.Bottom - R.Top};
  const unsigned flags = GetTextFlags(DT_CALCRECT | DT_NOPREFIX);
  const int size = FitPreviewFontSize(
      [&](int ASize) {
        font->SetSize(ASize);
        // Selects the resized font into the device context; without it DrawTextW would measure
        // with the font selected earlier.
        Canvas()->RequiredState(TCanvasStates{csHandleValid, csFontValid});
        // With DT_CALCRECT the width is the limit for word wrapping, while the height of 1 is only
        // a start value that DrawTextW replaces.
        RECT m{R.Left, R.Top, R.Right - 1, R.Top + 1};
        DrawTextW(Canvas()->Handle(), caption.c_str(), int(caption.size()), &m, flags);
        return TSize{m.right - m.left, m.bottom - m.top};
      },
      available);
  // The callback leaves the font at whichever size was tried last, so the chosen one is set again.
  font->SetSize(size);
  FLastFontSize = size;
}

void TFontPreviewPanel::Paint() {
  TRect r = ClientRect();
  FcxCanvas->FillRect(r, Color());
  FcxCanvas->FrameRectBorders(r, FBorderColor, 1, FBorderSides);
  // Leaves room for the one pixel border plus one pixel of space.
  r = TRect{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
  // The sample keeps clear of the style buttons: grown to the strip's height
  // a short name would run under them and be read through them.
  if (FShowButtons && FButtons[cxfbtBold])
    r.Right = std::max(r.Left, std::min(r.Right, FButtons[cxfbtBold]->Left() - 2));
  Canvas()->Brush()->SetStyle(bsClear);
  // Must follow the narrowing of r and precede the drawing, since it leaves the canvas font at the
  // fitted size. With bold at left 32, r.Right drops from 98 to 30, and the fit uses that smaller
  // width.
  FitPreviewFont(r);
  const String caption = Caption();
  Canvas()->RequiredState(TCanvasStates{csHandleValid, csFontValid});
  DrawTextOnDC(Canvas()->Handle(), caption, r, TRANSPARENT, Canvas()->Font()->Color(), -1,
               GetTextFlags(DT_NOPREFIX));
  // FcxCanvas wraps this same canvas, so the clear brush is not left behind for later painting.
  Canvas()->Brush()->SetStyle(bsSolid);
}
