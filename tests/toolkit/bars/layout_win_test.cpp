// The bar layout kept in ini text, ini files and the registry: the exact text
// and key paths written, round trips compared by a dump of the model, stored
// layouts that evolved or were damaged, both code pages, and the automatic
// save and load of a streamed form.
#include <cstdio>
#include <functional>
#include <sstream>

#include "bars_test_support.h"
#include "dxBarDock_win.h"
#include "dxBarLayout.h"
#include "DialogService.h"
#include "Streams_win.h"
#include "dxBarSubMenu_win.h"

namespace {

using namespace bars_test;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// BarManager1 on Form1: Standard (Cut, Copy starting a group, Paste with a
// user caption and width) docked at the top, Format (Bold, the File sub item)
// docked at the bottom; File holds New and Open.
struct TLayoutForm {
  // The form owns the manager and the items, so these pointers are valid only until the destructor
  // frees the form.
  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar *Standard = nullptr, *Format = nullptr;
  TdxBarSubItem* File = nullptr;

  // The form and manager names become the prefix of the stored sections, as in
  // "Form1.BarManager1.Bar0". The items must exist before the links are added, because Item looks
  // them up by name.
  explicit TLayoutForm(TdxBarManagerStyle AStyle, const String& AFormName = L"Form1") {
    Form = MakeForm();
    Form->SetName(AFormName);
    Manager = new TdxBarManager(Form);
    Manager->SetName(L"BarManager1");
    Manager->SetStyle(AStyle);
    // The order of creation is the order of the saved [Items] section: these six, then FileMenu,
    // which makes ItemCount 7.
    for (const wchar_t* name : {L"Cut", L"Copy", L"Paste", L"Bold", L"New", L"Open"}) Button(name);
    File = new TdxBarSubItem(Form);
    File->SetName(L"FileMenu");
    File->SetCaption(L"&File");
    File->ItemLinks()->AddItem(Item(L"New"));
    File->ItemLinks()->AddItem(Item(L"Open"));
    Standard = Manager->Bars()->Add();
    Standard->SetCaption(L"Standard");
    for (const wchar_t* name : {L"Cut", L"Copy", L"Paste"}) Standard->ItemLinks()->AddItem(Item(name));
    Standard->ItemLinks()->Links(1)->SetBeginGroup(true);
    TdxBarItemLink* paste = Standard->ItemLinks()->Links(2);
    paste->SetUserCaption(L"Insert");
    paste->SetUserWidth(60);
    // The set says which of the user values count. It is saved as a hexadecimal mask: the caption
    // is bit 1 and the width bit 8, so this link is written as UserDefine=09.
    paste->SetUserDefine(TdxBarUserDefines{udCaption, udWidth});
    Format = Manager->Bars()->Add();
    Format->SetCaption(L"Format");
    Format->ItemLinks()->AddItem(Item(L"Bold"));
    Format->ItemLinks()->AddItem(File);
    Standard->SetDockingStyle(dsTop);
    Format->SetDockingStyle(dsBottom);
    Standard->SetVisible(true);
    Format->SetVisible(true);
    Form->Show();
    Pump();
  }
  ~TLayoutForm() { Form->Free(); }
  TdxBarButton* Button(const String& AName) {
    auto* item = new TdxBarButton(Form);
    item->SetName(AName);
    item->SetCaption(AName);
    return item;
  }
  // The lookup goes through the manager, so it also finds items a test adds later with Button.
  TdxBarItem* Item(const String& AName) { return Manager->FindItemByName(AName); }
};

// GetTempPathW ends the path with a backslash, so callers append a file name directly.
String TempDir() {
  wchar_t path[MAX_PATH]{};
  GetTempPathW(MAX_PATH, path);
  return path;
}

// Writes each link as a space, the item's name and marks for what differs from a plain link. The
// Standard bar as built gives " Cut Copy| Paste[Insert]w60": Copy starts a group, and Paste has
// its own caption and a width of 60. A user value is printed only if its bit in UserDefine is set,
// so a value left behind without its bit does not show.
String LinksText(TdxBarItemLinks* ALinks) {
  std::wstringstream out;
  for (int i = 0; i < ALinks->Count(); ++i) {
    TdxBarItemLink* l = ALinks->Links(i);
    // A link without an item prints as "?", so it shows up in a comparison instead of being passed
    // over.
    out << L" " << (l->Item() ? l->Item()->Name() : L"?");
    if (l->StoredBeginGroup()) out << L"|";
    const TdxBarUserDefines d = l->UserDefine();
    if (d.Contains(udCaption)) out << L"[" << l->UserCaption() << L"]";
    if (d.Contains(udWidth)) out << L"w" << l->UserWidth();
    if (d.Contains(udPaintStyle)) out << L"p" << int(l->UserPaintStyle());
    if (!l->Visible()) out << L"(hidden)";
  }
  return out.str();
}

// The model as the layout sees it, one line per bar and sub item.
String Dump(TdxBarManager* M) {
  std::wstringstream out;
  out << L"large " << M->LargeIcons() << L" hints " << M->ShowHint() << L" animations " << int(M->MenuAnimations())
      << L"\n";
  // Bars are listed by index, so two models with the same bars in another order give different
  // dumps.
  for (int i = 0; i < M->Bars()->Count(); ++i) {
    TdxBar* b = M->Bars()->Items(i);
    // A hidden bar holds no place in a dock row.
    out << b->Caption() << L" style " << int(b->DockingStyle()) << L" visible " << b->Visible() << L" row "
        << (b->Visible() ? b->Row() : -1) << L" float " << b->FloatLeft() << L"," << b->FloatTop() << L":" << LinksText(b->ItemLinks())
        << L"\n";
  }
  // The cast gives null for plain items such as buttons, which hold no links of their own; only
  // the sub items get a line.
  for (int i = 0; i < M->ItemCount(); ++i)
    if (auto* sub = dynamic_cast<TCustomdxBarSubItem*>(M->Items(i)))
      out << sub->Name() << L":" << LinksText(sub->ItemLinks()) << L"\n";
  return out.str();
}

String SavedText(TdxBarManager* M) {
  TStringStream out;
  M->SaveLayoutToStream(&out);
  String text = AnsiToString(out.DataString());
  // The stream has CR LF line ends while the expected text in this file has bare LF, so the CRs go
  // before any comparison or edit.
  std::erase(text, L'\r');
  return text;
}

// Takes text in the form SavedText returns, with bare LF line ends, and turns it back into code
// page bytes for the stream.
void LoadText(TdxBarManager* M, const String& Text) {
  TStringStream in(StringToAnsi(Text));
  M->LoadLayoutFromStream(&in);
}

// --- What is written -----------------------------------------------------------------------

// Sections in the order written; each link's keys in the order of the format.
const wchar_t* const kFlatText = LR"([Form1.BarManager1.Main]
Version=55
MenusShowRecentItemsFirst=1
ShowFullMenusAfterDelay=1
LargeIcons=0
MenuAnimations=0
ShowHint=1
ShowShortCutInHint=0
BarCount=2

[Form1.BarManager1.Items]
ItemCount=7
Cut=1
Copy=1
Paste=1
Bold=1
New=1
Open=1
FileMenu=1

[Form1.BarManager1.Bar0]
Caption=Standard
DockedDockingStyle=2
DockedLeft=0
DockedTop=0
DockingStyle=2
FloatClientHeight=0
FloatClientWidth=0
FloatLeft=0
FloatTop=0
OneOnRow=1
Row=0
Visible=1
ItemLinkCount=3

[Form1.BarManager1.Bar0.ItemLink0]
ItemName=Cut
BeginGroup=0
UserDefine=00
ButtonGroup=0
Position=0
ViewLevels=0F
Visible=1
UseCount=20
RecentIndex=0

[Form1.BarManager1.Bar0.ItemLink1]
ItemName=Copy
BeginGroup=1
UserDefine=00
ButtonGroup=0
Position=0
ViewLevels=0F
Visible=1
UseCount=20
RecentIndex=1

[Form1.BarManager1.Bar0.ItemLink2]
ItemName=Paste
BeginGroup=0
UserDefine=09
UserCaption=Insert
UserWidth=60
ButtonGroup=0
Position=0
ViewLevels=0F
Visible=1
UseCount=20
RecentIndex=2

[Form1.BarManager1.Bar1]
Caption=Format
DockedDockingStyle=4
DockedLeft=0
DockedTop=0
DockingStyle=4
FloatClientHeight=0
FloatClientWidth=0
FloatLeft=0
FloatTop=0
OneOnRow=1
Row=0
Visible=1
ItemLinkCount=2

[Form1.BarManager1.Bar1.ItemLink0]
ItemName=Bold
BeginGroup=0
UserDefine=00
ButtonGroup=0
Position=0
ViewLevels=0F
Visible=1
UseCount=20
RecentIndex=0

[Form1.BarManager1.Bar1.ItemLink1]
ItemName=FileMenu
BeginGroup=0
UserDefine=00
ButtonGroup=0
Position=0
ViewLevels=0F
Visible=1
UseCount=20
RecentIndex=1

[Form1.BarManager1.SubItem_FileMenu.ItemLink0]
ItemName=New
BeginGroup=0
UserDefine=00
UseCount=20
RecentIndex=0

[Form1.BarManager1.SubItem_FileMenu.ItemLink1]
ItemName=Open
BeginGroup=0
UserDefine=00
UseCount=20
RecentIndex=1

[Form1.BarManager1.SubItem_FileMenu]
ItemLinkCount=2

)";

// The text without the lines whose key starts with one of Keys.
String Without(const String& Text, std::initializer_list<const wchar_t*> Keys) {
  std::wstringstream in(Text), out;
  std::wstring line;
  while (std::getline(in, line)) {
    bool drop = false;
    // rfind with position 0 tests only the start of the line. The added "=" makes the whole key
    // match: "UseCount" drops "UseCount=20" but would leave a longer key beginning with the same
    // letters.
    for (const wchar_t* key : Keys) drop = drop || line.rfind(String(key) + L"=", 0) == 0;
    if (!drop) out << line << L"\n";
  }
  return out.str();
}

TEST(BarLayout, TheIniTextOfTheFlatAndStandardStyles) {
  {
    // The inner block frees this form before the standard one is built.
    TLayoutForm flat(bmsFlat);
    // The comparison is exact, so a new key, another order or another default value fails here.
    // Such a change also alters what users' stored layouts contain.
    EXPECT_EQ(SavedText(flat.Manager), kFlatText);
  }
  // The standard style keeps no recent-item keys.
  TLayoutForm standard(bmsStandard);
  // The expected text is derived from the flat one, so the two styles may differ in these four
  // keys and in nothing else.
  EXPECT_EQ(SavedText(standard.Manager),
            Without(kFlatText, {L"MenusShowRecentItemsFirst", L"ShowFullMenusAfterDelay", L"UseCount", L"RecentIndex"}));
}

// A key of the test's own below HKEY_CURRENT_USER\Software, its tree deleted before and after (D-46, D-123).
class TTestKey {
 public:
  // The process id keeps test runs at the same time apart. Deleting first clears what an earlier
  // run with the same id may have left.
  TTestKey() : Path(L"\\Software\\VamireBarsLayoutTest" + IntToStr(int(GetCurrentProcessId())) + L"\\") {
    Delete();
  }
  ~TTestKey() { Delete(); }
  // Path begins and ends with a backslash, which the call must not get: substr cuts one character
  // from each end, leaving "Software\VamireBarsLayoutTest" and the id. A missing key is only an
  // error result, which is ignored, so this can be called at any time.
  void Delete() const { RegDeleteTreeW(HKEY_CURRENT_USER, Path.substr(1, Path.size() - 2).c_str()); }
  bool Exists(const String& Sub) const {
    HKEY key = nullptr;
    // The registry wants the path without its leading backslash.
    const String full = (Path + Sub).substr(1);
    if (RegOpenKeyExW(HKEY_CURRENT_USER, full.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }
  // A value as text: REG_SZ as it is, REG_DWORD in decimal, REG_BINARY in hexadecimal.
  String Value(const String& Sub, const String& Name) const {
    HKEY key = nullptr;
    // For an empty Sub the path would end in the backslash of Path, so trailing ones are removed
    // before opening.
    String full = (Path + Sub).substr(1);
    while (!full.empty() && full.back() == L'\\') full.pop_back();
    // A missing key and a missing value give different texts, so a failed comparison tells which
    // of the two it was.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, full.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return L"<no key>";
    BYTE data[512]{};
    DWORD type = 0, size = sizeof(data);
    const LONG r = RegQueryValueExW(key, Name.c_str(), nullptr, &type, data, &size);
    RegCloseKey(key);
    if (r != ERROR_SUCCESS) return L"<none>";
    if (type == REG_DWORD) return IntToStr(int(*reinterpret_cast<DWORD*>(data)));
    if (type == REG_BINARY) {
      String hex;
      // Two digits for each byte, so a single byte of 9 gives "09", the same text as in the ini
      // form.
      for (DWORD i = 0; i < size; ++i) hex += IntToHex(data[i], 2);
      return hex;
    }
    return String(reinterpret_cast<const wchar_t*>(data));
  }
  String Path;
};

TEST(BarLayout, TheRegistryKeysAndValues) {
  // Declared before the form, so it is destroyed after it and the key tree is deleted last.
  TTestKey key;
  TLayoutForm form(bmsFlat);
  form.Manager->SaveLayoutToRegistry(key.Path);
  // One key of each kind: the base, the items, a bar, a link of a bar, a sub item and a link of a
  // sub item. Where an ini section name has a dot, the registry path has a further level.
  for (const wchar_t* sub : {L"", L"Items", L"Bar0", L"Bar0\\ItemLink0", L"Bar0\\ItemLink2", L"Bar1\\ItemLink1",
                             L"SubItem_FileMenu", L"SubItem_FileMenu\\ItemLink1"})
    EXPECT_TRUE(key.Exists(sub)) << UTF8Encode(sub);
  EXPECT_FALSE(key.Exists(L"Main")) << "the main values stand in the base key itself";
  EXPECT_EQ(key.Value(L"", L"Version"), L"55");
  EXPECT_EQ(key.Value(L"", L"BarCount"), L"2");
  EXPECT_EQ(key.Value(L"Items", L"ItemCount"), L"7");
  EXPECT_EQ(key.Value(L"Bar0", L"Caption"), L"Standard");
  EXPECT_EQ(key.Value(L"Bar0\\ItemLink2", L"ItemName"), L"Paste");
  EXPECT_EQ(key.Value(L"Bar0\\ItemLink2", L"UserDefine"), L"09") << "one binary byte";
  EXPECT_EQ(key.Value(L"Bar0\\ItemLink2", L"UserWidth"), L"60");
  EXPECT_EQ(key.Value(L"Bar0\\ItemLink0", L"ViewLevels"), L"0F");
  EXPECT_EQ(key.Value(L"SubItem_FileMenu", L"ItemLinkCount"), L"2");
}

// --- Round trips ---------------------------------------------------------------------------

// The model changed in every way the layout keeps.
void Change(TLayoutForm& F) {
  F.Manager->SetLargeIcons(true);
  F.Manager->SetMenuAnimations(maFade);
  F.Manager->SetShowHint(false);
  F.Standard->SetCaption(L"Tools");
  // Dump prints row -1 for a hidden bar, so the saved and the loaded model agree on the row once
  // this is restored.
  F.Standard->SetVisible(false);
  // The floating position is set while the bar has a docking style, which shows that it is kept
  // apart from the docked position.
  F.Standard->SetFloatLeft(120);
  F.Standard->SetFloatTop(90);
  F.Standard->ItemLinks()->MoveLink(2, 0);
  // Index 1 counts in the order after the move above, so swapping these two lines would hide
  // another link.
  F.Standard->ItemLinks()->Links(1)->SetVisible(false);
  F.Format->SetDockingStyle(dsTop);
  F.File->ItemLinks()->MoveLink(1, 0);
  Pump();
}

TEST(BarLayout, IniRegistryAndStreamRoundTripsGiveTheSameModel) {
  TTestKey key;
  // The process id in the name keeps parallel runs from sharing a file.
  const String file = TempDir() + L"bars_layout_" + IntToStr(int(GetCurrentProcessId())) + L".ini";
  // The lambdas below capture the file name and the key by reference, so both must outlive the
  // table.
  struct TCase {
    const char* Store;
    std::function<void(TdxBarManager*)> Save, Load;
  } cases[] = {
      {"ini file", [&](TdxBarManager* M) { M->SaveLayoutToIniFile(file); },
       [&](TdxBarManager* M) { M->LoadLayoutFromIniFile(file); }},
      {"registry", [&](TdxBarManager* M) { M->SaveLayoutToRegistry(key.Path); },
       [&](TdxBarManager* M) { M->LoadLayoutFromRegistry(key.Path); }},
      {"stream", nullptr, nullptr},
  };
  // A case without Save and Load goes through SavedText and LoadText instead; that is how the
  // stream case works, with the text kept in a local string.
  for (TCase& c : cases) {
    SCOPED_TRACE(c.Store);
    TLayoutForm saved(bmsOffice11, L"Form1");
    Change(saved);
    // Taken from the changed model before it is stored, so the loaded form is compared with the
    // model and not with the stored text.
    const String expected = Dump(saved.Manager);
    String text;
    if (c.Save) c.Save(saved.Manager);
    else text = SavedText(saved.Manager);
    TLayoutForm loaded(bmsOffice11, L"Form1");
    // The fresh form must differ before loading, or a load that does nothing would pass the
    // comparison below.
    ASSERT_NE(Dump(loaded.Manager), expected);
    if (c.Load) c.Load(loaded.Manager);
    else LoadText(loaded.Manager, text);
    EXPECT_EQ(Dump(loaded.Manager), expected);
  }
  DeleteFileW(file.c_str());
}

// --- Stored layouts that evolved or were damaged -------------------------------------------

// Every From in the text becomes To.
String Replace(String Text, const String& From, const String& To) {
  // The search goes on behind the inserted text, so To may contain From. One case below turns
  // "Caption=Standard\n" into the same line followed by another; searching again from the same
  // place would never end. From must not be empty. Every occurrence changes, also inside a longer
  // key: "DockingStyle=4" is found in "DockedDockingStyle=4" too.
  for (size_t at = Text.find(From); at != String::npos; at = Text.find(From, at + To.size()))
    Text.replace(at, From.size(), To);
  return Text;
}

TEST(BarLayout, SavingTwiceLeavesNoStaleSection) {
  TLayoutForm form(bmsFlat);
  // Both writes go to this one store, so the second finds the sections of the first.
  TMemIniFile store{String()};
  // The third bar of the form, so it is written as Bar2.
  TdxBar* extra = form.Manager->Bars()->Add();
  extra->SetCaption(L"Extra");
  extra->ItemLinks()->AddItem(form.Item(L"Cut"));
  form.Manager->WriteLayout(&store, L"Form1.BarManager1.", false);
  EXPECT_TRUE(store.SectionExists(L"Form1.BarManager1.Bar2.ItemLink0"));
  // This section lies outside the manager's prefix, so the second write has to leave it alone.
  store.WriteString(L"Other", L"Kept", L"1");
  extra->Free();
  // Standard keeps its section but has two links left, so only its ItemLink2 is stale. The freed
  // bar, in contrast, must lose its own section and those of its links.
  form.Standard->ItemLinks()->Delete(2);
  form.Manager->WriteLayout(&store, L"Form1.BarManager1.", false);
  EXPECT_FALSE(store.SectionExists(L"Form1.BarManager1.Bar2"));
  EXPECT_FALSE(store.SectionExists(L"Form1.BarManager1.Bar2.ItemLink0"));
  EXPECT_FALSE(store.SectionExists(L"Form1.BarManager1.Bar0.ItemLink2"));
  EXPECT_EQ(store.ReadString(L"Other", L"Kept", String()), L"1") << "sections of others stay";
}

TEST(BarLayout, StoredLayoutsThatEvolvedOrWereDamaged) {
  // Built like the forms that load the text, with the same names, so the section names match
  // without editing.
  TLayoutForm source(bmsFlat);
  const String text = SavedText(source.Manager);
  struct TCase {
    const char* What;
    std::function<String(const String&)> Edit;  // the stored text
    std::function<void(TLayoutForm&)> Before;   // the program before loading
    String Standard, Format, File;              // the links after loading
    // Further checks after the links have been compared; null where the links say it all.
    std::function<void(TLayoutForm&)> Check;
  };
  const std::vector<TCase> cases = {
      {"as saved", [](const String& t) { return t; }, nullptr, L" Cut Copy| Paste[Insert]w60", L" Bold FileMenu",
       L" New Open", nullptr},
      {"an item the layout did not know keeps its place after its predecessor",
       [](const String& t) { return t; },
       [](TLayoutForm& f) {
         // Italic goes between Copy and Paste on a form whose layout was saved without it. After
         // loading it still follows Copy, and Undo in the other bar still follows Bold.
         TdxBarButton* b = f.Button(L"Italic");
         f.Standard->ItemLinks()->InsertLink(2)->SetItem(b);
         TdxBarButton* first = f.Button(L"Undo");
         f.Format->ItemLinks()->InsertLink(1)->SetItem(first);
       },
       L" Cut Copy| Italic Paste[Insert]w60", L" Bold Undo FileMenu", L" New Open", nullptr},
      {"a link to an item the program no longer has vanishes",
       [](const String& t) { return Replace(t, L"ItemName=Copy", L"ItemName=Gone"); }, nullptr,
       L" Cut Paste[Insert]w60", L" Bold FileMenu", L" New Open", nullptr},
      {"\"UserDefine\" as one decimal digit",
       [](const String& t) { return Replace(Replace(t, L"UserDefine=09", L"UserDefine=1"), L"UserWidth=60\n", L""); },
       nullptr, L" Cut Copy| Paste[Insert]", L" Bold FileMenu", L" New Open", nullptr},
      {"\"UserDefine\" with undefined bits keeps the defined ones",
       [](const String& t) { return Replace(t, L"UserDefine=09", L"UserDefine=F9"); }, nullptr,
       L" Cut Copy| Paste[Insert]w60", L" Bold FileMenu", L" New Open", nullptr},
      {"more bars than the program has: one is appended",
       [](const String& t) {
         // Raising the count alone would not do: a bar is read from its own section, so that is
         // appended too. It has just three keys, and the others are left out.
         return Replace(t, L"BarCount=2", L"BarCount=3") +
                L"[Form1.BarManager1.Bar2]\nCaption=Added\nVisible=0\nItemLinkCount=1\n"
                L"[Form1.BarManager1.Bar2.ItemLink0]\nItemName=Bold\n";
       },
       nullptr, L" Cut Copy| Paste[Insert]w60", L" Bold FileMenu", L" New Open",
       [](TLayoutForm& f) {
         // This leaves only the lambda when it fails, but that is enough to keep Items(2) from
         // being called with too few bars.
         ASSERT_EQ(f.Manager->Bars()->Count(), 3);
         EXPECT_EQ(f.Manager->Bars()->Items(2)->Caption(), L"Added");
         EXPECT_EQ(LinksText(f.Manager->Bars()->Items(2)->ItemLinks()), L" Bold");
       }},
      {"fewer bars: the others keep their state",
       [](const String& t) { return Replace(t, L"BarCount=2", L"BarCount=1"); },
       [](TLayoutForm& f) { f.Format->ItemLinks()->Delete(0); }, L" Cut Copy| Paste[Insert]w60", L" FileMenu",
       L" New Open", nullptr},
      {"ordinals out of their range keep the current values",
       [](const String& t) {
         // The first replacement hits both DockingStyle and DockedDockingStyle of Format, the only
         // bar stored with a 4. The animations are set to maSlide beforehand, so keeping the
         // current value can be told from reading the stored 0.
         return Replace(Replace(t, L"DockingStyle=4", L"DockingStyle=9"), L"MenuAnimations=0", L"MenuAnimations=77");
       },
       [](TLayoutForm& f) { f.Manager->SetMenuAnimations(maSlide); }, L" Cut Copy| Paste[Insert]w60",
       L" Bold FileMenu", L" New Open",
       [](TLayoutForm& f) {
         EXPECT_EQ(f.Format->DockingStyle(), dsBottom);
         EXPECT_EQ(f.Manager->MenuAnimations(), maSlide);
       }},
      {"a count of 2,000,000,000 reads only the sections present",
       [](const String& t) {
         // Both levels get the huge count, the bars and the links of Standard. Reading has to end
         // where the sections end; a loop that trusted the count would run two billion times.
         return Replace(Replace(t, L"BarCount=2", L"BarCount=2000000000"), L"ItemLinkCount=3",
                        L"ItemLinkCount=2000000000");
       },
       nullptr, L" Cut Copy| Paste[Insert]w60", L" Bold FileMenu", L" New Open",
       [](TLayoutForm& f) { EXPECT_EQ(f.Manager->Bars()->Count(), 2); }},
      {"a position that raises leaves the bar showing and the next bar still reads",
       [](const String& t) {
         // The path leads to the manager, which exists but is not a dock control. Visible=0 is
         // stored for Standard as well, and only there, since it alone has three links. The bar is
         // still visible afterwards. Format is renamed to "Old" before loading, so finding
         // "Format" again shows that its section was read after the failure.
         return Replace(Replace(t, L"Caption=Standard\n", L"Caption=Standard\nDockControl=Form1.BarManager1\n"),
                        L"Visible=1\nItemLinkCount=3", L"Visible=0\nItemLinkCount=3");
       },
       [](TLayoutForm& f) { f.Format->SetCaption(L"Old"); }, L" Cut Copy| Paste[Insert]w60", L" Bold FileMenu",
       L" New Open",
       [](TLayoutForm& f) {
         EXPECT_TRUE(f.Standard->Visible()) << "the wrong class raised while the positions applied";
         EXPECT_EQ(f.Format->Caption(), L"Format");
       }},
  };
  // Each case gets a new form, so nothing carries over. Before changes the program's side, Edit
  // the stored side, and the load then brings the two together.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TLayoutForm form(bmsFlat);
    if (c.Before) c.Before(form);
    LoadText(form.Manager, c.Edit(text));
    EXPECT_EQ(LinksText(form.Standard->ItemLinks()), c.Standard);
    EXPECT_EQ(LinksText(form.Format->ItemLinks()), c.Format);
    EXPECT_EQ(LinksText(form.File->ItemLinks()), c.File);
    if (c.Check) c.Check(form);
  }
}

// ADock as "SideDock" of the form's manager, along the form's left edge.
TdxBarDockControl* AsSideDock(TLayoutForm& AForm, TdxBarDockControl* ADock) {
  // The caller creates the dock with the form as its owner, so the form frees it. The dock is
  // returned so that the call can wrap the constructor.
  ADock->SetName(L"SideDock");
  ADock->SetParent(AForm.Form);
  ADock->SetAlign(alLeft);
  ADock->SetBarManager(AForm.Manager);
  return ADock;
}

TEST(BarLayout, DockControlPaths) {
  TLayoutForm form(bmsFlat);
  // The form owns the dock as it owns the manager, which is why the saved path needs no form name.
  TdxBarDockControl* dock = AsSideDock(form, new TdxBarDockControl(form.Form));
  form.Standard->SetDockControl(dock);
  Pump();
  const String text = SavedText(form.Manager);
  EXPECT_NE(text.find(L"DockControl=SideDock\n"), String::npos) << "owned by the manager's owner: the name alone";
  // The other form has a dock of the same name, so the test can tell which of the two a path leads
  // to.
  TLayoutForm other(bmsFlat, L"Form2");
  auto* dock2 = new TdxBarDockControl(other.Form);
  dock2->SetName(L"SideDock");
  dock2->SetParent(other.Form);
  dock2->SetBarManager(other.Manager);
  // The sections are looked up under the loading form's name, so the prefix must be rewritten or
  // nothing would be found for Form2.
  LoadText(other.Manager, Replace(text, L"Form1.", L"Form2."));
  EXPECT_EQ(other.Standard->DockControl(), dock2);
  // A path through a form found by its name.
  LoadText(other.Manager, Replace(Replace(text, L"Form1.", L"Form2."), L"DockControl=SideDock", L"DockControl=Form1.SideDock"));
  // The bar now stands in a dock of the first form, so that form must still be alive here. In the
  // load above the prefix is replaced first and the form name put into the path second; the other
  // way round, "Form1.SideDock" would become "Form2.SideDock".
  EXPECT_EQ(other.Standard->DockControl(), dock);
}

// A dock control that keeps its bars when a layout names a dock that is not there.
class TKeepingDockControl : public TdxBarDockControl {
 public:
  using TdxBarDockControl::TdxBarDockControl;
  // Asked when the stored dock cannot be found; false leaves the bar where it is.
  bool AllowsLayoutDetach() override { return false; }
};

TEST(BarLayout, AnUnknownDockTakesABarOffItsDockUnlessTheDockRefuses) {
  for (const bool keeps : {false, true}) {
    SCOPED_TRACE(keeps ? "the dock refuses" : "the dock agrees");
    TLayoutForm form(bmsFlat);
    TdxBarDockControl* dock =
        AsSideDock(form, keeps ? new TKeepingDockControl(form.Form) : new TdxBarDockControl(form.Form));
    form.Standard->SetDockControl(dock);
    Pump();
    // The layout is saved and loaded on the same form, and the dock's name is the only thing
    // edited, so a change of dock can come only from the unknown name.
    LoadText(form.Manager, Replace(SavedText(form.Manager), L"DockControl=SideDock", L"DockControl=Gone"));
    EXPECT_EQ(form.Standard->DockControl(), keeps ? dock : nullptr);
  }
}

// --- Code pages ----------------------------------------------------------------------------

TEST(BarLayout, CaptionsRoundTripInTheAnsiCodePage) try {
  // The file holds bytes of the system's code page, so the caption must consist of characters that
  // page has. Page 936 gets a Chinese caption; on other systems the test uses one accented letter.
  const bool chinese = GetACP() == 936;
  const String caption = chinese ? String(L"\u683C\u5F0F\u5DE5\u5177") : String(L"Caf\u00E9 bar");
  const String file = TempDir() + L"bars_layout_cp_" + IntToStr(int(GetCurrentProcessId())) + L".ini";
  {
    TLayoutForm form(bmsFlat);
    form.Standard->SetCaption(caption);
    // The form is freed at the end of this block, before the file is read.
    form.Manager->SaveLayoutToIniFile(file);
  }
  AnsiString bytes;
  {
    // The block closes the stream before the file is loaded again below.
    TFileStream in(file, fmOpenRead | fmShareDenyNone);
    bytes.assign(size_t(in.Size()), '\0');
    if (!bytes.empty()) in.ReadBuffer(bytes.data(), int32_t(bytes.size()));
  }
  // The four Chinese characters take two bytes each, eight in all. The other text expects the
  // accented letter as the single byte E9, as code page 1252 has it.
  const AnsiString expected = chinese ? AnsiString("Caption=\xB8\xF1\xCA\xBD\xB9\xA4\xBE\xDF") : AnsiString("Caption=Caf\xE9 bar");
  EXPECT_NE(bytes.find(expected), AnsiString::npos) << "the caption in the code page's bytes";
  TLayoutForm loaded(bmsFlat);
  loaded.Manager->LoadLayoutFromIniFile(file);
  EXPECT_EQ(loaded.Standard->Caption(), caption);
  DeleteFileW(file.c_str());
} catch (const Exception& e) {
  // An exception of the toolkit is reported with its class and message, which tells more than an
  // unknown exception would.
  FAIL() << UTF8Encode(e.ClassName() + L": " + e.Message());
}

// --- Automatic use -------------------------------------------------------------------------

TEST(BarLayout, TheSnapshotResetsABarAndRestoresUsage) {
  TLayoutForm form(bmsFlat);
  form.Manager->SaveDefaultLayout();
  EXPECT_EQ(form.Manager->FindSnapshotBarIndex(L"Format"), 1);
  EXPECT_EQ(form.Manager->FindSnapshotBarIndex(L"format"), -1) << "captions compare exactly";
  // The default "-" tells a missing key from a stored one. The key is absent from the layout text
  // saved to a stream, so the snapshot holds more than that text does.
  EXPECT_NE(form.Manager->DefaultLayout()->ReadString(L"Form1.BarManager1.Bar0.ItemLink0", L"MostRecentlyUsed", L"-"),
            L"-");
  form.Standard->ItemLinks()->Delete(0);
  // Cut has just been deleted, so link 0 is Copy here. After the reset Copy is link 1 again, where
  // its flag is checked.
  form.Standard->ItemLinks()->Links(0)->SetMostRecentlyUsed(false);
  form.Standard->SetFloatLeft(300);
  form.Standard->Reset();
  EXPECT_EQ(LinksText(form.Standard->ItemLinks()), L" Cut Copy| Paste[Insert]w60");
  EXPECT_EQ(form.Standard->FloatLeft(), 300) << "positions only with UseFullReset";
  EXPECT_TRUE(form.Standard->ItemLinks()->Links(1)->MostRecentlyUsed());
  // The same reset now restores the position as well, back to the 0 the snapshot was taken with.
  form.Manager->UseFullReset = true;
  form.Standard->Reset();
  EXPECT_EQ(form.Standard->FloatLeft(), 0);
  form.File->ItemLinks()->Links(1)->SetMostRecentlyUsed(false);
  // Brings the flags back for the whole manager, without resetting a bar; here for a link inside
  // the File sub item.
  form.Manager->RestoreUsageData();
  EXPECT_TRUE(form.File->ItemLinks()->Links(1)->MostRecentlyUsed());
}

// A bar's reset gives the sub items it links their links' usage flags back
// too; a sub item another bar links is left to that bar's reset.
TEST(BarLayout, AResetGivesTheLinkedSubItemsTheirUsageBack) {
  TLayoutForm form(bmsFlat);
  auto* other = new TdxBarSubItem(form.Form);
  other->SetName(L"EditMenu");
  other->ItemLinks()->AddItem(form.Item(L"Cut"));
  // Only Standard links EditMenu and only Format links FileMenu, so each reset below may touch
  // just one of the two.
  form.Standard->ItemLinks()->AddItem(other);
  // Taken after the new link was added, so the snapshot knows EditMenu and its usage flags.
  form.Manager->SaveDefaultLayout();
  form.File->ItemLinks()->Links(1)->SetMostRecentlyUsed(false);
  other->ItemLinks()->Links(0)->SetMostRecentlyUsed(false);
  form.Format->Reset();
  EXPECT_TRUE(form.File->ItemLinks()->Links(1)->MostRecentlyUsed());
  EXPECT_FALSE(other->ItemLinks()->Links(0)->MostRecentlyUsed()) << "Format does not link it";
  form.Standard->Reset();
  EXPECT_TRUE(other->ItemLinks()->Links(0)->MostRecentlyUsed());
}

// The snapshot's text is made when it is first read, from what was written
// when it was taken: changes made in between do not reach it, and it reads as
// the snapshot written at once (as it is for a manager with an ini-write
// handler, which must see the snapshot itself). Taking it again replaces it.
TEST(BarLayout, TheSnapshotHoldsTheLayoutAsItWasWhenTaken) {
  // Counts the writes the handler is told of; the event's arguments do not matter here.
  struct THeard {
    int Count = 0;
    void Written(TObject*, const void*) { ++Count; }
  } heard;
  auto text = [](TMemIniFile* AFile) {
    TStringList lines;
    AFile->GetStrings(&lines);
    return lines.Text();
  };
  // Touches links, usage flags, a caption and a position, so a snapshot read from the live model
  // would differ in each of these.
  auto change = [](TLayoutForm& AForm) {
    AForm.Standard->ItemLinks()->Delete(0);
    AForm.Standard->ItemLinks()->Links(0)->SetMostRecentlyUsed(false);
    AForm.Format->SetCaption(L"Formatting");
    AForm.Format->SetFloatLeft(321);
    AForm.File->ItemLinks()->Links(1)->SetMostRecentlyUsed(false);
  };
  TLayoutForm kept(bmsFlat), atOnce(bmsFlat);
  // Added before the snapshot is taken, since this handler is what makes the manager write it at
  // once. The other manager has none.
  atOnce.Manager->IniFileWriteHandlers()->Add(TcxEventHandler(&heard, &THeard::Written));
  kept.Manager->SaveDefaultLayout();
  atOnce.Manager->SaveDefaultLayout();
  // One call, from the manager with the handler; the other one has written nothing it would hear
  // of.
  EXPECT_EQ(heard.Count, 1);
  const String written = text(atOnce.Manager->DefaultLayout());
  // The order is the point of the test: the kept snapshot has not been read yet when its form
  // changes. Reading it earlier would make its text too soon and prove nothing.
  change(kept);
  EXPECT_EQ(text(kept.Manager->DefaultLayout()), written);
  EXPECT_NE(written.find(L"Caption=Format\r\n"), String::npos);
  EXPECT_EQ(kept.Manager->FindSnapshotBarIndex(L"Formatting"), -1);

  // Both forms now have the same changes, so their second snapshots must have the same text again.
  change(atOnce);
  kept.Manager->SaveDefaultLayout();
  atOnce.Manager->SaveDefaultLayout();
  EXPECT_EQ(text(kept.Manager->DefaultLayout()), text(atOnce.Manager->DefaultLayout()));
  EXPECT_EQ(kept.Manager->FindSnapshotBarIndex(L"Formatting"), 1);
  EXPECT_EQ(kept.Manager->FindSnapshotBarIndex(L"Format"), -1) << "the first snapshot's sections are gone";
}

// The manager hears of a reset before and after it, the bar's links already
// back when it is told; a bar the snapshot does not know is left alone.
TEST(BarLayout, AResetIsAnnouncedAroundIt) {
  // Before notes the caption, After the links, and each adds " locked" if the manager's update
  // lock is held at that moment. The expected texts lack the word, so both calls come outside the
  // lock.
  struct TEvents {
    std::vector<String> Seen;
    void Before(TdxBarManager* Sender, TdxBar* Bar) {
      Seen.push_back(L"before " + Bar->Caption() + (Sender->IsUpdateLocked() ? L" locked" : L""));
    }
    void After(TdxBarManager* Sender, TdxBar* Bar) {
      Seen.push_back(L"after " + LinksText(Bar->ItemLinks()) + (Sender->IsUpdateLocked() ? L" locked" : L""));
    }
  } events;
  // Created after the recorder, so the form is freed first and its handlers never point to a dead
  // object.
  TLayoutForm form(bmsFlat);
  form.Manager->SaveDefaultLayout();
  form.Manager->OnBarBeforeReset = TdxBarEvent(&events, &TEvents::Before);
  form.Manager->OnBarAfterReset = TdxBarEvent(&events, &TEvents::After);
  form.Standard->ItemLinks()->Delete(0);
  form.Standard->Reset();
  // The snapshot is searched by caption and knows this bar as "Standard", so the second reset
  // finds nothing and announces nothing.
  form.Standard->SetCaption(L"Renamed");
  form.Standard->Reset();
  // Two entries for two resets. "after" is followed by two spaces because the text of the links
  // begins with one.
  EXPECT_EQ(events.Seen, (std::vector<String>{L"before Standard", L"after  Cut Copy| Paste[Insert]w60"}));
  // The lock has to be released also when a reset ends early, as the second one did.
  EXPECT_FALSE(form.Manager->IsUpdateLocked());
}

TEST(BarLayout, TheUsageResetQuestionDecides) {
  for (const int button : {IDNO, IDYES}) {
    SCOPED_TRACE(button == IDYES ? "yes" : "no");
    TLayoutForm form(bmsFlat);
    form.Manager->SaveDefaultLayout();
    form.File->ItemLinks()->Links(1)->SetMostRecentlyUsed(false);
    // Must exist before the question is asked: it gives the answer in place of a user and keeps
    // the text and type of each box.
    TMessageBoxAnswer answer(button);
    form.Manager->ResetUsageData();
    ASSERT_EQ(answer.Asked.size(), 1u);
    EXPECT_EQ(answer.Asked[0], ResolveResourceString(&dxSBAR_WANTTORESETUSAGEDATA));
    EXPECT_EQ(answer.Types[0] & MB_DEFBUTTON2, UINT(MB_DEFBUTTON2)) << "No is the default";
    // Yes brings the flag back and No leaves it cleared, so one comparison serves both passes.
    EXPECT_EQ(form.File->ItemLinks()->Links(1)->MostRecentlyUsed(), button == IDYES);
  }
}

TEST(BarLayout, AStoringManagerSavesWhenItsFormGoesAndANewFormLoadsIt) {
  const String file = TempDir() + L"bars_layout_auto_" + IntToStr(int(GetCurrentProcessId())) + L".ini";
  // A file left by an earlier run would be loaded into the first form and spoil its starting
  // state.
  DeleteFileW(file.c_str());
  const String formText =
      L"object Form1: THostForm\n  Left = 80\n  Top = 80\n  Width = 300\n  Height = 200\n"
      L"  object BarManager1: TdxBarManager\n    StoreInIniFile = True\n    IniFileName = '" + file + L"'\n"
      L"    Style = bmsFlat\n"
      L"    object Bar1: TdxBar\n      Caption = 'Main'\n      DockingStyle = dsTop\n      Visible = True\n"
      L"      ItemLinks = <\n        item\n          ItemName = 'Cut'\n        end>\n    end\n"
      L"    object Cut: TdxBarButton\n      Caption = 'Cut'\n    end\n  end\nend\n";
  // Streams a form from the text, shows it and returns it. It has no owner, so the caller must
  // free it.
  auto make = [&] {
    THostForm* f = TCustomForm::Create<THostForm>(nullptr);
    const String error = ReadFormText(formText, f);
    EXPECT_TRUE(error.empty()) << UTF8Encode(error);
    f->Show();
    Pump();
    return f;
  };
  THostForm* first = make();
  auto* manager = static_cast<TdxBarManager*>(first->FindComponent(L"BarManager1"));
  ASSERT_NE(manager, nullptr);
  // A change made after loading; it can reach the second form only through the file, since the
  // form text still says "Main".
  manager->Bars()->Items(0)->SetCaption(L"Renamed");
  first->Free();
  ASSERT_TRUE(FileExists(file)) << "saved while the form's window went";
  THostForm* second = make();
  auto* loaded = static_cast<TdxBarManager*>(second->FindComponent(L"BarManager1"));
  EXPECT_EQ(loaded->Bars()->Items(0)->Caption(), L"Renamed");
  // The bar itself is called "Renamed" by now, so finding "Main" shows that the snapshot was taken
  // before the stored layout was applied.
  EXPECT_EQ(loaded->FindSnapshotBarIndex(L"Main"), 0) << "the snapshot holds the form as designed";
  // This form stores its layout as it goes too, so the file is deleted only after it.
  second->Free();
  DeleteFileW(file.c_str());
}

}  // namespace
