// The values the console's windows are built with, read from the form
// streams the program embeds, as the windows' creation streams them: the
// serial ports' line set-up (no flow control, DTR and RTS off), the timers,
// the hidden and disabled controls, the window styles. A value a form leaves
// out is the class's own default, which for the serial ports is not the
// window's value: every one of those is looked for in the stream.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FormText.h"
#include "SysUtils.h"

namespace {

// A quoted text of the form format ('it''s'#13#10'x') as the text it names.
String Unquote(const std::string& value) {
  String out;
  size_t i = 0;
  while (i < value.size()) {
    if (value[i] == '\'') {
      std::string run;
      for (++i; i < value.size(); ++i) {
        if (value[i] != '\'') {
          run += value[i];
        } else if (i + 1 < value.size() && value[i + 1] == '\'') {
          run += '\'';
          ++i;
        } else {
          ++i;
          break;
        }
      }
      out += UTF8Decode(run);
    } else if (value[i] == '#') {
      size_t end = ++i;
      while (end < value.size() && isdigit(static_cast<unsigned char>(value[end]))) ++end;
      out += wchar_t(std::stoi(value.substr(i, end - i)));
      i = end;
    } else {
      return UTF8Decode(value);  // not a text: an identifier, number or set
    }
  }
  return out;
}

// Every property the stream stores, by "Component.Property" ("Form1.Caption"
// for the window itself); a list of texts as its items joined by "|".
// Properties of collection items are left out.
std::map<String, String> StoredValues(const std::string& text) {
  std::map<String, String> values;
  std::vector<std::string> objects;
  int items = 0;  // depth inside collection items
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    const std::string body = line.substr(start);
    if (body.rfind("object ", 0) == 0 || body.rfind("inherited ", 0) == 0 || body.rfind("inline ", 0) == 0) {
      const size_t name = body.find(' ') + 1;
      objects.push_back(body.substr(name, body.find(':') - name));
      continue;
    }
    if (body == "item") {
      ++items;
      continue;
    }
    if (body == "end" || body == "end>") {
      if (items) --items;
      else if (!objects.empty()) objects.pop_back();
      continue;
    }
    const size_t eq = body.find(" = ");
    if (eq == std::string::npos || items || objects.empty()) continue;
    const std::string key = objects.back() + "." + body.substr(0, eq);
    std::string value = body.substr(eq + 3);
    if (value == "(") {
      String joined;
      while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string item = line.substr(line.find_first_not_of(' '));
        const bool last = !item.empty() && item.back() == ')';
        if (last) item.pop_back();
        joined += (joined.empty() ? L"" : L"|") + Unquote(item);
        if (last) break;
      }
      values[UTF8Decode(key)] = joined;
    } else if (value == "{") {
      while (std::getline(in, line) && line.find('}') == std::string::npos) {
      }
    } else {
      values[UTF8Decode(key)] = Unquote(value);
    }
  }
  return values;
}

// The text of the form the program embeds for window class `form`.
std::string EmbeddedFormText(const wchar_t* form) {
  HMODULE program = LoadLibraryExW(VAMIRE_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!program) return {};
  std::string bytes;
  if (HRSRC found = FindResourceW(program, form, MAKEINTRESOURCEW(10))) {
    const void* data = LockResource(LoadResource(program, found));
    bytes.assign(static_cast<const char*>(data), SizeofResource(program, found));
  }
  FreeLibrary(program);
  return bytes.empty() ? std::string() : UTF8Encode(FormBinaryToText(bytes));
}

struct TValue {
  const wchar_t* Form;  // window class
  String Property;      // "Component.Property"
  String Value;
};

// The serial ports' properties in the order the component publishes them,
// with the values the main window's form gives all three ports.
const std::vector<std::pair<const wchar_t*, const wchar_t*>> PortValues = {
    {L"CommName", L"COM2"},
    {L"BaudRate", L"9600"},
    {L"ParityCheck", L"False"},
    {L"Outx_CtsFlow", L"False"},
    {L"Outx_DsrFlow", L"False"},
    {L"DtrControl", L"DtrDisable"},
    {L"DsrSensitivity", L"False"},
    {L"TxContinueOnXoff", L"False"},
    {L"Outx_XonXoffFlow", L"False"},
    {L"Inx_XonXoffFlow", L"False"},
    {L"ReplaceWhenParityError", L"False"},
    {L"IgnoreNullChar", L"False"},
    {L"RtsControl", L"RtsDisable"},
    {L"XonLimit", L"500"},
    {L"XoffLimit", L"500"},
    {L"ByteSize", L"_8"},
    {L"Parity", L"None"},
    {L"StopBits", L"_1"},
    {L"XonChar", L"17"},
    {L"XoffChar", L"19"},
    {L"ReplacedChar", L"0"},
    {L"ReadIntervalTimeout", L"100"},
    {L"ReadTotalTimeoutMultiplier", L"0"},
    {L"ReadTotalTimeoutConstant", L"0"},
    {L"WriteTotalTimeoutMultiplier", L"0"},
    {L"WriteTotalTimeoutConstant", L"0"},
};

std::vector<TValue> Values() {
  std::vector<TValue> values;
  for (const wchar_t* port : {L"Comm1", L"Comm2", L"Comm3"})
    for (const auto& [property, value] : PortValues) values.push_back({L"TForm1", String(port) + L"." + property, value});
  const String ports = L"COM1|COM2|COM3|COM4|COM5|COM6|COM7|COM8|COM9|COM10|COM11|COM12|COM13|COM14|COM15|COM16";
  const std::vector<TValue> others = {
      // The main window's timers and the panes it shows only in debug mode.
      {L"TForm1", L"tmrTimingSet.Interval", L"3000"},
      {L"TForm1", L"tmrSceneSwitch.Interval", L"3000"},
      {L"TForm1", L"tmrSceneSwitch.Enabled", L"False"},
      {L"TForm1", L"Memo1.Visible", L"False"},
      {L"TForm1", L"Memo1.ScrollBars", L"ssVertical"},
      {L"TForm1", L"Label2.Enabled", L"False"},
      // The start-up window: invisible until the animation raises its alpha.
      {L"TForm18", L"Form18.AlphaBlend", L"True"},
      {L"TForm18", L"Form18.AlphaBlendValue", L"0"},
      {L"TForm18", L"Form18.BorderStyle", L"bsNone"},
      {L"TForm18", L"Form18.BorderIcons", L"[]"},
      {L"TForm18", L"Form18.FormStyle", L"fsStayOnTop"},
      {L"TForm18", L"Form18.Position", L"poDesktopCenter"},
      {L"TForm18", L"img1.Align", L"alClient"},
      {L"TForm18", L"img1.Stretch", L"True"},
      {L"TForm18", L"img1.Center", L"True"},
      {L"TForm18", L"tmr1.Interval", L"10"},
      // The communication window's port lists.
      {L"TForm2", L"ComboBox1.Properties.Items.Strings", ports},
      {L"TForm2", L"ComboBox2.Properties.Items.Strings", ports},
      {L"TForm2", L"ComboBox3.Properties.Items.Strings", ports},
      {L"TForm2", L"ComboBox1.Text", L"COM1"},
      {L"TForm2", L"ComboBox2.Text", L"COM1"},
      {L"TForm2", L"ComboBox3.Text", L"COM1"},
      // The matrix configuration's base ports stay on a hidden tab.
      {L"TForm3", L"TabSheet3.TabVisible", L"False"},
      // The picture adjustment.
      {L"TForm4", L"cxPageControl1.ActivePage", L"ColorAdjust"},
      {L"TForm4", L"tmr1.Enabled", L"False"},
      {L"TForm4", L"tmr1.Interval", L"200"},
      {L"TForm4", L"RadioGroup1.Visible", L"False"},
      {L"TForm4", L"RadioGroup1.Enabled", L"False"},
      {L"TForm4", L"rzpnl1.Visible", L"False"},
      {L"TForm4", L"rzpnl1.BorderOuter", L"fsButtonDown"},
      {L"TForm4", L"rzpnl2.Visible", L"False"},
      {L"TForm4", L"rzpnl2.BorderOuter", L"fsNone"},
      {L"TForm4", L"Panel1.Width", L"683"},
      // The version window, the debug window and the mini panel.
      {L"TForm5", L"Form5.BorderStyle", L"bsDialog"},
      {L"TForm5", L"Form5.FormStyle", L"fsStayOnTop"},
      {L"TForm5", L"Form5.Position", L"poScreenCenter"},
      {L"TForm5", L"Form5.ClientWidth", L"300"},
      {L"TForm5", L"Form5.ClientHeight", L"125"},
      {L"TForm6", L"Form6.Width", L"272"},
      {L"TForm6", L"Form6.Height", L"352"},
      {L"TForm6", L"Form6.Position", L"poScreenCenter"},
      {L"TForm10", L"Form10.BorderStyle", L"bsDialog"},
      {L"TForm10", L"Form10.Caption", L""},
      {L"TForm10", L"Form10.Color", L"clHotLight"},
      {L"TForm10", L"Form10.FormStyle", L"fsStayOnTop"},
      {L"TForm10", L"Form10.Position", L"poScreenCenter"},
      {L"TForm12", L"Form12.FormStyle", L"fsStayOnTop"},
      {L"TForm15", L"Edit1.Text", L"大屏幕拼接系统"},
      {L"TForm20", L"Form20.BorderStyle", L"bsSingle"},
      {L"TForm20", L"Form20.FormStyle", L"fsStayOnTop"},
      {L"TForm20", L"Form20.Position", L"poScreenCenter"},
      // The subtitle windows.
      {L"TfrmSubtitleSettings", L"cxCheckBox1.Caption", L"垂直显示"},
      {L"TfrmSubtitleSettings", L"cxCheckBox1.Visible", L"False"},
      {L"TfrmLEDDisplay", L"frmLEDDisplay.BorderStyle", L"bsNone"},
      {L"TfrmLEDDisplay", L"frmLEDDisplay.Color", L"clBlue"},
      {L"TfrmLEDDisplay", L"frmLEDDisplay.FormStyle", L"fsStayOnTop"},
      {L"TfrmLEDDisplay", L"frmLEDDisplay.Position", L"poScreenCenter"},
      {L"TfrmLEDDisplay", L"frmLEDDisplay.ClientWidth", L"566"},
      {L"TfrmLEDDisplay", L"frmLEDDisplay.ClientHeight", L"113"},
      {L"TfrmLEDDisplay", L"rzmrqstsText.Left", L"-8"},
      {L"TfrmLEDDisplay", L"rzmrqstsText.Top", L"-8"},
      {L"TfrmLEDDisplay", L"rzmrqstsText.Width", L"585"},
      {L"TfrmLEDDisplay", L"rzmrqstsText.Height", L"129"},
      {L"TForm19", L"Form19.BorderStyle", L"bsNone"},
      {L"TForm19", L"Form19.FormStyle", L"fsStayOnTop"},
      {L"TForm19", L"Form19.Position", L"poScreenCenter"},
      {L"TForm19", L"Form19.ClientWidth", L"131"},
      {L"TForm19", L"Form19.ClientHeight", L"400"},
      {L"TForm19", L"Label1.Transparent", L"True"},
      {L"TForm19", L"Label1.Alignment", L"taCenter"},
      {L"TForm19", L"Timer1.Enabled", L"False"},
      {L"TForm19", L"Timer1.Interval", L"10"},
  };
  values.insert(values.end(), others.begin(), others.end());
  return values;
}

TEST(FormValuesTest, EveryWindowIsStreamedWithTheValuesItsFormMustStore) {
  std::map<String, std::map<String, String>> forms;
  for (const TValue& v : Values()) {
    auto found = forms.find(v.Form);
    if (found == forms.end()) {
      const std::string text = EmbeddedFormText(v.Form);
      ASSERT_FALSE(text.empty()) << "no form embedded for " << UTF8Encode(v.Form);
      found = forms.emplace(v.Form, StoredValues(text)).first;
    }
    const auto stored = found->second.find(v.Property);
    if (stored == found->second.end()) {
      ADD_FAILURE() << UTF8Encode(v.Form) << " " << UTF8Encode(v.Property) << " is not stored (the class default is used)";
      continue;
    }
    EXPECT_EQ(UTF8Encode(stored->second), UTF8Encode(v.Value)) << UTF8Encode(v.Form) << " " << UTF8Encode(v.Property);
  }
}

// The reader of the form text above reads what it must: a whole form with a
// list, a collection, a binary block and quoted texts.
TEST(FormValuesTest, TheStoredValuesOfAFormTextAreReadWhole) {
  const std::string text =
      "object Form1: TForm1\n"
      "  Caption = 'it''s'#27700\n"
      "  object List1: TListBox\n"
      "    Items.Strings = (\n"
      "      'a'\n"
      "      'b''c')\n"
      "    Columns = <\n"
      "      item\n"
      "        Width = 80\n"
      "      end>\n"
      "    Data = {\n"
      "      0A0B}\n"
      "    Tag = 3\n"
      "  end\n"
      "  Color = clRed\n"
      "end\n";
  const std::map<String, String> values = StoredValues(text);
  const std::map<String, String> expected = {{L"Form1.Caption", L"it's水"},
                                             {L"List1.Items.Strings", L"a|b'c"},
                                             {L"List1.Tag", L"3"},
                                             {L"Form1.Color", L"clRed"},
                                             {L"List1.Columns", L"<"}};
  EXPECT_EQ(values, expected);
}

}  // namespace
