#include "SkinGround.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "cxControls_win.h"
#include "cxLookAndFeels.h"
#include "dxSkinInfo.h"
#include "dxSkinsLookAndFeelPainter.h"

namespace {

// Every ground and text colour given so far: a control that still wears one
// of them follows the skin, one its form file coloured otherwise does not.
struct TGiven {
  std::vector<TColor> Grounds{clBtnFace};
  std::vector<TColor> Texts{clWindowText, clBtnText};
};
TGiven& Given() {
  static TGiven given;
  return given;
}
bool Holds(const std::vector<TColor>& colors, TColor c) {
  for (TColor given : colors)
    if (given == c) return true;
  return false;
}
void Note(std::vector<TColor>& colors, TColor c) {
  if (!Holds(colors, c)) colors.push_back(c);
}

// The runtime's own controls that show a text on their parent's ground; the
// toolkit's controls (a radio button is a runtime one underneath) draw
// through the skin themselves.
bool ShowsTextOnGround(TControl* c) {
  if (dynamic_cast<IcxLookAndFeelOwner*>(c)) return false;
  return dynamic_cast<TCustomLabel*>(c) || dynamic_cast<TCustomCheckBox*>(c) || dynamic_cast<TRadioButton*>(c) ||
         dynamic_cast<TCustomGroupBox*>(c) || dynamic_cast<TCustomPanel*>(c);
}

double Luminance(TColor c) {
  const uint32_t rgb = uint32_t(ColorToRGB(c));
  const auto channel = [](uint32_t v) {
    const double s = double(v & 0xFF) / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb >> 16);
}
double Contrast(TColor a, TColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// A text in a colour of its own (the special-shape window's red hint) keeps
// its hue, darkened on a light ground or lightened on a dark one until it
// reads at 4.5:1, as the texts in the system's colours do.
TColor Legible(TColor text, TColor ground) {
  const double wanted = 4.5;
  if (Contrast(text, ground) >= wanted) return text;
  const uint32_t rgb = uint32_t(ColorToRGB(text));
  const bool darken = Luminance(ground) > 0.18;
  TColor shade = text;
  for (int step = 1; step <= 20 && Contrast(shade, ground) < wanted; ++step) {
    const double t = step / 20.0;
    uint32_t mixed = 0;
    for (int shift : {0, 8, 16}) {
      const double v = double(rgb >> shift & 0xFF);
      mixed |= uint32_t(std::lround(darken ? v * (1 - t) : v + (255 - v) * t)) << shift;
    }
    shade = TColor(mixed);
  }
  return shade;
}

void FollowControls(TWinControl* parent, const TSkinGround& look) {
  TGiven& given = Given();
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (ShowsTextOnGround(c)) {
      const bool onGround = c->ParentColor() || Holds(given.Grounds, c->Color());
      if (!c->ParentColor() && onGround) c->SetColor(look.Ground);
      // A label on a toolkit group box is drawn over the box's own ground,
      // which its parent's colour does not tell.
      if (auto* label = dynamic_cast<TCustomLabel*>(c); label && onGround && look.Skinned)
        label->SetTransparent(true);
      if (onGround && Holds(given.Texts, c->Font()->Color()))
        c->Font()->SetColor(look.Text);
      else if (onGround)
        c->Font()->SetColor(Legible(c->Font()->Color(), look.Ground));
    }
    if (auto* inner = dynamic_cast<TWinControl*>(c)) FollowControls(inner, look);
  }
}

}  // namespace

TSkinGround CurrentSkinGround() {
  TSkinGround look;
  TcxLookAndFeel control(nullptr);
  control.SetNativeStyle(false);
  auto* skin = dynamic_cast<const TdxSkinLookAndFeelPainter*>(control.Painter());
  TdxSkinInfo* info = skin ? skin->GetSkinInfo() : nullptr;
  TdxSkinElement* content = info ? info->Element(TdxSkinElementSlot::FormFormContent) : nullptr;
  if (!content || content->Color() == clDefault || content->Color() == clNone) return look;
  look.Skinned = true;
  look.Ground = content->Color();
  look.Text = skin->GetEditorTextColorForState(esckNormal);
  if (look.Text == clDefault || look.Text == clNone) look.Text = clWindowText;
  return look;
}

void FollowSkinGround(TCustomForm* form, const TSkinGround& look) {
  if (!form || form->BorderStyle() == bsNone) return;
  TGiven& given = Given();
  if (!Holds(given.Grounds, form->Color())) return;
  Note(given.Grounds, look.Ground);
  Note(given.Texts, look.Text);
  form->SetColor(look.Ground);
  FollowControls(form, look);
}

void FollowSkinGround() {
  if (!Screen) return;
  const TSkinGround look = CurrentSkinGround();
  for (int i = 0; i < Screen->FormCount(); ++i) FollowSkinGround(Screen->Forms(i), look);
}
