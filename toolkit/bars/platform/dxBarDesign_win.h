// Design-time tools of the customizing pop-up: the helper of each bar control
// class (which actions it hides, which editors add entries at the top) and
// the editors whose entries add new items after the customizing link. They
// act only at design time, which a program reaches through a designer object.
#pragma once

#include "dxBarSubMenu_win.h"
#include "dxBarCustomizingEntries.h"

class TdxBarControlEditor;

// The helper's answers are class-level: an instance is made for each question.
class TCustomdxBarControlDesignHelper : public TObject {
  VAMIRE_CLASS(TCustomdxBarControlDesignHelper, TObject)
 public:
  virtual bool ShowsAllViewLevels() { return false; }
  void FilterActions(uint16_t& Actions) { Actions = dxBarFilterActions(Actions, GetHiddenActions()); }
  // Appends the editor classes whose entries the pop-up offers.
  virtual void GetEditors(std::vector<TClass>& AList);
  virtual uint16_t GetHiddenActions() { return dxBarHiddenActionsDefault; }
};

// Toolbars keep the paint styles.
class TdxBarControlDesignHelper : public TCustomdxBarControlDesignHelper {
  VAMIRE_CLASS(TdxBarControlDesignHelper, TCustomdxBarControlDesignHelper)
 public:
  uint16_t GetHiddenActions() override { return dxBarHiddenActionsToolbar; }
};

// Menus keep most recently used and can take separators.
class TdxBarSubMenuControlDesignHelper : public TCustomdxBarControlDesignHelper {
  VAMIRE_CLASS(TdxBarSubMenuControlDesignHelper, TCustomdxBarControlDesignHelper)
 public:
  void GetEditors(std::vector<TClass>& AList) override;
  uint16_t GetHiddenActions() override { return dxBarHiddenActionsSubMenu; }
};

// The application menu's rows answer as a menu's; the helper is its own so that
// one registered for menus does not reach the application menu.
class TdxBarApplicationMenuControlDesignHelper : public TdxBarSubMenuControlDesignHelper {
  VAMIRE_CLASS(TdxBarApplicationMenuControlDesignHelper, TdxBarSubMenuControlDesignHelper)
};

// One entry of the customizing pop-up that adds an item of its class.
class TdxBarControlEditor : public TObject {
  VAMIRE_CLASS(TdxBarControlEditor, TObject)
 public:
  virtual TClass GetItemClass(const String& AName) = 0;
  virtual String Caption() = 0;
  // The entry clicks this editor and is enabled while the owner is editable.
  virtual void InitEntry(TdxBarItemLink* ALink);
  virtual TClass GetEntryClass();
  virtual void ItemAdded(TdxBarItemLink*, const String&) {}
  // Adds the editor's entry to Links.
  virtual void AddEntries(TdxBarItemLinks* ALinks);

 protected:
  void EntryClick(TObject* Sender);
};

class TdxAddSubItemEditor : public TdxBarControlEditor {
  VAMIRE_CLASS(TdxAddSubItemEditor, TdxBarControlEditor)
 public:
  TClass GetItemClass(const String&) override;
  String Caption() override;
};

class TdxAddButtonEditor : public TdxBarControlEditor {
  VAMIRE_CLASS(TdxAddButtonEditor, TdxBarControlEditor)
 public:
  TClass GetItemClass(const String&) override;
  String Caption() override;
};

class TdxAddLargeButtonEditor : public TdxBarControlEditor {
  VAMIRE_CLASS(TdxAddLargeButtonEditor, TdxBarControlEditor)
 public:
  TClass GetItemClass(const String&) override;
  String Caption() override;
};

class TdxAddSeparatorEditor : public TdxBarControlEditor {
  VAMIRE_CLASS(TdxAddSeparatorEditor, TdxBarControlEditor)
 public:
  TClass GetItemClass(const String&) override;
  String Caption() override;
};

// A sub item with one entry per offered item class, captioned with the class name.
class TdxItemsEditorEx : public TdxBarControlEditor {
  VAMIRE_CLASS(TdxItemsEditorEx, TdxBarControlEditor)
 public:
  TClass GetItemClass(const String& AName) override;
  String Caption() override;
  TClass GetEntryClass() override;
  void AddEntries(TdxBarItemLinks* ALinks) override;
  virtual void FillEntries(TdxBarItemLinks* ALinks);

 private:
  void ClassEntryClick(TObject* Sender);
};
