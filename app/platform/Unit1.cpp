#include "Unit1.h"

#include <windows.h>

#include <vector>

#include "CfgIni.h"
#include "ConsoleForms.h"
#include "ConsoleRoles.h"
#include "DialogLanguage.h"
#include "Dialogs.h"
#include "HiddenWindow.h"
#include "Links.h"
#include "LogoPictures.h"
#include "OperatorErrors.h"
#include "SerialComm.h"
#include "SkinGround.h"
#include "Sockets.h"
#include "Streaming.h"
#include "SysUtils.h"
#include "PanelCommands.h"
#include "Unit10.h"
#include "Unit15.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit14.h"
#include "Unit9.h"
#include "uTimingSetting.h"
#include "WallGrid.h"
#include "cxButtons_win.h"
#include "cxCheckBox_win.h"
#include "cxDropDownEdit_combo_win.h"
#include "cxGroupBox_win.h"
#include "cxLabel_win.h"
#include "cxPC_win.h"
#include "cxRadioGroup_win.h"
#include "cxTextEdit_control_win.h"
#include "dxSkinsDefaultPainters_win.h"
#include "dxSkinsForm_win.h"
#include "dxStatusBar_win.h"
#include "uPlayMode.h"

VAMIRE_PUBLISHED(TForm1, Handler(L"FormCreate", &TForm1::FormCreate), Handler(L"FormShow", &TForm1::FormShow),
                 Handler(L"FormClose", &TForm1::FormClose), Handler(L"FormResize", &TForm1::FormResize),
                 Handler(L"stringgrid1SelectCell", &TForm1::stringgrid1SelectCell),
                 Handler(L"ComboBox4Change", &TForm1::ComboBox4Change),
                 Handler(L"CheckBox3Click", &TForm1::CheckBox3Click), Handler(L"BitBtn8Click", &TForm1::BitBtn8Click),
                 Handler(L"BitBtn10Click", &TForm1::BitBtn10Click), Handler(L"BitBtn1Click", &TForm1::BitBtn1Click),
                 Handler(L"BitBtn2Click", &TForm1::BitBtn2Click),
                 Handler(L"BitbtnENCHClick", &TForm1::BitbtnENCHClick),
                 Handler(L"rbChineseClick", &TForm1::rbChineseClick),
                 Handler(L"rbEnglishClick", &TForm1::rbEnglishClick),
                 Handler(L"English1Click", &TForm1::English1Click),
                 Handler(L"cbbSkinPropertiesChange", &TForm1::cbbSkinPropertiesChange),
                 Handler(L"BitBtn3Click", &TForm1::BitBtn3Click), Handler(L"BitBtn4Click", &TForm1::BitBtn4Click),
                 Handler(L"BitBtn7Click", &TForm1::BitBtn7Click), Handler(L"BitBtn16Click", &TForm1::BitBtn16Click),
                 Handler(L"btnPlayModeClick", &TForm1::btnPlayModeClick),
                 Handler(L"btnSubtitileSettingClick", &TForm1::btnSubtitileSettingClick),
                 Handler(L"N15Click", &TForm1::N15Click),
                 Handler(L"N12Click", &TForm1::N12Click),
                 Handler(L"nChannelSelectClick", &TForm1::nChannelSelectClick))

namespace {

String& ConsoleFolderOverride() {
  static String folder;
  return folder;
}

const wchar_t* const SkinFileName = L"AllSkins.skinres";
const wchar_t* const LogoFileName = L"clogo.jpg";
const wchar_t* const DefaultSkinName = L"MoneyTwins";
const wchar_t* const DefaultWallName = L"LCD WALL";
const wchar_t* const EnglishCaption_ = L" Quellor";
// The wider English address buttons and the serial-number label's shift.
const int EnglishAddressButtonGrowth = 20;
const int EnglishSerialLabelShift = 12;
const int EnglishRowLabelShift = -1;
const int EnglishColLabelShift = 4;
// Room the lower page control leaves beside it in the main window.
const int LowerPagesMargin = 8;

// A sibling window of the console by its class name: the windows of other
// units are reached by name, so this unit depends on none of their headers.
TCustomForm* FormByClassName(const String& className) {
  if (!Screen) return nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i)->ClassName() == className) return Screen->Forms(i);
  return nullptr;
}

TComponent* Part(TComponent* form, const wchar_t* name) { return form ? form->FindComponent(name) : nullptr; }

// What a control of a sibling window holds, whatever kind the window made it.
String TextOf(TComponent* c) {
  if (auto* combo = dynamic_cast<TcxComboBox*>(c)) return combo->Text();
  if (auto* edit = dynamic_cast<TcxTextEdit*>(c)) return edit->Text();
  if (auto* control = dynamic_cast<TControl*>(c)) return control->Text();
  return L"";
}
void SetTextOf(TComponent* c, const String& text) {
  if (auto* combo = dynamic_cast<TcxComboBox*>(c)) return combo->SetText(text);
  if (auto* edit = dynamic_cast<TcxTextEdit*>(c)) return edit->SetText(text);
  if (auto* control = dynamic_cast<TControl*>(c)) control->SetText(text);
}
int IndexOf(TComponent* c, int fallback) {
  if (auto* combo = dynamic_cast<TcxComboBox*>(c)) return combo->ItemIndex();
  if (auto* radios = dynamic_cast<TcxRadioGroup*>(c)) return radios->ItemIndex();
  if (auto* radios = dynamic_cast<TRadioGroup*>(c)) return radios->ItemIndex();
  return fallback;
}
bool CheckedOf(TComponent* c, bool fallback) {
  if (auto* box = dynamic_cast<TcxCheckBox*>(c)) return box->Checked();
  if (auto* radio = dynamic_cast<TcxRadioButton*>(c)) return radio->Checked();
  if (auto* box = dynamic_cast<TCheckBox*>(c)) return box->Checked();
  if (auto* radio = dynamic_cast<TRadioButton*>(c)) return radio->Checked();
  return fallback;
}
void SetCheckedOf(TComponent* c, bool value) {
  if (auto* box = dynamic_cast<TcxCheckBox*>(c)) return box->SetChecked(value);
  if (auto* radio = dynamic_cast<TcxRadioButton*>(c)) return radio->SetChecked(value);
  if (auto* box = dynamic_cast<TCheckBox*>(c)) return box->SetChecked(value);
  if (auto* radio = dynamic_cast<TRadioButton*>(c)) radio->SetChecked(value);
}

// The caption of a component of any kind the console's forms hold, and its change.
bool CaptionOf(TComponent* c, String& caption) {
  if (auto* item = dynamic_cast<TMenuItem*>(c)) {
    caption = item->Caption();
    return true;
  }
  if (auto* edit = dynamic_cast<TCustomLabeledEdit*>(c)) {
    caption = edit->EditLabel()->Caption();
    return true;
  }
  if (dynamic_cast<TcxComboBox*>(c) || dynamic_cast<TcxTextEdit*>(c) || dynamic_cast<TCustomEdit*>(c)) return false;
  if (auto* control = dynamic_cast<TControl*>(c)) {
    caption = control->Caption();
    return true;
  }
  return false;
}
void SetCaptionOf(TComponent* c, const String& caption) {
  if (auto* item = dynamic_cast<TMenuItem*>(c)) return item->SetCaption(caption);
  if (auto* edit = dynamic_cast<TCustomLabeledEdit*>(c)) return edit->EditLabel()->SetCaption(caption);
  if (auto* control = dynamic_cast<TControl*>(c)) control->SetCaption(caption);
}

// Every component of `form` whose caption has an English form in `table` takes it.
void ApplyCaptionTable(TComponent* form, const std::vector<TCaptionPair>& table) {
  if (!form) return;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    TComponent* c = form->Components(i);
    if (dynamic_cast<TMenuItem*>(c) && dynamic_cast<TMainMenu*>(static_cast<TMenuItem*>(c)->GetParentMenu()))
      continue;  // the main menu goes by position
    String caption;
    if (!CaptionOf(c, caption)) continue;
    const String english = EnglishCaption(table, caption);
    if (english != caption) SetCaptionOf(c, english);
  }
}

// The English texts of the lower pages and the pop-up menu (their Chinese
// and English texts are those of the panel commands they send).
const std::vector<TCaptionPair>& PanelPageCaptions() {
  static const std::vector<TCaptionPair> table = {
      // Power group.
      {L"电源开关", L"Power"}, {L"开机", L"PowerOn"}, {L"待机", L"PowerOff"}, {L"延迟开机", L"Delayed"}, {L"秒", L"sec"},
      // Pages.
      {L"温度控制", L"Temperature Control"}, {L"测试", L"Testing"}, {L"软件更新", L"Software Updates"},
      {L"数字模式", L"Digital Mode"}, {L"地址设置", L"Address setting"}, {L"矩阵浏览", L"Mutrix View"},
      {L"预案浏览", L"Model View"}, {L"老化模式", L"Aging Mode"}, {L"LOGO开关", L"Logo Switch"},
      {L"AMD修正", L"AMD Adapt"}, {L"预案开关", L"Scene Switch"},
      // Fan, test and upgrade pages.
      {L"风扇模式选择", L"Fan Mode"}, {L"常开", L"Open"}, {L"常闭", L"Close"}, {L"自动", L"Auto"},
      {L"手动设置", L"Manual"}, {L"运转值", L"Run value"}, {L"关闭值", L"Off value"}, {L"应用", L"Apply"},
      {L"TI模式选择", L"TT Mode"}, {L"两组选择", L"Group Mode"}, {L"A组", L"A Group"}, {L"B组", L"B Group"},
      {L"8/10位调节", L"8/10bit adjust"}, {L"软件版本", L"Software ver."}, {L"手动调试", L"Manual Debug"},
      {L"矩阵浏览开启", L"Matrix browser opens"}, {L"预案浏览开启", L"Plan view open"}, {L"程序升级", L"Update"},
      {L"DVD模式", L"DV Pattern"}, {L"PC模式", L"PC Pattern"},
      // Address page.
      {L"输入序列号：", L"SerialNo"}, {L"行：", L"Row"}, {L"列：", L"Col"}, {L"输入地址：", L"Address"},
      {L"设置地址", L"Set"}, {L"获取序列号", L"Show SerialNo"}, {L"显示地址", L"Show Address"},
      {L"锁定地址", L"Lock"}, {L"解锁地址", L"Refresh"},
      // Browse pages.
      {L"矩阵输入起始端口", L"Mutrix Input Start"}, {L"矩阵输入终止端口", L"Mutrix Input End"},
      {L"矩阵输出起始端口", L"Mutrix Output Start"}, {L"矩阵输出终止端口", L"Mutrix Output End"},
      {L"切换间隔时间（S）", L"Switch Interval(s)"}, {L"起始预案", L"Scene Start"}, {L"终止预案", L"Scene End"},
      {L"信号浏览", L"Signal View"},
      // Aging, logo and graphics-card pages.
      {L"开启", L"Open"}, {L"关闭", L"Close"}, {L"开机LOGO模式", L"StartUp Logo Mode"},
      {L"拼接模式", L"StitchMode"}, {L"单显模式", L"SingleMode"}, {L"显卡类型", L"Graphic Card Type"},
      {L"普通", L"Normal"},
      // Scene-switch page.
      {L"预案", L"Scene"}, {L"时间", L"Time"},
      // Pop-up menu of the grid.
      {L"画面静止", L"Still"}, {L"图像调整", L"Image adjustment"}, {L"本机保存", L"Save"},
      {L"边缘融合", L"Border Effect"}, {L"信号模式", L"Signal pattern"}, {L"无信号黑屏", L"No signal black screen"},
      {L"无信号蓝屏", L"No signal blue screen"}, {L"异型调节", L"Special Regulation"}, {L"模式打开", L"Open"},
      {L"模式关闭", L"Close"}, {L"翻转模式", L"Flip Mode"}, {L"图像正显", L"Positive"}, {L"图像倒显", L"inverse"},
  };
  return table;
}

void ShowFormByClassName(const wchar_t* className) {
  if (TCustomForm* form = FormByClassName(className)) form->Show();
}

}  // namespace

String ConsoleFolder() {
  const String& folder = ConsoleFolderOverride();
  return folder.empty() ? ProgramFolder() : folder;
}

void SetConsoleFolder(const String& folder) {
  String value = folder;
  if (!value.empty() && value.back() != L'\\' && value.back() != L'/') value += L'\\';
  ConsoleFolderOverride() = value;
}

TForm1::~TForm1() {
  if (MainWindow() == this) {
    RemoveOperatorErrorHandler();
    SetDialogLanguage(TDialogLanguage::System);
    SetMainWindow(nullptr);
  }
  if (LinkConsole() == this) SetLinkConsole(nullptr);
}

void TForm1::Loaded() {
  inherited::Loaded();
  BindFormComponents(this, L"cxPageControl1", cxPageControl1, L"BitBtn1", BitBtn1, L"BitBtn2", BitBtn2,
                     L"BitbtnENCH", BitbtnENCH, L"cbbSkin", cbbSkin, L"Panel1", Panel1, L"stringgrid1", stringgrid1,
                     L"ComboBox4", ComboBox4, L"ComboBox1", ComboBox1, L"ComboBox8", ComboBox8, L"ComboBox2",
                     ComboBox2, L"ComboBox3", ComboBox3, L"Label2", Label2, L"CheckBox3", CheckBox3, L"GroupBox5",
                     GroupBox5, L"Label7", Label7, L"CheckBox1", CheckBox1, L"Image1", Image1, L"Memo1", Memo1Pane,
                     L"Label3", Label3, L"PageControl1", PageControl1Pages, L"StatusBar1", StatusBar1, L"mnuDebug",
                     mnuDebug, L"Comm1", Comm1Port, L"Comm2", Comm2Port, L"Comm3", Comm3Port, L"socketClient",
                     socketClient, L"dxskncntrlrSkin", dxskncntrlrSkin);
  // Both input lists offer every matrix input until the linkage box fills them for the brand.
  for (TcxComboBox* list : {ComboBox8, ComboBox2}) {
    TStrings* items = list->Properties()->Items();
    items->BeginUpdate();
    for (int n = 1; n <= 255; ++n) items->Add(IntToStr(n));
    items->EndUpdate();
  }
  ComboBox8->SetItemIndex(0);
  FGridView = std::make_unique<TWallGridView>(stringgrid1, &FSettingsForward);
  FGridView->OnDebugKey = TNotifyEvent(this, &TForm1::GridDebugKey);
  Label3->OnResize = TNotifyEvent(this, &TForm1::FitLowerPages);
  FLowerPagesHeight = PageControl1Pages->Height();
  SetMainWindow(this);
  SetLinkConsole(this);
  BindOtherUnitsHandlers();
  BindSchedules();
}

// Controls whose work other units do: the panel pages and the grid's pop-up
// items through their command table, the power, scene and opener buttons here.
void TForm1::BindOtherUnitsHandlers() {
  BindPanelControls(this);
  const struct {
    const wchar_t* Name;
    void (TForm1::*Handler)(TObject*);
  } clicks[] = {
      {L"BitBtn5", &TForm1::BitBtn5Click},   {L"BitBtn6", &TForm1::BitBtn6Click},
      {L"CheckBox1", &TForm1::CheckBox1Click}, {L"BitBtn12", &TForm1::BitBtn12Click},
      {L"BitBtn13", &TForm1::BitBtn13Click}, {L"Button2", &TForm1::Button2Click},
      {L"Button4", &TForm1::Button4Click},   {L"BitBtn17", &TForm1::BitBtn17Click},
      {L"BitBtn18", &TForm1::BitBtn18Click}, {L"btnBackColor", &TForm1::btnBackColorClick},
      {L"N7", &TForm1::N7Click},             {L"mnuVideoAdjust", &TForm1::N7Click},
      {L"btnTimeSet", &TForm1::btnTimeSetClick},
  };
  for (const auto& c : clicks) {
    const TNotifyEvent event(this, c.Handler);
    TComponent* found = FindComponent(c.Name);
    if (auto* item = dynamic_cast<TMenuItem*>(found))
      item->OnClick = event;
    else if (auto* control = dynamic_cast<TControl*>(found))
      control->OnClick = event;
  }
  stringgrid1->OnMouseUp = TMouseEvent(this, &TForm1::stringgrid1MouseUp);
}

// Once the close has let the file go, what it cut short (a show or a handler
// whose box the session's end closed, the link it was opening) stops silently
// at its next touch of the settings: the platform may end the process at any
// moment then, and the file stays as the close stored it.
ISettingsStore& TForm1::Settings() {
  if (FSettingsLetGo) throw EAbort(String());
  if (!FCfgIni) FCfgIni = std::make_unique<TCfgIni>(ConsoleFolder() + CfgFileName);
  return *FCfgIni;
}

// --- Creation, show, close ---------------------------------------------------------------

// The application-window style comes with the window itself, so creating the
// form does not make its window (and every child's) before it first shows.
void TForm1::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  Params.ExStyle |= WS_EX_APPWINDOW;
}

void TForm1::FormCreate(TObject*) {
  TStrings* skins = cbbSkin->Properties()->Items();
  skins->Clear();
  // A missing or damaged skin file leaves the list empty; the rest still runs.
  try {
    ReadSkinNames(ConsoleFolder() + SkinFileName, skins, false);
  } catch (const EFOpenError&) {
    skins->Clear();
  }
  FCfgIni.reset();
  ISettingsStore& store = Settings();
  cbbSkin->SetItemIndex(
      ReadSettingIndex(store, L"SkinName", L"Skin", skins->IndexOf(DefaultSkinName), skins->Count()));
  // Only 0 and 1 name a language; any other stored value keeps the
  // documented Chinese, so no window speaks one language and its boxes another.
  SetLanguage(ReadSettingIndex(store, L"config", L"language", 0, 2));
  // Errors reach the operator in the console's words and language.
  InstallOperatorErrorHandler();
  FDebugMode = false;
  mnuDebug->SetVisible(false);
  BitbtnENCH->SetCaption(LanguageToggleCaption(FLanguage));
  Schedules.LoadTimedPower(store);
}

void TForm1::SetTimedPowerTimer(bool enabled) { TimingSetTimer()->SetEnabled(enabled); }

// Whatever the files hold, the window shows: a step that still raises is
// reported through the application's handler and the window comes up with
// what was loaded before it.
void TForm1::FormShow(TObject*) {
  // Loading the controls writes back what was read: a file the console may
  // not write loses nothing by it, so that says nothing here.
  TSettingsWriteBack loading;
  FInShow = true;
  try {
    ShowSteps();
  } catch (...) {
    FInShow = false;
    HandleCallbackException(this);
  }
  FInShow = false;
}

void TForm1::ShowSteps() {
  Schedules.ResetBrowse();
  SetCaption(Settings().ReadString(L"config", L"caption", DefaultCaption));
  if (!BackFromMiniPanel) LoadingBlock();
  // Back from the mini panel the loading block is skipped, its English title with it.
  if (FEnglishShown) SetCaption(EnglishCaption_);
  // The roles apply before the links are handled, so a link that fails to
  // open still leaves the controls in their role's state (D-92).
  UpdateControlStates();
  NamePortsAndHandleLinks();
  ISettingsStore& store = Settings();
  // A stored type beyond the list would show none and send 0xFF as the signal.
  ComboBox4->SetItemIndex(
      ReadSettingIndex(store, L"setting", L"signalindex", 0, ComboBox4->Properties()->Items()->Count()));
  CheckBox3->SetChecked(ReadSettingBool(store, L"setting", L"linkage", false));
}

void TForm1::LoadingBlock() {
  ApplyEnglishCaptions();
  FollowSkinGround();
  ISettingsStore& store = Settings();
  LoadMainWindowSettings(store);
  if (auto* comm = ConsoleForm<TForm2>()) comm->LoadSettings(store);
  if (auto* version = ConsoleForm<TForm5>()) version->ReadUserLine(store);
  auto* splice = ConsoleForm<TForm15>();
  if (splice) splice->LoadSettings(store);
  const int rows = splice ? splice->Rows() : ReadWallRows(store);
  const int columns = splice ? splice->Columns() : ReadWallColumns(store);
  if (auto* matrix = ConsoleForm<TForm3>()) matrix->LoadSettings(store, rows, columns);
  TForm14* channels = ConsoleForm<TForm14>();
  if (channels) channels->LoadSettings(store);
  // The mini panel loads its own rows here once it has any.
  FillPresetList(store);
  if (channels) {
    TCfgIni names(ConsoleFolder() + MatrixNamesFileName);
    channels->LoadInputNames(names);
  }
  LoadReadablePicture(Image1->Picture(), ConsoleFolder() + LogoFileName);
  if (splice) splice->LoadLogo();
  if (channels) channels->Label7->SetCaption(MatrixSettings().VideoBrandText);
  Label3->SetCaption(splice ? splice->WallName() : store.ReadString(L"config", L"name", DefaultWallName));
  BuildWallGrid(rows, columns);
}

void TForm1::LoadMainWindowSettings(ISettingsStore& store) {
  Role.AdminPassword = store.ReadString(L"config", L"password", L"9174");
  CheckBox1->SetChecked(ReadSettingBool(store, L"setting", L"KJ", false));
  // The browse fields, the slots (a stored armed slot arms the scene switch) and the page boxes.
  Schedules.LoadSettings(store);
}

void TForm1::FillPresetList(ISettingsStore& store) {
  TStrings* items = ComboBox3->Properties()->Items();
  items->BeginUpdate();
  items->Clear();
  for (int n = 1; n <= PresetCount; ++n) items->Add(ReadPresetName(store, n, FLanguage));
  items->EndUpdate();
  ComboBox3->SetItemIndex(0);
}

void TForm1::NamePortsAndHandleLinks() {
  OpenLinks(CheckedOf(Part(FormByClassName(L"TForm2"), L"CheckBox1"), ReadLinkSettings(Settings()).AutoOpen));
}

void TForm1::OpenLinks(bool open) {
  if (SerialChosen()) {
    NameCommPorts();
    OpenCommPorts(open);
  } else {
    ConnectRemote(open);
  }
}

// The console ends whatever happens to the skin choice: a settings file it
// cannot write is reported, and the run still ends.
void TForm1::FormClose(TObject*, TCloseAction&) {
  Comm1Port->ClosePort();
  if (!FSettingsLetGo) {
    try {
      WriteSettingInteger(Settings(), L"SkinName", L"Skin", cbbSkin->Properties()->Items()->IndexOf(cbbSkin->Text()));
    } catch (const Exception& e) {
      ShowOperatorError(e);
    }
    FCfgIni.reset();
    FSettingsLetGo = true;
  }
  if (TCustomForm* splash = FormByClassName(L"TForm18")) splash->Close();
}

void TForm1::FormResize(TObject*) { ResizeWallGrid(); }

// --- Wall grid ---------------------------------------------------------------------------

void TForm1::BuildWallGrid(int rows, int columns) {
  FGridView->Build(rows, columns, Panel1->Width(), Panel1->Height());
  ResizeWallGrid();
}

void TForm1::ResizeWallGrid() {
  if (!FGridView || !Panel1) return;
  FitLowerPages(nullptr);
  // The cells share the group box's size less its margin; where the grid
  // inside has less room than that (the box's frame), they shrink so that
  // every panel stays in view: a cell partly out of view would scroll the
  // wall under the pointer when clicked.
  const int columns = stringgrid1->ColCount() - 1, rows = stringgrid1->RowCount() - 1;
  const int line = stringgrid1->GridLineWidth();
  const int width = std::min(Panel1->Width(), stringgrid1->ClientWidth() - WallHeaderColumnWidth -
                                                  (columns + 1) * line + WallGridMargin);
  const int height = std::min(Panel1->Height(), stringgrid1->ClientHeight() - WallHeaderRowHeight -
                                                    (rows + 1) * line + WallGridMargin);
  FGridView->Resize(width, height);
}

// The page control keeps within its group box, whose room the log pane
// shares: its width follows the window's unless the box is narrower.
// Its height follows its tabs: a skin's tabs are taller and wider than the
// plain look's and the English captions longer, so the tabs may take more
// rows; the bottom panel then grows by what they take beyond the form's
// room, so that every page keeps the room its controls need, and the wall
// grid above gives it up. Hidden, the pages need no room: the bottom panel
// takes the form's height again, whatever rows the hidden tabs would take.
void TForm1::FitLowerPages(TObject*) {
  if (!Label3 || !PageControl1Pages) return;
  const int room = Label3->ClientWidth() - PageControl1Pages->Left() - LowerPagesMargin;
  PageControl1Pages->SetWidth(std::max(0, std::min(LowerPageControlWidth(Width()), room)));
  TWinControl* bottom = Label3->Parent();
  if (!bottom || FLowerPagesHeight <= 0) return;
  int height = FLowerPagesHeight;
  if (PageControl1Pages->Visible()) {
    int content = 0;
    for (int p = 0; p < PageControl1Pages->PageCount(); ++p) {
      TcxTabSheet* page = PageControl1Pages->Pages(p);
      for (int i = 0; i < page->ControlCount(); ++i)
        content = std::max(content, page->Controls(i)->Top() + page->Controls(i)->Height());
    }
    const TRect display = PageControl1Pages->GetDisplayRect();
    const int tabs = PageControl1Pages->Height() - (display.Bottom - display.Top);
    height = std::max(height, tabs + content + LowerPagesMargin);
  }
  const int grow = height - PageControl1Pages->Height();
  if (grow != 0) {
    PageControl1Pages->SetHeight(height);
    bottom->SetHeight(bottom->Height() + grow);
  }
  // A fit reached from the group box's own resize (the log pane hidden at a
  // logout) runs while the bottom panel lays out its children: the panel's
  // new height is not laid out then, and the group box keeps the old one.
  // The next fit lays it out.
  if (Label3->Top() + Label3->Height() != bottom->ClientHeight()) bottom->Realign();
  if (grow != 0) ResizeWallGrid();
}

void TForm1::stringgrid1SelectCell(TObject*, int, int, bool& CanSelect) { CanSelect = true; }

void TForm1::GridDebugKey(TObject*) {
  FDebugMode = FGridView->DebugMode();
  ShowDebugControls();
  UpdateControlStates();
}

void TForm1::ShowDebugControls() {
  Memo1Pane->SetVisible(FDebugMode);
  mnuDebug->SetVisible(FDebugMode);
}

void TForm1::SetDebugMode(bool value) {
  FDebugMode = value;
  if (FGridView) FGridView->SetDebugMode(value);
}

// --- Signal type, linkage, splice ------------------------------------------------------------

void TForm1::ComboBox4Change(TObject*) {
  const int index = ComboBox4->ItemIndex();
  ComboBox1->SetItemIndex(index);
  const TSignalTypeView view = SignalTypeView(index);
  if (ComboBox3->Properties()->Items()->Count() > view.PresetIndex) ComboBox3->SetItemIndex(view.PresetIndex);
  ComboBox8->SetVisible(!view.SecondInputList);
  ComboBox2->SetVisible(view.SecondInputList);
  const TMatrixSettings matrix = MatrixSettings();
  String brand;
  switch (view.Brand) {
    case TBrandFamily::Video: brand = matrix.VideoBrandText; break;
    case TBrandFamily::Vga: brand = matrix.VgaBrandText; break;
    case TBrandFamily::Dvi: brand = matrix.DviBrandText; break;
    case TBrandFamily::Hdmi: brand = matrix.HdmiBrandText; break;
    case TBrandFamily::Sdi: brand = TextOf(Part(FormByClassName(L"TForm3"), L"ComboBox8")); break;
    case TBrandFamily::None: break;
  }
  Label7->SetCaption(brand);
}

void TForm1::CheckBox3Click(TObject*) {
  const bool on = CheckBox3->Checked();
  ComboBox8->SetEnabled(on);
  ComboBox2->SetEnabled(on);
  Label2->SetEnabled(on);
  GroupBox5->SetVisible(on);
  ISettingsStore& store = Settings();
  const int chosen = ComboBox8->ItemIndex();
  for (TcxComboBox* list : {ComboBox8, ComboBox2}) list->Properties()->Items()->Clear();
  const TMatrixSettings matrix = MatrixSettings();
  TCustomForm* config = FormByClassName(L"TForm3");
  const String brands[4] = {matrix.VideoBrandText, matrix.VgaBrandText, matrix.DviBrandText, matrix.HdmiBrandText};
  const String counts[4] = {
      config ? TextOf(Part(config, L"lbledtVideoIPort")) : store.ReadString(L"setting", L"video_inport", L"255"),
      config ? TextOf(Part(config, L"lbledtVGAIPort")) : store.ReadString(L"setting", L"vga_inport", L"255"),
      config ? TextOf(Part(config, L"lbledtDVIIPort")) : store.ReadString(L"setting", L"dvi_inport", L"255"),
      config ? TextOf(Part(config, L"lbledtHDMIIPort")) : store.ReadString(L"setting", L"hdmi_inport", L"255")};
  const TLinkageInputs inputs = LinkageInputs(SignalTypeIndex(), brands, counts);
  if (!inputs.KeepLabel) Label7->SetCaption(inputs.Label);
  for (TcxComboBox* list : {ComboBox8, ComboBox2}) {
    TStrings* items = list->Properties()->Items();
    items->BeginUpdate();
    for (int n = 1; n <= inputs.Count; ++n) items->Add(IntToStr(n));
    items->EndUpdate();
    // The refilled lists show an input, as they do at start: the one chosen
    // before where it is still offered, else the first. A list showing
    // nothing would send input 0, an input no operator chose.
    list->SetItemIndex(chosen >= 0 && chosen < inputs.Count ? chosen : inputs.Count > 0 ? 0 : -1);
  }
  // Stored last, so a file that refuses the write leaves the lists filled.
  WriteSettingBool(store, L"setting", L"linkage", on);
  WriteSettingBool(store, L"setting", L"MXSQ",
                   CheckedOf(Part(FormByClassName(L"TForm14"), L"CheckBox3"),
                             ReadSettingBool(store, L"setting", L"MXSQ", false)));
}

void TForm1::BitBtn8Click(TObject*) { SpliceSelection(*this, Native); }

void TForm1::BitBtn10Click(TObject*) { SingleDisplay(*this); }

// --- Links, language, skins, openers -----------------------------------------------------------

void TForm1::BitBtn1Click(TObject*) { OpenLinks(true); }

void TForm1::BitBtn2Click(TObject*) { OpenLinks(false); }

void TForm1::BitbtnENCHClick(TObject* Sender) { ChangeLanguage(ToggledLanguage(FLanguage), Sender); }

void TForm1::rbChineseClick(TObject* Sender) { ChangeLanguage(LanguageChinese, Sender); }

void TForm1::rbEnglishClick(TObject* Sender) { ChangeLanguage(LanguageEnglish, Sender); }

// A language that cannot be stored is not taken: the message that it could
// not be saved comes in the language the console still speaks.
void TForm1::ChangeLanguage(int language, TObject* Sender) {
  const int before = FLanguage;
  SetLanguage(language);
  try {
    English1Click(Sender);
  } catch (...) {
    SetLanguage(before);
    throw;
  }
}

void TForm1::SetLanguage(int value) {
  FLanguage = value;
  if (MainWindow() == this) SetDialogLanguage(value == 1 ? TDialogLanguage::English : TDialogLanguage::Chinese);
}

void TForm1::English1Click(TObject*) {
  WriteSettingInteger(Settings(), L"config", L"language", FLanguage);
  ShowMessage(RestartMessage(FLanguage));
}

// The windows made after this one (at creation, the first choice) take the
// skin's ground at the first show, when they all exist.
void TForm1::cbbSkinPropertiesChange(TObject*) {
  dxskncntrlrSkin->SetSkinName(cbbSkin->Text());
  FollowSkinGround();
  FitLowerPages(nullptr);
}

void TForm1::BitBtn3Click(TObject*) { ShowFormByClassName(L"TForm7"); }
void TForm1::BitBtn4Click(TObject*) { ShowFormByClassName(L"TForm5"); }
void TForm1::BitBtn7Click(TObject*) { ShowFormByClassName(L"TForm6"); }
void TForm1::BitBtn16Click(TObject*) { ShowFormByClassName(L"TForm2"); }
void TForm1::btnPlayModeClick(TObject*) { ShowFormByClassName(L"TfrmPlayMode"); }
void TForm1::btnSubtitileSettingClick(TObject*) { ShowFormByClassName(L"TfrmSubtitleSettings"); }
void TForm1::N15Click(TObject*) { ShowFormByClassName(L"TForm16"); }
void TForm1::N12Click(TObject*) { ShowFormByClassName(L"TForm11"); }
void TForm1::nChannelSelectClick(TObject*) { ShowFormByClassName(L"TForm14"); }

// --- Roles and English texts ----------------------------------------------------------------

void TForm1::UpdateControlStates() {
  const TRoleFlags flags{Role.AdminLoggedIn, FLinkOpen, FDebugMode};
  for (const TControlStateRule& rule : ControlStateRules()) {
    TComponent* owner = rule.Form == L"TForm1" ? static_cast<TComponent*>(this) : FormByClassName(rule.Form);
    TComponent* c = Part(owner, rule.Control.c_str());
    if (!c) continue;
    const bool value = RuleValue(rule, flags);
    switch (rule.Property) {
      case TControlProperty::Enabled:
        if (auto* item = dynamic_cast<TMenuItem*>(c)) item->SetEnabled(value);
        else if (auto* control = dynamic_cast<TControl*>(c)) control->SetEnabled(value);
        break;
      case TControlProperty::Visible:
        if (auto* item = dynamic_cast<TMenuItem*>(c)) item->SetVisible(value);
        else if (auto* control = dynamic_cast<TControl*>(c)) control->SetVisible(value);
        break;
      case TControlProperty::TabVisible:
        if (auto* sheet = dynamic_cast<TcxTabSheet*>(c)) sheet->SetTabVisible(value);
        break;
    }
  }
  // A role or debug mode shows or hides pages of the lower page control, and
  // the control itself: its tabs may take another number of rows.
  FitLowerPages(nullptr);
}

void TForm1::ApplyEnglishCaptions() {
  if (FLanguage != LanguageEnglish) return;
  // The texts may be set again (each show of the window runs the loading
  // block); the English widths and shifts are made once.
  const bool first = !FEnglishShown;
  FEnglishShown = true;
  SetCaption(EnglishCaption_);
  ApplyCaptionTable(this, MainWindowCaptions());
  ApplyCaptionTable(this, PanelPageCaptions());
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* control = dynamic_cast<TControl*>(Components(i)))
      control->SetHint(EnglishCaption(MainWindowHints(), control->Hint()));
    else if (auto* item = dynamic_cast<TMenuItem*>(Components(i)))
      item->SetHint(EnglishCaption(MainWindowHints(), item->Hint()));
  }
  // The toggle keeps its own text: the language a press switches to.
  BitbtnENCH->SetCaption(LanguageToggleCaption(FLanguage));
  if (auto* adjust = ConsoleForm<TForm4>()) adjust->ApplyEnglishCaptions();
  if (auto* timing = ConsoleForm<TfrmTimingSetting>()) timing->ApplyEnglishCaptions();
  TdxStatusBarPanels* panels = StatusBar1->Panels();
  for (int i = 0; i < 2 && i < panels->Count(); ++i)
    panels->Items(i)->SetText(EnglishCaption(MainWindowCaptions(), panels->Items(i)->Text()));
  // The main menu by position: "系统配置" names both a menu and one of its items.
  if (TMainMenu* menu = Menu()) {
    const std::vector<TCaptionPair>& english = MainMenuCaptions();
    size_t next = 0;
    for (int i = 0; i < menu->Items()->Count(); ++i) {
      TMenuItem* top = menu->Items()->Items(i);
      if (next < english.size()) top->SetCaption(english[next++].English);
      for (int j = 0; j < top->Count(); ++j)
        if (next < english.size()) top->Items(j)->SetCaption(english[next++].English);
    }
  }
  if (first) {
    for (const wchar_t* name : {L"btnGetAddress", L"BitbShowAddress"})
      if (auto* button = dynamic_cast<TControl*>(FindComponent(name)))
        button->SetWidth(button->Width() + EnglishAddressButtonGrowth);
    if (auto* label = dynamic_cast<TControl*>(FindComponent(L"cxlbl1")))
      label->SetLeft(label->Left() + EnglishSerialLabelShift);
    // "Row" is a pixel wider than "行：", "Col" four narrower than "列：": each
    // moves so that its text ends the one label gap before its field.
    for (const auto& [name, shift] : {std::pair{L"lblRow", EnglishRowLabelShift}, {L"lblCol", EnglishColLabelShift}})
      if (auto* label = dynamic_cast<TControl*>(FindComponent(name))) label->SetLeft(label->Left() + shift);
  }
  // The windows whose English the main window sets.
  SetCaptionOf(Part(FormByClassName(L"TForm4"), L"BitBtn8"), L"Reset");
  ApplyCaptionTable(FormByClassName(L"TForm5"), VersionWindowCaptions());
  ApplyCaptionTable(FormByClassName(L"TfrmTimingSetting"), TimingWindowCaptions());
  ApplyCaptionTable(FormByClassName(L"TfrmSubtitleSettings"), SubtitleWindowCaptions());
  FitLowerPages(nullptr);
}

TControl* TForm1::PageControl1() { return PageControl1Pages; }

void TForm1::SetRolePanelText(const String& text) {
  if (StatusBar1->Panels()->Count() > 1) StatusBar1->Panels()->Items(1)->SetText(text);
}

void TForm1::AddLogLine(const String& line) { Memo1Pane->Lines()->Add(line); }

namespace {
// Posted to the main window when a bridge wait ended with schedule ticks held.
const UINT HeldTicksMessage = WM_APP + 0x105;
}  // namespace

// The operator sees the wait: a wait cursor, and the window itself with its
// "connecting" status though its show has not returned yet (at start, or
// back from the mini panel), so that it can be closed meanwhile. The ticks
// held meanwhile run once this call and its caller are done.
void TForm1::SetLinkWaiting(bool waiting) {
  Schedules.SetLinkWaiting(waiting);
  if (Screen) Screen->SetCursor(waiting ? crHourGlass : crDefault);
  if (waiting && FInShow && !IsWindowVisible(Handle())) {
    // Where its show puts it: the form is centred on the screen.
    SetBounds((GetSystemMetrics(SM_CXSCREEN) - Width()) / 2, (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2, Width(),
              Height());
    ShowWindow(Handle(), SW_SHOWNORMAL);
    UpdateWindow(Handle());
  }
  if (!waiting && Schedules.HasHeldTicks() && HandleAllocated()) PostMessageW(Handle(), HeldTicksMessage, 0, 0);
}

void TForm1::Dispatch(TMessage& Message) {
  if (Message.Msg == HeldTicksMessage) return Schedules.RunHeldTicks();
  TForm::Dispatch(Message);
}

void TForm1::SetStatusText(const String& text) {
  if (StatusBar1->Panels()->Count() > 0) StatusBar1->Panels()->Items(0)->SetText(text);
}

// --- What the links and the splice read ----------------------------------------------------------

TWallSelection TForm1::SelectionFields() { return FGridView ? FGridView->SelectionFields() : TWallSelection{}; }
TWallSelection TForm1::GridSelection() { return FGridView->GridSelection(); }
void TForm1::SetSelectionFields(const TWallSelection& selection) { FGridView->SetSelectionFields(selection); }

bool TForm1::SerialChosen() {
  return CheckedOf(Part(FormByClassName(L"TForm2"), L"rbSerial"), ReadLinkSettings(Settings()).SerialCtrl);
}

namespace {
String PortText(TComponent* list, int stored) {
  if (list) return TextOf(list);
  return L"COM" + IntToStr(std::max(stored, 1));
}
}  // namespace

String TForm1::WallPortName() {
  return PortText(Part(FormByClassName(L"TForm2"), L"ComboBox1"), ReadLinkSettings(Settings()).ComPort);
}
String TForm1::VideoPortName() {
  return PortText(Part(FormByClassName(L"TForm2"), L"ComboBox2"), ReadLinkSettings(Settings()).ComPortA);
}
String TForm1::VgaPortName() {
  return PortText(Part(FormByClassName(L"TForm2"), L"ComboBox3"), ReadLinkSettings(Settings()).ComPortB);
}
bool TForm1::VideoLinkage() {
  return CheckedOf(Part(FormByClassName(L"TForm2"), L"CheckBox2"), ReadLinkSettings(Settings()).AutoOpenA);
}
bool TForm1::VgaLinkage() {
  return CheckedOf(Part(FormByClassName(L"TForm2"), L"CheckBox3"), ReadLinkSettings(Settings()).AutoOpenB);
}
String TForm1::RemoteHost() {
  TComponent* edit = Part(FormByClassName(L"TForm2"), L"EditIP");
  return edit ? TextOf(edit) : ReadLinkSettings(Settings()).IPAddress;
}
String TForm1::RemotePort() {
  TComponent* edit = Part(FormByClassName(L"TForm2"), L"EditPort");
  return edit ? TextOf(edit) : ReadLinkSettings(Settings()).Port;
}

TMatrixSettings TForm1::MatrixSettings() {
  TMatrixSettings m;
  m.SignalTypeIndex = SignalTypeIndex();
  m.SignalTypeText = ComboBox1->Text();
  m.BrandLabel = Label7->Caption();
  m.Linkage = CheckBox3->Checked();
  ISettingsStore& store = Settings();
  TCustomForm* config = FormByClassName(L"TForm3");
  auto brand = [&](const wchar_t* list, const wchar_t* key, int& index, String& text) {
    TComponent* c = Part(config, list);
    index = c ? IndexOf(c, 0) : ReadSettingInteger(store, L"setting", key, 0);
    text = TextOf(c);
  };
  brand(L"ComboBox3", L"videomux", m.VideoBrandIndex, m.VideoBrandText);
  brand(L"ComboBox4", L"vgamux", m.VgaBrandIndex, m.VgaBrandText);
  brand(L"ComboBox5", L"dvimux", m.DviBrandIndex, m.DviBrandText);
  brand(L"ComboBox7", L"hdmimux", m.HdmiBrandIndex, m.HdmiBrandText);
  auto text = [&](const wchar_t* field, const wchar_t* key, const wchar_t* def) {
    TComponent* c = Part(config, field);
    return c ? TextOf(c) : store.ReadString(L"setting", key, def);
  };
  m.VideoId = text(L"LabeledEdit1", L"video_id", L"00");
  m.VgaId = text(L"LabeledEdit2", L"vga_id", L"01");
  m.DviId = text(L"LabeledEdit3", L"DVI_id", L"01");
  m.HdmiId = text(L"LabeledEdit6", L"HDMI_id", L"01");
  m.OutputBasePort = text(L"MaskEdit1", L"mux_out0", L"1");
  m.InputBasePort = text(L"MaskEdit2", L"mux_in0", L"1");
  return m;
}

int TForm1::InputListIndex() { return ComboBox8->ItemIndex(); }
int TForm1::SignalTypeIndex() { return ComboBox1->ItemIndex(); }
void TForm1::SetSignalType(int index) { ComboBox1->SetItemIndex(index); }
int TForm1::VisibleSignalTypeIndex() { return ComboBox4->ItemIndex(); }
String TForm1::ModelLabel() { return Label7->Caption(); }
bool TForm1::Linkage() { return CheckBox3->Checked(); }
void TForm1::SetCellText(int column, int row, const String& text) { stringgrid1->SetCells(column, row, text); }
void TForm1::StoreSignalIndex(int index) { WriteSettingInteger(Settings(), L"setting", L"signalindex", index); }

int TForm1::SendOrder() {
  TComponent* order = Part(FormByClassName(L"TForm3"), L"RadioGroup1");
  return order ? IndexOf(order, -1) : ReadSettingIndex(Settings(), L"setting", L"comm_send_cfg", 0, 2);
}
String TForm1::ResponsePause() {
  TComponent* field = Part(FormByClassName(L"TForm3"), L"LabeledEdit4");
  return field ? TextOf(field) : Settings().ReadString(L"setting", L"mux_delay1", L"100");
}
String TForm1::IntervalPause() {
  TComponent* field = Part(FormByClassName(L"TForm3"), L"LabeledEdit5");
  return field ? TextOf(field) : Settings().ReadString(L"setting", L"mux_delay2", L"100");
}

namespace {
const wchar_t* WiringBox(TWiringFamily family) {
  switch (family) {
    case TWiringFamily::AV: return L"CheckBox1";
    case TWiringFamily::VGA: return L"CheckBox2";
    case TWiringFamily::DVI: return L"CheckBox3";
  }
  return L"";
}
const wchar_t* WiringGridName(TWiringFamily family) {
  switch (family) {
    case TWiringFamily::AV: return L"StringGrid1";
    case TWiringFamily::VGA: return L"StringGrid2";
    case TWiringFamily::DVI: return L"StringGrid3";
  }
  return L"";
}
}  // namespace

bool TForm1::WiringManual(TWiringFamily family) {
  return CheckedOf(Part(FormByClassName(L"TForm3"), WiringBox(family)), ReadWiringManual(Settings(), family));
}

String TForm1::WiringCell(TWiringFamily family, int column, int row) {
  if (auto* grid = dynamic_cast<TStringGrid*>(Part(FormByClassName(L"TForm3"), WiringGridName(family)))) {
    // A panel outside the grid (the wall grew since) reads as an empty cell (D-94).
    if (column < 0 || row < 0 || column >= grid->ColCount() || row >= grid->RowCount()) return L"";
    return grid->Cells(column, row);
  }
  const int columns = WallColumns();
  if (column < 0 || row < 0 || column >= columns || row >= ReadWallRows(Settings())) return L"";
  return ReadWiringGrid(Settings(), family, columns, ReadWallRows(Settings()))[size_t(row)][size_t(column)];
}

int TForm1::WallColumns() { return stringgrid1->ColCount() - 1; }

// --- The other windows' part ---------------------------------------------------------------

int TForm1::WallRows() { return stringgrid1->RowCount() - 1; }

void TForm1::SetChannelBrandLabel(const String& text) {
  if (auto* label = dynamic_cast<TControl*>(Part(FormByClassName(L"TForm14"), L"Label7"))) label->SetText(text);
}

TStrings* TForm1::PresetNames() { return ComboBox3->Properties()->Items(); }
int TForm1::PresetIndex() { return ComboBox3->ItemIndex(); }
String TForm1::PresetText() { return ComboBox3->Text(); }
void TForm1::SetPresetText(const String& text) { ComboBox3->SetText(text); }
void TForm1::HideForMiniPanel() { Hide(); }

void TForm1::ReturnFromMiniPanel() {
  BackFromMiniPanel = true;
  Show();
}

void TForm1::RepaintWallGrid() { stringgrid1->Repaint(); }
void TForm1::SetWallLogo(TPicture* picture) { Image1->Picture()->Assign(picture); }
void TForm1::SetWallName(const String& name) { Label3->SetCaption(name); }

bool TForm1::DelayedPowerOn() { return CheckBox1->Checked(); }
String TForm1::DelaySeconds() { return TextOf(FindComponent(L"LabeledEdit10")); }

void TForm1::SetSaveCaption(const String& caption) {
  if (auto* button = dynamic_cast<TcxButton*>(FindComponent(L"BitBtn12"))) button->SetCaption(caption);
}

void TForm1::BitBtn5Click(TObject*) { PowerOn(*this); }
void TForm1::BitBtn6Click(TObject*) { Standby(); }
void TForm1::CheckBox1Click(TObject*) { StoreDelayedPowerOn(Settings(), CheckBox1->Checked()); }
void TForm1::BitBtn12Click(TObject*) { SavePreset(*this); }
void TForm1::BitBtn13Click(TObject*) { ::LoadPreset(*this); }

void TForm1::Button2Click(TObject* Sender) {
  if (auto* button = dynamic_cast<TcxButton*>(Sender)) ShowRenameWindow(button->Caption());
}

void TForm1::Button4Click(TObject*) { ShowMiniPanel(); }
void TForm1::BitBtn17Click(TObject*) { ShowFormByClassName(L"TForm15"); }
void TForm1::BitBtn18Click(TObject*) { ShowFormByClassName(L"TForm3"); }
void TForm1::btnBackColorClick(TObject*) { ShowFormByClassName(L"TForm20"); }
void TForm1::btnTimeSetClick(TObject*) { ShowFormByClassName(L"TfrmTimingSetting"); }

void TForm1::N7Click(TObject*) {
  if (auto* adjust = ConsoleForm<TForm4>()) adjust->OpenForAdministrator();
}

void TForm1::stringgrid1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  FGridView->stringgrid1MouseUp(Sender, Button, Shift, X, Y);
  if (auto* adjust = ConsoleForm<TForm4>()) adjust->ShowSelectionRange(GridSelection());
}

// --- The clock, the browses, timed power and the scene switch ------------------------------

namespace {

const wchar_t* BrowseFieldName(TBrowseField field) {
  switch (field) {
    case TBrowseField::InputStart: return L"LabeledEdit6";
    case TBrowseField::InputEnd: return L"LabeledEdit3";
    case TBrowseField::OutputStart: return L"LabeledEdit5";
    case TBrowseField::OutputEnd: return L"LabeledEdit11";
    case TBrowseField::InputInterval: return L"LabeledEdit4";
    case TBrowseField::PresetStart: return L"LabeledEdit8";
    case TBrowseField::PresetEnd: return L"LabeledEdit9";
    case TBrowseField::PresetInterval: return L"LabeledEdit7";
  }
  return L"";
}

String SlotFieldName(int slot, TSlotField field) {
  const wchar_t* prefix = field == TSlotField::Preset ? L"lbledtS" : field == TSlotField::Hour ? L"lbledtT" : L"edtM";
  return prefix + IntToStr(slot);
}

String SlotBoxName(int slot) { return L"CheckBoxS" + IntToStr(slot); }

const wchar_t* BrowseButtonName(TBrowseKind kind) { return kind == TBrowseKind::Signal ? L"BitBtn9" : L"BitBtn15"; }
const wchar_t* BrowsePageBoxName(TBrowseKind kind) { return kind == TBrowseKind::Signal ? L"CheckBox4" : L"CheckBox5"; }
const wchar_t* BrowsePageName(TBrowseKind kind) { return kind == TBrowseKind::Signal ? L"tsMatrixView" : L"tsSceneView"; }

const int ClockPanel = 2;

}  // namespace

void TForm1::BindSchedules() {
  const struct {
    const wchar_t* Name;
    void (TForm1::*Handler)(TObject*);
  } timers[] = {{L"Timer1", &TForm1::Timer1Timer},
                {L"tmrTimingSet", &TForm1::tmrTimingSetTimer},
                {L"tmrSceneSwitch", &TForm1::tmrSceneSwitchTimer}};
  for (const auto& t : timers)
    if (auto* timer = dynamic_cast<TTimer*>(FindComponent(t.Name))) timer->SetOnTimer(TNotifyEvent(this, t.Handler));
  const struct {
    String Name;
    void (TForm1::*Handler)(TObject*);
  } clicks[] = {{L"BitBtn9", &TForm1::BitBtn9Click},
                {L"BitBtn15", &TForm1::BitBtn15Click},
                {L"CheckBox4", &TForm1::CheckBox4Click},
                {L"CheckBox5", &TForm1::CheckBox5Click}};
  for (const auto& c : clicks)
    if (auto* control = dynamic_cast<TControl*>(FindComponent(c.Name))) control->OnClick = TNotifyEvent(this, c.Handler);
  for (int slot = 1; slot <= SceneSlotCount; ++slot)
    if (auto* box = dynamic_cast<TControl*>(FindComponent(SlotBoxName(slot))))
      box->OnClick = TNotifyEvent(this, &TForm1::CheckBoxSClick);
}

void TForm1::Timer1Timer(TObject* Sender) { Schedules.Timer1Timer(Sender); }
void TForm1::tmrTimingSetTimer(TObject* Sender) { Schedules.tmrTimingSetTimer(Sender); }
void TForm1::tmrSceneSwitchTimer(TObject* Sender) { Schedules.tmrSceneSwitchTimer(Sender); }
void TForm1::BitBtn9Click(TObject*) { Schedules.BrowseButtonClick(TBrowseKind::Signal); }
void TForm1::BitBtn15Click(TObject*) { Schedules.BrowseButtonClick(TBrowseKind::Preset); }
void TForm1::CheckBox4Click(TObject*) { Schedules.BrowsePageBoxClick(TBrowseKind::Signal); }
void TForm1::CheckBox5Click(TObject*) { Schedules.BrowsePageBoxClick(TBrowseKind::Preset); }

void TForm1::CheckBoxSClick(TObject* Sender) {
  for (int slot = 1; slot <= SceneSlotCount; ++slot)
    if (FindComponent(SlotBoxName(slot)) == Sender) return Schedules.SlotBoxClick(slot);
}

String TForm1::ClockPanelText() {
  TdxStatusBarPanels* panels = StatusBar1->Panels();
  return panels->Count() > ClockPanel ? panels->Items(ClockPanel)->Text() : String();
}

void TForm1::SetClockPanelText(const String& text) {
  TdxStatusBarPanels* panels = StatusBar1->Panels();
  if (panels->Count() > ClockPanel) panels->Items(ClockPanel)->SetText(text);
}

String TForm1::BrowseField(TBrowseField field) { return TextOf(FindComponent(BrowseFieldName(field))); }
void TForm1::SetBrowseField(TBrowseField field, const String& text) {
  SetTextOf(FindComponent(BrowseFieldName(field)), text);
}

String TForm1::BrowseButtonCaption(TBrowseKind kind) {
  String caption;
  CaptionOf(FindComponent(BrowseButtonName(kind)), caption);
  return caption;
}
void TForm1::SetBrowseButtonCaption(TBrowseKind kind, const String& caption) {
  SetCaptionOf(FindComponent(BrowseButtonName(kind)), caption);
}

bool TForm1::BrowsePageBox(TBrowseKind kind) { return CheckedOf(FindComponent(BrowsePageBoxName(kind)), false); }
void TForm1::SetBrowsePageBox(TBrowseKind kind, bool checked) {
  SetCheckedOf(FindComponent(BrowsePageBoxName(kind)), checked);
}
void TForm1::SetBrowsePageTabVisible(TBrowseKind kind, bool visible) {
  if (auto* sheet = dynamic_cast<TcxTabSheet*>(FindComponent(BrowsePageName(kind)))) sheet->SetTabVisible(visible);
  FitLowerPages(nullptr);
}

String TForm1::SlotField(int slot, TSlotField field) { return TextOf(FindComponent(SlotFieldName(slot, field))); }
void TForm1::SetSlotField(int slot, TSlotField field, const String& text) {
  SetTextOf(FindComponent(SlotFieldName(slot, field)), text);
}
bool TForm1::SlotBox(int slot) { return CheckedOf(FindComponent(SlotBoxName(slot)), false); }
void TForm1::SetSlotBox(int slot, bool checked) { SetCheckedOf(FindComponent(SlotBoxName(slot)), checked); }

int TForm1::PresetListIndex() { return ComboBox3->ItemIndex(); }
void TForm1::SetPresetListIndex(int index) { ComboBox3->SetItemIndex(index); }

void TForm1::LoadPreset(int n) {
  ComboBox3->SetItemIndex(n - 1);
  ::LoadPreset(*this);
}

TTimer* TForm1::TimingSetTimer() { return static_cast<TTimer*>(FindComponent(L"tmrTimingSet")); }
TTimer* TForm1::SceneSwitchTimer() { return static_cast<TTimer*>(FindComponent(L"tmrSceneSwitch")); }
