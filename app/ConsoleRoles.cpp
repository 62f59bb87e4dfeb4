/*
 * Holds the console's role, language and debug decisions as constant tables and small functions
 * that change no state. ControlStateRules ties a control's property to one flag, and RuleValue
 * turns such a rule plus the current flags into the value to set. The caption tables pair Chinese
 * with English texts, and EnglishCaption searches whichever one it is given. The caller keeps the
 * flags and language, passes them in and applies the results.
 */
#include "ConsoleRoles.h"

namespace {

// `inverted` defaults to false, so a rule normally follows its flag; only the rule for BitBtn1
// passes true.
TControlStateRule Rule(const wchar_t* form, const wchar_t* control, TControlProperty property, TRoleFlag flag,
                       bool inverted = false) {
  return TControlStateRule{form, control, property, flag, inverted};
}

}  // namespace

const std::vector<TControlStateRule>& ControlStateRules() {
  using P = TControlProperty;
  using F = TRoleFlag;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Form and control names are plain texts that the compiler cannot check: renaming a
  // component means changing its row here too.
  static const std::vector<TControlStateRule> rules = {
      // Administrator: the picture adjustment from the grid's menu and the main
      // menu (D-91), the flip sub-menu, the matrix configuration.
      Rule(L"TForm1", L"N7", P::Enabled, F::AdminLoggedIn),
      Rule(L"TForm1", L"N17", P::Enabled, F::AdminLoggedIn),
      Rule(L"TForm1", L"mnuVideoAdjust", P::Enabled, F::AdminLoggedIn),
      Rule(L"TForm1", L"BitBtn18", P::Enabled, F::AdminLoggedIn),
      // An open link: what sends, and closing it; opening it only while closed.
      Rule(L"TForm1", L"BitBtn5", P::Enabled, F::LinkOpen),
      Rule(L"TForm1", L"BitBtn6", P::Enabled, F::LinkOpen),
      Rule(L"TForm4", L"BitBtn8", P::Enabled, F::LinkOpen),
      Rule(L"TForm1", L"BitBtn9", P::Enabled, F::LinkOpen),
      Rule(L"TForm1", L"BitBtn15", P::Enabled, F::LinkOpen),
      Rule(L"TForm1", L"BitBtn2", P::Enabled, F::LinkOpen),
      Rule(L"TForm1", L"BitBtn1", P::Enabled, F::LinkOpen, true),
      // Debug mode: the fan and test tabs, the lower page control, and the
      // main menu's manual-debug entry (D-91).
      Rule(L"TForm1", L"tsFan", P::TabVisible, F::DebugMode),
      Rule(L"TForm1", L"tsTest", P::TabVisible, F::DebugMode),
      Rule(L"TForm1", L"PageControl1", P::Visible, F::DebugMode),
      Rule(L"TForm1", L"mnuDebug", P::Visible, F::DebugMode),
  };
  return rules;
}

// The result is the value for the rule's property, whichever of the three properties that is; the
// caller chooses the setter from rule.Property.
bool RuleValue(const TControlStateRule& rule, const TRoleFlags& flags) {
  // The starting value also serves a flag that has no case below: such a rule gives false, or true
  // when inverted. A new TRoleFlag therefore needs its own case.
  bool value = false;
  switch (rule.Flag) {
    case TRoleFlag::AdminLoggedIn: value = flags.AdminLoggedIn; break;
    case TRoleFlag::LinkOpen: value = flags.LinkOpen; break;
    case TRoleFlag::DebugMode: value = flags.DebugMode; break;
  }
  // With LinkOpen false, the inverted rule of BitBtn1 gives true and the plain rule of BitBtn2
  // gives false; opening the link swaps the two.
  return rule.Inverted ? !value : value;
}

// 1 becomes 0 and any other value becomes 1, so the result is one of the two language constants
// even for an unexpected input.
int ToggledLanguage(int language) { return language == LanguageEnglish ? LanguageChinese : LanguageEnglish; }

String LanguageToggleCaption(int language) { return language != LanguageChinese ? L"中文" : L"English"; }

String RestartMessage(int language) {
  return language == LanguageEnglish ? L"please restart this program !" : L"请重新启动!";
}

const std::vector<TCaptionPair>& MainWindowCaptions() {
  // Keys must equal the captions character for character, blanks and full-width colons included:
  // the key "更改名称 " ends in a blank and does not match the same words without it.
  static const std::vector<TCaptionPair> table = {
      {L"串行通讯口", L"Com. Port"},
      {L"操作权限 ： 操作员", L"User : operator"},
      {L"串口通讯", L"Serial Operate"},
      {L"功能配置", L"System Config"},
      {L"附加功能", L"Other Setting"},
      {L"中文", L"Chinese"},
      {L"英文", L"English"},
      {L"换肤", L"Skin"},
      {L"信号选择", L"Signal"},
      {L"信号类型", L"Signal Type"},
      {L"矩阵输入通道", L"Matrix Input"},
      {L"矩阵联动", L"Linkage"},
      {L"矩阵型号", L"Matrix Type"},
      {L"拼接", L"Run"},
      {L"单显", L"Single"},
      {L"场景管理", L"Model"},
      {L"保存预案", L"Save"},
      {L"调入预案", L"Load"},
      {L"迷你面板", L"Mini"},
      {L"更改名称 ", L"Name..."},
      {L"连接串口/无线", L"Open Comm"},
      {L"断开串口/无线", L"Close Comm"},
      {L"通讯配置", L"Com. Setting"},
      {L"拼接配置", L"Splice Setting"},
      {L"矩阵配置", L"Matrix Setting"},
      {L"管理员", L"Administrator"},
      {L"版本信息", L"About"},
      {L"播放设置", L"Play Setting"},
      {L"背景颜色", L"Background"},
      {L"定时设置", L"Timing Setting"},
      {L"字幕设置", L"Subtitle Setting"},
  };
  return table;
}

const std::vector<TCaptionPair>& MainMenuCaptions() {
  // Row order matters because "系统配置" stands here twice, first as "Setting" and then as "System
  // Config". A search by text through EnglishCaption would return "Setting" for both, and a row
  // inserted or moved shifts the texts of the items after it.
  static const std::vector<TCaptionPair> table = {
      {L"文件", L"File"},          {L"管理员", L"Administrator"},     {L"退出", L"Exit"},
      {L"系统配置", L"Setting"},   {L"通讯设置", L"Com. Setting"},    {L"系统配置", L"System Config"},
      {L"图像调整", L"Video Adjust"}, {L"帮助", L"Help"},           {L"语言| English", L"English | 中文"},
      {L"关于", L"About"},         {L"手动调试", L"Debug"},
  };
  return table;
}

const std::vector<TCaptionPair>& TimingWindowCaptions() {
  static const std::vector<TCaptionPair> table = {
      {L"定时设置", L"Timing Setting"}, {L"重复类型", L"Repeat Mode"}, {L"开机时间", L"StartUp"},
      {L"关机时间", L"ShutDown"},       {L"开/关", L"On/Off"},         {L"时", L"H"},
      {L"分", L"M"},                    {L"确定", L"OK"},              {L"关闭", L"Close"},
  };
  return table;
}

const std::vector<TCaptionPair>& SubtitleWindowCaptions() {
  static const std::vector<TCaptionPair> table = {
      {L"字幕设置", L"Subtitle Setting"}, {L"文本：", L"Text"},          {L"字体设置", L"Font"},
      {L"透明", L"Transparent"},          {L"背景颜色设置：", L"Bkgound Color"}, {L"滚动间隔：", L"Scroll Interval"},
      {L"打开字幕", L"Display"},          {L"关闭字幕", L"Hide"},        {L"保存", L"Save"},
      {L"关闭", L"Close"},
  };
  return table;
}

const std::vector<TCaptionPair>& VersionWindowCaptions() {
  static const std::vector<TCaptionPair> table = {{L"版本查看", L"Version"}};
  return table;
}

const std::vector<TCaptionPair>& MainWindowHints() {
  static const std::vector<TCaptionPair> table = {{L"需管理员权限", L"Administrator login required"}};
  return table;
}

String EnglishCaption(const std::vector<TCaptionPair>& table, const String& chinese) {
  // The first equal row wins, so a later duplicate key in a table is never reached.
  for (const TCaptionPair& pair : table)
    if (pair.Chinese == chinese) return pair.English;
  return chinese;
}

// The answer is the new mode itself, not a toggle: repeating the gesture keeps debug mode on. A
// selection of 1,1 to 2,1 gives false even with the right key, since all four edges must be 1.
bool DebugModeAfterGridKey(wchar_t key, int selLeft, int selTop, int selRight, int selBottom) {
  return key == DebugGestureKey && selLeft == 1 && selTop == 1 && selRight == 1 && selBottom == 1;
}
