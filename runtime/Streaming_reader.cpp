// The component reader: values of the binary form stream, components with
// their properties and children, fixups of component references, Loaded.
#include <algorithm>
#include <cstring>
#include <deque>

#include "Streaming.h"
#include "SysUtils.h"

using vamire_detail::FormatRes;

namespace {

// Raised for a wrong signature or a tag byte above vaLast. A known tag that is merely the wrong
// kind for the wanted value goes to TReader::InvalidValue instead.
[[noreturn]] void InvalidStream() { throw EReadError(LoadResString(&SInvalidImage)); }

using vamire_detail::TSaved;

// A new component of the class the stream names.
TComponent* CreateComponent(const String& className, TComponent* owner) {
  // The class is checked before anything is made: the static_cast below is valid only for a
  // descendant of TComponent, and the name comes straight from the stream.
  TClass cls = FindClass(className);
  if (!cls->InheritsFrom(TComponent::StaticClass())) throw EReadError(FormatRes(&SNotAComponent, {className}));
  return static_cast<TComponent*>(cls->Create(owner));
}

// Text of ASCII bytes only is the same in UTF-8 and every ANSI code page.
bool WidenAscii(std::string_view s, String& wide) {
  // The whole text is tested before wide is touched, so a false result leaves the caller's string
  // as it was. Empty text passes and gives an empty string.
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  // Sized first: assigning from the bytes' iterators makes a temporary string.
  wide.resize(s.size());
  for (size_t i = 0; i < s.size(); ++i) wide[i] = wchar_t(s[i]);
  return true;
}

}  // namespace

// Property and class names repeat all over a form (every link of a bar has
// its "ItemName"): each distinct one is made once per thread and shared, so
// reading a name allocates nothing. The table is bounded; a name past its
// bound is made for its one use.
class vamire_detail::TReaderNames {
 public:
  // An open hash table keyed by the raw bytes, so a repeated name is found without being decoded.
  // Returns null when the name is new and the table has reached its bound; names already stored
  // are still found then. Entries are not removed, so a returned pointer stays good as long as the
  // table does.
  const String* Find(std::string_view bytes) {
    size_t hash = 2166136261u;
    for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // The mask works as a remainder because SlotCount is a power of two: after slot 511 comes (511
    // + 1) & 511 = 0.
    for (size_t i = hash & (SlotCount - 1);; i = (i + 1) & (SlotCount - 1)) {
      if (!FSlots[i]) {
        // At most 256 of the 512 slots are ever filled. That leaves empty slots for the probe to
        // meet, and the loop has no other end for a name that isn't stored.
        if (FNames.size() >= SlotCount / 2) return nullptr;
        FNames.emplace_back(std::string(bytes), Decode(bytes));
        FSlots[i] = &FNames.back();
        return &FSlots[i]->second;
      }
      if (FSlots[i]->first == bytes) return &FSlots[i]->second;
    }
  }
  // Class, component and property names: nearly always ASCII.
  static String Decode(std::string_view bytes) {
    if (String wide; WidenAscii(bytes, wide)) return wide;
    return UTF8Decode(std::string(bytes));
  }

 private:
  static constexpr size_t SlotCount = 512;
  // FSlots and the references given out by Find point into this container, so it has to be one
  // whose elements don't move on emplace_back; a vector would leave them dangling.
  std::deque<std::pair<std::string, String>> FNames;  // stays where it is as it grows
  std::pair<std::string, String>* FSlots[SlotCount] = {};
};

namespace {

using vamire_detail::TReaderNames;

// One table per thread, so Find needs no lock. A reader keeps the table of the thread that
// constructed it and should therefore read on that same thread.
TReaderNames& ThreadNames() {
  thread_local TReaderNames names;
  return names;
}

}  // namespace

// The component gets control first and hands it back: ReadComponent calls ReadState, which calls
// ReadData for the properties and children, which calls ReadComponent again for each child.
void TComponent::ReadState(TReader* Reader) { Reader->ReadData(this); }

// --- Values -------------------------------------------------------------------------------

TReader::TReader(TStream* Stream, int BufSize)
    : TFiler(Stream), FBuffer(new uint8_t[size_t(std::max(BufSize, 1))]), FBufSize(std::max(BufSize, 1)),
      FNames(&ThreadNames()) {}

TReader::~TReader() {
  // Giving the bytes back is a seek; a stream that refuses it at this point
  // has nothing a destructor could do about it.
  try {
    FlushBuffer();
  } catch (const Exception&) {
  }
}

// Moves the stream back to where the reader logically stands, since FillBuffer reads ahead. With
// 100 bytes buffered and 30 used, the stream is sought by -70.
void TReader::FlushBuffer() {
  const int32_t unread = FBufEnd - FBufPos;
  // Emptied before the seek, so that a seek that throws doesn't leave bytes here that would be
  // handed back a second time.
  FBufPos = FBufEnd = 0;
  if (unread > 0) FStream->Seek(-unread, soCurrent);
}

// Makes at least Count unread bytes available in one piece. Count must not exceed FBufSize, since
// the bytes have to fit in the buffer. False means the stream ended first; what did arrive stays
// in the buffer for the caller to use or drop.
bool TReader::FillBuffer(int32_t Count) {
  if (FBufEnd - FBufPos >= Count) return true;
  // The unread tail goes to the front to make room behind it. The regions may overlap, hence
  // memmove. It also overwrites used bytes, so a string_view into the buffer doesn't survive a
  // refill.
  std::memmove(FBuffer.get(), FBuffer.get() + FBufPos, size_t(FBufEnd - FBufPos));
  FBufEnd -= FBufPos;
  FBufPos = 0;
  // A stream may hand over less than asked before its end (a pipe, a socket).
  while (FBufEnd < Count) {
    const int32_t n = FStream->Read(FBuffer.get() + FBufEnd, FBufSize - FBufEnd);
    if (n <= 0) return false;
    FBufEnd += n;
  }
  return true;
}

uint8_t TReader::PeekByte() {
  if (FBufPos == FBufEnd && !FillBuffer(1)) throw EReadError(LoadResString(&SReadError));
  return FBuffer[size_t(FBufPos)];
}

// Three cases: served from the buffer, the buffer's rest plus a direct read, or the buffer's rest
// plus a refill. With a buffer of 4096 and 10 bytes ready, a Count of 5000 copies 10 and reads
// 4990 directly; a Count of 100 copies 10 and refills for the other 90.
void TReader::ReadBytes(void* Buffer, int64_t Count) {
  if (Count <= 0) return;
  auto* out = static_cast<uint8_t*>(Buffer);
  const int32_t ready = FBufEnd - FBufPos;
  if (Count <= ready) {
    std::memcpy(out, FBuffer.get() + FBufPos, size_t(Count));
    FBufPos += int32_t(Count);
    return;
  }
  std::memcpy(out, FBuffer.get() + FBufPos, size_t(ready));
  FBufPos = FBufEnd;
  out += ready;
  Count -= ready;
  // This test also guards the FillBuffer call below, which can't supply more than FBufSize bytes.
  if (Count >= FBufSize) {
    // Past the buffer: straight from the stream, which may give it in pieces.
    while (Count > 0) {
      const int32_t n = FStream->Read(out, int32_t(Count));
      if (n <= 0) throw EReadError(LoadResString(&SReadError));
      out += n;
      Count -= n;
    }
    return;
  }
  if (!FillBuffer(int32_t(Count))) {
    FBufPos = FBufEnd;  // used up, as a short read of the stream would have
    throw EReadError(LoadResString(&SReadError));
  }
  std::memcpy(out, FBuffer.get() + FBufPos, size_t(Count));
  FBufPos += int32_t(Count);
}

// Skips without reading. The stream is asked for its size first because a seek beyond the end need
// not fail; a skip that is too long goes to the end and throws, much as ReadBytes would.
void TReader::SkipBytes(int64_t Count) {
  const int32_t ready = FBufEnd - FBufPos;
  if (Count <= ready) {
    FBufPos += int32_t(Count);
    return;
  }
  FBufPos = FBufEnd;
  Count -= ready;
  const int64_t left = FStream->Size() - FStream->Position();
  if (Count > left) {
    FStream->Seek(left, soCurrent);
    throw EReadError(LoadResString(&SReadError));
  }
  FStream->Seek(Count, soCurrent);
}

void TReader::Enter() {
  // The count is taken back before the throw because a caller whose Enter fails doesn't reach its
  // Leave. This bounds recursion on nested values, paths, collections and components, so that deep
  // nesting ends in an error instead of a stack overflow.
  if (++FDepth > MaxFilerDepth) {
    --FDepth;
    throw EReadError(LoadResString(&SNestingTooDeep));
  }
}

void TReader::InvalidValue() { throw EReadError(LoadResString(&SInvalidPropertyValue)); }

// A length of Bytes bytes counting items of UnitSize bytes, checked against
// what the stream still holds, so a damaged length can't ask for gigabytes.
int64_t TReader::ReadLength(int Bytes, int UnitSize) {
  uint8_t b[4] = {};
  ReadBytes(b, Bytes);
  // Low byte first. One-byte lengths are unsigned, so 200 stays 200; four-byte lengths are signed
  // and a negative one is refused below. The top byte is cast to unsigned before its shift to keep
  // it out of an int's sign bit.
  int64_t n = Bytes == 1 ? b[0] : int64_t(int32_t(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24));
  // What the buffer holds needs no question to the stream.
  const int32_t ready = FBufEnd - FBufPos;
  // The result counts items, while the check is made in bytes: a length of 6 with a UnitSize of 2
  // needs 12 bytes. The stream's remainder is added to ready because its position already lies
  // past the buffered bytes.
  if (n < 0 || (n * UnitSize > ready && n * UnitSize > ready + FStream->Size() - FStream->Position()))
    throw EReadError(LoadResString(&SReadError));
  return n;
}

// Consumes the tag, whereas NextValue leaves it in place. Callers peek with NextValue when the
// reader they pass the value to, such as ReadInteger or ReadIdent, expects to take the tag itself.
TValueType TReader::ReadValue() {
  const uint8_t b = PeekByte();
  ++FBufPos;
  if (b > vaLast) InvalidStream();
  return TValueType(b);
}

TValueType TReader::NextValue() {
  const uint8_t b = PeekByte();
  if (b > vaLast) InvalidStream();
  return TValueType(b);
}

// Looks at the raw byte: a component's prefix flags (0xF0 and up) are no value tag.
bool TReader::EndOfList() { return PeekByte() == vaNull; }

void TReader::ReadListBegin() {
  if (ReadValue() != vaList) InvalidValue();
}

void TReader::ReadListEnd() {
  if (ReadValue() != vaNull) InvalidValue();
}

// Walks over one value of whatever kind by its tag, without needing a property to put it in. It
// has to follow the same layout as the reading methods, or what comes next would be read from the
// wrong place.
void TReader::SkipValue() {
  Enter();
  switch (ReadValue()) {
    case vaNull: case vaFalse: case vaTrue: case vaNil: break;
    case vaList:
      while (!EndOfList()) SkipValue();
      ReadListEnd();
      break;
    case vaInt8: SkipBytes(1); break;
    case vaInt16: SkipBytes(2); break;
    case vaInt32: case vaSingle: SkipBytes(4); break;
    case vaInt64: case vaDouble: case vaCurrency: case vaDate: SkipBytes(8); break;
    case vaExtended: SkipBytes(10); break;
    case vaString: case vaIdent: SkipBytes(ReadLength(1, 1)); break;
    case vaLString: case vaBinary: case vaUTF8String: SkipBytes(ReadLength(4, 1)); break;
    // The stored length counts 16-bit units: ReadLength checks it as such and the skip doubles it,
    // so a length of 5 skips 10 bytes.
    case vaWString: SkipBytes(ReadLength(4, 2) * 2); break;
    case vaSet:
      // A set has no count: its element names follow one another until an empty one, which is a
      // single zero length byte.
      while (!ReadStr().empty()) {}
      break;
    case vaCollection:
      while (!EndOfList()) {
        // An item may have an integer before its property list. NextValue doesn't consume, so it
        // can be asked twice here.
        if (NextValue() >= vaInt8 && NextValue() <= vaInt32) ReadInteger();
        ReadListBegin();
        while (!EndOfList()) {
          ReadStr();
          SkipValue();
        }
        ReadListEnd();
      }
      ReadListEnd();
      break;
  }
  Leave();
}

// Accepts the four integer widths and sign-extends the narrow ones: a vaInt8 byte of 0xFF gives
// -1. Other tags are refused, so callers that allow identifiers or booleans look at the tag first.
int64_t TReader::ReadInt64() {
  const TValueType v = ReadValue();
  uint8_t b[8] = {};
  switch (v) {
    case vaInt8: ReadBytes(b, 1); return int8_t(b[0]);
    case vaInt16: ReadBytes(b, 2); return int16_t(b[0] | b[1] << 8);
    case vaInt32: ReadBytes(b, 4); return int32_t(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24);
    case vaInt64: {
      ReadBytes(b, 8);
      uint64_t u = 0;
      // From the last byte down, so the first byte in the stream ends up lowest.
      for (int i = 7; i >= 0; --i) u = u << 8 | b[i];
      return int64_t(u);
    }
    default: InvalidValue();
  }
}

int32_t TReader::ReadInteger() {
  const int64_t v = ReadInt64();
  if (v < INT32_MIN || v > INT32_MAX) InvalidValue();
  return int32_t(v);
}

bool TReader::ReadBoolean() {
  const TValueType v = ReadValue();
  if (v != vaTrue && v != vaFalse) InvalidValue();
  return v == vaTrue;
}

double TReader::ReadFloat() {
  const TValueType v = NextValue();
  // Whole numbers are accepted for a float property. They are sent on while the tag is still
  // unread, because the integer readers take it themselves; the kinds below have it consumed by
  // ReadValue.
  if (v >= vaInt8 && v <= vaInt32) return double(ReadInteger());
  if (v == vaInt64) return double(ReadInt64());
  ReadValue();
  uint8_t b[10] = {};
  switch (v) {
    case vaExtended: ReadBytes(b, 10); return ExtendedToDouble(b);
    case vaSingle: {
      ReadBytes(b, 4);
      float f;
      std::memcpy(&f, b, 4);
      return f;
    }
    case vaDouble: case vaDate: {
      ReadBytes(b, 8);
      double d;
      std::memcpy(&d, b, 8);
      return d;
    }
    case vaCurrency: {
      ReadBytes(b, 8);
      int64_t c;
      std::memcpy(&c, b, 8);
      // The stored integer is the amount times 10000: 12345 becomes 1.2345.
      return double(c) / 10000.0;
    }
    default: InvalidValue();
  }
}

String TReader::ReadString() {
  String result;
  ReadStringTo(result);
  return result;
}

// Takes the narrow, UTF-8 and UTF-16 string kinds and replaces the content of Result. Writing into
// the caller's string lets ReadPropValue use one string again and again instead of allocating for
// each value.
void TReader::ReadStringTo(String& Result) {
  const TValueType v = ReadValue();
  switch (v) {
    case vaString: case vaLString: {
      const int64_t n = ReadLength(v == vaString ? 1 : 4, 1);
      // Every ANSI code page keeps ASCII as it is: most texts need no
      // conversion call, and are widened straight from the buffer.
      if (n <= FBufEnd - FBufPos) {
        // A view into the buffer itself. Moving FBufPos past it doesn't disturb the bytes, but the
        // next refill may, so the text is converted before anything else is read.
        const std::string_view s(reinterpret_cast<const char*>(FBuffer.get() + FBufPos), size_t(n));
        FBufPos += int32_t(n);
        if (!WidenAscii(s, Result)) Result = AnsiToString(AnsiString(s));
        return;
      }
      AnsiString s(size_t(n), '\0');
      ReadBytes(s.data(), n);
      if (!WidenAscii(s, Result)) Result = AnsiToString(s);
      return;
    }
    case vaUTF8String: {
      std::string s(size_t(ReadLength(4, 1)), '\0');
      ReadBytes(s.data(), int64_t(s.size()));
      Result = UTF8Decode(s);
      return;
    }
    case vaWString: {
      const int64_t n = ReadLength(4, 2);
      std::vector<uint8_t> b(size_t(n * 2));
      ReadBytes(b.data(), n * 2);
      std::u16string s(size_t(n), u'\0');
      // Two bytes per unit, low byte first: 0x41 0x04 gives 0x0441. Built from bytes, so the
      // result doesn't depend on the machine's byte order.
      for (int64_t i = 0; i < n; ++i) s[size_t(i)] = char16_t(b[size_t(2 * i)] | b[size_t(2 * i + 1)] << 8);
      Result = UTF16ToString(s);
      return;
    }
    default: InvalidValue();
  }
}

// Reads a length byte and that many bytes, with no value tag. The view points into the buffer when
// the text is wholly there, otherwise into Scratch, so it is good only until the next read and
// while Scratch lives.
std::string_view TReader::ReadStrBytes(char (&Scratch)[255]) {
  // Class, component and property names: at most 255 bytes.
  const uint8_t n = PeekByte();
  ++FBufPos;
  if (n <= FBufEnd - FBufPos) {
    const std::string_view s(reinterpret_cast<const char*>(FBuffer.get() + FBufPos), size_t(n));
    FBufPos += n;
    return s;
  }
  ReadBytes(Scratch, n);
  return std::string_view(Scratch, size_t(n));
}

// The reference returned is either to the thread's table or to Own, so Own must outlive its use.
// The bytes are decoded before scratch goes out of scope.
const String& TReader::ReadSharedStr(String& Own) {
  char scratch[255];
  const std::string_view bytes = ReadStrBytes(scratch);
  if (const String* shared = FNames->Find(bytes)) return *shared;
  Own = TReaderNames::Decode(bytes);
  return Own;
}

String TReader::ReadStr() {
  char scratch[255];
  return TReaderNames::Decode(ReadStrBytes(scratch));
}

std::vector<uint8_t> TReader::ReadBinary() {
  if (ReadValue() != vaBinary) InvalidValue();
  std::vector<uint8_t> data(size_t(ReadLength(4, 1)));
  ReadBytes(data.data(), int64_t(data.size()));
  return data;
}

// Some words are stored as a bare tag rather than as text. They come back spelled out, so that
// name lookups and the comparison with "nil" for method properties can treat them like other
// identifiers.
String TReader::ReadIdent() {
  switch (ReadValue()) {
    case vaIdent: return ReadStr();
    case vaFalse: return L"False";
    case vaTrue: return L"True";
    case vaNil: return L"nil";
    case vaNull: return L"Null";
    default: InvalidValue();
  }
}

// Each name sets the bit of its index in Names: elements 0 and 3 give 1 | 8 = 9. An unknown name,
// or an index that doesn't fit in 64 bits, is an error. With no Names an empty set can still be
// read.
int64_t TReader::ReadSet(const TEnumNames* Names) {
  if (ReadValue() != vaSet) InvalidValue();
  int64_t bits = 0;
  for (String s = ReadStr(); !s.empty(); s = ReadStr()) {
    const int i = Names ? Names->IndexOf(s) : -1;
    if (i < 0 || i >= 64) InvalidValue();
    bits |= int64_t(1) << i;
  }
  return bits;
}

void TReader::ReadSignature() {
  uint8_t b[4] = {};
  int got = 0;
  while (got < 4 && (FBufPos < FBufEnd || FillBuffer(1))) b[got++] = FBuffer[size_t(FBufPos++)];
  if (got < 4 || uint32_t(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24) != FilerSignature) InvalidStream();
}

// The prefix is optional. A byte whose high half isn't 0xF is left unread, because it is already
// the length of the class name.
void TReader::ReadPrefix(TFilerFlags& Flags, int& AChildPos) {
  Flags = TFilerFlags();
  AChildPos = 0;
  const uint8_t b = PeekByte();
  if ((b & 0xF0) != 0xF0) return;
  ++FBufPos;
  // Bit i stands for TFilerFlag(i): 0xF2 sets TFilerFlag(1) alone.
  for (int i = 0; i < 3; ++i)
    if (b >> i & 1) Flags.Include(TFilerFlag(i));
  if (Flags.Contains(ffChildPos)) AChildPos = ReadInteger();
}

// --- Properties ---------------------------------------------------------------------------

void TReader::DefineProperty(const String& Name, TReaderProc ReadData, TWriterProc, bool) {
  // Called back from the object's DefineProperties, once for each property it defines. The one
  // whose name matches FPropName reads its value now. FCanHandle both stops a second match and
  // tells ReadPersistentPath that the value was consumed.
  if (!FCanHandle && ReadData && SameText(Name, FPropName)) {
    FCanHandle = true;
    ReadData(this);
  }
}

void TReader::DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc, bool) {
  if (FCanHandle || !ReadData || !SameText(Name, FPropName)) return;
  FCanHandle = true;
  if (ReadValue() != vaBinary) InvalidValue();
  // The block is copied out whole, so ReadData can't run past its end, and the reader stands after
  // it however much of it ReadData uses.
  TMemoryStream data;
  data.SetSize(ReadLength(4, 1));
  ReadBytes(data.Memory(), data.Size());
  data.SetPosition(0);
  ReadData(&data);
}

void TReader::ReadStrings(TStrings* Strings) {
  ReadListBegin();
  Strings->BeginUpdate();
  try {
    Strings->Clear();
    while (!EndOfList()) Strings->Add(ReadString());
  } catch (...) {
    Strings->EndUpdate();
    throw;
  }
  Strings->EndUpdate();
  ReadListEnd();
}

// The vaCollection tag has already been taken by ReadPropValue, so this begins at the first item
// or at the end mark. Each item is a list of properties read into a newly added item.
void TReader::ReadCollection(TCollection* Collection) {
  Enter();
  Collection->BeginUpdate();
  try {
    // A stored collection with no items leaves the existing ones in place; with at least one, they
    // are replaced.
    if (!EndOfList()) Collection->Clear();
    while (!EndOfList()) {
      if (NextValue() >= vaInt8 && NextValue() <= vaInt32) ReadInteger();  // the item's order
      ReadListBegin();
      TCollectionItem* item = Collection->Add();
      while (!EndOfList()) ReadProperty(item);
      ReadListEnd();
    }
    ReadListEnd();
  } catch (...) {
    Collection->EndUpdate();
    Leave();
    throw;
  }
  Collection->EndUpdate();
  Leave();
}

int64_t TReader::ReadOrdinal() {
  const TValueType v = NextValue();
  if (v == vaFalse || v == vaTrue) return ReadBoolean() ? 1 : 0;
  return ReadInt64();
}

// Reads the value in the form the property's kind calls for and sets it. Component references are
// the exception: they are only noted here and set by ResolveFixups.
void TReader::ReadPropValue(TPersistent* Instance, const TPropInfo& Prop) {
  switch (Prop.Kind) {
    case pkInteger: case pkInt64: {
      if (NextValue() == vaIdent) {
        int v = 0;
        if (!Prop.Idents || !Prop.Idents->ToInt(ReadIdent(), v)) InvalidValue();
        Prop.SetOrd(Instance, v);
        return;
      }
      const int64_t v = ReadInt64();
      // The range covers signed and unsigned 32-bit values alike: -1 and 4294967295 are both
      // accepted, 4294967296 is not.
      if (Prop.Kind == pkInteger && (v < INT32_MIN || v > UINT32_MAX)) InvalidValue();
      Prop.SetOrd(Instance, v);
      return;
    }
    case pkBool: Prop.SetOrd(Instance, ReadBoolean() ? 1 : 0); return;
    case pkEnum: {
      if (NextValue() != vaIdent) {
        const int64_t v = ReadInt64();
        // A number is accepted in place of a name, but must be the index of a known one: with a
        // Count of 3, that is 0 to 2.
        if (v < 0 || !Prop.Names || v >= Prop.Names->Count) InvalidValue();
        Prop.SetOrd(Instance, v);
        return;
      }
      const int i = Prop.Names ? Prop.Names->IndexOf(ReadIdent()) : -1;
      if (i < 0) InvalidValue();
      Prop.SetOrd(Instance, i);
      return;
    }
    case pkSet: Prop.SetOrd(Instance, ReadSet(Prop.Names)); return;
    case pkString:
      // Into the reader's own string, whose room serves every value: the
      // setter copies what it keeps.
      ReadStringTo(FStringValue);
      Prop.SetStr(Instance, FStringValue);
      return;
    case pkFloat: Prop.SetFloat(Instance, ReadFloat()); return;
    case pkClass: {
      const TValueType v = ReadValue();
      TObject* obj = Prop.GetObj(Instance);
      if (v == vaNil) {
        if (Prop.SetObj) Prop.SetObj(Instance, nullptr);
        return;
      }
      auto* collection = dynamic_cast<TCollection*>(obj);
      // Of the objects held by class properties, only a collection has a value of its own. The
      // others have their properties written under dotted names, which ReadPersistentPath
      // resolves.
      if (v != vaCollection || !collection) InvalidValue();
      ReadCollection(collection);
      return;
    }
    case pkComponent: {
      if (NextValue() == vaNil) {
        ReadValue();
        if (Prop.SetObj) Prop.SetObj(Instance, nullptr);
        return;
      }
      const String name = NextValue() == vaIdent ? ReadIdent() : ReadString();
      if (!Prop.SetObj) InvalidValue();
      String context = Instance->GetNamePath();
      // The component named may come later in the stream, so the reference waits. Prop is kept by
      // address and must stay valid until ResolveFixups; the check above ensures that its SetObj
      // can be called there.
      FFixups.push_back({Instance, &Prop, name, context.empty() ? Instance->ClassName() : context});
      return;
    }
    case pkMethod: {
      const String name = ReadIdent();
      if (SameText(name, L"nil")) return;
      const THandlerInfo* h = FRoot ? FindHandler(FRoot->ClassType(), name) : nullptr;
      if (!h) throw EReadError(FormatRes(&SMethodNotFound, {name, FRoot ? FRoot->ClassName() : String(L"?")}));
      if (!Prop.Bind(Instance, *h, FRoot)) InvalidValue();
      return;
    }
  }
}

// Follows a dotted name one object at a time. For "Font.Size" it finds Font on Instance, then
// calls itself on that object with "Size". FullName stays the whole name, for the error message. A
// path that can't be followed this way falls through to the object's own DefineProperties.
void TReader::ReadPersistentPath(TPersistent* Instance, const String& Path, const String& FullName) {
  const size_t dot = Path.find(L'.');
  if (dot != String::npos) {
    const TPropInfo* p = FindPublished(Instance->ClassType(), Path.substr(0, dot));
    // A sub-component (an edit's label) is written with its owner, as a nested object is.
    const auto* sub = p && p->Kind == pkComponent ? dynamic_cast<TComponent*>(p->GetObj(Instance)) : nullptr;
    if (p && (p->Kind == pkClass || (sub && sub->ComponentStyle().Contains(csSubComponent))))
      if (auto* nested = dynamic_cast<TPersistent*>(p->GetObj(Instance))) {
        // TSaved puts the depth back on leaving the block, by exception too, so Enter has no
        // matching Leave here.
        TSaved<int> depth(FDepth);
        Enter();
        ReadPersistentPath(nested, Path.substr(dot + 1), FullName);
        return;
      }
  } else if (const TPropInfo* p = FindPublished(Instance->ClassType(), Path)) {
    ReadPropValue(Instance, *p);
    return;
  }
  // The name first: a cast by type information is slow under this compiler.
  if (SameText(Path, L"Strings"))
    if (auto* strings = dynamic_cast<TStrings*>(Instance)) {
      ReadStrings(strings);
      return;
    }
  // Not published: one of the properties the object defines itself.
  TSaved<String> name(FPropName);
  TSaved<bool> handled(FCanHandle);
  FPropName = Path;
  FCanHandle = false;
  Instance->DefineProperties(this);
  if (!FCanHandle) throw EReadError(FormatRes(&SUnknownProperty, {FullName}));
}

void TReader::ReadProperty(TPersistent* Instance) {
  String own;
  const String& name = ReadSharedStr(own);
  try {
    ReadPersistentPath(Instance, name, name);
  } catch (const EFilerError&) {
    throw;  // class not found: its own message says it all
  } catch (const Exception& e) {
    // Other exceptions, such as those thrown by a property's setter, are turned into an EReadError
    // that says where: the object's name path, or its class name if that is empty, then the
    // property and the original message.
    String context = Instance->GetNamePath();
    if (context.empty()) context = Instance->ClassName();
    throw EReadError(FormatRes(&SPropertyError, {context, name, e.Message()}));
  }
}

// --- Components ---------------------------------------------------------------------------

void TReader::ReadData(TComponent* Instance) {
  while (!EndOfList()) ReadProperty(Instance);
  ReadListEnd();
  // Restored on return, so that the next sibling gets the outer owner and parent and not those of
  // this component's children.
  TSaved<TComponent*> owner(FOwner), parent(FParent);
  FOwner = Instance->GetChildOwner();
  if (!FOwner) FOwner = FRoot;
  FParent = Instance->GetChildParent();
  while (!EndOfList()) ReadComponent(nullptr);
  ReadListEnd();
}

// Finds the component to fill in one of three ways: the one passed in, an existing one looked up
// by name in FOwner when the stream marks it inherited, or a new one of the stored class. After
// that, all three are read alike.
TComponent* TReader::ReadComponent(TComponent* Component) {
  TSaved<int> depth(FDepth);
  Enter();
  TFilerFlags flags;
  int childPos = 0;
  ReadPrefix(flags, childPos);
  String ownClassName;
  const String& className = ReadSharedStr(ownClassName);
  const String name = ReadStr();
  TComponent* result = Component;
  bool created = false;
  if (!result && flags.Contains(ffInherited)) {
    result = FOwner ? FOwner->FindComponent(name) : nullptr;
    if (!result) throw EReadError(FormatRes(&SAncestorNotFound, {name}));
  }
  if (!result) {
    result = CreateComponent(className, FOwner);
    created = true;
  }
  try {
    // Set before the name, the parent and the properties, so that code run by those setters can
    // see that the component is still loading.
    result->IncludeState(csLoading);
    result->IncludeState(csReading);
    if (!name.empty() && result->Name() != name) result->SetName(name);
    // The parent comes before the child order, which refers to a place within that parent.
    if (result->HasParent() && FParent) result->SetParentComponent(FParent);
    if (flags.Contains(ffChildPos) && FParent) FParent->SetChildOrder(result, childPos);
    // A component made here can't be listed yet; one the ancestor made may be.
    if (created || std::find(FLoaded.begin(), FLoaded.end(), result) == FLoaded.end()) FLoaded.push_back(result);
    result->ReadState(this);
  } catch (...) {
    if (created) {
      // The exception travels on to ReadRootComponent, whose handler goes through FLoaded. The
      // component and those it owns therefore leave the list before Free.
      std::erase_if(FLoaded, [&](TComponent* c) { return c == result || c->Owner() == result; });
      std::erase_if(FFixups, [&](const TFixup& f) { return f.Instance == result; });
      result->Free();
    }
    throw;
  }
  return result;
}

// Runs once the whole tree is read, when forward references can be found. The root is compared by
// name first, then the components it owns are searched, and last a dotted name is split at its
// first dot.
void TReader::ResolveFixups() {
  for (const TFixup& f : FFixups) {
    TComponent* target = nullptr;
    if (SameText(f.Name, FRoot->Name())) {
      target = FRoot;
    } else {
      target = FRoot->FindComponent(f.Name);
      if (!target) {
        // "Owner.Component": a component owned by one of the root's.
        const size_t dot = f.Name.find(L'.');
        if (dot != String::npos)
          if (TComponent* owner = FRoot->FindComponent(f.Name.substr(0, dot)))
            target = owner->FindComponent(f.Name.substr(dot + 1));
      }
    }
    String message;
    if (!target) message = FormatRes(&SComponentNotFound, {f.Name});
    else if (f.Prop->ObjClass && !target->InheritsFrom(f.Prop->ObjClass)) message = LoadResString(&SInvalidPropertyValue);
    if (!message.empty()) throw EReadError(FormatRes(&SPropertyError, {f.Context, f.Prop->Name, message}));
    f.Prop->SetObj(f.Instance, target);
  }
  FFixups.clear();
}

// Reads a whole form: signature, root, tree, references, then the Loaded calls. A Root passed in
// is filled whatever class name the stream holds; with null, one of that class is created. On
// failure a root made here is freed, while the caller's own is kept, with its loading states
// cleared.
TComponent* TReader::ReadRootComponent(TComponent* Root) {
  ReadSignature();
  TFilerFlags flags;
  int childPos = 0;
  ReadPrefix(flags, childPos);
  const String className = ReadStr();
  const String name = ReadStr();
  const bool created = !Root;
  if (!Root) Root = CreateComponent(className, nullptr);
  try {
    // A second instance of a form keeps the name its owner gave it.
    if (!name.empty() && Root->Name() != name) {
      TComponent* same = Root->Owner() ? Root->Owner()->FindComponent(name) : nullptr;
      if (!same) Root->SetName(name);
    }
    // Set before ReadState, because children fall back on FRoot as owner and method properties
    // look up their handlers in its class.
    FRoot = FLookupRoot = FOwner = Root;
    FParent = nullptr;
    Root->IncludeState(csLoading);
    Root->IncludeState(csReading);
    FLoaded.assign(1, Root);
    Root->ReadState(this);
    ResolveFixups();
  } catch (...) {
    for (TComponent* c : FLoaded) {
      c->ExcludeState(csReading);
      c->ExcludeState(csLoading);
    }
    FLoaded.clear();
    FFixups.clear();
    if (created) Root->Free();
    throw;
  }
  // Moved to a local first, so the reader's list is already empty while the Loaded methods run.
  const std::vector<TComponent*> loaded = std::move(FLoaded);
  FLoaded.clear();
  // csReading is cleared on all of them before the first Loaded call, but csLoading on each only
  // after its own. A component in Loaded can thus tell that those later in the list haven't had
  // their turn.
  for (TComponent* c : loaded) c->ExcludeState(csReading);
  for (TComponent* c : loaded) {
    c->Loaded();
    c->ExcludeState(csLoading);
  }
  return Root;
}
