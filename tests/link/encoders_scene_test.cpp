// Scene save and recall, the preset-button strings, and what every encoder
// shares: number conversion of the ids, conversion errors and text bytes.
#include "encoders_test.h"
#include "SysUtils.h"

using namespace encoders_test;

namespace {

using TBuild = void (*)(const TMatrixSettings&, int, TMatrixSteps&);
using TBuildPreset = int (*)(const TMatrixSettings&, int, TMatrixSteps&);

struct TSceneCase {
  const char* Name;
  TBuild Build;
  TMatrixSettings Settings;
  int N;
  std::string Writes;
  std::vector<String> Echo;
};

TEST(SceneEncoderTest, EveryBrandWithAScenesMemory) {
  const TBuild saveV = BuildSaveVideoMatrixScene, recallV = BuildRecallVideoMatrixScene;
  const TBuild saveG = BuildSaveVgaMatrixScene, recallG = BuildRecallVgaMatrixScene;
  const std::vector<TSceneCase> table = {
      {"video Samplex save", saveV, Video(4, L"01"), 12, "V\"PA01SF0C00NT\"", {L"PA01SF0C00NT"}},
      {"video Samplex recall", recallV, Video(4, L"01"), 12, "V\"PA01RF0C00NT\"", {L"PA01RF0C00NT"}},
      {"AV01 save", saveV, Video(6, L"1"), 1, "V[96 01 11 03 00 01 AC]", {L"96,01,11,03,00,01,AC"}},
      {"AV01 recall", recallV, Video(6, L"1"), 16, "V[96 01 15 03 00 10 BF]", {L"96,01,15,03,00,10,BF"}},
      {"VMW-JCAV save", saveV, Video(13), 3, "V\"00PS3!\"", {L"00PS3!"}},
      {"VMW-JCAV recall", recallV, Video(13), 16, "V\"00PL16!\"", {L"00PL16!"}},
      {"XM-AV save", saveV, Video(16), 16, "V[2A 10 01 00 00 21]", {L"2A,10,01,00,00,21"}},
      {"XM-AV recall", recallV, Video(16), 3, "V[2A 03 02 00 00 21]", {L"2A,03,02,00,00,21"}},
      {"video flowvia save", saveV, Video(17), 1, "V\"PA00SF0100NT\"", {L"PA00SF0100NT"}},
      {"video flowvia recall", recallV, Video(17), 10, "V\"PA00RF0A00NT\"", {L"PA00RF0A00NT"}},
      {"video brand without scenes", saveV, Video(0), 1, "", {}},
      {"VGA Samplex save", saveG, Vga(1), 12, "G\"PV01SF0C00NT\"", {L"PV01SF0C00NT"}},
      {"VGA Samplex recall", recallG, Vga(1), 16, "G\"PV01RF1000NT\"", {L"PV01RF1000NT"}},
      {"VGA01 save", saveG, Vga(2, L"1"), 1, "G[96 01 11 03 00 01 AC]", {L"96,01,11,03,00,01,AC"}},
      {"VGA02 recall", recallG, Vga(3, L"1"), 2, "G[96 01 15 03 00 02 B1]", {L"96,01,15,03,00,02,B1"}},
      {"VMW-JCVGA save", saveG, Vga(8), 3, "G\"01PS3!\"", {L"01PS3!"}},
      {"VMW-JCVGA recall", recallG, Vga(8), 3, "G\"01PL3!\"", {L"01PL3!"}},
      {"XM-VGA save", saveG, Vga(10), 3, "G[2A 03 01 00 00 21]", {L"2A,03,01,00,00,21"}},
      {"XM-VGA recall", recallG, Vga(10), 3, "G[2A 03 02 00 00 21]", {L"2A,03,02,00,00,21"}},
      {"VGA flowvia recall", recallG, Vga(11), 10, "G\"PV01RF0A00NT\"", {L"PV01RF0A00NT"}},
      {"VGA brand without scenes", recallG, Vga(0), 1, "", {}},
      // The scene goes by the list of its own matrix, whatever the signal type.
      {"video scene under VGA", saveV, [] { TMatrixSettings s = Vga(0); s.VideoBrandIndex = 16; return s; }(),
       2, "V[2A 02 01 00 00 21]", {L"2A,02,01,00,00,21"}},
  };
  for (const TSceneCase& c : table) {
    SCOPED_TRACE(c.Name);
    TMatrixSteps steps;
    c.Build(c.Settings, c.N, steps);
    EXPECT_EQ(Render(steps), c.Writes);
    EXPECT_EQ(Echoes(steps), c.Echo);
  }
}

struct TPresetCase {
  const char* Name;
  TMatrixSettings Settings;
  int N;
  int Rule;
  std::string Save, Recall;
  std::vector<String> SaveEcho, RecallEcho;
};

TEST(PresetStringTest, FirstMatchingRuleSendsItsString) {
  TMatrixSettings hdmiSiso = Linked(WithLabel(Hdmi(4), L"CREATEK"));
  TMatrixSettings dviYj = Linked(Dvi(5));
  const std::vector<TPresetCase> table = {
      {"CREATEK", Linked(Vga(0)), 3, 1, "G\"Save3.\"", "G\"Recall3.\"", {L"->Save3."}, {L"->Recall3."}},
      {"CHUANGGAO", Linked(Vga(15)), 12, 2, "G\"<12,R>\"", "G\"<12,R>\"", {L"-><12,R>"}, {L"-><12,R>"}},
      {"Samplex", Linked(Vga(1)), 12, 3, "G\"PV01SF1200NT\"", "G\"PV01RF1200NT\"", {L"->PV01SF1200NT"},
       {L"->PV01RF1200NT"}},
      {"Samplex one digit", Linked(Vga(1)), 5, 3, "G\"PV01SF0500NT\"", "G\"PV01RF0500NT\"", {L"->PV01SF0500NT"},
       {L"->PV01RF0500NT"}},
      {"YJ_VGA", Linked(Vga(17)), 2, 4, "G[C8 A5 01 01 02 00 55 AA]", "G[C8 A5 02 01 02 00 55 AA]",
       {L"C8,A5,01,01,02,00,55,AA"}, {L"C8,A5,02,01,02,00,55,AA"}},
      {"VGA06 without linkage", Vga(25), 4, 5, "G[03 00 06 04]", "G[03 00 04 04]", {L"03,00,06,04"},
       {L"03,00,04,04"}},
      {"btran-888", Linked(Vga(19, L"1")), 3, 6, "G[F6 01 11 03 00 03 00]", "G[F6 01 15 03 00 03 00]",
       {L"F6,01,11,03,00,03,00"}, {L"F6,01,15,03,00,03,00"}},
      {"DVI YJ", dviYj, 7, 7, "G\"SAVE7\"", "G\"CALL7\"", {L"->SAVE7"}, {L"->CALL7"}},
      // The native-matrix rule comes first and sends nothing, so the label's
      // CREATEK rule further down is skipped.
      {"HDMI SISO", hdmiSiso, 3, PresetRuleNativeMatrix, "", "", {}, {}},
      {"AE-VGA", Vga(14), 3, 9, "G\"01VSAVE3\"", "G\"01VRETU3\"", {L"->01VSAVE3"}, {L"->01VRETU3"}},
      {"HDMI CREATEK", WithLabel(Hdmi(3), L"CREATEK"), 3, 10, "G\"Save3.\"", "G\"Recall3.\"", {L"->Save3."},
       {L"->Recall3."}},
      {"CREATEK before VGA06", Linked(WithLabel(Vga(0), L"VGA06")), 3, 1, "G\"Save3.\"", "G\"Recall3.\"",
       {L"->Save3."}, {L"->Recall3."}},
      {"VGA06 before btran-888", Linked(WithLabel(Vga(19), L"VGA06")), 4, 5, "G[03 00 06 04]", "G[03 00 04 04]",
       {L"03,00,06,04"}, {L"03,00,04,04"}},
      {"CREATEK without linkage", Vga(0), 3, NoPresetRule, "", "", {}, {}},
      {"HDMI SISO without linkage", Hdmi(4), 3, NoPresetRule, "", "", {}, {}},
      {"VGA brand under SDI", [] { TMatrixSettings s = Linked(Vga(0)); s.SignalTypeIndex = 4;
                                   s.SignalTypeText = L"SDI"; return s; }(),
       3, NoPresetRule, "", "", {}, {}},
  };
  for (const TPresetCase& c : table) {
    SCOPED_TRACE(c.Name);
    TMatrixSteps save, recall;
    EXPECT_EQ(BuildSavePresetString(c.Settings, c.N, save), c.Rule);
    EXPECT_EQ(BuildRecallPresetString(c.Settings, c.N, recall), c.Rule);
    EXPECT_EQ(Render(save), c.Save);
    EXPECT_EQ(Render(recall), c.Recall);
    EXPECT_EQ(Echoes(save), c.SaveEcho);
    EXPECT_EQ(Echoes(recall), c.RecallEcho);
  }
}

// The scene routine sends the preset number in hexadecimal, the Samplex
// preset string in decimal; both go out for one press of the save button.
TEST(PresetStringTest, SamplexSceneAndPresetStringDifferInBase) {
  TMatrixSettings s = Linked(Vga(1));
  TMatrixSteps steps;
  BuildSaveVgaMatrixScene(s, 12, steps);
  BuildSavePresetString(s, 12, steps);
  EXPECT_EQ(Render(steps), "G\"PV01SF0C00NT\" G\"PV01SF1200NT\"");
}

// --- What every encoder shares ----------------------------------------------------------

// An id is decimal digits only (D-140), within what its brand's frame
// carries; anything else is refused before a byte of the call is built.
TEST(EncoderIdTest, AnIdGoesOutOnlyWithinWhatItsBrandsFrameCarries) {
  const struct {
    const char* Name;
    TMatrixSettings Settings;
    const char* Writes;  // nullptr: refused
    int High;            // the range named by a refused number
  } table[] = {
      // A binary frame's id byte: 0..255.
      {"AV02 7", Video(7, L"7"), "V[FF 07 03 05 03 AA]", 0},
      {"AV02 007", Video(7, L"007"), "V[FF 07 03 05 03 AA]", 0},
      {"AV02 0", Video(7, L"0"), "V[FF 00 03 05 03 AA]", 0},
      {"AV02 255", Video(7, L"255"), "V[FF FF 03 05 03 AA]", 0},
      {"AV02 256", Video(7, L"256"), nullptr, 255},
      {"AV02 300", Video(7, L"300"), nullptr, 255},
      {"AV02 99999999999", Video(7, L"99999999999"), nullptr, 255},
      {"AV02 -1", Video(7, L"-1"), nullptr, -1},
      {"AV02 +2", Video(7, L"+2"), nullptr, -1},
      {"AV02 $1F", Video(7, L"$1F"), nullptr, -1},
      {"AV02 0x1f", Video(7, L"0x1f"), nullptr, -1},
      {"AV02 blank 7", Video(7, L" 7"), nullptr, -1},
      {"AV02 7 blank", Video(7, L"7 "), nullptr, -1},
      {"AV02 empty", Video(7, L""), nullptr, -1},
      {"VGA SISO 256", Vga(13, L"256"), nullptr, 255},
      {"DVI k0 -1", Dvi(0, L"-1"), nullptr, -1},
      {"HDMI SISO 255", Hdmi(4, L"255"), "G[F2 00 05 22 03 00 FF DB]", 0},
      {"HDMI SISO 256", Hdmi(4, L"256"), nullptr, 255},
      // PEARMAIN writes the id's value in two and in three digits: 0..99.
      {"PEARMAIN 99", Video(10, L"99"), "V\"N990990030005031000000B\"", 0},
      {"PEARMAIN 100", Video(10, L"100"), nullptr, 99},
      // A text frame carries the id as typed, decimal digits only.
      {"VMW-JCAV 007", Video(13, L"007"), "V\"0073[5!\"", 0},
      {"VMW-JCAV 1000", Video(13, L"1000"), "V\"10003[5!\"", 0},
      {"VMW-JCAV A1", Video(13, L"A1"), nullptr, -1},
      {"VMW-JCAV -1", Video(13, L"-1"), nullptr, -1},
      {"Samplex $1A", Video(4, L"$1A"), nullptr, -1},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.Name);
    TMatrixSteps steps;
    try {
      BuildSwitchMatrix(c.Settings, 2, 5, steps);
      EXPECT_TRUE(c.Writes) << "not refused";
      if (c.Writes) {
        EXPECT_EQ(Render(steps), c.Writes);
      }
    } catch (const EMatrixIdRefused& e) {
      EXPECT_FALSE(c.Writes) << "refused";
      EXPECT_TRUE(steps.empty());
      EXPECT_EQ(e.Digits(), c.High >= 0);
      if (c.High >= 0) {
        EXPECT_EQ(e.High(), c.High);
      } else {
        EXPECT_EQ(e.Message(), L"'" + e.Id() + L"' is not a valid integer value");
      }
    }
  }
}

// The scenes and the preset strings hold their ids to the same rules.
TEST(EncoderIdTest, ScenesAndPresetStringsRefuseAnIdTheirFrameCannotCarry) {
  TMatrixSteps steps;
  EXPECT_THROW(BuildSaveVideoMatrixScene(Video(6, L"256"), 1, steps), EMatrixIdRefused);        // AV01 byte
  EXPECT_THROW(BuildRecallVgaMatrixScene(Vga(1, L"$1A"), 1, steps), EMatrixIdRefused);          // Samplex text
  EXPECT_THROW(BuildSavePresetString(Linked(Vga(19, L"-1")), 1, steps), EMatrixIdRefused);      // btran-888 byte
  EXPECT_TRUE(steps.empty());
  BuildRecallVgaMatrixScene(Vga(2, L"255"), 1, steps);
  EXPECT_EQ(Render(steps), "G[96 FF 15 03 00 01 AE]");
}

TEST(EncoderIdTest, FramesBeforeTheRefusedOneStayBuiltForTheSenderToDrop) {
  // Samplex carries the id as text; the stale label's LANMA needs it as a byte.
  TMatrixSteps steps;
  EXPECT_THROW(BuildSwitchMatrix(WithLabel(Video(4, L"300"), L"LANMA"), 2, 5, steps), EMatrixIdRefused);
  EXPECT_EQ(Render(steps), "V\"PA300SW0503NT\"");
}

TEST(EncoderIdTest, BasePortsThatAreNoNumberRaiseTheConversionError) {
  TMatrixSettings samplex = Video(4);
  samplex.InputBasePort = L"one";
  EXPECT_THROW(BuildSwitchMatrix(samplex, 2, 5), EConvertError);
  TMatrixSettings infinova = Video(3);
  infinova.OutputBasePort = L"";
  EXPECT_THROW(BuildSwitchMatrix(infinova, 2, 5), EConvertError);
  // Brands that do not use the base ports ignore them.
  TMatrixSettings createk = Video(27);
  createk.InputBasePort = createk.OutputBasePort = L"one";
  EXPECT_EQ(Render(BuildSwitchMatrix(createk, 2, 5)), "V\"5V3.\"");
}

// A base port near the integer limit once overflowed when the port was added: a
// number that cannot be sent is refused as a non-numeric one is, and nothing is sent.
TEST(EncoderIdTest, BasePortsWhoseSumLeavesTheIntegerRangeRaiseTheConversionError) {
  TMatrixSettings samplexIn = Video(4, L"01");
  samplexIn.InputBasePort = L"2147483647";
  TMatrixSettings samplexOut = Vga(1);
  samplexOut.OutputBasePort = L"2147483647";
  TMatrixSettings infinova = Video(3);
  infinova.OutputBasePort = L"$7FFFFFFF";
  const struct {
    const char* name;
    TMatrixSettings settings;
    int output, input;
    String text;
  } cases[] = {{"Samplex input", samplexIn, 0, 2, L"2147483647"},
               {"Samplex output", samplexOut, 1, 1, L"2147483647"},
               {"Infinova", infinova, 1, 5, L"$7FFFFFFF"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMatrixSteps steps;
    try {
      BuildSwitchMatrix(c.settings, c.output, c.input, steps);
      ADD_FAILURE() << "no EConvertError";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), L"'" + c.text + L"' is not a valid integer value");
    }
    EXPECT_TRUE(steps.empty());
  }
  // The largest port that still fits is sent, in its low eight bits.
  EXPECT_EQ(Render(BuildSwitchMatrix(infinova, 0, 5)), "V\"255Ma5#a\"");
  samplexIn.InputBasePort = L"-2147483648";
  EXPECT_EQ(Render(BuildSwitchMatrix(samplexIn, 0, 1)), "V\"PA01SW0001NT\"");
}

// A text id outside the decimal digits never reaches the code page.
TEST(EncoderTextTest, ATextIdOfOtherCharactersIsRefused) {
  TMatrixSteps steps;
  EXPECT_THROW(BuildSwitchMatrix(Video(13, L"编号"), 2, 5, steps), EMatrixIdRefused);
  EXPECT_THROW(BuildSwitchMatrix(Video(13, L"１２"), 2, 5, steps), EMatrixIdRefused);  // full-width digits
  EXPECT_TRUE(steps.empty());
}

}  // namespace
