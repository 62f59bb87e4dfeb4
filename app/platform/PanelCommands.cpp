/*
 * Turns a press on one of the main window's panel controls into wall frames. A single table ties a
 * control's name to its event, action and command bytes. Binding looks those names up on a form
 * and hooks the controls it finds to one handler component; a press then leads back, by the
 * sender's name, to its row, which RunPanelControl carries out. Field and button states come
 * through IPanelPages at the time of the press, so no typed value is kept between presses.
 */
#include "PanelCommands.h"

#include <memory>

#include "ConsoleForms.h"
#include "FieldNumbers.h"
#include "Links.h"
#include "Menus.h"
#include "Settings.h"
#include "Sleep.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "Unit6.h"
#include "cxCheckBox_win.h"

namespace {

using A = TPanelAction;
using C = TPanelChoice;
const TPanelEvent Click = TPanelEvent::Click, MouseDown = TPanelEvent::MouseDown;

const unsigned AddressStepPauseMs = 100;
const unsigned FanValuesPauseMs = 100;

// The pages read from the main window's form by control name, afresh on
// every call.
class TFormPanelPages : public IPanelPages {
 public:
  explicit TFormPanelPages(TComponent* form) : FForm(form) {}

  bool Checked(TPanelChoice choice) override {
    // Each choice has one row here. A choice without a row, such as None, ends in false like an
    // unchecked button.
    const struct {
      TPanelChoice Choice;
      const wchar_t* Control;
    } controls[] = {{C::FanAlwaysOn, L"RadioButton1"}, {C::FanAlwaysOff, L"RadioButton2"},
                    {C::FanAuto, L"RadioButton3"},     {C::FanManual, L"chkFanManual"},
                    {C::TiOne, L"RadioButton5"},       {C::GroupA, L"RadioButton7"},
                    {C::TenBit, L"rb10bit"}};
    for (const auto& c : controls) {
      if (c.Choice != choice) continue;
      TComponent* found = FForm->FindComponent(c.Control);
      // The control's class decides how its state is read, so a form may use a radio button, a
      // standard check box or a TcxCheckBox under the same name. A null result fails all three
      // casts and falls through to false.
      if (auto* radio = dynamic_cast<TRadioButton*>(found)) return radio->Checked();
      if (auto* box = dynamic_cast<TCustomCheckBox*>(found)) return box->Checked();
      if (auto* cxBox = dynamic_cast<TcxCheckBox*>(found)) return cxBox->Checked();
    }
    return false;
  }
  String FanRunValue() override { return TextOf(L"LabeledEdit1"); }
  String FanOffValue() override { return TextOf(L"LabeledEdit2"); }
  String SerialNoText() override { return TextOf(L"cxtxtdt1"); }
  String RowText() override { return TextOf(L"edtRow"); }
  String ColumnText() override { return TextOf(L"edtCol"); }

 private:
  String TextOf(const wchar_t* name) {
    auto* control = dynamic_cast<TControl*>(FForm->FindComponent(name));
    return control ? control->Text() : String();
  }
  // Not owned. When the one-argument BindPanelControls creates these pages, they belong to a
  // handler component that the form itself owns.
  TComponent* FForm;
};

// The handlers a form's controls are wired to; the form owns them.
class TPanelControlHandlers : public TComponent {
  VAMIRE_CLASS(TPanelControlHandlers, TComponent)
 public:
  TPanelControlHandlers(TComponent* owner, IPanelPages& pages) : TComponent(owner), FPages(pages) {}
  // Reading the owner's own controls.
  explicit TPanelControlHandlers(TComponent* owner)
      : TComponent(owner), FOwnPages(std::make_unique<TFormPanelPages>(owner)), FPages(*FOwnPages) {}

  // The sender's Name is the only key to its row, so a control renamed after binding would find
  // none and its press would do nothing. The handler may be wired only to objects that are
  // TComponents, as the cast does not check.
  void ControlClick(TObject* Sender) { RunPanelControl(FPages, static_cast<TComponent*>(Sender)->Name()); }
  void ControlMouseDown(TObject* Sender, TMouseButton, TShiftState, int, int) { ControlClick(Sender); }

 private:
  // Must stay declared before FPages: members are initialised in declaration order, and the
  // one-argument constructor binds FPages to *FOwnPages. It stays null when the caller supplies
  // the pages.
  std::unique_ptr<TFormPanelPages> FOwnPages;
  IPanelPages& FPages;
};

void WirePanelControls(TComponent* form, TPanelControlHandlers* handlers) {
  const TNotifyEvent click(handlers, &TPanelControlHandlers::ControlClick);
  for (const TPanelControl& c : PanelControls()) {
    TComponent* found = form->FindComponent(c.Control);
    // A menu item is no TControl, so it is tested on its own. Its row's Event is not looked at;
    // the menu rows are all Click.
    if (auto* item = dynamic_cast<TMenuItem*>(found)) {
      item->OnClick = click;
    } else if (auto* control = dynamic_cast<TControl*>(found)) {
      if (c.Event == TPanelEvent::Click) {
        control->OnClick = click;
      } else {
        control->OnClick = TNotifyEvent();
        control->OnMouseDown = TMouseEvent(handlers, &TPanelControlHandlers::ControlMouseDown);
      }
    }
  }
}

void SendAddressingFrame(int subCommand, int first, int second) {
  SendWallFrame(WallFrameStart, WallAddressingA1, subCommand, first, second, WallFrameEnd);
}

}  // namespace

const std::vector<TPanelControl>& PanelControls() {
  // Values after the action are Command, Parameter, Choice and Otherwise; those left out keep the
  // defaults of TPanelControl. The list is built on the first call and not changed afterwards, so
  // pointers from FindPanelControl stay valid.
  static const std::vector<TPanelControl> controls = {
      // Address page.
      {L"btnSetAddr", Click, A::SetAddress},
      {L"btnGetAddress", Click, A::Addressing, 0x22, 0x00},
      {L"BitbShowAddress", Click, A::Addressing, 0x24, 0x01},
      {L"btnLock", Click, A::Command, 0x67, 1},
      {L"btnRefresh", Click, A::Command, 0x67, 0},
      // Fan, test and upgrade pages.
      {L"BitBtn11", Click, A::Fan},
      {L"Button1", Click, A::Choice, 0x5C, 1, C::TiOne, 0},
      {L"Button8", Click, A::Choice, 0x5B, 0, C::GroupA, 1},
      {L"btnRTDo", Click, A::Choice, 0x60, 1, C::TenBit, 0},
      {L"Button3", Click, A::Command, 0x5F, 1},
      {L"BitBtn7", Click, A::DebugWindow},
      {L"Button5", Click, A::Command, 0xFF, 1},
      // Hidden digital pattern page.
      {L"btnDV", Click, A::Command, 0x65, 0},
      {L"btnPC", Click, A::Command, 0x65, 1},
      // Aging and logo pages: on the press itself.
      {L"rbOpenAM", MouseDown, A::Command, 0xF1, 1},
      {L"rbCloseAM", MouseDown, A::Command, 0xF1, 0},
      {L"rbOpenLogo", MouseDown, A::Command, 0x66, 1},
      {L"rbCloseLogo", MouseDown, A::Command, 0x66, 0},
      {L"cxButton3", Click, A::Command, 0xFD, 1},
      {L"cxButton4", Click, A::Command, 0xFD, 0},
      // Graphics card page.
      {L"cxButton1", Click, A::Command, 0xFE, 0},
      {L"cxButton2", Click, A::Command, 0xFE, 1},
      // The wall grid's pop-up menu.
      {L"nStill", Click, A::Command, 0x51, 1},
      {L"N8", Click, A::Command, 0x53, 1},
      {L"N10", Click, A::Command, 0x5E, 0},
      {L"N11", Click, A::Command, 0x5D, 1},
      {L"N19", Click, A::Command, 0xF1, 1},
      {L"N20", Click, A::Command, 0xF1, 0},
      {L"N21", Click, A::Command, 0xF2, 0},
      {L"N22", Click, A::Command, 0xF2, 1},
      {L"N18", Click, A::Command, 0xFF, 1},
  };
  return controls;
}

const TPanelControl* FindPanelControl(const String& name) {
  for (const TPanelControl& c : PanelControls())
    if (name == c.Control) return &c;
  return nullptr;
}

void RunPanelControl(IPanelPages& pages, const String& name) {
  const TPanelControl* c = FindPanelControl(name);
  if (!c) return;
  switch (c->Action) {
    case A::Command: SendWallCommand(c->Command, c->Parameter); break;
    // Button8 sends 0x5B with 0 while GroupA is checked and with 1 otherwise; for Button1 it is
    // the checked state that sends 1.
    case A::Choice: SendWallCommand(c->Command, pages.Checked(c->Choice) ? c->Parameter : c->Otherwise); break;
    // The one parameter fills both data places: BitbShowAddress sends 0x24 followed by 0x01 0x01.
    case A::Addressing: SendAddressingFrame(c->Command, c->Parameter, c->Parameter); break;
    case A::SetAddress: SetPanelAddress(pages); break;
    case A::Fan: ApplyFanSettings(pages); break;
    case A::DebugWindow:
      // Without a debug form the press does nothing.
      if (TForm6* debug = ConsoleForm<TForm6>()) debug->Show();
      break;
  }
}

// The fields are typed: decimal digits only, within what the frame's bytes
// carry (a serial number in two, a row or column of the wall), never another
// panel's. All three are checked before the first frame, so a refused one
// leaves the panel's address as it was.
void SetPanelAddress(IPanelPages& pages) {
  const int serialNo = TypedFieldInRange(pages.SerialNoText(), 0, 65535);
  const int row = TypedFieldInRange(pages.RowText(), 1, WallMaxPanels);
  const int column = TypedFieldInRange(pages.ColumnText(), 1, WallMaxPanels);
  // The serial number goes high byte first: 1000 is sent as 3 and 232, since 3 * 256 + 232 = 1000.
  // The upper bound 65535 gives 255 and 255, the most two bytes hold.
  SendAddressingFrame(0x23, serialNo / 256, serialNo % 256);
  SleepMs(AddressStepPauseMs);
  SendAddressingFrame(0x20, row, 0x01);
  SleepMs(AddressStepPauseMs);
  SendAddressingFrame(0x21, column, 0x01);
}

// Under "手动设置" both values are checked before the mode's frame.
void ApplyFanSettings(IPanelPages& pages) {
  const struct {
    TPanelChoice Button;
    int Mode;
  } modes[] = {{C::FanAlwaysOn, 1}, {C::FanAlwaysOff, 2}, {C::FanAuto, 0}};
  const bool manual = pages.Checked(C::FanManual);
  // With the box unticked the fields are not read, so a bad text left in them cannot stop a mode
  // change. The 0 is then only a filler, as the function returns before sending it.
  const int run = manual ? TypedFieldInRange(pages.FanRunValue(), 0, 255) : 0;
  const int off = manual ? TypedFieldInRange(pages.FanOffValue(), 0, 255) : 0;
  // The order of the array decides if more than one button reads as checked, and one mode frame
  // goes out at most. With none checked no mode is sent, yet the manual values below still are.
  for (const auto& m : modes)
    if (pages.Checked(m.Button)) {
      SendWallCommand(0x56, m.Mode);
      break;
    }
  if (!manual) return;
  SendWallCommand(0xAA, run);
  SleepMs(FanValuesPauseMs);
  SendWallCommand(0xAB, off);
}

void BindPanelControls(TComponent* form, IPanelPages& pages) {
  // The bare new is no leak: the constructor passes the form to TComponent as owner. Binding the
  // same form again adds a second handler component and points the events at it, while the first
  // stays until the form is destroyed.
  WirePanelControls(form, new TPanelControlHandlers(form, pages));
}

void BindPanelControls(TComponent* form) { WirePanelControls(form, new TPanelControlHandlers(form)); }
