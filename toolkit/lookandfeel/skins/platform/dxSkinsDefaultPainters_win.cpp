// The user skin, the registration of a unit's skins, and ReadSkinNames.
#include "dxSkinsDefaultPainters_win.h"

#include <memory>

#include "Streams_win.h"
#include "cxLookAndFeels.h"

void TdxSkinUserLookAndFeelPainterInfo::SkinChanged(TdxSkin* ASkin) {
  inherited::SkinChanged(ASkin);
  if (TcxLookAndFeel* root = GlobalRootLookAndFeel()) root->Refresh();
}

TdxSkinLookAndFeelPainterInfo* CreateSkinPainterInfo(TdxSkin* ASkin) {
  return new TdxSkinLookAndFeelPainterInfo(ASkin);
}

// --- A unit's skins ---------------------------------------------------------------------------

TdxSkinUnitSkins::TdxSkinUnitSkins(std::vector<TEntry> AEntries)
    : FEntries(std::move(AEntries)), FInfos(FEntries.size(), nullptr), FRead(FEntries.size(), TRead::Done) {}

namespace {

// A skin the program does not carry is refused at start, as reading it at once
// would. Its data are not touched: that would bring their pages in for a skin
// that may never be drawn; a damaged one raises on its first use.
void CheckSkinResource(const wchar_t* ASkinName) {
  if (!FindResourceW(GetModuleHandleW(nullptr), ASkinName, L"DXSKINS"))
    throw EResNotFound(Format(LoadResString(&SResNotFound), {String(ASkinName)}));
}

}  // namespace

void TdxSkinUnitSkins::Register() {
  if (!CanLoadGdiPlus()) return;
  TcxExtendedStylePainters* registry = ExtendedStylePainterRegistry();
  if (!registry) return;
  for (std::size_t i = 0; i < FEntries.size(); ++i) {
    const TEntry& entry = FEntries[i];
    CheckSkinResource(entry.SkinName);
    std::unique_ptr<TdxSkinLookAndFeelPainterInfo> info(entry.CreateInfo(nullptr));
    // A name filed already by someone else stays theirs; this skin is not used.
    if (!registry->Register(entry.RegisteredName, entry.Painter(), info.get())) continue;
    FreeObjectLink(FInfos[i]);
    FInfos[i] = CreateObjectLink(info.release());
    FRead[i] = TRead::Waiting;
  }
}

void TdxSkinUnitSkins::Unregister() {
  TcxExtendedStylePainters* registry = ExtendedStylePainterRegistry();
  for (std::size_t i = 0; i < FEntries.size(); ++i) {
    // Only a name this unit filed, and only while its own info is still there under it.
    if (registry && Filed(i)) registry->Unregister(FEntries[i].RegisteredName);
    FreeObjectLink(FInfos[i]);
    FInfos[i] = nullptr;
    FRead[i] = TRead::Done;
  }
}

TdxSkinLookAndFeelPainterInfo* TdxSkinUnitSkins::Filed(std::size_t AIndex) const {
  TcxObjectLink* link = FInfos[AIndex];
  return link ? static_cast<TdxSkinLookAndFeelPainterInfo*>(link->Target()) : nullptr;
}

TdxSkinLookAndFeelPainterInfo* TdxSkinUnitSkins::Info(int AIndex) {
  const std::size_t i = std::size_t(AIndex);
  TdxSkinLookAndFeelPainterInfo* info = Filed(i);
  if (!info) return nullptr;
  if (FRead[i] == TRead::Waiting) {
    // Marked first: a reading that raises is not tried again on every paint.
    FRead[i] = TRead::Failed;
    // Without GDI+ there is nothing to draw the pictures with. Reading the
    // skin needs no GDI+ itself (its pictures are decoded when first drawn):
    // a window laid out under a skin before it shows, as the main window is
    // under its form's own skin while it streams, does not start GDI+.
    if (!CanLoadGdiPlus()) return nullptr;
    info->TakeSkin(new TdxSkin(FEntries[i].SkinName, GetModuleHandleW(nullptr), true));
    FRead[i] = TRead::Done;
  }
  return FRead[i] == TRead::Done ? info : nullptr;
}

// --- The user skin ----------------------------------------------------------------------------

namespace {

TdxSkinLookAndFeelPainterInfo* CreateUserSkinInfo(TdxSkin* ASkin) {
  return new TdxSkinUserLookAndFeelPainterInfo(ASkin);
}

TdxSkinUnitSkins UserSkins({{L"UserSkin", L"DefaultUserSkinData", &TdxSkinsUserSkinPainter::Instance,
                             &CreateUserSkinInfo}});
using TUserSkinUnit = TdxSkinUnitProcedures<UserSkins>;

}  // namespace

TcxCustomLookAndFeelPainterClass TdxSkinsUserSkinPainter::Instance() {
  static const auto* instance = new TdxSkinsUserSkinPainter();
  return instance;
}
TdxSkinLookAndFeelPainterInfo* TdxSkinsUserSkinPainter::GetSkinInfo() const { return UserSkins.Info(); }
String TdxSkinsUserSkinPainter::GetSkinUnitName() const { return L"dxSkinsDefaultPainters"; }

namespace {

// A file read through a view of it mapped into memory. Listing a skin file reads a few
// fields of each skin's header and seeks past its data: through the file that is two
// system calls a field (over a thousand for the console's skin file, in a start that
// waits for them); through the view it is none, and only the pages read become resident.
class TFileView : public TCustomMemoryStream {
 public:
  explicit TFileView(HANDLE File) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(File, &size) || size.QuadPart <= 0 || size.QuadPart > INT32_MAX) return;
    if (HANDLE mapping = CreateFileMappingW(File, nullptr, PAGE_READONLY, 0, 0, nullptr)) {
      FView = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
      CloseHandle(mapping);
    }
    if (FView) SetPointer(FView, size.QuadPart);
  }
  ~TFileView() override {
    if (FView) UnmapViewOfFile(FView);
  }
  TFileView(const TFileView&) = delete;
  TFileView& operator=(const TFileView&) = delete;
  bool Mapped() const { return FView != nullptr; }
  // Read-only: nothing moves.
  int32_t Write(const void*, int32_t) override { return 0; }

 private:
  void* FView = nullptr;
};

}  // namespace

bool ReadSkinNames(const String& FileName, TStrings* Strings, bool UseDisplayNames) {
  TFileStream file(FileName, fmOpenRead | fmShareDenyNone);
  // An empty file cannot be mapped; it is read (and refused) as it is.
  TFileView view(file.Handle());
  return ReadSkinNamesFromStream(view.Mapped() ? static_cast<TStream*>(&view) : &file, Strings, UseDisplayNames);
}

const TUnitEntry dxSkinsDefaultPaintersUnit{L"dxSkinsDefaultPainters", TUserSkinUnit::Initialize,
                                            TUserSkinUnit::Finalize};
