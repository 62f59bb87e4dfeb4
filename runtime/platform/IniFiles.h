// Ini files: the abstract ini object that settings and layouts are written
// through; TIniFile on the platform's private-profile functions, TMemIniFile
// holding the whole file in memory, and TRegistryIniFile whose sections are
// registry keys.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "Classes.h"
#include "IniSection.h"
#include "Streams.h"

VAMIRE_EXCEPTION(EIniFileException, Exception)

extern const TResStringRec SIniFileWriteError;  // "Unable to write to %s"

// An ini file's text as the profile functions read its bytes: in the ANSI
// code page (D-1). False for a file they read otherwise (one that starts
// with a byte-order mark), which is theirs to read.
bool ProfileTextOfBytes(const std::string& bytes, std::wstring& text);

// Sections of named string values, with integers, booleans and binary data
// stored as text.
class TCustomIniFile : public TObject {
  VAMIRE_CLASS(TCustomIniFile, TObject)
 public:
  explicit TCustomIniFile(const String& FileName) : FFileName(FileName) {}
  const String& FileName() const { return FFileName; }

  virtual String ReadString(const String& Section, const String& Ident, const String& Default) = 0;
  virtual void WriteString(const String& Section, const String& Ident, const String& Value) = 0;
  // Decimal, "$" or "0x" hexadecimal; a missing or damaged value gives Default.
  virtual int32_t ReadInteger(const String& Section, const String& Ident, int32_t Default);
  virtual void WriteInteger(const String& Section, const String& Ident, int32_t Value);
  // True when the stored integer is not 0; written as "1" or "0".
  virtual bool ReadBool(const String& Section, const String& Ident, bool Default);
  virtual void WriteBool(const String& Section, const String& Ident, bool Value);
  // Binary values are stored as two hexadecimal digits per byte. Reading
  // writes the bytes at Value's position and leaves the position at their
  // start; decoding stops at the first pair that is not hexadecimal. Answers
  // the number of bytes read. Writing stores Value from its position to its end.
  virtual int ReadBinaryStream(const String& Section, const String& Name, TStream* Value);
  virtual void WriteBinaryStream(const String& Section, const String& Name, TStream* Value);

  // Key names of a section, section names, and "key=value" lines of a section.
  virtual void ReadSection(const String& Section, TStrings* Strings) = 0;
  virtual void ReadSections(TStrings* Strings) = 0;
  virtual void ReadSectionValues(const String& Section, TStrings* Strings);
  // A section exists when it holds a key.
  bool SectionExists(const String& Section);
  virtual bool ValueExists(const String& Section, const String& Ident);
  virtual void EraseSection(const String& Section) = 0;
  virtual void DeleteKey(const String& Section, const String& Ident) = 0;
  // Makes pending writes reach the file.
  virtual void UpdateFile() = 0;

 protected:
  void SetFileName(const String& Value) { FFileName = Value; }

 private:
  String FFileName;
};

// An ini file read and written through GetPrivateProfileStringW and
// WritePrivateProfileStringW, uncached: every read goes to the file and every
// write reaches it at once, so several objects on one file see each other's
// writes. A file that is not UTF-16 stays in the ANSI code page (D-1). A name
// without a folder is looked up in the Windows folder by the platform, so
// callers pass full paths. Write failures raise EIniFileException
// "Unable to write to %s".
class TIniFile : public TCustomIniFile {
  VAMIRE_CLASS(TIniFile, TCustomIniFile)
 public:
  using TCustomIniFile::TCustomIniFile;

  // Values of any length are read whole.
  String ReadString(const String& Section, const String& Ident, const String& Default) override;
  void WriteString(const String& Section, const String& Ident, const String& Value) override;
  void ReadSection(const String& Section, TStrings* Strings) override;
  void ReadSections(TStrings* Strings) override;
  // The whole section in one read of the file, each value as ReadString
  // answers it (a name twice: its first value both times).
  void ReadSectionValues(const String& Section, TStrings* Strings) override;
  std::vector<TIniEntry> ReadSectionEntries(const String& Section);
  // The values of Idents in one read of the section, each as ReadString
  // answers it; Default for those missing.
  std::vector<String> ReadValues(const String& Section, const std::vector<String>& Idents, const String& Default);
  bool ValueExists(const String& Section, const String& Ident) override;
  void EraseSection(const String& Section) override;
  void DeleteKey(const String& Section, const String& Ident) override;
  void UpdateFile() override;
};

// The whole ini text in memory: read from the file (ANSI code page, D-1) when
// it is made, written back only by UpdateFile. Section and key names ignore
// case unless CaseSensitive is set. With an empty file name it lives in
// memory only; GetStrings/SetStrings move its text to and from a list.
class TMemIniFile : public TCustomIniFile {
  VAMIRE_CLASS(TMemIniFile, TCustomIniFile)
 public:
  explicit TMemIniFile(const String& FileName);
  ~TMemIniFile() override;

  String ReadString(const String& Section, const String& Ident, const String& Default) override;
  void WriteString(const String& Section, const String& Ident, const String& Value) override;
  void ReadSection(const String& Section, TStrings* Strings) override;
  void ReadSections(TStrings* Strings) override;
  void ReadSectionValues(const String& Section, TStrings* Strings) override;
  void EraseSection(const String& Section) override;
  void DeleteKey(const String& Section, const String& Ident) override;
  // Writes the text to the file in the ANSI code page; nothing without a name.
  void UpdateFile() override;

  void Clear();
  // The ini text, one line per entry: "[section]", its "key=value" lines and
  // an empty line after each section.
  void GetStrings(TStrings* List);
  // Replaces the content with the ini text of List. Blank lines and lines
  // starting with ";" are skipped; blanks around names and values are dropped.
  void SetStrings(TStrings* List);
  // Takes another file name; with Reload the content is read from it.
  void Rename(const String& FileName, bool Reload);
  bool CaseSensitive() const { return FSections.CaseSensitive(); }
  void SetCaseSensitive(bool Value);

 private:
  TStringList* Section(const String& Name) const;
  TStringList* AddSection(const String& Name);
  void LoadValues();
  // Lookups go through tables of the names as compared (folded unless case
  // counts): a layout writes hundreds of sections of a dozen values, and a
  // scan of every section and line per value made writing it quadratic.
  String Fold(const String& Name) const;
  int IndexOfKey(TStringList* Lines, const String& Ident) const;
  void ForgetIndex();

  TStringList FSections;  // each entry's object is the section's lines
  struct TIndex;
  std::unique_ptr<TIndex> FIndex;
};

class TRegistry;

extern const TResStringRec SRegCreateFailed;  // "Failed to create key %s"

// An ini object over the registry: FileName is a key path below
// HKEY_CURRENT_USER (made when missing); a section is a sub-key of it, or a
// key path from the root when it starts with "\". Integers and booleans are
// DWORD values, binary data binary values; values stored as text are read too.
// The key of the section last used stays open until another section is used
// or the object goes: a layout reads or writes a section's values in a row.
class TRegistryIniFile : public TCustomIniFile {
  VAMIRE_CLASS(TRegistryIniFile, TCustomIniFile)
 public:
  explicit TRegistryIniFile(const String& FileName, REGSAM AAccess = KEY_ALL_ACCESS);
  ~TRegistryIniFile() override;

  String ReadString(const String& Section, const String& Ident, const String& Default) override;
  void WriteString(const String& Section, const String& Ident, const String& Value) override;
  int32_t ReadInteger(const String& Section, const String& Ident, int32_t Default) override;
  void WriteInteger(const String& Section, const String& Ident, int32_t Value) override;
  int ReadBinaryStream(const String& Section, const String& Name, TStream* Value) override;
  void WriteBinaryStream(const String& Section, const String& Name, TStream* Value) override;
  void ReadSection(const String& Section, TStrings* Strings) override;
  void ReadSections(TStrings* Strings) override;
  void ReadSectionValues(const String& Section, TStrings* Strings) override;
  void EraseSection(const String& Section) override;
  void DeleteKey(const String& Section, const String& Ident) override;
  // Registry writes need no flushing.
  void UpdateFile() override {}
  // For a reader that takes a whole store at once: while on, listing a
  // section's names (ReadSection) reads its values with them, and reads of
  // that section are answered from them until anything is written through
  // this object.
  void SetReadWholeSections(bool Value);

 private:
  String SectionPath(const String& Section) const;
  // The section's key opened for reading, or null when it does not exist.
  TRegistry* ReadKey(const String& Section);
  // A value's type and data, read from the section's key or the values read
  // with its names. False when there is no such value.
  bool ReadValue(const String& Section, const String& Ident, DWORD& Type, std::vector<BYTE>& Data);
  // Runs Op on the section's key, made when missing.
  void WriteKey(const String& Section, const std::function<void(TRegistry&)>& Op);
  void CloseSection();

  REGSAM FAccess;
  std::unique_ptr<TRegistry> FReg;
  String FOpenPath;            // the section path of FReg's open key
  bool FOpenForWrite = false;  // the open key has FAccess, not only read rights
  // The open key was made by this object and holds only what it wrote since:
  // a value written as text there is in FTextNames (folded), any other is not text.
  bool FOpenCreated = false;
  std::vector<String> FTextNames;
  struct TSections;
  std::unique_ptr<TSections> FWholeSections;  // the sections read whole, while reading so
};
