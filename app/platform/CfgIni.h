// The settings object on a file beside the program ("cfg.ini" or
// "矩阵名称.ini"): the runtime's TIniFile, uncached, so every read goes to the
// file and every write reaches it at once. Text crosses the file in the ANSI
// code page (936 for the console, D-1).
//
// The platform's writer rewrites the whole file for every key (cut, then
// written), so a crash, a power loss or a full disk in between would leave
// it empty or cut. The keys are therefore written through the same
// private-profile functions into a copy of the console's own beside the file
// ("cfg.ini.<process id>.new"), which is read back whole and then takes the
// file's place in one rename; a last good copy ("cfg.ini.bak") is made from
// what was read back, and a file found cut, whoever wrote it last, gets back
// from it what the cut took (MendSettingsFile), at start
// (KeepSettingsFileWhole) or with the next change. From the console's look
// at the file until just before the rename, other programs may read the
// file but not write, rename or delete it. A TSettingsBatch makes several writes (a dialog's
// keys) one such replacement. Consoles sharing a folder take turns: one
// writes the file at a time, from the file as the last one left it.
#pragma once

#include "IniFiles.h"
#include "Settings.h"

// A value the file cannot give back as it was typed: nothing was written. Its
// message names what the file cannot hold, in the UI language.
VAMIRE_EXCEPTION(ESettingNotStorable, EIniFileException)

class TCfgIni : public ISettingsStore {
 public:
  // A file name without a folder is taken from the program's folder, never
  // from the current directory.
  explicit TCfgIni(const String& fileName = CfgFileName);

  String ReadString(const String& section, const String& key, const String& def) override;
  // A value the file holds already is not written again, so a file the
  // console may not write (read-only, a locked-down folder) stays quiet until
  // a setting really changes. A refused write raises EIniFileException, shown
  // to the operator as a setting that could not be saved, except while a
  // TSettingsWriteBack lives: so does a file that cannot be read (only a
  // missing one is no file) and one another console keeps writing. A value that would not read back as it is
  // (blanks or like quotes around it, a line break, a character the code
  // page lacks) raises ESettingNotStorable before anything is written.
  void WriteString(const String& section, const String& key, const String& value) override;
  // One read of the file for all the keys.
  std::vector<String> ReadStrings(const String& section, const std::vector<String>& keys,
                                  const String& def) override;
  const String& FileName() const { return FIni.FileName(); }

 private:
  TIniFile FIni;
};

// While it lives, writes that the file refuses are dropped without a word:
// for the main window's show, whose controls write back what was just read
// from the file, so nothing the operator chose is lost by them.
class TSettingsWriteBack {
 public:
  TSettingsWriteBack();
  ~TSettingsWriteBack();
  TSettingsWriteBack(const TSettingsWriteBack&) = delete;
  TSettingsWriteBack& operator=(const TSettingsWriteBack&) = delete;
};

// While one lives (on the GUI thread, which alone writes the settings), the
// writes of every TCfgIni go into the copies, and reads see them there.
// Commit replaces each file written once; a batch gone without Commit (an
// action stopped by a refusal) leaves every file as it was. Batches inside
// one join it: the outermost decides.
class TSettingsBatch {
 public:
  TSettingsBatch();
  ~TSettingsBatch();
  TSettingsBatch(const TSettingsBatch&) = delete;
  TSettingsBatch& operator=(const TSettingsBatch&) = delete;
  // Raises EIniFileException ("Unable to write to" the file) when a file
  // cannot be replaced or its copy does not read back whole, and
  // ESettingNotStorable when a value reads back otherwise than written; that
  // file is then left as it was.
  void Commit();

 private:
  bool FOutermost;
};

// At start, before anything reads the file: a settings file found cut short
// (MendSettingsFile) is mended from its last good copy, and the copies left
// by consoles that ended in a write are dropped. One changed by hand is kept
// as it is. While another console writes the file, nothing is touched.
void KeepSettingsFileWhole(const String& fileName = CfgFileName);

// Stands for the disk in tests: `written` is called with the copy's path
// after each write the platform's writer reports done (null: none).
void SetSettingsCopyWritten(void (*written)(const String& copy));
// Stands for other programs in tests: `held` is called with the file's path
// while the console holds the file, its copy ready to take its place, just
// before it lets the file go for the rename (null: none).
void SetSettingsFileHeld(void (*held)(const String& path));
