/*
 * Carries subtitle settings between a settings store, the dialog's controls and the two subtitle
 * windows. Showing the form fills the controls from the store, and CurrentSettings gathers them
 * back into one plain value that both the display and the save work from, so the windows show what
 * the dialog holds, stored or not. Both buttons first check the interval against the text the last
 * load put there, so loading has to come first. An optional clock overwrites the memo on a timer,
 * and with it the text that is next shown or saved.
 */
#include "uSubtitleSettings.h"

#include "CfgIni.h"
#include "DateTime.h"
#include "ConsoleForms.h"
#include "Dialogs.h"
#include "FieldNumbers.h"
#include "ExtCtrls.h"
#include "MainWindow.h"
#include "OperatorErrors.h"
#include "Streaming.h"
#include "SysUtils.h"
#include "cxButtons_win.h"
#include "cxCheckBox_win.h"
#include "cxColorComboBox_win.h"
#include "cxLabel_win.h"
#include "cxMemo_win.h"

void OpenSubtitleDisplay(const TSubtitleSettings& s, bool vertical, TfrmLEDDisplay* horizontal, TForm19* upright) {
  // An interval that is no number stops here, before either window changes.
  const int interval = FieldInteger(s.Interval);
  // Converted once, ahead of the first SetColor, so an unreadable background name raises while
  // both windows are still untouched.
  const TColor background = StringToColor(s.BgColorName);
  auto style = [&] {
    return TSubtitleStyle{s.DisplayText, s.FontName, s.ColorName, background, s.FontSize, interval, false};
  };
  upright->SetColor(background);
  upright->ApplySubtitleStyle(style());
  horizontal->SetColor(background);
  horizontal->ApplySubtitleStyle(style());

  if (s.Transparent) {
    // Both windows share one key. The marquee and the label are painted with it as well as the
    // forms, because only pixels of exactly the key colour turn transparent; a text in that colour
    // would vanish with them.
    const TColor key = SubtitleKeyColor(StringToColor(s.ColorName), background);
    horizontal->rzmrqstsText->SetFillColor(key);
    upright->Label1->SetColor(key);
    for (TForm* window : {static_cast<TForm*>(horizontal), static_cast<TForm*>(upright)}) {
      window->SetColor(key);
      window->SetTransparentColorValue(key);
      window->SetTransparentColor(true);
    }
  } else {
    // Undoes the keying of an earlier transparent display; the windows are reused, so it would
    // otherwise last.
    horizontal->SetTransparentColor(false);
    upright->SetTransparentColor(false);
  }

  if (vertical) {
    // Has to follow ApplySubtitleStyle, which was handed the unconverted text.
    upright->Label1->SetCaption(VerticalSubtitleText(s.DisplayText));
    horizontal->Close();
    const bool moves = interval > 0;
    // An interval of 0 or less means a still text: the label goes to the left edge and takes the
    // full client width, keeping its top and height. With an interval of 50 it stays where it is
    // and the timer runs.
    if (!moves) upright->Label1->SetBounds(0, upright->Label1->Top(), upright->ClientWidth(), upright->Label1->Height());
    upright->Show();
    // Also stops a timer still running from an earlier display with a positive interval.
    upright->Timer1->SetEnabled(moves);
  } else {
    upright->Close();
    horizontal->Show();
  }
}

void CloseSubtitleDisplay(TfrmLEDDisplay* horizontal, TForm19* upright) {
  horizontal->Close();
  upright->Close();
}

// --- The settings window -------------------------------------------------------------------
VAMIRE_PUBLISHED(TfrmSubtitleSettings, Handler(L"FormShow", &TfrmSubtitleSettings::FormShow),
                 Handler(L"btnFontSettingClick", &TfrmSubtitleSettings::btnFontSettingClick),
                 Handler(L"cbTranpClick", &TfrmSubtitleSettings::cbTranpClick),
                 Handler(L"btnOpenDisplayClick", &TfrmSubtitleSettings::btnOpenDisplayClick),
                 Handler(L"btnCloseDisplayClick", &TfrmSubtitleSettings::btnCloseDisplayClick),
                 Handler(L"btnSaveClick", &TfrmSubtitleSettings::btnSaveClick),
                 Handler(L"btnCloseClick", &TfrmSubtitleSettings::btnCloseClick),
                 Handler(L"CheckBoxShowTimeClick", &TfrmSubtitleSettings::CheckBoxShowTimeClick),
                 Handler(L"tmr1Timer", &TfrmSubtitleSettings::tmr1Timer))

void TfrmSubtitleSettings::Loaded() {
  inherited::Loaded();
  // Gives the component fields their objects by name; they are null until then, so the use of
  // dlgFont below has to come after.
  BindFormComponents(this, L"cxlblText", cxlblText, L"cxmText", cxmText, L"btnFontSetting", btnFontSetting,
                     L"cxLabel3", cxLabel3, L"cbbBGColor", cbbBGColor, L"cbTranp", cbTranp, L"cxlblInterval",
                     cxlblInterval, L"lbledtInterval", lbledtInterval, L"btnOpenDisplay", btnOpenDisplay,
                     L"btnCloseDisplay", btnCloseDisplay, L"btnSave", btnSave, L"btnClose", btnClose,
                     L"cxCheckBox1", cxCheckBox1, L"CheckBoxShowTime", CheckBoxShowTime, L"cbbTimeFormat",
                     cbbTimeFormat, L"dlgFont", dlgFont, L"tmr1", tmr1);
  // Only the sizes the settings file keeps are offered.
  dlgFont->SetMinFontSize(SmallestSubtitleFontSize);
  dlgFont->SetMaxFontSize(LargestSubtitleFontSize);
  TFontDialogOptions options = dlgFont->Options();
  // The dialog ignores the two size limits unless this option is set.
  options.Include(fdLimitSize);
  dlgFont->SetOptions(options);
}

void TfrmSubtitleSettings::FindSubtitleWindows() {
  // Fills only pointers that are still null, so a window set beforehand is kept and otherwise the
  // first match wins. Callers search again before each use, and a window not found leaves its
  // pointer null for them to test.
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    if (!HorizontalWindow) HorizontalWindow = dynamic_cast<TfrmLEDDisplay*>(form);
    if (!VerticalWindow) VerticalWindow = dynamic_cast<TForm19*>(form);
  }
}

TSubtitleSettings TfrmSubtitleSettings::CurrentSettings() {
  TSubtitleSettings s;
  s.DisplayText = cxmText->Text();
  s.FontName = dlgFont->Font()->Name();
  s.ColorName = ColorToString(dlgFont->Font()->Color());
  s.FontSize = dlgFont->Font()->Size();
  s.BgColorName = cbbBGColor->Text();
  // Kept as text; turning it into a number, and failing on it, is left to the user of the
  // settings.
  s.Interval = lbledtInterval->Text();
  s.Transparent = cbTranp->Checked();
  return s;
}

void TfrmSubtitleSettings::RebuildColorList() {
  TcxColorComboBoxItems* items = cbbBGColor->GetProperties()->GetItems();
  const String text = cbbBGColor->Text();
  items->BeginUpdate();
  items->Clear();
  for (const TSubtitleColor& c : SubtitleBackgroundColors()) items->AddColor(c.Color, c.Name);
  items->EndUpdate();
  // The rebuilt list forgets the value; the stored name stays chosen.
  cbbBGColor->SetText(text);
}

void TfrmSubtitleSettings::LoadSettings(ISettingsStore& store) {
  const TSubtitleSettings s = ReadSubtitleSettings(store, CurrentSettings());
  cxmText->Lines()->SetText(s.DisplayText);
  dlgFont->Font()->SetName(s.FontName);
  // A colour name the runtime cannot read (a hand edit) keeps the dialog's
  // colour, its default, so the window still shows.
  try {
    dlgFont->Font()->SetColor(StringToColor(s.ColorName));
  } catch (const EConvertError&) {
  }
  dlgFont->Font()->SetSize(s.FontSize);
  lbledtInterval->SetText(s.Interval);
  // Lets IntervalAccepted tell an untouched field from an edited one.
  FShownInterval = s.Interval;
  cbTranp->SetChecked(s.Transparent);
  // Called directly, so the colour list's enabled state fits the box whether or not SetChecked
  // raises a click.
  cbTranpClick(cbTranp);
  RebuildColorList();
  cbbBGColor->SetText(s.BgColorName);
}

void TfrmSubtitleSettings::FormShow(TObject*) {
  // A store set by the caller is used as it is; otherwise the file object lives just for this
  // read.
  if (Store) {
    LoadSettings(*Store);
  } else {
    TCfgIni ini;
    LoadSettings(ini);
  }
  if (MainWindow() && MainWindow()->Language() == 1) ApplyEnglish();
}

void TfrmSubtitleSettings::ApplyEnglish() {
  SetCaption(L"Subtitle Setting");
  cxlblText->SetCaption(L"Text");
  btnFontSetting->SetCaption(L"Font");
  cxLabel3->SetCaption(L"Bkgound Color");
  cbTranp->SetCaption(L"Transparent");
  cxlblInterval->SetCaption(L"Scroll Interval");
  btnOpenDisplay->SetCaption(L"Display");
  btnCloseDisplay->SetCaption(L"Hide");
  btnSave->SetCaption(L"Save");
  btnClose->SetCaption(L"Close");
}

// The dialog's result is not needed: an accepted choice stays in dlgFont's font, where
// CurrentSettings reads it, and a cancelled one leaves that font alone.
void TfrmSubtitleSettings::btnFontSettingClick(TObject*) { dlgFont->Execute(); }

// A disabled list still supplies its colour name to CurrentSettings, so the name is converted and
// saved even for a transparent subtitle.
void TfrmSubtitleSettings::cbTranpClick(TObject*) { cbbBGColor->SetEnabled(!cbTranp->Checked()); }

// A colour or interval the runtime cannot read is the operator's to mend: the
// message says which, and nothing is shown.
bool TfrmSubtitleSettings::IntervalAccepted() {
  try {
    // Called for its exception alone; the number is dropped. An untouched text keeps the runtime's
    // reading, an edited one takes decimal digits only.
    EditedFieldInteger(lbledtInterval->Text(), FShownInterval);
  } catch (const EConvertError& e) {
    ShowMessage(e.Message());
    return false;
  }
  return true;
}

void TfrmSubtitleSettings::btnOpenDisplayClick(TObject*) {
  if (!IntervalAccepted()) return;
  FindSubtitleWindows();
  if (!HorizontalWindow || !VerticalWindow) return;
  try {
    // The colour names are first converted in here, past the interval check, so an unreadable one
    // is reported by this handler.
    OpenSubtitleDisplay(CurrentSettings(), cxCheckBox1->Checked(), HorizontalWindow, VerticalWindow);
  } catch (const EConvertError& e) {
    ShowMessage(OperatorMessage(e, ConsoleLanguage()));
  }
}

void TfrmSubtitleSettings::btnCloseDisplayClick(TObject*) {
  FindSubtitleWindows();
  if (HorizontalWindow && VerticalWindow) CloseSubtitleDisplay(HorizontalWindow, VerticalWindow);
}

// An interval typed as something that is no number is refused before
// anything is written.
void TfrmSubtitleSettings::btnSaveClick(TObject*) {
  if (!IntervalAccepted()) return;
  if (Store) {
    WriteSubtitleSettings(*Store, CurrentSettings());
    return;
  }
  TSettingsBatch batch;
  TCfgIni ini;
  WriteSubtitleSettings(ini, CurrentSettings());
  // Reached only when the write returns normally; an exception skips the commit.
  batch.Commit();
}

void TfrmSubtitleSettings::btnCloseClick(TObject*) { Close(); }

String TfrmSubtitleSettings::ClockText() { return FormatDateTime(cbbTimeFormat->Text(), Now()); }

void TfrmSubtitleSettings::CheckBoxShowTimeClick(TObject*) {
  const bool on = CheckBoxShowTime->Checked();
  cbbTimeFormat->SetEnabled(on);
  // Written at once, so the memo need not wait for the first tick. Switching off leaves the last
  // time in the memo; the earlier text is not put back.
  if (on) cxmText->Lines()->SetText(ClockText());
  tmr1->SetEnabled(on);
}

void TfrmSubtitleSettings::tmr1Timer(TObject*) {
  // Read once per tick, so the window and the memo show the same time.
  const String time = ClockText();
  FindSubtitleWindows();
  if (HorizontalWindow) HorizontalWindow->rzmrqstsText->SetCaption(time);
  cxmText->Lines()->SetText(time);
}
