// The binary form of skins: reading and writing the tree, the read window
// over a picture, and the listing of the skins in a single- or multi-skin
// stream. Every count and length is checked against the bytes that remain
// before anything is allocated, and every read that comes short raises, so
// damaged data end in an error, never in a half-read field taken for good.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "SysUtils.h"
#include "dxSkinsCore.h"

namespace {

// Shared by all skins; while it is null, reading is allowed.
TdxSkinReadableFunc GReadable = nullptr;

std::int64_t Remaining(TStream* S) { return S->Size() - S->Position(); }

[[noreturn]] void ShortRead() { throw EReadError(&SReadError); }

// The lowest byte comes first whatever the machine's own order: bytes 1, 2, 0, 0 give 1 + 2 * 256
// = 513. Each byte is made unsigned before the shift, so a high top byte does not run into the
// sign of an int.
std::int32_t ReadInt(TStream* S) {
  std::uint8_t b[4];
  S->ReadBuffer(b, 4);
  return std::int32_t(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                      std::uint32_t(b[3]) << 24);
}

std::uint8_t ReadByte(TStream* S) {
  std::uint8_t b = 0;
  S->ReadBuffer(&b, 1);
  return b;
}

std::uint16_t ReadWord(TStream* S) {
  std::uint8_t b[2];
  S->ReadBuffer(b, 2);
  return std::uint16_t(b[0] | b[1] << 8);
}

double ReadDouble(TStream* S) {
  std::uint8_t b[8];
  S->ReadBuffer(b, 8);
  std::uint64_t bits = 0;
  // Runs from the last byte down, so b[0] ends up lowest. The bits are then copied with memcpy, as
  // reading them through a pointer of another type would be undefined behaviour.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | b[i];
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TRect ReadRect(TStream* S) {
  TRect r;
  r.Left = ReadInt(S);
  r.Top = ReadInt(S);
  r.Right = ReadInt(S);
  r.Bottom = ReadInt(S);
  return r;
}

// Margins and offsets: each side held to the stored bound.
TRect ReadExtents(TStream* S) { return dxSkinClampStoredExtents(ReadRect(S)); }

TSize ReadSize(TStream* S) {
  TSize s;
  s.cx = ReadInt(S);
  s.cy = ReadInt(S);
  return s;
}

// The length counts bytes. Zero or less reads as an empty string, and a length beyond the end
// raises before the buffer is allocated.
String ReadAnsi(TStream* S) {
  const std::int32_t n = ReadInt(S);
  if (n <= 0) return String();
  if (n > Remaining(S)) ShortRead();
  AnsiString bytes(std::size_t(n), '\0');
  S->ReadBuffer(bytes.data(), n);
  // Names and class names are ASCII, the same in every code page: no call to
  // the system's converter for them (a skin holds thousands).
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return String(bytes.begin(), bytes.end());
  return AnsiToString(bytes);
}

// The length counts 16-bit units, not bytes, so 5 stands for 10 bytes. The check doubles it in 64
// bits, where it cannot overflow.
String ReadWide(TStream* S) {
  const std::int32_t n = ReadInt(S);
  if (n <= 0) return String();
  if (std::int64_t(n) * 2 > Remaining(S)) ShortRead();
  std::u16string units(std::size_t(n), u'\0');
  S->ReadBuffer(units.data(), n * 2);
  return UTF16ToString(units);
}

// A list's count; each record takes at least four bytes, so a count the
// remaining bytes cannot hold is damage.
int ReadCount(TStream* S) {
  const std::int32_t n = ReadInt(S);
  if (n <= 0) return 0;
  // With 399 bytes left the largest count accepted is 99.
  if (n > Remaining(S) / 4) ShortRead();
  return n;
}

[[noreturn]] void Damaged(const String& AWhat) { throw EdxSkin(L"Skin data are damaged: " + AWhat); }

// Accepts 0 to ACount - 1, so ACount must be kept equal to the number of values in E. For a count
// of 2, the byte 2 raises with its number in the message instead of becoming a value outside the
// enumeration.
template <class E>
E ReadEnum(TStream* S, int ACount, const wchar_t* AWhat) {
  const std::uint8_t v = ReadByte(S);
  if (v >= ACount) Damaged(String(AWhat) + L" " + std::to_wstring(v));
  return E(v);
}

void WriteInt(TStream* S, std::int32_t V) {
  const std::uint32_t u = std::uint32_t(V);
  const std::uint8_t b[4] = {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)};
  S->WriteBuffer(b, 4);
}

void WriteByte(TStream* S, std::uint8_t V) { S->WriteBuffer(&V, 1); }

void WriteWord(TStream* S, std::uint16_t V) {
  const std::uint8_t b[2] = {std::uint8_t(V), std::uint8_t(V >> 8)};
  S->WriteBuffer(b, 2);
}

void WriteDouble(TStream* S, double V) {
  std::uint64_t bits;
  std::memcpy(&bits, &V, sizeof bits);
  std::uint8_t b[8];
  for (auto& byte : b) {
    byte = std::uint8_t(bits);
    bits >>= 8;
  }
  S->WriteBuffer(b, 8);
}

void WriteRect(TStream* S, const TRect& R) {
  WriteInt(S, R.Left);
  WriteInt(S, R.Top);
  WriteInt(S, R.Right);
  WriteInt(S, R.Bottom);
}

void WriteSize(TStream* S, const TSize& V) {
  WriteInt(S, V.cx);
  WriteInt(S, V.cy);
}

// The length is taken after conversion, because ReadAnsi counts bytes and a character outside
// ASCII may need more than one.
void WriteAnsi(TStream* S, const String& V) {
  const AnsiString bytes = StringToAnsi(V);
  WriteInt(S, std::int32_t(bytes.size()));
  if (!bytes.empty()) S->WriteBuffer(bytes.data(), std::int32_t(bytes.size()));
}

void WriteWide(TStream* S, const String& V) {
  const std::u16string units = StringToUTF16(V);
  WriteInt(S, std::int32_t(units.size()));
  if (!units.empty()) S->WriteBuffer(units.data(), std::int32_t(units.size() * 2));
}

// Four bytes of length, six of signature and eight of version make the 18 bytes that
// ReadSkinHeader takes at once.
void WriteHeader(TStream* S) {
  WriteInt(S, 6);
  S->WriteBuffer(dxSkinSignature, 6);
  WriteDouble(S, dxSkinStreamVersion);
}

bool IsReadable() { return !GReadable || GReadable(); }

// A registered property class of that name; anything else is an unknown class.
TClass FindPropertyClass(const String& AName) {
  // The class found is accepted only if it is in the list of skin property classes, so a name in a
  // stream cannot create an object of some other kind.
  TClass c = FindClass(AName);
  for (TClass known : dxSkinPropertyClasses())
    if (c == known) return c;
  throw EClassNotFound(vamire_detail::FormatRes(&SClassNotFound, {AName}));
}

}  // namespace

void SetSkinReadableFunc(TdxSkinReadableFunc AFunc) { GReadable = AFunc; }

// The signature sits at bytes 4 to 9 and the version at 10 to 17; the length in front is not
// compared. On failure AVersion is untouched but the stream has moved, so a caller that wants to
// try again must set the position itself.
bool ReadSkinHeader(TStream* AStream, double& AVersion) {
  std::uint8_t head[18];
  if (AStream->Read(head, 18) != 18 || std::memcmp(head + 4, dxSkinSignature, 6) != 0) return false;
  std::uint64_t bits = 0;
  for (int i = 17; i >= 10; --i) bits = bits << 8 | head[i];
  std::memcpy(&AVersion, &bits, sizeof AVersion);
  return true;
}

// The header is the same as a single skin's; only what follows differs. Here that is a count and
// then each skin's size and bytes, with each entry being a complete skin stream with its own
// header. ListMultiSkin reads this layout.
void WriteMultiSkinStream(TStream* AStream, const std::vector<std::string>& ASkinStreams) {
  WriteHeader(AStream);
  WriteInt(AStream, std::int32_t(ASkinStreams.size()));
  for (const std::string& skin : ASkinStreams) {
    WriteInt(AStream, std::int32_t(skin.size()));
    if (!skin.empty()) AStream->WriteBuffer(skin.data(), std::int32_t(skin.size()));
  }
}

// --- Properties ----------------------------------------------------------------------------

void TdxSkinProperty::ReadFromStream(TStream* AStream) {
  // The class name that WriteToStream puts first is not read here: the list has already used it to
  // create this object.
  SetName(ReadAnsi(AStream));
  ReadData(AStream);
}

void TdxSkinProperty::WriteToStream(TStream* AStream) {
  WriteAnsi(AStream, ClassName());
  WriteAnsi(AStream, Name());
  WriteData(AStream);
}

void TdxSkinIntegerProperty::ReadData(TStream* AStream) { SetValue(ReadInt(AStream)); }
void TdxSkinIntegerProperty::WriteData(TStream* AStream) { WriteInt(AStream, FValue); }
// Any byte but zero reads as true, while writing gives only 0 or 1.
void TdxSkinBooleanProperty::ReadData(TStream* AStream) { SetValue(ReadByte(AStream) != 0); }
void TdxSkinBooleanProperty::WriteData(TStream* AStream) { WriteByte(AStream, FValue ? 1 : 0); }
void TdxSkinColor::ReadData(TStream* AStream) { SetValue(ReadInt(AStream)); }
void TdxSkinColor::WriteData(TStream* AStream) { WriteInt(AStream, FValue); }
void TdxSkinRectProperty::ReadData(TStream* AStream) { SetValue(ReadRect(AStream)); }
void TdxSkinRectProperty::WriteData(TStream* AStream) { WriteRect(AStream, Value()); }
void TdxSkinSizeProperty::ReadData(TStream* AStream) { SetValue(ReadSize(AStream)); }
void TdxSkinSizeProperty::WriteData(TStream* AStream) { WriteSize(AStream, FValue); }
void TdxSkinStringProperty::ReadData(TStream* AStream) { SetValue(ReadAnsi(AStream)); }
void TdxSkinStringProperty::WriteData(TStream* AStream) { WriteAnsi(AStream, FValue); }
void TdxSkinWideStringProperty::ReadData(TStream* AStream) { SetValue(ReadWide(AStream)); }
void TdxSkinWideStringProperty::WriteData(TStream* AStream) { WriteWide(AStream, Value()); }

void TdxSkinBorder::ReadData(TStream* AStream) {
  SetColor(ReadInt(AStream));
  SetThin(ReadInt(AStream));
}

void TdxSkinBorder::WriteData(TStream* AStream) {
  WriteInt(AStream, FColor);
  // Thickness is held to the stored bound on writing, as the margins and offsets are.
  WriteInt(AStream, dxSkinClampStoredExtent(FThin));
}

// --- Lists ---------------------------------------------------------------------------------

void TdxSkinProperties::ReadFromStream(TStream* AStream, double) {
  // The class name has to be read first, as it decides which object is made. The object is added
  // without a name and reads its own name next. Entries are appended to those already in the list.
  for (int i = 0, n = ReadCount(AStream); i < n; ++i) {
    const TClass propertyClass = FindPropertyClass(ReadAnsi(AStream));
    Add(String(), propertyClass)->ReadFromStream(AStream);
  }
}

void TdxSkinProperties::WriteToStream(TStream* AStream) {
  WriteInt(AStream, Count());
  for (int i = 0; i < Count(); ++i) Items(i)->WriteToStream(AStream);
}

void TdxSkinColors::ReadFromStream(TStream* AStream, double AVersion) {
  for (int i = 0, n = ReadCount(AStream); i < n; ++i) {
    // From version 0.92 a class name stands before each colour. It has to be taken off the stream
    // but is not used, since a colour list holds one class only.
    if (AVersion >= 0.92) ReadAnsi(AStream);
    // Read in a statement of its own: as two arguments of one call, the name and the value could
    // be read in either order.
    const String name = ReadAnsi(AStream);
    AddColor(name, ReadInt(AStream));
  }
}

void TdxSkinColors::WriteToStream(TStream* AStream) {
  WriteInt(AStream, Count());
  for (int i = 0; i < Count(); ++i) {
    WriteAnsi(AStream, TdxSkinColor::StaticClass()->ClassName());
    WriteAnsi(AStream, Items(i)->Name());
    WriteInt(AStream, Items(i)->Value());
  }
}

void TdxSkinControlGroups::ReadFromStream(TStream* AStream, double AVersion) {
  // The name is read here because the group cannot be added without it; the group then reads the
  // rest. On writing, the group puts out its own name, so the two sides still match.
  for (int i = 0, n = ReadCount(AStream); i < n; ++i) Add(ReadAnsi(AStream))->ReadFromStream(AStream, AVersion);
}

void TdxSkinControlGroups::WriteToStream(TStream* AStream) {
  WriteInt(AStream, Count());
  for (int i = 0; i < Count(); ++i) Items(i)->WriteToStream(AStream);
}

void TdxSkinElements::ReadFromStream(TStream* AStream, double AVersion) {
  for (int i = 0, n = ReadCount(AStream); i < n; ++i)
    Add(ReadAnsi(AStream), TdxSkinElement::StaticClass())->ReadFromStream(AStream, AVersion);
}

void TdxSkinElements::WriteToStream(TStream* AStream) {
  WriteInt(AStream, Count());
  for (int i = 0; i < Count(); ++i) Items(i)->WriteToStream(AStream);
}

// --- Groups, elements, images --------------------------------------------------------------

void TdxSkinControlGroup::ReadFromStream(TStream* AStream, double AVersion) {
  FElements->ReadFromStream(AStream, AVersion);
  // Groups in streams before 0.91 carry no properties, so reading a list there would swallow the
  // start of the next group.
  if (AVersion >= 0.91) PropertyList()->ReadFromStream(AStream, AVersion);
}

void TdxSkinControlGroup::WriteToStream(TStream* AStream) {
  WriteAnsi(AStream, Name());
  FElements->WriteToStream(AStream);
  PropertyList()->WriteToStream(AStream);
}

// The order is that of WriteToStream, and the version tests at the end follow the growth of the
// format: a 0.93 stream stops after the text colour, while one of 0.95 goes on with the minimum
// size and the properties.
void TdxSkinElement::ReadFromStream(TStream* AStream, double AVersion) {
  // Held back until the setter applies them with the assigned flag and brush:
  // a stream cut before then leaves the element's colour as it was.
  const TColor color = ReadInt(AStream);
  const std::uint8_t alpha = ReadByte(AStream);
  // An image count below 1 reads as 1, as the setter makes it.
  FImageCount = std::max(ReadInt(AStream), 1);
  FContentOffset->SetRect(ReadExtents(AStream));
  // The image count is already in place at this point. It was set without marking the images
  // dirty, which is enough because each of these two reads ends in Changed, and the frames are
  // then cut with the new count.
  FGlyph->ReadFromStream(AStream, AVersion);
  FImage->ReadFromStream(AStream, AVersion);
  for (int side = 0; side < 4; ++side) {
    TdxSkinBorder* border = FBorders->Items(side);
    // The class name in front of a border exists from 0.92 on and is read only to get past it.
    if (AVersion >= 0.92) ReadAnsi(AStream);
    border->SetName(ReadAnsi(AStream));
    border->ReadData(AStream);
  }
  // Alpha is stored directly because the SetColor that follows reports the change for both.
  FAlpha = alpha;
  SetColor(color);
  if (AVersion >= 0.93) SetTextColor(ReadInt(AStream));
  if (AVersion >= 0.94) FMinSize->SetSize(ReadSize(AStream));
  if (AVersion >= 0.95) PropertyList()->ReadFromStream(AStream, AVersion);
}

// Writes each field without version tests, so dxSkinStreamVersion has to be one for which
// ReadFromStream expects them all. A new field needs a higher version, and a test for it on the
// reading side.
void TdxSkinElement::WriteToStream(TStream* AStream) {
  WriteAnsi(AStream, Name());
  WriteInt(AStream, FColor);
  WriteByte(AStream, FAlpha);
  WriteInt(AStream, FImageCount);
  WriteRect(AStream, dxSkinClampStoredExtents(FContentOffset->Rect()));
  FGlyph->WriteToStream(AStream);
  FImage->WriteToStream(AStream);
  for (int side = 0; side < 4; ++side) {
    WriteAnsi(AStream, TdxSkinBorder::StaticClass()->ClassName());
    WriteAnsi(AStream, FBorders->Items(side)->Name());
    FBorders->Items(side)->WriteData(AStream);
  }
  WriteInt(AStream, FTextColor);
  WriteSize(AStream, FMinSize->GetSize());
  PropertyList()->WriteToStream(AStream);
}

// The fields are set directly instead of through their setters, so one Changed at the end stands
// for the whole image.
void TdxSkinImage::ReadFromStream(TStream* AStream, double AVersion) {
  FMargins->SetRect(ReadExtents(AStream));
  FImageLayout = ReadEnum<TdxSkinImageLayout>(AStream, 2, L"image layout");
  FStates = SkinStatesFromBits(ReadWord(AStream));
  FStretch = ReadEnum<TdxSkinStretchMode>(AStream, 3, L"stretch mode");
  // Older streams have no gradient fields, and the image then keeps the gradient it had.
  if (AVersion >= 1.02) {
    FGradientBeginColor = ReadInt(AStream);
    FGradientEndColor = ReadInt(AStream);
    FGradient = ReadEnum<TdxSkinGradientMode>(AStream, 4, L"gradient mode");
  }
  const std::int32_t size = ReadInt(AStream);
  // A size of zero is what WriteToStream stores for an empty image; no picture bytes follow it.
  if (size > 0) {
    if (size > Remaining(AStream)) ShortRead();
    const std::int64_t start = AStream->Position();
    // The decoder sees the picture as a stream of its own that starts at 0 and ends after size
    // bytes, so it cannot read into the fields behind it.
    TdxSkinPartStream part(AStream, size, start);
    try {
      FTexture->LoadFromStream(&part);
    } catch (...) {
      // The position is moved past the picture on failure too, so the stream stands at the next
      // field when the error reaches the caller.
      AStream->SetPosition(start + size);
      throw;
    }
    // Whatever the decoder took, the next field starts after the picture.
    AStream->SetPosition(start + size);
  }
  Changed();
}

void TdxSkinImage::WriteToStream(TStream* AStream) {
  WriteRect(AStream, dxSkinClampStoredExtents(FMargins->Rect()));
  WriteByte(AStream, std::uint8_t(FImageLayout));
  WriteWord(AStream, SkinStatesToBits(FStates));
  WriteByte(AStream, std::uint8_t(FStretch));
  WriteInt(AStream, FGradientBeginColor);
  WriteInt(AStream, FGradientEndColor);
  WriteByte(AStream, std::uint8_t(FGradient));
  // The picture is built in memory first because its size has to be written ahead of its bytes.
  // For an empty image the stream stays empty and the size is 0.
  TMemoryStream png;
  if (!Empty()) FTexture->SaveToStream(&png);
  WriteInt(AStream, std::int32_t(png.Size()));
  if (png.Size() > 0) AStream->WriteBuffer(png.Memory(), std::int32_t(png.Size()));
}

// --- Skin ----------------------------------------------------------------------------------

void TdxSkin::LoadFromStream(TStream* AStream) {
  // When reading is not allowed, the skin and the stream are both left as they are, and no error
  // is raised.
  if (!IsReadable()) return;
  char skipped[4];
  // The result of this read needs no check: if even these four bytes are short, the signature read
  // after it fails.
  AStream->Read(skipped, 4);
  char signature[6];
  if (AStream->Read(signature, 6) != 6 || std::memcmp(signature, dxSkinSignature, 6) != 0)
    throw EdxSkin(&sdxSkinInvalidStreamFormat);
  FVersion = ReadDouble(AStream);
  SetName(ReadAnsi(AStream));
  // Not "below": a version that is no number is refused too.
  if (!(FVersion >= dxSkinOldestReadableVersion)) throw EdxSkin(&sdxSkinVersionMismatch);
  // Clearing waits until signature and version have been accepted, so a refused stream does not
  // cost the skin its colours, properties or groups. The lists append what they read, hence the
  // need to clear. Their order must match SaveToStream.
  dxSkinUpdating(this, [&] {
    Clear();
    FColors->ReadFromStream(AStream, FVersion);
    PropertyList()->ReadFromStream(AStream, FVersion);
    FGroups->ReadFromStream(AStream, FVersion);
  });
}

void TdxSkin::SaveToStream(TStream* AStream) {
  WriteHeader(AStream);
  WriteAnsi(AStream, Name());
  FColors->WriteToStream(AStream);
  PropertyList()->WriteToStream(AStream);
  FGroups->WriteToStream(AStream);
}

// --- Part stream ---------------------------------------------------------------------------

TdxSkinPartStream::TdxSkinPartStream(TStream* ASource, std::int64_t ASize, std::int64_t AStart)
    : FSource(ASource), FStart(AStart), FEnd(AStart + ASize) {}

// The window keeps no position of its own but uses the source's, so moving the source moves the
// window too. For a window over 100..150 with the source at 140, a request for 20 bytes yields 10.
std::int32_t TdxSkinPartStream::Read(void* Buffer, std::int32_t Count) {
  // The window ends the read as the source's end would.
  const std::int64_t left = FEnd - FSource->Position();
  if (left <= 0) return 0;
  return FSource->Read(Buffer, std::int32_t(std::min<std::int64_t>(Count, left)));
}

// Writing is not held to the window's end. The end moves to wherever the writing stopped, which
// can make the window longer or shorter.
std::int32_t TdxSkinPartStream::Write(const void* Buffer, std::int32_t Count) {
  const std::int32_t written = FSource->Write(Buffer, Count);
  // The window ends where the writing ended, as a file does when written from a position.
  FEnd = FSource->Position();
  return written;
}

// Targets are worked out in the source's positions, held within the window, and returned relative
// to its start. For a window over 100..150, seeking -10 from the end goes to 140 and returns 40,
// and seeking to 80 from the beginning stops at 150 and returns 50.
std::int64_t TdxSkinPartStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  std::int64_t target = Origin == soBeginning ? FStart + Offset
                        : Origin == soEnd     ? FEnd + Offset
                                              : FSource->Position() + Offset;
  target = std::clamp(target, FStart, FEnd);
  FSource->SetPosition(target);
  return target - FStart;
}

// --- Listing -------------------------------------------------------------------------------

TdxSkinBinaryReader::TdxSkinBinaryReader(TStream* AStream)
    : FStream(AStream), FSkins(std::make_unique<TStringList>()) {
  // Listing starts at the stream's present position, not at 0. The multi-skin form is tried first
  // and a single skin second; if neither fits, both lists stay empty.
  const std::int64_t p = FStream->Position();
  if (!ListMultiSkin(p)) {
    // The entries of a multi-skin attempt that failed part-way are not kept.
    FSkins->Clear();
    FPositions.clear();
    TdxSkinPartStream rest(FStream, FStream->Size() - p, p);
    ListSkin(&rest, p);
  }
}

TdxSkinBinaryReader::~TdxSkinBinaryReader() = default;

// A single skin gets past the header test, as the headers are alike, and is turned away by the
// numbers behind it. With the name "Black", the length 5 is taken for the count and the letters
// "Blac" for a size of about 1.67 billion, which is more than a stream of ordinary length has
// left.
bool TdxSkinBinaryReader::ListMultiSkin(std::int64_t P) {
  FStream->SetPosition(P);
  double version = 0;
  // The comparison is strict here but not in ListSkin, so a stream of exactly the oldest readable
  // version is listed only as a single skin. Written as a negation, it also refuses a version that
  // is not a number.
  if (!ReadSkinHeader(FStream, version) || !(version > dxSkinOldestReadableVersion)) return false;
  std::int32_t count = 0;
  // Each entry takes its size field and a header at least, so a count the
  // rest cannot hold is damage.
  constexpr std::int64_t kSmallestEntry = 4 + 18;
  if (FStream->Read(&count, 4) != 4 || count < 0 || count > Remaining(FStream) / kSmallestEntry) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t size = 0;
    if (FStream->Read(&size, 4) != 4 || size < 0 || size > Remaining(FStream)) return false;
    const std::int64_t q = FStream->Position();
    // The entry is read within its own bytes, and the next one starts after
    // them: every byte of the file is read once, whatever the sizes and counts say.
    TdxSkinPartStream entry(FStream, size, q);
    // One unreadable entry fails the whole attempt, and the constructor then drops the entries
    // listed before it.
    if (!ListSkin(&entry, q)) return false;
    FStream->SetPosition(q + size);
  }
  return true;
}

// AStream is the window to read, while Q is where that window starts in FStream. Q is what gets
// stored, so a skin's position can be used on the whole stream. An entry is added to both lists
// only after all reading has succeeded, which keeps FSkins and FPositions in step by index.
bool TdxSkinBinaryReader::ListSkin(TStream* AStream, std::int64_t Q) {
  AStream->SetPosition(0);
  double version = 0;
  if (!ReadSkinHeader(AStream, version) || !(version >= dxSkinOldestReadableVersion)) return false;
  try {
    // A temporary skin takes the colours and properties. The groups that follow are left unread,
    // so damage in them does not show up in the listing.
    TdxSkin skin(ReadAnsi(AStream));
    skin.Colors()->ReadFromStream(AStream, version);
    skin.PropertyList()->ReadFromStream(AStream, version);
    FSkins->Add(skin.Name() + FSkins->NameValueSeparator() + skin.DisplayName());
    FPositions.push_back(Q);
    return true;
  } catch (const EStreamError&) {  // short data, and unknown property classes (filer errors)
  } catch (const EdxSkin&) {
  }
  return false;
}
