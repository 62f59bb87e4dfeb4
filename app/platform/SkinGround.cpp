#include "SkinGround.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "cxControls_win.h"
#include "cxEdit_win.h"
#include "cxGraphics_win.h"
#include "cxLookAndFeelPainters_win.h"
#include "cxLookAndFeels.h"
#include "dxSkinInfo.h"
#include "dxSkinsLookAndFeelPainter.h"

namespace {

// Every ground and text colour given so far: a control that still wears one
// of them follows the skin, one its form file coloured otherwise does not.
struct TGiven {
  std::vector<TColor> Grounds{clBtnFace};
  std::vector<TColor> Texts{clWindowText, clBtnText};
  std::vector<TColor> FieldGrounds{clWindow};
  // A text in a colour of its own, by each shade it was given: a later skin
  // starts again from the form file's colour, not from another skin's shade.
  std::map<TColor, TColor> OwnColors;
  // What draws the runtime's push buttons: the skin's painter, or none.
  TcxCustomLookAndFeelPainterClass ButtonPainter = nullptr;
  // How the runtime's fields look under the skin in force.
  TSkinGround Fields;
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

bool Known(TColor c) { return c != clDefault && c != clNone; }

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
// its hue, darkened on a light ground or lightened on a dark one just until
// it reads at 4.5:1, as the texts in the system's colours do.
TColor Legible(TColor text, TColor ground) {
  const double wanted = 4.5;
  if (Contrast(text, ground) >= wanted) return text;
  const uint32_t rgb = uint32_t(ColorToRGB(text));
  const bool darken = Luminance(ground) > 0.18;
  TColor shade = text;
  for (int step = 1; step <= 64 && Contrast(shade, ground) < wanted; ++step) {
    const double t = step / 64.0;
    uint32_t mixed = 0;
    for (int shift : {0, 8, 16}) {
      const double v = double(rgb >> shift & 0xFF);
      mixed |= uint32_t(std::lround(darken ? v * (1 - t) : v + (255 - v) * t)) << shift;
    }
    shade = TColor(mixed);
  }
  return shade;
}

// The runtime's own fields, lists and combo boxes: they draw their ground in
// their own colour.
// A toolkit editor's inner edit takes its editor's colours. A toolkit group
// box is an editor too, but the fields placed in it are the runtime's own.
bool ShowsField(TControl* c) {
  auto* container = dynamic_cast<TcxContainer*>(c->Parent());
  if (dynamic_cast<IcxLookAndFeelOwner*>(c) || (container && container->InnerControl() == c)) return false;
  return dynamic_cast<TCustomEdit*>(c) || dynamic_cast<TCustomListBox*>(c) || dynamic_cast<TCustomComboBox*>(c);
}

// A runtime push button in a window that wears a skin is drawn as the skin
// draws the toolkit's buttons beside it; the system would give it its own
// light face. The button owns it: it goes with the button.
class TSkinnedButtonLook : public TComponent {
  VAMIRE_CLASS(TSkinnedButtonLook, TComponent)
 public:
  explicit TSkinnedButtonLook(TComponent* owner) : TComponent(owner), FButton(dynamic_cast<TButton*>(owner)) {
    if (!FButton) return;
    FSystem = FButton->WindowProc();
    FButton->SetWindowProc(TWndMethod(this, &TSkinnedButtonLook::Handle));
  }

  static void Wear(TButton* button) {
    for (int i = 0; i < button->ComponentCount(); ++i)
      if (dynamic_cast<TSkinnedButtonLook*>(button->Components(i))) return;
    new TSkinnedButtonLook(button);
  }

 private:
  void Handle(TMessage& message) {
    const TcxCustomLookAndFeelPainterClass painter = Given().ButtonPainter;
    if (message.Msg == WM_PAINT && FButton->HandleAllocated()) AskForDrawing(painter != nullptr);
    if (message.Msg == CN_DRAWITEM && painter && message.LParam) {
      Paint(painter, *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam));
      message.Result = 1;
      return;
    }
    FSystem(message);
  }

  // A plain button's window draws itself unless told to ask its owner; a
  // bitmap button always asks.
  void AskForDrawing(bool skinned) {
    if (dynamic_cast<TBitBtn*>(FButton)) return;
    const HWND wnd = FButton->Handle();
    const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_STYLE);
    const bool asks = (style & BS_TYPEMASK) == BS_OWNERDRAW;
    if (asks == skinned) return;
    const LONG_PTR type = skinned ? BS_OWNERDRAW : FButton->Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    SetWindowLongPtrW(wnd, GWL_STYLE, (style & ~LONG_PTR(BS_TYPEMASK)) | type);
  }

  void Paint(TcxCustomLookAndFeelPainterClass painter, const DRAWITEMSTRUCT& item) {
    const bool disabled = item.itemState & ODS_DISABLED, focused = item.itemState & ODS_FOCUS;
    const TcxButtonState state = disabled                           ? cxbsDisabled
                                 : (item.itemState & ODS_SELECTED) ? cxbsPressed
                                 : focused                         ? cxbsDefault
                                                                   : cxbsNormal;
    const TRect r{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
    TCanvas canvas;
    canvas.SetHandle(item.hDC);
    {
      TcxCanvas cx(&canvas);
      // The skin's button may round its corners: its parent's ground shows there.
      if (TWinControl* parent = FButton->Parent()) cx.FillRect(r, parent->Color());
      cx.Font()->Assign(FButton->Font());
      painter->PaintButtonCell(&cx, r, FButton->Caption(), state, true, clDefault, clDefault, FButton->WordWrap(),
                               false);
      if (focused && !disabled) cx.DrawFocusRect(painter->GetButtonFocusBounds(&cx, r));
    }
    canvas.SetHandle(nullptr);
  }

  TButton* FButton;
  TWndMethod FSystem;
};

// A runtime field in a window that wears a skin looks as the skin draws the
// toolkit's fields beside it: framed by one line in the skin's border colour
// on the field's own ground, not by the system's light sunken edge, and,
// disabled, in the skin's disabled colours, of one piece with the window,
// where the system would give it its light face. The field owns it: it goes
// with the field.
class TSkinnedFieldLook : public TComponent {
  VAMIRE_CLASS(TSkinnedFieldLook, TComponent)
 public:
  explicit TSkinnedFieldLook(TComponent* owner) : TComponent(owner), FField(dynamic_cast<TCustomEdit*>(owner)) {
    if (!FField) return;
    FSystem = FField->WindowProc();
    FField->SetWindowProc(TWndMethod(this, &TSkinnedFieldLook::Handle));
  }
  ~TSkinnedFieldLook() override {
    if (FBrush) DeleteObject(FBrush);
  }

  static void Wear(TCustomEdit* field) {
    for (int i = 0; i < field->ComponentCount(); ++i)
      if (dynamic_cast<TSkinnedFieldLook*>(field->Components(i))) return;
    new TSkinnedFieldLook(field);
  }

 private:
  void Handle(TMessage& message) {
    const TSkinGround& look = Given().Fields;
    if (message.Msg == CN_CTLCOLORSTATIC && look.Skinned && !FField->Enabled()) {
      const HDC dc = reinterpret_cast<HDC>(message.WParam);
      SetTextColor(dc, COLORREF(ColorToRGB(look.DisabledFieldText)));
      SetBkColor(dc, COLORREF(ColorToRGB(look.DisabledFieldGround)));
      message.Result = reinterpret_cast<LRESULT>(Brush(look.DisabledFieldGround));
      return;
    }
    FSystem(message);
    if (message.Msg == WM_NCPAINT && look.Skinned && FField->HandleAllocated()) PaintFrame(look);
  }

  HBRUSH Brush(TColor color) {
    const COLORREF rgb = COLORREF(ColorToRGB(color));
    if (FBrush && FBrushColor == rgb) return FBrush;
    if (FBrush) DeleteObject(FBrush);
    FBrush = CreateSolidBrush(rgb);
    FBrushColor = rgb;
    return FBrush;
  }

  // Over the system's edge: the outer ring in the border colour, the rest of
  // the edge in the field's ground.
  void PaintFrame(const TSkinGround& look) {
    const HWND wnd = FField->Handle();
    RECT window{}, client{};
    GetWindowRect(wnd, &window);
    GetClientRect(wnd, &client);
    POINT origin{0, 0};
    ClientToScreen(wnd, &origin);
    const int left = origin.x - window.left, top = origin.y - window.top;
    const int width = window.right - window.left, height = window.bottom - window.top;
    if (left <= 0 || top <= 0) return;
    const TColor ground = FField->Enabled() ? FField->Color() : look.DisabledFieldGround;
    const HDC dc = GetWindowDC(wnd);
    const RECT outer{0, 0, width, height};
    const RECT inner{1, 1, width - 1, height - 1};
    const RECT content{left, top, left + client.right, top + client.bottom};
    ExcludeClipRect(dc, content.left, content.top, content.right, content.bottom);
    FillRect(dc, &inner, Brush(ground));
    const HBRUSH border = CreateSolidBrush(COLORREF(ColorToRGB(look.FieldBorder)));
    FrameRect(dc, &outer, border);
    DeleteObject(border);
    ReleaseDC(wnd, dc);
  }

  TCustomEdit* FField;
  TWndMethod FSystem;
  HBRUSH FBrush = nullptr;
  COLORREF FBrushColor = 0;
};

// A text that still wears a colour given here, or one a parent handed down.
bool FollowsTexts(TControl* c) {
  const TGiven& given = Given();
  return Holds(given.Texts, c->Font()->Color());
}

void FollowControls(TWinControl* parent, const TSkinGround& look) {
  TGiven& given = Given();
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    // The texts a group box or panel hands down reach the fields and buttons
    // in it too, which keep grounds of their own: each text goes back to the
    // source of its ground.
    if (ShowsField(c) && Holds(given.FieldGrounds, c->Color())) {
      c->SetColor(look.FieldGround);
      if (FollowsTexts(c)) c->Font()->SetColor(look.FieldText);
      // A memo's scroll bars share its edge: it keeps the system's.
      if (auto* field = dynamic_cast<TCustomEdit*>(c); field && !dynamic_cast<TCustomMemo*>(c)) {
        TSkinnedFieldLook::Wear(field);
        if (field->HandleAllocated())
          RedrawWindow(field->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
      }
    }
    if (auto* button = dynamic_cast<TButton*>(c); button && !dynamic_cast<IcxLookAndFeelOwner*>(c)) {
      if (FollowsTexts(button)) button->Font()->SetColor(clBtnText);
      TSkinnedButtonLook::Wear(button);
      if (button->HandleAllocated()) button->Invalidate();
    }
    if (ShowsTextOnGround(c)) {
      const bool onGround = c->ParentColor() || Holds(given.Grounds, c->Color());
      // A label keeps the ground in its own colour even where its parent's
      // does not tell it (a toolkit group box): it draws a disabled text as
      // a blend of its text and that colour.
      const bool label = dynamic_cast<TCustomLabel*>(c);
      const bool toolkitParent = dynamic_cast<IcxLookAndFeelOwner*>(parent) != nullptr;
      if (onGround && (!c->ParentColor() || (label && toolkitParent && look.Skinned))) c->SetColor(look.Ground);
      // A label on a toolkit group box is drawn over the box's own ground,
      // which its parent's colour does not tell.
      if (label && onGround && look.Skinned) static_cast<TCustomLabel*>(c)->SetTransparent(true);
      if (onGround && FollowsTexts(c)) {
        c->Font()->SetColor(look.Text);
      } else if (onGround) {
        const auto known = given.OwnColors.find(c->Font()->Color());
        const TColor own = known == given.OwnColors.end() ? c->Font()->Color() : known->second;
        const TColor shade = Legible(own, look.Ground);
        if (shade != own) given.OwnColors[shade] = own;
        c->Font()->SetColor(shade);
      }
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
  const TColor field = skin->GetEditorBackgroundColor(false), fieldText = skin->GetEditorTextColor(false);
  if (field != clDefault && field != clNone && fieldText != clDefault && fieldText != clNone) {
    look.FieldGround = field;
    look.FieldText = fieldText;
  }
  const TColor disabled = skin->GetEditorBackgroundColor(true), disabledText = skin->GetEditorTextColor(true);
  look.DisabledFieldGround = Known(disabled) ? disabled : look.Ground;
  look.DisabledFieldText = Known(disabledText) ? disabledText : clGrayText;
  const TColor border = skin->GetEditBorderColor(false);
  if (Known(border)) look.FieldBorder = border;
  return look;
}

void FollowSkinGround(TCustomForm* form, const TSkinGround& look) {
  if (!form || form->BorderStyle() == bsNone) return;
  TGiven& given = Given();
  if (!Holds(given.Grounds, form->Color())) return;
  Note(given.Grounds, look.Ground);
  Note(given.Texts, look.Text);
  Note(given.Texts, look.FieldText);
  Note(given.FieldGrounds, look.FieldGround);
  form->SetColor(look.Ground);
  FollowControls(form, look);
}

void FollowSkinGround() {
  if (!Screen) return;
  const TSkinGround look = CurrentSkinGround();
  TcxLookAndFeel control(nullptr);
  control.SetNativeStyle(false);
  Given().ButtonPainter = look.Skinned ? control.Painter() : nullptr;
  Given().Fields = look;
  for (int i = 0; i < Screen->FormCount(); ++i) FollowSkinGround(Screen->Forms(i), look);
}
