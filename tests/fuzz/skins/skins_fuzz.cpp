// Skin streams as a file or resource may hold them, damaged in any way, read
// into a skin and listed as a single- or multi-skin file. A stream the reader
// accepts writes back to bytes that read again and write to the same bytes;
// the listing never raises, lists only positions inside the data and reads
// each byte of it at most once per attempt. Whatever was read, every
// rectangle drawing would make of it (the nine parts of any target, the tiles,
// the border bands, the content) lies inside its target, and no element holds
// a colour its flag does not know of. The same bytes also build a skin
// through the tree's own operations (groups, elements, every setter, typed
// properties and colours, with any 32-bit values), which is saved, read back
// and saved again: the two streams are equal.
#include <string>

#include "FuzzSupport.h"
#include "Streams.h"
#include "counting_stream.h"
#include "dxGDIPlusClasses.h"
#include "dxSkinsCore.h"

namespace {

std::string Write(TdxSkin* skin) {
  TStringStream out;
  skin->SaveToStream(&out);
  return out.DataString();
}

bool Empty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

bool Inside(const TRect& APart, const TRect& R) {
  if (Empty(APart))
    return APart.Left >= R.Left && APart.Left <= R.Right && APart.Top >= R.Top && APart.Top <= R.Bottom;
  return APart.Left >= R.Left && APart.Right <= R.Right && APart.Top >= R.Top && APart.Bottom <= R.Bottom;
}

void CheckImage(TdxSkinImage* AImage, int AImageCount) {
  const TSize texture = AImage->Texture()->Size();
  const TRect picture{0, 0, texture.cx, texture.cy};
  const TSize frame = AImage->GetFrameSize();
  const TRect frameRect{0, 0, frame.cx, frame.cy};
  for (const TRect& part : AImage->PartRects()) fuzz::Check(Inside(part, frameRect), "a source part outside its frame");
  if (!AImage->Texture()->Empty())
    for (int s = 0; s < dxSkinElementStateCount; ++s)
      for (int index = 0; index < std::min(AImageCount, 4); ++index)
        if (AImage->States().Contains(TdxSkinElementState(s)))
          fuzz::Check(Inside(AImage->GetSourceRect(index, TdxSkinElementState(s)), picture),
                      "a frame outside its picture");
  const TRect targets[] = {{0, 0, 0, 0}, {3, 4, 9, 8}, {0, 0, 120, 40}, {-4000, -3000, 26000, 1500}};
  for (const TRect& target : targets) {
    const TRect margins = dxSkinShrinkMargins(AImage->Margins()->Rect(), target.Right - target.Left,
                                              target.Bottom - target.Top);
    const auto parts = dxSkinNinePartRects(target, margins);
    for (std::size_t i = 0; i < 9; ++i) {
      fuzz::Check(Inside(parts[i], target), "a target part outside its target");
      // Tiles only where their number stays small enough to walk.
      if (target.Right > 200) continue;
      for (const TdxImageTile& tile : ImageTiles(parts[i], AImage->PartRects()[i]))
        fuzz::Check(Inside(tile.Dest, parts[i]) && Inside(tile.Source, AImage->PartRects()[i]), "a tile outside its part");
    }
    fuzz::Check(Inside(dxSkinDeflateRect(target, AImage->Margins()->Rect()), target), "a gradient outside its target");
  }
}

void CheckElements(TdxSkin* skin) {
  const TRect target{-7, 5, 93, 30};
  for (int g = 0; g < skin->Groups()->Count(); ++g) {
    TdxSkinControlGroup* group = skin->Groups()->Items(g);
    for (int e = 0; e < group->Count(); ++e) {
      TdxSkinElement* element = group->Items(e);
      fuzz::Check(element->ColorAssigned() == (element->Color() != clDefault && element->Color() != clNone),
                  "a colour and its flag disagree");
      CheckImage(element->Image(), element->ImageCount());
      CheckImage(element->Glyph(), element->ImageCount());
      for (int side = 0; side < 4; ++side)
        fuzz::Check(Inside(element->Borders()->Items(side)->BandRect(target), target), "a border outside its rectangle");
      fuzz::Check(Inside(dxSkinDeflateRect(target, element->ContentOffset()->Rect()), target),
                  "content outside its element");
    }
  }
}

// One property of each streamed class, its value from the input.
void AddProperty(fuzz::TFuzzReader& in, TdxSkinPersistent* AOwner) {
  const std::vector<TClass>& classes = dxSkinPropertyClasses();
  if (classes.empty()) return;
  TdxSkinProperty* property = AOwner->AddProperty(in.Text(8), classes[in.Pick(unsigned(classes.size()))]);
  if (auto* p = dynamic_cast<TdxSkinIntegerProperty*>(property)) p->SetValue(in.Int<std::int32_t>());
  else if (auto* p = dynamic_cast<TdxSkinBooleanProperty*>(property)) p->SetValue(in.Bool());
  else if (auto* p = dynamic_cast<TdxSkinColor*>(property)) p->SetValue(in.Int<std::int32_t>());
  else if (auto* p = dynamic_cast<TdxSkinRectProperty*>(property)) p->SetValue(int(in.Pick(4)), in.Int<std::int32_t>());
  else if (auto* p = dynamic_cast<TdxSkinSizeProperty*>(property)) p->SetValue(int(in.Pick(2)), in.Int<std::int32_t>());
  else if (auto* p = dynamic_cast<TdxSkinStringProperty*>(property)) p->SetValue(in.Text(12));
}

// A skin made by the steps the input names, with the values it gives.
void BuildSkin(fuzz::TFuzzReader& in, TdxSkin* ASkin) {
  TdxSkinControlGroup* group = nullptr;
  TdxSkinElement* element = nullptr;
  auto current = [&] {
    if (!group) group = ASkin->AddGroup(L"G");
    if (!element) element = group->AddElement(L"E");
    return element;
  };
  for (int step = 0; step < 256 && in.Left() > 0; ++step) {
    switch (in.Pick(10)) {
      case 0:
        group = ASkin->AddGroup(in.Text(8));
        element = nullptr;
        break;
      case 1:
        if (!group) group = ASkin->AddGroup(L"G");
        element = group->AddElement(in.Text(8));
        break;
      case 2: current()->ContentOffset()->SetValue(int(in.Pick(4)), in.Int<std::int32_t>()); break;
      case 3: {
        TdxSkinImage* image = in.Bool() ? current()->Image() : current()->Glyph();
        image->Margins()->SetValue(int(in.Pick(4)), in.Int<std::int32_t>());
        break;
      }
      case 4: {
        TdxSkinBorder* border = current()->Borders()->Items(int(in.Pick(4)));
        border->SetThin(in.Int<std::int32_t>());
        border->SetColor(in.Int<std::int32_t>());
        break;
      }
      case 5:
        current()->SetAlpha(in.Byte());
        current()->SetColor(in.Int<std::int32_t>());
        current()->SetTextColor(in.Int<std::int32_t>());
        current()->SetImageCount(in.Int<std::int32_t>());
        break;
      case 6: current()->MinSize()->SetSize(TSize{in.Int<std::int32_t>(), in.Int<std::int32_t>()}); break;
      case 7: {
        TdxSkinImage* image = in.Bool() ? current()->Image() : current()->Glyph();
        image->SetImageLayout(TdxSkinImageLayout(in.Pick(2)));
        image->SetStates(SkinStatesFromBits(in.Int<std::uint16_t>()));
        image->SetStretch(TdxSkinStretchMode(in.Pick(3)));
        image->SetGradientBeginColor(in.Int<std::int32_t>());
        image->SetGradientEndColor(in.Int<std::int32_t>());
        image->SetGradient(TdxSkinGradientMode(in.Pick(4)));
        break;
      }
      case 8: {
        const unsigned owner = in.Pick(3);
        AddProperty(in, owner == 0 ? static_cast<TdxSkinPersistent*>(ASkin)
                        : owner == 1 ? static_cast<TdxSkinPersistent*>(group ? group : ASkin->AddGroup(L"G"))
                                     : current());
        break;
      }
      default: ASkin->Colors()->AddColor(in.Text(8), in.Int<std::int32_t>()); break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = (InitializeUnits({dxSkinsDataUnit}), true);
  (void)started;
  if (size > 65536) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  {
    fuzz::TFuzzReader in(data, size);
    TdxSkin built(in.Text(8));
    BuildSkin(in, &built);
    const std::string written = Write(&built);
    TdxSkin back(L"");
    TStringStream stream(written);
    back.LoadFromStream(&stream);
    fuzz::Check(Write(&back) == written, "a built skin reads back differently from what was written");
  }

  skins_test::TCountingStream listed(bytes);
  TdxSkinBinaryReader reader(&listed);
  for (int i = 0; i < reader.Count(); ++i)
    fuzz::Check(reader.Positions(i) >= 0 && reader.Positions(i) < std::int64_t(size), "listed outside the data");
  // The multi-skin attempt, then the single-skin one: each reads a byte once at most.
  fuzz::Check(listed.BytesRead() <= 2 * std::int64_t(size) + 64, "listing reads entries more than once");

  TdxSkin skin(L"");
  skins_test::TCountingStream in(bytes);
  try {
    skin.LoadFromStream(&in);
  } catch (const Exception&) {
    CheckElements(&skin);  // what was read before the damage
    return 0;
  }
  fuzz::Check(in.BytesRead() <= std::int64_t(size) + 64, "reading a skin reads bytes more than once");
  CheckElements(&skin);
  const std::string written = Write(&skin);
  TdxSkin again(L"");
  TStringStream back(written);
  again.LoadFromStream(&back);
  fuzz::Check(Write(&again) == written, "a written skin reads back differently");
  return 0;
}
