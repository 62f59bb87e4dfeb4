// The text editors' model under Wine: the text properties with their change
// reporting, data-source defaults, bounds, formats, fixed lists and password
// echo; their class object and streaming (an assigned empty display format
// survives a form); and the text view painted on a memory DC in two looks.
#include "FormText.h"
#include "Streams.h"
#include "cxDrawTextUtils_win.h"
#include "cxTextEditLookup_win.h"
#include "textedit_test_support.h"
#include "toolkit/core/graphics_win_test_support.h"

namespace {

using namespace edit_test;
using core_graphics_test::CanvasSurface;
using core_graphics_test::Rgb;

// GoogleTest owns the environment, so nothing here deletes it. Initializing this variable
// registers it before main runs, and its SetUp then starts the units once, ahead of the first
// test; the class objects and the registry used below are asked for after that.
testing::Environment* const units = testing::AddGlobalTestEnvironment(new TTextEditUnits);

// Lossy for characters that do not fit a char, so it is kept to failure messages.
std::string Narrow(const String& S) { return std::string(S.begin(), S.end()); }

// A data source with a size, formats and bounds of its own.
class TFieldProvider : public TcxCustomEditDefaultValuesProvider {
 public:
  int DefaultMaxLength() override { return MaxLength; }
  String DefaultDisplayFormat() override { return DisplayFormat; }
  String DefaultEditFormat() override { return EditFormat; }
  bool IsCurrency() override { return Currency; }
  int DefaultPrecision() override { return Precision; }
  double DefaultMinValue() override { return Min; }
  double DefaultMaxValue() override { return Max; }
  // The overrides read these fields on each call, so a test can change an answer after the
  // provider is attached. The display text test does so with EditFormat.
  int MaxLength = 40;
  String DisplayFormat;
  String EditFormat;
  bool Currency = false;
  int Precision = 15;
  // Equal bounds mean no bound under the max > min rule, so a fresh provider limits nothing.
  double Min = 0, Max = 0;
};

// A kind with a fixed list, as the combo box's properties are.
class TListTextProperties : public TcxCustomTextEditProperties {
  VAMIRE_TEXT_EDIT_PROPERTIES_CLASS(TListTextProperties, TcxCustomTextEditProperties)
 public:
  explicit TListTextProperties(TPersistent* AOwner) : TcxCustomTextEditProperties(AOwner, StaticClass()) {}
  static TClass GetLookupDataClass() { return TObject::StaticClass(); }
  // This style makes the item list binding: a text that is not an item is refused, whereas the
  // plain text properties accept it.
  TcxTextEditingStyle GetEditingStyle() override { return tesPickFromList; }
};

// A numeric kind that publishes its display format, as the spin editor's properties do.
class TNumberTextProperties : public TcxCustomTextEditProperties {
  VAMIRE_TEXT_EDIT_PROPERTIES_CLASS(TNumberTextProperties, TcxCustomTextEditProperties)
 public:
  explicit TNumberTextProperties(TPersistent* AOwner) : TcxCustomTextEditProperties(AOwner, StaticClass()) {}
  // Answering true is what brings the number formats into play. The plain text properties ignore
  // theirs and show 1.5 as 1.5 even with the format 0.00.
  bool IsEditValueNumeric() override { return true; }
};
using NP = TNumberTextProperties;
// MaxLength has no default to compare with, so its Stored check alone decides whether it is
// written. This lets an assigned 0 reach the form, while an unassigned length stays out of it.
VAMIRE_PUBLISHED(TNumberTextProperties,
                 Prop(L"AssignedValues", &NP::AssignedValues, &NP::SetAssignedValues),
                 Prop(L"DisplayFormat", &NP::DisplayFormat, &NP::SetDisplayFormat).Stored(&NP::IsDisplayFormatStored),
                 Prop(L"MaxLength", &NP::MaxLength, &NP::SetMaxLength).NoDefault().Stored(&NP::IsMaxLengthStored))

// Holds numeric properties in a form.
class TTextHost : public TComponent {
  VAMIRE_CLASS(TTextHost, TComponent)
 public:
  // The host creates its properties and frees them in the destructor, so they live exactly as long
  // as the host.
  explicit TTextHost(TComponent* AOwner) : TComponent(AOwner), FProperties(new TNumberTextProperties(this)) {}
  ~TTextHost() override { delete FProperties; }
  TNumberTextProperties* Properties() const { return FProperties; }
  // The setter copies the settings and does not take over the pointer. The caller keeps its own
  // object, and the destructor still frees the one made in the constructor.
  void SetProperties(TNumberTextProperties* Value) { FProperties->Assign(Value); }

 private:
  TNumberTextProperties* FProperties;
};
// Publishing the object under this name gives the entries in the form their prefix, as in
// Properties.MaxLength.
VAMIRE_PUBLISHED(TTextHost, Prop(L"Properties", &TTextHost::Properties, &TTextHost::SetProperties))

// --- Properties -----------------------------------------------------------------------------
TEST(TextEditProperties, MaxLengthNegativeReadsZeroAndAssigned) {
  TcxTextEditProperties p(nullptr);
  TChangeCounter counter;
  counter.Attach(&p);
  TFieldProvider provider;
  p.SetDefaultValuesProvider(&provider);
  EXPECT_EQ(p.MaxLength(), 40) << "not assigned: the data source's size";
  EXPECT_FALSE(p.IsMaxLengthStored());
  // The negative length is stored as 0 but still counts as assigned, so it hides the data source's
  // 40.
  p.SetMaxLength(-3);
  EXPECT_EQ(p.MaxLength(), 0);
  EXPECT_TRUE(p.AssignedValues()->MaxLength());
  EXPECT_TRUE(p.IsMaxLengthStored());
  // One report in all since the counter was attached, with the provider's attachment included.
  EXPECT_EQ(counter.Count, 1);
  p.SetMaxLength(0);
  EXPECT_EQ(counter.Count, 1) << "assigned and equal: nothing";
  p.SetMaxLength(12);
  EXPECT_EQ(p.MaxLength(), 12);
  EXPECT_EQ(counter.Count, 2);
  // Clearing the flag is enough to give up the 12: the length falls back to the data source's 40
  // without a call to the setter.
  p.AssignedValues()->SetMaxLength(false);
  EXPECT_EQ(p.MaxLength(), 40);
  EXPECT_EQ(counter.Count, 3) << "the flag reports through MaxLengthChanged";
  p.SetDefaultValuesProvider(nullptr);
  // With neither a flag nor a data source the length is 0, the unlimited case.
  EXPECT_EQ(p.MaxLength(), 0);
}

TEST(TextEditProperties, SettersReportOnceAndEqualValuesNothing) {
  TcxTextEditProperties p(nullptr);
  TChangeCounter counter;
  counter.Attach(&p);
  // Each of these twelve values has to differ from the fresh one. A setter given its current value
  // is silent, and the count would fall short of 12.
  p.SetCharCase(ecUpperCase);
  p.SetEchoMode(eemPassword);
  p.SetPasswordChar(L'#');
  p.SetHideSelection(false);
  p.SetImeMode(imClose);
  p.SetImeName(L"pinyin");
  p.SetIncrementalSearch(false);
  p.SetOEMConvert(true);
  p.SetUseDisplayFormatWhenEditing(true);
  p.SetNoTextEditing(true);
  p.SetDisplayFormat(L"0.00");
  p.SetEditFormat(L"0.0");
  EXPECT_EQ(counter.Count, 12);
  p.SetCharCase(ecUpperCase);
  p.SetEchoMode(eemPassword);
  p.SetPasswordChar(L'#');
  p.SetDisplayFormat(L"0.00");
  p.SetEditFormat(L"0.0");
  EXPECT_EQ(counter.Count, 12) << "equal values report nothing";

  // Reports are held back until EndUpdate. The four changes inside, one of them made through the
  // item list, raise the count by one, from 12 to 13.
  p.BeginUpdate();
  p.SetCharCase(ecLowerCase);
  p.SetMaxLength(5);
  p.LookupItems()->Add(L"one");
  // An empty format is still an assigned one. The flag therefore stays set here, and
  // RestoreDefaults has something to clear.
  p.SetDisplayFormat(L"");
  p.EndUpdate();
  EXPECT_EQ(counter.Count, 13) << "one report for the bracket";

  // This reports although no setting was changed, and FormatChanging must be false again once the
  // call has returned.
  p.FormatChanged();
  EXPECT_EQ(counter.Count, 14);
  EXPECT_FALSE(p.FormatChanging());

  // RestoreDefaults clears the three flags of the text values too, in one report.
  p.RestoreDefaults();
  EXPECT_EQ(counter.Count, 15);
  EXPECT_FALSE(p.AssignedValues()->MaxLength());
  EXPECT_FALSE(p.AssignedValues()->DisplayFormat());
  EXPECT_FALSE(p.AssignedValues()->EditFormat());
}

TEST(TextEditProperties, LocaleFormatChangesReportOnce) {
  TcxFormatController* formats = GetFormatController();
  ASSERT_NE(formats, nullptr);
  // Other objects may be listening already, so the counts are compared with this one and not with
  // fixed numbers.
  const int before = formats->ListenerCount();
  {
    // The inner block frees the properties before the last count. The constructor adds the
    // listener and the destructor must remove it, or the next notification would call a freed
    // object.
    TcxTextEditProperties p(nullptr);
    EXPECT_EQ(formats->ListenerCount(), before + 1);
    TChangeCounter counter;
    counter.Attach(&p);
    // The controller's call stands for a change of the locale's formats and must reach the owner
    // as a single change report.
    formats->NotifyListeners();
    EXPECT_EQ(counter.Count, 1);
    EXPECT_FALSE(p.FormatChanging());
  }
  EXPECT_EQ(formats->ListenerCount(), before) << "a freed properties object is no listener";
}

TEST(TextEditProperties, ValueBoundsAndTheirErrorText) {
  TcxTextEditProperties p(nullptr);
  EXPECT_FALSE(p.HasValueBounds());
  String error;
  bool failed = false;
  p.CheckValueBounds(Variant(-100), error, failed);
  EXPECT_FALSE(failed) << "no bound in force";
  // Assigning the minimum alone puts the lower bound in force and no upper one, so 0.5 fails
  // against 1.
  p.SetMinValue(1);
  EXPECT_TRUE(p.HasValueBound(cxLowerBound));
  EXPECT_FALSE(p.HasValueBound(cxUpperBound));
  p.CheckValueBounds(Variant(0.5), error, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(error, L"Value out of bounds");
  p.SetMaxValue(10);
  // The flag and the text are reset by hand between checks, so no result here depends on whether
  // CheckValueBounds clears them.
  failed = false;
  error.clear();
  // The maximum itself is allowed: 10 passes and 11 fails.
  p.CheckValueBounds(Variant(10), error, failed);
  EXPECT_FALSE(failed);
  p.CheckValueBounds(Variant(L"11"), error, failed);
  EXPECT_FALSE(failed) << "a text is not a number";
  p.CheckValueBounds(Variant(11), error, failed);
  EXPECT_TRUE(failed);
  // The general message for code 0 is a different text from the one a bound gives.
  EXPECT_EQ(p.GetValidationErrorText(0), L"Invalid input value. Use escape key to abandon changes");

  // From the data source when nothing is assigned.
  TcxTextEditProperties q(nullptr);
  TFieldProvider provider;
  // Neither bound is assigned on q, so the max > min rule applies to the provider's 2 and 4. Both
  // bounds are in force, and 5 is out.
  provider.Min = 2;
  provider.Max = 4;
  q.SetDefaultValuesProvider(&provider);
  EXPECT_TRUE(q.HasValueBound(cxLowerBound));
  EXPECT_TRUE(q.HasValueBound(cxUpperBound));
  failed = false;
  q.CheckValueBounds(Variant(5), error, failed);
  EXPECT_TRUE(failed);
}

TEST(TextEditProperties, DisplayTextOfNumbersFollowsTheFormatThatWins) {
  TNumberTextProperties p(nullptr);
  TFieldProvider provider;
  provider.DisplayFormat = L"#,##0.00";
  p.SetDefaultValuesProvider(&provider);
  EXPECT_EQ(p.GetDisplayText(Variant(1234.5)), L"1,234.50") << "the data source's format";
  // The provider keeps its #,##0.00 through all of this test, so each result below also shows that
  // the data source's format did not win.
  p.SetDisplayFormat(L"0");
  EXPECT_EQ(p.GetDisplayText(Variant(1234.4)), L"1234") << "an assigned format wins";
  p.SetDisplayFormat(L"");
  EXPECT_EQ(p.GetDisplayText(Variant(1234.5)), L"1234.5") << "an assigned empty format shows the plain text";
  // While editing: general form unless display formats are kept or an edit format is there.
  Variant shown;
  // This format must not leak into editing: 2.25 would turn into 2.3, and the user would lose a
  // digit just by entering the field.
  p.SetDisplayFormat(L"0.0");
  p.PrepareDisplayValue(Variant(L"2.25"), shown, true);
  EXPECT_EQ(shown.AsString(), L"2.25");
  // With display formats kept, the same text is rounded by 0.0 and the half goes up: 2.25 becomes
  // 2.3.
  p.SetUseDisplayFormatWhenEditing(true);
  p.PrepareDisplayValue(Variant(L"2.25"), shown, true);
  EXPECT_EQ(shown.AsString(), L"2.3");
  p.SetUseDisplayFormatWhenEditing(false);
  // The properties are not told of this change, so they have to ask the provider at each use and
  // must not cache its format.
  provider.EditFormat = L"0.000";
  p.PrepareDisplayValue(Variant(L"2.25"), shown, true);
  EXPECT_EQ(shown.AsString(), L"2.250") << "the data source's edit format is taken at once";
  // The format 000 has no decimals, so 2.25 is rounded to 2 and padded to 002.
  p.SetEditFormat(L"000");
  p.PrepareDisplayValue(Variant(L"2.25"), shown, true);
  EXPECT_EQ(shown.AsString(), L"002") << "an assigned edit format wins";
  p.PrepareDisplayValue(Variant(L"two"), shown, true);
  EXPECT_EQ(shown.AsString(), L"two") << "a text that is no number is kept";
  // A date is refused with an error, while the text two above was kept as it is.
  EXPECT_THROW(p.PrepareDisplayValue(Variant::FromDate(45000.0), shown, true), EConvertError);
  // Not numeric: the plain text, formats or not.
  TcxTextEditProperties text(nullptr);
  text.SetDisplayFormat(L"0.00");
  EXPECT_EQ(text.GetDisplayText(Variant(1.5)), L"1.5");
}

TEST(TextEditProperties, FixedListValidityWithCharCase) {
  TListTextProperties p(nullptr);
  p.LookupItems()->Add(L"Video");
  p.LookupItems()->Add(L"hdmi");
  // The list is checked when lookup data is in use; without it any text would pass and the refused
  // row below would fail.
  EXPECT_TRUE(p.UseLookupData());
  struct Case {
    const wchar_t* Text;
    TEditCharCase CharCase;
    bool Valid;
    const wchar_t* Result;
  };
  const Case cases[] = {
      {L"video", ecNormal, true, L"video"},  {L"HDMI", ecNormal, true, L"HDMI"},
      {L"Video", ecUpperCase, true, L"VIDEO"}, {L"HDMI", ecLowerCase, true, L"hdmi"},
      {L"VGA", ecUpperCase, false, L"VGA"},  {L"", ecUpperCase, true, L""},
  };
  for (const Case& c : cases) {
    // The rows share one properties object, so each row has to set its own case before anything is
    // checked.
    p.SetCharCase(c.CharCase);
    // The check converts an accepted value in place: Video under ecUpperCase comes back as VIDEO.
    // The variant is made anew for each row for that reason.
    Variant value(c.Text);
    EXPECT_EQ(p.IsDisplayValueValid(value, false), c.Valid) << Narrow(c.Text);
    if (c.Valid) {
      EXPECT_EQ(value.AsString(), String(c.Result)) << Narrow(c.Text);
    }
    // This check gets the row's own text again and not the converted value, so both entry points
    // are tested with the same input.
    EXPECT_EQ(p.IsEditValueValid(Variant(c.Text)), c.Valid) << Narrow(c.Text);
  }
  // No value at all is acceptable even with a fixed list.
  EXPECT_TRUE(p.IsEditValueValid(Null()));
  EXPECT_TRUE(p.IsEditValueValid(Variant(7))) << "only texts are checked against the list";
  // A value that is no item is still shown, as its plain text.
  p.SetCharCase(ecNormal);
  EXPECT_EQ(p.GetDisplayText(Variant(L"VGA")), L"VGA");
  // The text properties themselves take free text, their items only complete it.
  TcxTextEditProperties free(nullptr);
  free.LookupItems()->Add(L"one");
  EXPECT_TRUE(free.UseLookupData());
  Variant any(L"anything");
  EXPECT_TRUE(free.IsDisplayValueValid(any, false));
}

TEST(TextEditProperties, PasswordTextAndCaseSensitiveComparison) {
  TcxTextEditProperties p(nullptr);
  p.SetEchoMode(eemPassword);
  // The space counts as a character too, so the eleven characters give eleven stars.
  EXPECT_EQ(p.GetDisplayText(Variant(L"open sesame")), L"***********");
  p.SetPasswordChar(L'\x25cf');
  EXPECT_EQ(p.GetDisplayText(Variant(L"\x53e3\x4ee4")), L"\x25cf\x25cf");
  p.SetEchoMode(eemNormal);
  p.SetCharCase(ecNormal);
  // Letters are compared case by case here. The same pair becomes equal below once the properties
  // convert both texts to upper case.
  EXPECT_FALSE(p.CompareDisplayValues(Variant(L"Abc"), Variant(L"abc")));
  EXPECT_TRUE(p.CompareDisplayValues(Variant(L"abc"), Variant(L"abc")));
  p.SetCharCase(ecUpperCase);
  EXPECT_TRUE(p.CompareDisplayValues(Variant(L"Abc"), Variant(L"abc"))) << "both shown in upper case";
}

TEST(TextEditProperties, AssignCopiesTheTextSettings) {
  TcxTextEditProperties source(nullptr), target(nullptr);
  source.SetCharCase(ecLowerCase);
  source.SetEchoMode(eemPassword);
  source.SetPasswordChar(L'x');
  // The stored length is 0, so the copy has to carry the assigned flag; the number alone would
  // look like a fresh object's.
  source.SetMaxLength(-3);
  source.SetDisplayFormat(L"");
  source.LookupItems()->Add(L"b");
  source.LookupItems()->Add(L"a");
  source.SetLookupItemsSorted(true);
  // The target has an assigned format that the source lacks. Assign must take it away again and
  // not just add what the source has.
  target.SetEditFormat(L"0.0");
  TChangeCounter counter;
  counter.Attach(&target);
  target.Assign(&source);
  // Many settings change, but the listener hears of them once.
  EXPECT_EQ(counter.Count, 1);
  EXPECT_EQ(target.CharCase(), ecLowerCase);
  EXPECT_EQ(target.EchoMode(), eemPassword);
  EXPECT_EQ(target.PasswordChar(), L'x');
  EXPECT_TRUE(target.AssignedValues()->MaxLength());
  EXPECT_EQ(target.MaxLength(), 0);
  EXPECT_TRUE(target.AssignedValues()->DisplayFormat()) << "an assigned empty format is copied as assigned";
  EXPECT_FALSE(target.AssignedValues()->EditFormat()) << "the source had none";
  EXPECT_TRUE(target.LookupItemsSorted());
  // The items were added as b and a, and the sorted setting puts them in order in the copy as
  // well.
  EXPECT_EQ(target.LookupItems()->CommaText(), L"a,b");
}

TEST(TextEditProperties, ClassObjectNamesTheTextClasses) {
  // The class object must itself be of the text properties' kind. The assertion comes first
  // because the questions below go through this pointer.
  auto* info = dynamic_cast<const TcxTextEditPropertiesClassInfo*>(TcxTextEditProperties::StaticClass());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetAssignedValuesClass(), TcxTextEditPropertiesValues::StaticClass());
  EXPECT_EQ(info->GetViewDataClass(), TcxCustomTextEditViewData::StaticClass());
  EXPECT_EQ(info->GetViewInfoClass(), TcxCustomTextEditViewInfo::StaticClass());
  EXPECT_EQ(info->GetLookupDataClass(), TcxCustomTextEditLookupData::StaticClass());
  // Made through the class object, the properties carry the text values.
  std::unique_ptr<TObject> made(TcxTextEditProperties::StaticClass()->Create(nullptr));
  // Creation goes through the class object and yields a TObject; the cast shows that the real kind
  // was built. The unique pointer keeps ownership.
  auto* p = dynamic_cast<TcxTextEditProperties*>(made.get());
  ASSERT_NE(p, nullptr);
  // The qualified call reaches the base class's accessor. The cast then shows that the object
  // behind it is the text kind, which carries the extra flags.
  EXPECT_NE(dynamic_cast<TcxTextEditPropertiesValues*>(p->TcxCustomEditProperties::AssignedValues()), nullptr);
  // The mask asks for these bits to be present and leaves the others open, so a further capability
  // does not break the test.
  EXPECT_EQ(p->GetEditCapabilities() & 0x95Eu, 0x95Eu);
  EXPECT_TRUE(p->CanValidate());
  EXPECT_TRUE(p->SupportsValueReset());
  // Turning text editing off changes two answers at once: the editing style becomes tesNoText, and
  // resetting the value is no longer supported.
  p->SetNoTextEditing(true);
  EXPECT_EQ(p->GetEditingStyle(), tesNoText);
  EXPECT_FALSE(p->SupportsValueReset());
  // The view data is given a style from this container. Being declared first, the container is
  // destroyed after the data.
  TcxContainerStyles styles(nullptr, TcxEditStyle::StaticClass());
  std::unique_ptr<TcxCustomEditViewData> data(p->CreateViewData(styles.Style(), false));
  EXPECT_NE(dynamic_cast<TcxCustomTextEditViewData*>(data.get()), nullptr);
  // The registry of properties classes knows the text editor's.
  EXPECT_GE(EditPropertiesRegistry()->IndexOf(TcxTextEditProperties::StaticClass()), 0);
}

TEST(TextEditProperties, FreshInstancesHoldTheirTablesDefaults) {
  for (TClass cls : {TcxTextEditProperties::StaticClass(), TcxTextEditPropertiesValues::StaticClass()}) {
    // The two classes are made differently: the properties through their class object, the values
    // through CreateFresh.
    std::unique_ptr<TObject> fresh(cls == TcxTextEditProperties::StaticClass()
                                       ? cls->Create(nullptr)
                                       : TcxTextEditPropertiesValues::CreateFresh());
    // Each mismatch is its own failure and the loop goes on, so one run lists them all. A default
    // that differs from the fresh value would matter in a form, where a property equal to its
    // default is left out and reads back as the fresh value.
    for (const String& line : PublishedDefaultMismatches(fresh.get())) ADD_FAILURE() << Narrow(line);
  }
}

// --- Streaming ------------------------------------------------------------------------------
TEST(TextEditStreaming, AssignedEmptyDisplayFormatSurvivesAForm) {
  TTextHost host(nullptr);
  host.Properties()->SetDisplayFormat(L"");
  host.Properties()->SetMaxLength(-3);
  TStringStream out;
  WriteComponentToStream(&out, &host);
  const String text = FormBinaryToText(out.DataString());
  // An empty text cannot show that it was assigned, so the flag is written as an entry of its own.
  EXPECT_NE(text.find(L"Properties.AssignedValues.DisplayFormat = True"), String::npos) << Narrow(text);
  // The form holds the cleaned value 0 and not the -3 that was set.
  EXPECT_NE(text.find(L"Properties.MaxLength = 0"), String::npos) << Narrow(text);

  TTextHost back(nullptr);
  // Reading uses the binary stream; the text form above serves for the checks alone.
  TStringStream in(out.DataString());
  ReadComponentFromStream(&in, &back);
  EXPECT_TRUE(back.Properties()->AssignedValues()->DisplayFormat());
  EXPECT_EQ(back.Properties()->DisplayFormat(), L"");
  EXPECT_TRUE(back.Properties()->AssignedValues()->MaxLength());
  // The assigned empty format hides the data source's.
  TFieldProvider provider;
  provider.DisplayFormat = L"0.00";
  back.Properties()->SetDefaultValuesProvider(&provider);
  // The data source's format would give 2.50, so 2.5 shows that the flag survived the form and
  // still hides it.
  EXPECT_EQ(back.Properties()->GetDisplayText(Variant(2.5)), L"2.5");

  // Nothing assigned: nothing of the kind is written.
  TTextHost plain(nullptr);
  TStringStream out2;
  WriteComponentToStream(&out2, &plain);
  // The search matches any entry with this word in its name, so it covers the format and its
  // assigned flag together.
  EXPECT_EQ(FormBinaryToText(out2.DataString()).find(L"DisplayFormat"), String::npos);
}

TEST(TextEditStreaming, FormsSetTheFlagDirectlyOrThroughTheLegacyEntry) {
  // Both spellings have to set the same flag. The second name is not in the list published above,
  // yet forms that use it must still load.
  const wchar_t* const forms[] = {
      L"object Host: TTextHost\n  Properties.AssignedValues.DisplayFormat = True\nend\n",
      L"object Host: TTextHost\n  Properties.IsDisplayFormatAssigned = True\nend\n",
  };
  for (const wchar_t* form : forms) {
    // A new host for each form keeps a flag set by the first text from passing the second.
    TTextHost host(nullptr);
    TStringStream in(FormTextToBinary(form));
    ReadComponentFromStream(&in, &host);
    EXPECT_TRUE(host.Properties()->AssignedValues()->DisplayFormat()) << Narrow(form);
  }
}

// --- View -----------------------------------------------------------------------------------
uint32_t Sys(TColor AColor) { return Rgb(AColor); }

// Text properties with an editor style of one look, calculated and painted on a surface.
struct TTextModel {
  explicit TTextModel(TcxLookAndFeelKind AKind) : Properties(nullptr), Styles(nullptr, TcxEditStyle::StaticClass()) {
    Style()->LookAndFeel()->SetKind(AKind);
    // With the native style off, the chosen kind does the drawing and the Windows theme does not
    // change the borders and pixels the tests measure.
    Style()->LookAndFeel()->SetNativeStyle(false);
    // The pixel checks count clWindow as background, so the style must fill with exactly this
    // colour.
    Style()->SetColor(clWindow);
  }
  TcxEditStyle* Style() { return static_cast<TcxEditStyle*>(Styles.Style()); }
  TcxCustomTextEditViewData* Calculate(CanvasSurface& S, const Variant& AValue, const TRect& ABounds) {
    // Each call builds new view data and frees the previous one. Anything a test set on the old
    // data is lost, and an earlier returned pointer is no longer valid.
    Data.reset(static_cast<TcxCustomTextEditViewData*>(Properties.CreateViewData(Style(), false)));
    // The value, selection and focus have to be in place before Calculate, which turns them into
    // the view info. The mouse point of -1, -1 lies outside the bounds used here.
    Data->EditValue = AValue;
    Data->SelStart = SelStart;
    Data->SelLength = SelLength;
    Data->State.Focused = Focused;
    Data->Calculate(&S.Cx, ABounds, TPoint{-1, -1}, 0, {}, &ViewInfo, false);
    return Data.get();
  }
  // The default bounds fit a surface of 121 by 21; a narrower surface must pass its own. Rendering
  // paints what Calculate left in ViewInfo, so the order is fixed.
  void Paint(CanvasSurface& S, const Variant& AValue, const TRect& ABounds = TRect{0, 0, 121, 21}) {
    Calculate(S, AValue, ABounds);
    ViewInfo.Render(&S.Cx);
  }
  TcxTextEditProperties Properties;
  TcxContainerStyles Styles;
  TcxCustomTextEditViewInfo ViewInfo;
  std::unique_ptr<TcxCustomTextEditViewData> Data;
  // These are copied into the view data by Calculate, so a change made afterwards has no effect
  // until the next call.
  int SelStart = 0, SelLength = 0;
  bool Focused = false;
};

// How many pixels of a rectangle have the colour.
int CountColor(CanvasSurface& S, const TRect& R, TColor AColor) {
  vamire_test::Capture cap = S.Cap();
  int n = 0;
  // The right and bottom edges are left out, as in a Windows rectangle. Colours must match
  // exactly, so blended pixels at the edge of a letter are not counted.
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x) n += cap.At(x, y) == Sys(AColor);
  return n;
}

// The columns of a rectangle holding a pixel of the colour: [first, last], or -1, -1.
std::pair<int, int> ColumnsWith(CanvasSurface& S, const TRect& R, TColor AColor) {
  vamire_test::Capture cap = S.Cap();
  std::pair<int, int> cols{-1, -1};
  for (int x = R.Left; x < R.Right; ++x)
    for (int y = R.Top; y < R.Bottom; ++y)
      if (cap.At(x, y) == Sys(AColor)) {
        // The first hit sets the left end and each later column moves the right end. The break
        // leaves the column after one hit, since further pixels in it add nothing.
        if (cols.first < 0) cols.first = x;
        cols.second = x;
        break;
      }
  return cols;
}

TEST(TextEditView, TextBoundsAndFlagsFromTheClientArea) {
  TTextModel m(lfStandard);
  CanvasSurface s(121, 21);
  m.Calculate(s, Variant(L"Quellor"), TRect{0, 0, 121, 21});
  // 3D border of 2, the text offsets 1, 1, 1, 3 inside the client area.
  EXPECT_EQ(m.ViewInfo.ClientRect, (TRect{2, 2, 119, 19}));
  // The client area starts at 2 and the offset adds 1, which gives 3 for left and top. On the
  // right, 119 - 1 = 118.
  EXPECT_EQ(m.ViewInfo.TextBounds.Left, 3);
  EXPECT_EQ(m.ViewInfo.TextBounds.Top, 3);
  EXPECT_EQ(m.ViewInfo.TextBounds.Right, 118);
  EXPECT_LE(m.ViewInfo.TextBounds.Bottom, 19) << "never below the client area";
  EXPECT_EQ(m.ViewInfo.DisplayText, L"Quellor");
  EXPECT_EQ(m.ViewInfo.TextFlags, 512u | 262144u | 524288u);
  EXPECT_EQ(m.ViewInfo.TextEditingStyle, tesFreeText);

  // The view info holds the result of the last calculation, so the new alignment shows in the
  // flags only after another Calculate.
  m.Properties.Alignment()->SetHorz(taRightJustify);
  m.Properties.Alignment()->SetVert(taVCenter);
  m.Calculate(s, Variant(L"Quellor"), TRect{0, 0, 121, 21});
  // Right alignment brings the 2 and vertical centring the 16; the other three bits are the same
  // as before.
  EXPECT_EQ(m.ViewInfo.TextFlags, 2u | 16u | 512u | 262144u | 524288u);

  // No value: no text.
  m.Calculate(s, Variant(), TRect{0, 0, 121, 21});
  EXPECT_EQ(m.ViewInfo.DisplayText, L"");
}

TEST(TextEditView, PaintsTextWithSelectionInTwoLooks) {
  for (TcxLookAndFeelKind kind : {lfStandard, lfUltraFlat}) {
    TTextModel m(kind);
    // Counting from 0, the selection covers the space and the two digits, characters 4 to 6.
    // Unselected letters remain on both sides, which the column checks below depend on.
    m.SelStart = 4;
    m.SelLength = 3;
    CanvasSurface s(121, 21);
    m.Paint(s, Variant(L"Wall 01 splice"));
    s.Save(kind == lfStandard ? L"textedit_view_standard" : L"textedit_view_ultraflat");
    const TRect text = m.ViewInfo.TextBounds;
    // The counts are lower limits, because the exact number of pixels depends on the font and its
    // rendering.
    EXPECT_GT(CountColor(s, text, clWindowText), 20) << "the text is drawn, look " << kind;
    EXPECT_GT(CountColor(s, text, clHighlight), 10) << "the selection's background, look " << kind;
    EXPECT_EQ(m.ViewInfo.HighlightColor, clHighlight);
    EXPECT_EQ(m.ViewInfo.HighlightTextColor, clHighlightText);
    // The selection lies after the first word, inside the text.
    const auto sel = ColumnsWith(s, text, clHighlight);
    const auto ink = ColumnsWith(s, text, clWindowText);
    // The highlight must begin after the first inked column and end before the last one, so a
    // selection painted over the whole text or at the wrong end fails.
    EXPECT_GT(sel.first, ink.first);
    EXPECT_LT(sel.second, ink.second);
    // Outside the text and the frame the background shows.
    EXPECT_EQ(s.Cap().At(115, 10), Sys(clWindow));
  }
}

TEST(TextEditView, PasswordShowsOneStarPerCharacter) {
  TTextModel m(lfStandard);
  m.Properties.SetEchoMode(eemPassword);
  CanvasSurface s(121, 21);
  m.Paint(s, Variant(L"1234"));
  s.Save(L"textedit_view_password");
  // The mask is applied when the view info is calculated, so neither painting nor a reader of
  // DisplayText sees the digits.
  EXPECT_EQ(m.ViewInfo.DisplayText, L"****");
  // The same surface with "****" typed in plain gives the same pixels.
  TTextModel plain(lfStandard);
  CanvasSurface t(121, 21);
  plain.Paint(t, Variant(L"****"));
  EXPECT_EQ(s.Mask(clWindow), t.Mask(clWindow));
}

TEST(TextEditView, FocusedEditorWithoutInnerEditDrawsFocusRectangle) {
  // An editor without editable text draws its own text, one pixel further in,
  // and shows the focus around its content.
  TTextModel m(lfFlat);
  // Without text editing there is no inner EDIT to show the text or the focus, so the view has to
  // paint both.
  m.Properties.SetNoTextEditing(true);
  m.Focused = true;
  CanvasSurface s(121, 21);
  m.Paint(s, Variant(L"focus"));
  s.Save(L"textedit_view_focused");
  const TRect c = m.ViewInfo.ClientRect;
  // The usual offset of 1 plus the extra pixel makes 2. The extra pixel leaves room for the focus
  // line at the client area's edge.
  EXPECT_EQ(m.ViewInfo.TextBounds.Left, c.Left + 2);
  EXPECT_EQ(m.ViewInfo.TextBounds.Top, c.Top + 2);
  vamire_test::Capture cap = s.Cap();
  int dots = 0;
  // A dotted line colours only part of the row, so the check asks for more than 40 pixels and not
  // for the full width.
  for (int x = c.Left; x < c.Right; ++x) dots += cap.At(x, c.Top) != Sys(clWindow);
  EXPECT_GT(dots, 40) << "the dotted line runs along the content's top";
  // The focus line is in column c.Left and the text starts at c.Left + 2, so the column between
  // them must stay background.
  EXPECT_EQ(cap.At(c.Left + 1, 10), Sys(clWindow)) << "a gap between the focus and the text";
  // Not focused: that row is background.
  TTextModel calm(lfFlat);
  calm.Properties.SetNoTextEditing(true);
  CanvasSurface t(121, 21);
  calm.Paint(t, Variant(L"focus"));
  vamire_test::Capture cap2 = t.Cap();
  // The client area of the focused model can be used here because both models have the same look
  // and bounds.
  for (int x = c.Left; x < c.Right; ++x) EXPECT_EQ(cap2.At(x, c.Top), Sys(clWindow)) << x;
}

TEST(TextEditView, InnerEditShownLeavesTheTextToIt) {
  TTextModel m(lfStandard);
  CanvasSurface s(121, 21);
  // The first calculation creates the view data, which has to exist before its flag can be set.
  m.Calculate(s, Variant(L"hidden"), TRect{0, 0, 121, 21});
  m.Data->InnerEditVisible = true;
  // The view data is called directly here. The model's own Calculate would build new data and lose
  // InnerEditVisible.
  m.Data->Calculate(&s.Cx, TRect{0, 0, 121, 21}, TPoint{-1, -1}, 0, {}, &m.ViewInfo, false);
  EXPECT_TRUE(m.ViewInfo.InnerEditShown);
  m.ViewInfo.Render(&s.Cx);
  // Not one pixel of text is allowed: the inner EDIT draws the text itself, and a second copy
  // would show around it.
  EXPECT_EQ(CountColor(s, m.ViewInfo.TextBounds, clWindowText), 0);
}

TEST(TextEditView, CutTextGivesItsWholeTextAsHint) {
  TTextModel m(lfStandard);
  CanvasSurface s(60, 21);
  const String longText = L"A caption far too long for sixty pixels";
  m.Paint(s, Variant(longText), TRect{0, 0, 60, 21});
  s.Save(L"textedit_view_cut");
  String hint;
  TRect r;
  // The start value is the opposite of the expected one, so the later check shows that GetHintInfo
  // really wrote it.
  bool multi = true;
  // The hint and its rectangle are results of this call, so the test stops here if there is none.
  ASSERT_TRUE(m.ViewInfo.GetHintInfo(&s.Cx, TPoint{10, 8}, hint, multi, r));
  EXPECT_EQ(hint, longText);
  EXPECT_EQ(r, m.ViewInfo.TextBounds);
  EXPECT_FALSE(multi);
  // The client area starts at 2, so the point 0, 0 falls on the border and not on the text.
  EXPECT_FALSE(m.ViewInfo.GetHintInfo(&s.Cx, TPoint{0, 0}, hint, multi, r)) << "on the border: no hint";
  // A text that fits shows no hint.
  TTextModel fits(lfStandard);
  CanvasSurface t(121, 21);
  fits.Paint(t, Variant(L"short"));
  EXPECT_FALSE(fits.ViewInfo.GetHintInfo(&t.Cx, TPoint{10, 8}, hint, multi, r));
}

// Over a button the hint is the button's short hint, in the rectangle a hint
// window needs for it, at the cursor and below the cursor's picture.
TEST(TextEditView, AButtonGivesItsShortHintAtTheCursor) {
  TTextModel m(lfStandard);
  // The bar separates the short hint from the long one; the part before it is what must be shown.
  m.Properties.Buttons()->Add()->SetHint(L"Open|Opens a file");
  m.Properties.Buttons()->Add()->SetKind(bkEllipsis);  // no hint of its own
  CanvasSurface s(121, 21);
  m.Paint(s, Variant(L"short"));
  // The test stops if a button is missing, since both are reached by index below.
  ASSERT_EQ(m.ViewInfo.ButtonCount(), 2);
  auto middle = [](const TRect& R) { return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; };
  String hint;
  TRect r;
  bool multi = true;
  POINT cursor{};
  // The position is read just before the hint is asked for. If the pointer moved in between, the
  // expected rectangle would no longer match.
  GetCursorPos(&cursor);
  ASSERT_TRUE(m.ViewInfo.GetHintInfo(&s.Cx, middle(m.ViewInfo.Button(0)->Bounds), hint, multi, r));
  EXPECT_EQ(hint, L"Open");
  EXPECT_FALSE(multi);
  THintWindow window(nullptr);
  // The expected size is measured with a hint window and the screen's width as the limit, so it
  // follows the system's hint font and needs no fixed numbers.
  const TRect size = window.CalcHintRect(Screen->Width(), L"Open", nullptr);
  const int below = GetCurrentCursorSize().cy;
  // The measured rectangle is moved to the cursor and then down by the cursor's height. With the
  // cursor at 100, 200 and a height of 20, the top is 220 + size.Top and the left is 100 +
  // size.Left.
  EXPECT_EQ(r, (TRect{cursor.x + size.Left, cursor.y + below + size.Top, cursor.x + size.Right,
                      cursor.y + below + size.Bottom}));
  // The text fits, so nothing takes the place of the missing button hint and the answer is false.
  EXPECT_FALSE(m.ViewInfo.GetHintInfo(&s.Cx, middle(m.ViewInfo.Button(1)->Bounds), hint, multi, r))
      << "a button without a hint";
  EXPECT_FALSE(m.ViewInfo.GetHintInfo(&s.Cx, TPoint{-5, -5}, hint, multi, r)) << "outside the editor";
}

}  // namespace
