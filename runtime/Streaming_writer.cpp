// The component writer: values of the binary form stream, components with
// the properties that differ from their ancestor or default, and children.

#include <map>
#include <string>

#include "Streaming.h"
#include "SysUtils.h"

namespace {

using vamire_detail::TSaved;

// Bounds the nesting of what is written (an object that holds itself).
struct TDepthGuard {
  int& Depth;
  // The writer keeps one count, FDepth, which WriteComponent and the nested object cases of
  // WriteProperty both raise through this guard, so mixed nesting is bounded as a whole.
  explicit TDepthGuard(int& depth) : Depth(depth) {
    if (++Depth > MaxFilerDepth) {
      // A constructor that throws gets no destructor call, so the count is taken back by hand
      // before the throw.
      --Depth;
      throw EWriteError(LoadResString(&SNestingTooDeep));
    }
  }
  ~TDepthGuard() { --Depth; }
};

// Records what an object's defined properties would write, by name, so that a
// descendant's data can be compared with its ancestor's.
class TDefinedDataRecorder : public TWriter {
 public:
  // There is no stream at first: DefineProperty lends the recorder a local buffer just for the
  // length of the WriteData call.
  TDefinedDataRecorder() : TWriter(nullptr) {}
  void DefineProperty(const String& Name, TReaderProc, TWriterProc WriteData, bool HasData) override {
    // A property without data is not recorded, so DataOf reports false for it and the descendant's
    // data is written in full.
    if (!HasData || !WriteData) return;
    TMemoryStream data;
    FStream = &data;
    WriteData(this);
    FStream = nullptr;
    Keep(Name, data);
  }
  void DefineBinaryProperty(const String& Name, TStreamProc, TStreamProc WriteData, bool HasData) override {
    if (!HasData || !WriteData) return;
    TMemoryStream data;
    WriteData(&data);
    Keep(Name, data);
  }
  // The bytes Instance writes for Name; false when it writes nothing there.
  static bool DataOf(TPersistent* Instance, const String& Name, std::string& Data) {
    TDefinedDataRecorder recorder;
    // This runs the whole of Instance's DefineProperties for the one name asked for, and only that
    // name's bytes are then looked up.
    Instance->DefineProperties(&recorder);
    const auto it = recorder.FData.find(Name);
    if (it == recorder.FData.end()) return false;
    Data = it->second;
    return true;
  }

 private:
  void Keep(const String& Name, TMemoryStream& Data) {
    // The string serves as a byte container: the length is given, so zero bytes in the data are
    // kept. A name defined twice keeps the later data.
    FData[Name].assign(static_cast<const char*>(Data.Memory()), size_t(Data.Size()));
  }
  std::map<String, std::string> FData;
};

std::string BytesOf(TMemoryStream& Data) {
  return std::string(static_cast<const char*>(Data.Memory()), size_t(Data.Size()));
}

}  // namespace

// WriteComponent calls this rather than WriteData, so a class that overrides WriteState can act
// around the writing of its own body.
void TComponent::WriteState(TWriter* Writer) { Writer->WriteData(this); }

// --- Values -------------------------------------------------------------------------------

void TWriter::WriteValue(TValueType Value) {
  const uint8_t b = Value;
  WriteBytes(&b, 1);
}

void TWriter::WriteListBegin() { WriteValue(vaList); }
// The end of a list is the same byte that WriteIdent writes for the identifier Null.
void TWriter::WriteListEnd() { WriteValue(vaNull); }

namespace {
// Shifts make the byte order independent of the machine: 0x1234 with n = 2 gives 34 12. Higher
// bytes that do not fit in n are dropped.
void PutLE(uint8_t* out, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) out[i] = uint8_t(v >> (8 * i));
}
}  // namespace

// Picks the narrowest signed form that holds the value: 100 takes one byte, but 200 is above 127
// and becomes vaInt16 with C8 00. Cutting a negative number to its low bytes keeps its sign, so -1
// is vaInt8 with FF.
void TWriter::WriteInteger(int64_t Value) {
  uint8_t b[9];
  int n;
  if (Value >= INT8_MIN && Value <= INT8_MAX) b[0] = vaInt8, n = 1;
  else if (Value >= INT16_MIN && Value <= INT16_MAX) b[0] = vaInt16, n = 2;
  else if (Value >= INT32_MIN && Value <= INT32_MAX) b[0] = vaInt32, n = 4;
  else b[0] = vaInt64, n = 8;
  PutLE(b + 1, uint64_t(Value), n);
  WriteBytes(b, n + 1);
}

void TWriter::WriteBoolean(bool Value) { WriteValue(Value ? vaTrue : vaFalse); }

void TWriter::WriteFloat(double Value) {
  // One tag byte and the ten bytes of an extended.
  uint8_t b[11];
  b[0] = vaExtended;
  DoubleToExtended(Value, b + 1);
  WriteBytes(b, 11);
}

// Wide strings are stored as UTF-16 code units, whatever a wchar_t holds here.
void TWriter::WriteString(const String& Value) {
  const std::u16string units = StringToUTF16(Value);
  bool ascii = true;
  for (char16_t c : units) ascii = ascii && c < 0x80;
  std::vector<uint8_t> b;
  // One unit of 0x80 or more moves the whole string to the two-byte form. An empty string counts
  // as ASCII and becomes vaString with length 0.
  if (ascii) {
    if (units.size() <= 255) {
      b.push_back(vaString);
      b.push_back(uint8_t(units.size()));
    } else {
      b.resize(5);
      b[0] = vaLString;
      PutLE(&b[1], units.size(), 4);
    }
    for (char16_t c : units) b.push_back(uint8_t(c));
  } else {
    b.resize(5);
    b[0] = vaWString;
    // The length counts UTF-16 units, not bytes or characters: a character stored as a surrogate
    // pair counts as two, and four bytes of text follow.
    PutLE(&b[1], units.size(), 4);
    for (char16_t c : units) {
      b.push_back(uint8_t(c));
      b.push_back(uint8_t(c >> 8));
    }
  }
  WriteBytes(b.data(), int32_t(b.size()));
}

// Writes a bare string with no type tag, for names. The one-byte length counts UTF-8 bytes, so 128
// characters of two bytes each make 256 and are refused, before anything is written. An empty
// string is a single zero byte, which WriteProperty uses to end a set.
void TWriter::WriteStr(const String& Value) {
  const std::string s = UTF8Encode(Value);
  if (s.size() > 255) throw EWriteError(LoadResString(&SInvalidPropertyValue));
  const uint8_t n = uint8_t(s.size());
  WriteBytes(&n, 1);
  WriteBytes(s.data(), int32_t(s.size()));
}

// These four words have value tags of their own and are matched without regard to case; other
// names go out as vaIdent and text.
void TWriter::WriteIdent(const String& Ident) {
  if (SameText(Ident, L"False")) WriteValue(vaFalse);
  else if (SameText(Ident, L"True")) WriteValue(vaTrue);
  else if (SameText(Ident, L"nil")) WriteValue(vaNil);
  else if (SameText(Ident, L"Null")) WriteValue(vaNull);
  else {
    WriteValue(vaIdent);
    WriteStr(Ident);
  }
}

void TWriter::WriteBinary(const void* Data, int32_t Count) {
  uint8_t b[5];
  b[0] = vaBinary;
  PutLE(b + 1, uint32_t(Count), 4);
  WriteBytes(b, 5);
  WriteBytes(Data, Count);
}

void TWriter::WriteSignature() {
  uint8_t b[4];
  PutLE(b, FilerSignature, 4);
  WriteBytes(b, 4);
}

// Without flags no byte is written, and the class name's length byte comes first instead. With
// flags, the high half of the byte is F and each flag sets the bit of its ordinal, so a lone flag
// of ordinal 0 gives F1.
void TWriter::WritePrefix(TFilerFlags Flags, int ChildPos) {
  if (Flags.Empty()) return;
  uint8_t b = 0xF0;
  for (int i = 0; i < 3; ++i)
    if (Flags.Contains(TFilerFlag(i))) b |= uint8_t(1 << i);
  WriteBytes(&b, 1);
  if (Flags.Contains(ffChildPos)) WriteInteger(ChildPos);
}

void TWriter::WritePropName(const String& Name) { WriteStr(Name); }

// --- Properties ---------------------------------------------------------------------------

// Against an ancestor, data the ancestor writes alike is left out, whether or
// not the object's own DefineProperties compared them.
void TWriter::DefineProperty(const String& Name, TReaderProc, TWriterProc WriteData, bool HasData) {
  if (!HasData || !WriteData) return;
  // The data goes to a buffer first, because the name must precede it and only the finished bytes
  // show whether they differ from the ancestor's.
  TMemoryStream data;
  {
    // The output stream has to be back in place when this block ends, as the name and the data are
    // then written to it.
    TSaved<TStream*> stream(FStream);
    FStream = &data;
    WriteData(this);
  }
  std::string ancestorData;
  if (FAncestor && TDefinedDataRecorder::DataOf(FAncestor, Name, ancestorData) && ancestorData == BytesOf(data))
    return;
  WritePropName(FPropPath + Name);
  // The bytes are copied as they are: WriteData wrote them through this writer and so put in its
  // own type tags.
  WriteBytes(data.Memory(), int32_t(data.Size()));
}

void TWriter::DefineBinaryProperty(const String& Name, TStreamProc, TStreamProc WriteData, bool HasData) {
  if (!HasData || !WriteData) return;
  TMemoryStream data;
  // Here WriteData gets a plain stream instead of the writer, so the tag and length are added by
  // WriteBinary below.
  WriteData(&data);
  std::string ancestorData;
  if (FAncestor && TDefinedDataRecorder::DataOf(FAncestor, Name, ancestorData) && ancestorData == BytesOf(data))
    return;
  WritePropName(FPropPath + Name);
  WriteBinary(data.Memory(), int32_t(data.Size()));
}

// Two items give vaCollection, vaList, properties, vaNull, vaList, properties, vaNull, and a last
// vaNull. A null collection is written as an empty one.
void TWriter::WriteCollection(TCollection* Value) {
  WriteValue(vaCollection);
  if (Value)
    for (int i = 0; i < Value->Count(); ++i) {
      WriteListBegin();
      // Items are compared with their defaults, not with an ancestor's items: WriteProperty has
      // already decided that the collection is written whole.
      WriteProperties(Value->Items(i), nullptr, String());
      WriteListEnd();
    }
  WriteListEnd();
}

String TWriter::ComponentRefName(TComponent* Value) {
  // A component of the form being written needs just its name. One owned elsewhere is qualified by
  // its direct owner's name, one level only.
  if (Value == FRoot || Value->Owner() == FLookupRoot || !Value->Owner()) return Value->Name();
  return Value->Owner()->Name() + L"." + Value->Name();
}

void TWriter::WriteProperty(TPersistent* Instance, TPersistent* AncestorObj, const TPropInfo& Prop,
                            const String& Prefix) {
  // A property that says it is not stored is left out even where it differs from the ancestor.
  if (!Prop.IsStored(Instance)) return;
  // Compare with the ancestor only when it has the same property.
  TPersistent* anc = AncestorObj && FindPublished(AncestorObj->ClassType(), Prop.Name) == &Prop ? AncestorObj : nullptr;
  const String name = Prefix + Prop.Name;
  switch (Prop.Kind) {
    case pkInteger: case pkInt64: case pkEnum: case pkSet: case pkBool: {
      const int64_t v = Prop.GetOrd(Instance);
      // With an ancestor the default plays no part: if the default is 0 and the ancestor has 5, a
      // 0 here is written, or the inherited 5 would stand. Without an ancestor the same 0 is left
      // out.
      if (anc ? v == Prop.GetOrd(anc) : Prop.HasDefault && v == Prop.Default) return;
      WritePropName(name);
      // Named forms are tried first; a value with no name, such as an enum ordinal beyond the
      // table, ends up as a plain integer.
      String ident;
      if (Prop.Kind == pkBool) WriteBoolean(v != 0);
      else if (Prop.Kind == pkEnum && Prop.Names && v >= 0 && v < Prop.Names->Count) WriteIdent(Prop.Names->Names[v]);
      else if (Prop.Kind == pkSet) {
        WriteValue(vaSet);
        // The value is a bit mask: 5 writes names 0 and 2. The empty string after them ends the
        // list.
        for (int i = 0; Prop.Names && i < Prop.Names->Count && i < 64; ++i)
          if (v >> i & 1) WriteStr(Prop.Names->Names[i]);
        WriteStr(String());
      } else if (Prop.Idents && Prop.Idents->ToIdent(int(v), ident)) WriteIdent(ident);
      else WriteInteger(v);
      return;
    }
    case pkFloat: {
      const double v = Prop.GetFloat(Instance);
      // The only default a float can have is zero. A NaN equals nothing, itself included, so it is
      // written each time.
      if (anc ? v == Prop.GetFloat(anc) : Prop.HasDefault && v == 0) return;
      WritePropName(name);
      WriteFloat(v);
      return;
    }
    case pkString: {
      const String v = Prop.GetStr(Instance);
      if (anc ? v == Prop.GetStr(anc) : Prop.HasDefault && v == Prop.DefaultStr) return;
      WritePropName(name);
      WriteString(v);
      return;
    }
    case pkClass: {
      auto* obj = dynamic_cast<TPersistent*>(Prop.GetObj(Instance));
      if (!obj) return;
      auto* ancObj = anc ? dynamic_cast<TPersistent*>(Prop.GetObj(anc)) : nullptr;
      if (auto* c = dynamic_cast<TCollection*>(obj)) {
        auto* ancColl = dynamic_cast<TCollection*>(ancObj);
        // A collection emptied against an ancestor whose collection differs is still written, as
        // an empty one, so that the change is recorded.
        if (ancColl ? CollectionsEqual(c, ancColl) : c->Count() == 0) return;
        WritePropName(name);
        WriteCollection(c);
        return;
      }
      TDepthGuard depth(FDepth);
      // A nested object has no value of its own. Its properties join the same list under a longer
      // name, such as "Font.Size", and if none differ nothing is written.
      WriteProperties(obj, ancObj, name + L".");
      return;
    }
    case pkComponent: {
      auto* v = dynamic_cast<TComponent*>(Prop.GetObj(Instance));
      if (v && v->ComponentStyle().Contains(csSubComponent)) {
        // A sub-component (an edit's label) is written with its owner, as a nested object is.
        auto* ancObj = anc ? dynamic_cast<TPersistent*>(Prop.GetObj(anc)) : nullptr;
        TDepthGuard depth(FDepth);
        WriteProperties(v, ancObj, name + L".");
        return;
      }
      if (anc) {
        auto* a = dynamic_cast<TComponent*>(Prop.GetObj(anc));
        // References are compared by name, since the two trees hold different objects that stand
        // for the same component.
        if ((!v && !a) || (v && a && v->Name() == a->Name())) return;
      } else if (!v) {
        return;
      }
      WritePropName(name);
      // Getting here with no component means the ancestor refers to one, so nil is written to
      // override it.
      if (v) WriteIdent(ComponentRefName(v));
      else WriteValue(vaNil);
      return;
    }
    case pkMethod: {
      const String v = HandlerNameOf(Instance, Prop, FRoot);
      // Each handler is looked up in its own root. With no ancestor the name is empty, so an
      // unassigned event equals it and is left out.
      const String a = anc ? HandlerNameOf(anc, Prop, FRootAncestor) : String();
      if (v == a) return;
      WritePropName(name);
      if (v.empty()) WriteValue(vaNil);
      else WriteIdent(v);
      return;
    }
  }
}

void TWriter::WriteProperties(TPersistent* Instance, TPersistent* AncestorObj, const String& Prefix) {
  for (const TPropInfo* p : PublishedProperties(Instance->ClassType())) WriteProperty(Instance, AncestorObj, *p, Prefix);
  // String lists get their lines written as a property named "Strings". They are written whole
  // when they differ from the ancestor's, even if the list is now empty.
  if (auto* strings = dynamic_cast<TStrings*>(Instance)) {
    auto* ancStrings = dynamic_cast<TStrings*>(AncestorObj);
    if (ancStrings ? !strings->Equals(ancStrings) : strings->Count() > 0) {
      WritePropName(Prefix + L"Strings");
      WriteListBegin();
      for (int i = 0; i < strings->Count(); ++i) WriteString(strings->Strings(i));
      WriteListEnd();
    }
  }
  TSaved<String> path(FPropPath);
  TSaved<TPersistent*> ancestor(FAncestor);
  // DefineProperties receives only the writer, so the prefix and ancestor reach DefineProperty
  // through these fields. They are set after the loop above, whose nested calls set and restore
  // them for their own objects.
  FPropPath = Prefix;
  FAncestor = AncestorObj;
  Instance->DefineProperties(this);
}

// --- Components ---------------------------------------------------------------------------

void TWriter::WriteData(TComponent* Instance) {
  // The body is two lists, properties and then children, each closed by its own end mark. With
  // children ignored the second mark is still written, so the smallest body is two bytes, which
  // WriteComponent relies on.
  WriteProperties(Instance, FAncestor, String());
  WriteListEnd();
  if (!FIgnoreChildren) Instance->GetChildren(TGetChildProc(this, &TWriter::WriteChild), FRoot);
  WriteListEnd();
}

void TWriter::WriteChild(TComponent* Child) {
  TSaved<TPersistent*> ancestor(FAncestor);
  // The counterpart is found by name in the root ancestor, and only for children the root owns. A
  // child with no counterpart gets null and is written in full, without the inherited flag.
  FAncestor = FRootAncestor && Child->Owner() == FRoot ? FRootAncestor->FindComponent(Child->Name()) : nullptr;
  WriteComponent(Child);
}

// A component written against an ancestor (the root too) is an inherited
// one; an inherited child that differs in nothing, neither in its properties
// nor in its children, is left out, as the form file of a descendant holds
// only what it changes.
void TWriter::WriteComponent(TComponent* Component) {
  TDepthGuard depth(FDepth);
  TFilerFlags flags;
  // Read before WriteState runs, as FAncestor here is still the one chosen for this component by
  // WriteChild or WriteDescendent.
  if (FAncestor) flags.Include(ffInherited);
  Component->IncludeState(csWriting);
  try {
    if (UTF8Encode(Component->ClassName()).size() > MaxClassNameLength)
      throw EWriteError(LoadResString(&SInvalidPropertyValue));
    // The body is collected apart because the prefix and names go before it, yet its size decides
    // whether they are written at all.
    TMemoryStream body;
    {
      TSaved<TStream*> stream(FStream);
      FStream = &body;
      Component->WriteState(this);
    }
    // Two list ends: no property and no child.
    const bool unchanged = FAncestor && Component != FRoot && body.Size() == 2;
    // A child with no change of its own is still written when something below it changed, since
    // its body is then longer than two bytes. The root is written in any case.
    if (!unchanged) {
      WritePrefix(flags, 0);
      WriteStr(Component->ClassName());
      WriteStr(Component->Name());
      WriteBytes(body.Memory(), int32_t(body.Size()));
    }
  } catch (...) {
    // The writing state is cleared on this path too, so a failed write does not leave the
    // component marked.
    Component->ExcludeState(csWriting);
    throw;
  }
  Component->ExcludeState(csWriting);
}

void TWriter::WriteDescendent(TComponent* Root, TComponent* AAncestor) {
  // The roots and ancestors must be set before WriteComponent, which takes the inherited flag from
  // FAncestor, while WriteChild and the reference and handler names depend on the roots.
  FRoot = FLookupRoot = Root;
  FRootAncestor = AAncestor;
  FAncestor = AAncestor;
  WriteSignature();
  WriteComponent(Root);
}

// With no ancestor, values are compared with their defaults and no component is marked inherited.
void TWriter::WriteRootComponent(TComponent* Root) { WriteDescendent(Root, nullptr); }
