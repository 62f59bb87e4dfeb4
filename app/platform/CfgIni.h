// The settings object on a file beside the program ("cfg.ini" or
// "矩阵名称.ini"): the runtime's TIniFile, uncached, so every read goes to the
// file and every write reaches it at once. Text crosses the file in the ANSI
// code page (936 for the console, D-1).
#pragma once

#include "IniFiles.h"
#include "Settings.h"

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
  // TSettingsWriteBack lives.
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
