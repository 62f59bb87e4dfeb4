// Container items: lists of lines and collections of links whose menu links
// are made each time a menu shows them.
#include <windows.h>

#include "dxBarSubMenu_win.h"
#include "dxBar_internal.h"

// --- The container base --------------------------------------------------------------------

void TCustomdxBarContainerItem::Fill(TdxBarItemLinks* Links, TObjectList* Generated, int Index,
                                     TdxBarItemLink* AOriginal) {
  // AddLink reads both fields, so they hold just for the length of the filling. The scope guard
  // resets them even when a data handler throws. AOriginal may be null; the rows then copy
  // nothing.
  FFilling = true;
  FFillOriginal = AOriginal;
  TdxBarFinally clear([this] {
    FFilling = false;
    FFillOriginal = nullptr;
  });
  FillLinks(Links, Generated, Index);
}

void TCustomdxBarContainerItem::FillLinks(TdxBarItemLinks*, TObjectList*, int) {
  // A clearing that was asked for earlier happens first, so it cannot wipe what OnGetData is about
  // to add.
  if (FClearing) ClearItemList();
  // One filling serves every menu that shows the item at once.
  if (FPopulation == 0 && OnGetData) OnGetData(this);
  // Counts the fillings in use, and EndFill takes one off. Two menus open together raise it to 2
  // with one OnGetData call; after both have closed it is 0 and the next opening asks again.
  ++FPopulation;
}

TdxBarItemLink* TCustomdxBarContainerItem::AddLink(TdxBarItemLinks* Links, TObjectList* Generated, TdxBarItem* AItem,
                                                   int Index) {
  TdxBarItemLink* link = Links->AddLink();
  // AddLink appends, and the new link is then moved to its place. The index is held to the last
  // position: asking for 5 when there are now 3 links gives 2.
  link->SetIndex(std::min(Index, Links->Count() - 1));
  if (TdxBarItemLink* original = FFillOriginal) {
    // A generated row stands for the link that shows the item: a click on it
    // counts there, and it is as recent as that link. The original's own
    // caption and glyph are its, not the row's.
    link->SetOriginalLink(original->GetOriginalLink());
    // The paint style is copied only where the user has set one on the original. The set of user
    // defines is read, extended and written back, so the row's other marks stay.
    if (original->UserDefine().Contains(udPaintStyle)) {
      link->SetUserPaintStyle(original->UserPaintStyle());
      TdxBarUserDefines defines = link->UserDefine();
      defines.Include(udPaintStyle);
      link->SetUserDefine(defines);
    }
    link->SetViewLevels(original->ViewLevels());
  }
  link->SetItem(AItem);
  // After the item, which starts a link's recency anew.
  if (FFillOriginal) link->CopyUsageFrom(FFillOriginal);
  // The list is what EndFill later uses to find the rows it must take away.
  Generated->Add(link);
  return link;
}

void TCustomdxBarContainerItem::EndFill(TdxBarItemLinks* Links, TObjectList* Generated) {
  // Held at 0 so that an EndFill without its filling cannot make the count negative and stop
  // OnGetData from firing.
  if (FPopulation > 0) --FPopulation;
  if (!Generated) return;
  // A generated link whose item went (a form frees its buttons in any order)
  // went with it: only those still in the links are freed here.
  std::vector<TdxBarItemLink*> alive;
  for (int i = 0; Links && i < Links->Count(); ++i) alive.push_back(Links->Links(i));
  std::vector<TObject*> generated;
  for (int i = 0; i < Generated->Count(); ++i) generated.push_back(Generated->Items(i));
  const bool owns = Generated->OwnsObjects();
  // Ownership is switched off while the list is emptied, or an owning list would free its entries
  // here, including links already gone. The former setting is put back afterwards.
  Generated->SetOwnsObjects(false);
  Generated->Clear();
  Generated->SetOwnsObjects(owns);
  // The old pointers are compared, not followed, until they are known to be alive. With A, B and C
  // generated and only A and C still in the links, B is left alone.
  for (TObject* link : generated)
    if (std::find(alive.begin(), alive.end(), link) != alive.end()) link->Free();
}

bool TCustomdxBarContainerItem::InsertExpandedLinks(TdxBarItemLinks* ALinks, int AIndex, TObjectList* AExpanded) {
  ALinks->BeginUpdate();
  TdxBarFinally end([ALinks] { ALinks->EndUpdate(); });
  // The rows go right behind the container's link, which stays at AIndex meanwhile and serves as
  // their original. An index outside the links gives no original.
  Fill(ALinks, AExpanded, AIndex + 1, AIndex >= 0 && AIndex < ALinks->Count() ? ALinks->Links(AIndex) : nullptr);
  if (AExpanded->Count() > 0 && AIndex >= 0 && AIndex < ALinks->Count()) {
    // The first generated link takes the container link's place in the groups.
    auto* first = static_cast<TdxBarItemLink*>(AExpanded->Items(0));
    if (ALinks->Links(AIndex)->StoredBeginGroup()) first->SetBeginGroup(true);
  }
  // True tells ExpandContainerItems that the rows take the place of the container's link, which it
  // then moves out of the collection.
  return true;
}

void TCustomdxBarContainerItem::RemoveExpandedLinks(TdxBarItemLinks* ALinks, TObjectList* AExpanded) {
  ALinks->BeginUpdate();
  TdxBarFinally end([ALinks] { ALinks->EndUpdate(); });
  EndFill(ALinks, AExpanded);
}

void TCustomdxBarContainerItem::ContentChanged(TObject*) {
  if (CanReactToChanges()) VisibleChanged();
}

// --- List items ----------------------------------------------------------------------------

TdxBarListItem::TdxBarListItem(TComponent* AOwner)
    : TCustomdxBarContainerItem(AOwner),
      FPartWatch(std::make_unique<TcxFreeNotificator>(nullptr)),
      FItems(std::make_unique<TStringList>()) {
  FPartWatch->OnFreeNotification = TcxFreeNotificationEvent(this, &TdxBarListItem::PartFreed);
  FItems->OnChange = TNotifyEvent(static_cast<TCustomdxBarContainerItem*>(this), &TCustomdxBarContainerItem::ContentChanged);
}

TdxBarListItem::~TdxBarListItem() {
  // Unhooked first, so that no late change of the lines calls into an item that is being
  // destroyed.
  FItems->OnChange = TNotifyEvent();
  FreeButtons();
}

void TdxBarListItem::FreeButtons() {
  // The list is moved out before any button is freed. A removal through PartGone then cannot
  // change the vector this loop is walking.
  const std::vector<TdxBarButton*> buttons = std::move(FButtons);
  FButtons.clear();
  for (TdxBarButton* button : buttons) {
    FPartWatch->RemoveSender(button);
    button->Free();
  }
}

void TdxBarListItem::AddButton(TdxBarButton* AButton) {
  FButtons.push_back(AButton);
  // The buttons are made with the manager's owner as theirs, so they can be freed before this
  // item. The watch lets PartGone drop such a pointer in time.
  FPartWatch->AddSender(AButton);
}

void TdxBarListItem::PartGone(TComponent* AComponent) { std::erase(FButtons, AComponent); }

// Counts the lines before the current one without the "-" separators. With "A", "-", "B" and
// FItemIndex 2 the answer is 1; an index outside the lines gives -1.
int TdxBarListItem::DataIndex() const {
  if (FItemIndex < 0 || FItemIndex >= FItems->Count()) return -1;
  int data = 0;
  for (int i = 0; i < FItemIndex; ++i)
    if (FItems->Strings(i) != L"-") ++data;
  return data;
}

// The way back from DataIndex: for "A", "-", "B" the value 1 sets FItemIndex to 2.
void TdxBarListItem::SetDataIndex(int Value) {
  if (FItems->Count() == 0) {
    FItemIndex = -1;
    return;
  }
  int data = 0;
  for (int i = 0; i < FItems->Count(); ++i) {
    if (FItems->Strings(i) == L"-") continue;
    if (data == Value) {
      FItemIndex = i;
      return;
    }
    ++data;
  }
  // No line has this data index, negative values included. Count lies one past the last line, so
  // DataIndex reads it as -1.
  FItemIndex = FItems->Count();
}

void TdxBarListItem::ClearItemList() {
  // Buttons that a menu still shows are kept, judged by the first one's links. LineButton takes
  // them up again and gives them new contents.
  if (FButtons.empty() || FButtons.front()->LinkCount() == 0) {
    FreeButtons();
  }
  TCustomdxBarContainerItem::ClearItemList();
}

// Each opening shows the lines as they are now: a button made for an earlier
// opening takes its line's present caption, hint and check, and a line added
// since gets a button of its own.
TdxBarButton* TdxBarListItem::LineButton(int AEntry, int ALine) {
  TdxBarButton* button = AEntry < int(FButtons.size()) ? FButtons[size_t(AEntry)] : nullptr;
  if (!button) {
    button = new TdxBarButton(BarManager() ? BarManager()->Owner() : Owner());
    button->SetBarManager(BarManager());
    button->SetOnClick(TNotifyEvent(this, &TdxBarListItem::LineClick));
    AddButton(button);
  }
  // The action comes first, as assigning one can bring its own caption, hint and enabled state;
  // the settings below then have the last word.
  button->SetAction(Action());
  const bool checked = ShowCheck && ALine == FItemIndex;
  button->SetButtonStyle(checked ? bsChecked : bsDefault);
  button->SetDown(checked);
  const String text = GetDisplayText(ALine);
  String caption = text;
  if (ShowNumbers) {
    // The character with code i + 56 after "9": "A", "B", ...
    const wchar_t number = AEntry < 9 ? wchar_t(L'1' + AEntry) : wchar_t(AEntry + 56);
    // The "&" makes the number the row's access key: "Open" as entry 1 reads "&2 Open", and entry
    // 9 has character code 65, "A".
    caption = String(L"&") + number + L" " + text;
  }
  button->SetCaption(caption);
  button->SetHint(GetLineHint(ALine));
  // The tag takes the line's place in FItems to LineClick, which has no other way to tell the
  // buttons apart.
  button->SetTag(ALine);
  button->SetEnabled(Enabled());
  return button;
}

void TdxBarListItem::FillLinks(TdxBarItemLinks* Links, TObjectList* Generated, int Index) {
  // The base runs first because its OnGetData may still change the lines that the loop below
  // reads.
  TCustomdxBarContainerItem::FillLinks(Links, Generated, Index);
  bool beginGroup = true;
  int generated = 0;
  for (int n = 0; n < FItems->Count(); ++n) {
    if (FItems->Strings(n) == L"-") {
      // A separator makes no link, it only marks the next line as the start of a group. Several in
      // a row therefore act as one, and one at the end shows nothing.
      beginGroup = true;
      continue;
    }
    TdxBarItemLink* link = AddLink(Links, Generated, LineButton(generated, n), Index + generated);
    link->SetBeginGroup(beginGroup);
    beginGroup = false;
    ++generated;
  }
}

void TdxBarListItem::LineClick(TObject* Sender) {
  // Stored before the click is passed on, so that a handler finds the chosen line in FItemIndex.
  FItemIndex = int(static_cast<TdxBarButton*>(Sender)->Tag());
  DoClick();
}

void TdxBarListItem::DoClick() {
  for (int i = 0; i < LinkCount(); ++i)
    if (TdxBarItemControl* control = Links(i)->Control(); control && control->IsActive()) return;
  TCustomdxBarContainerItem::DoClick();
}

TdxBarSubMenuControl* TCustomdxBarContainerItem::CreateSubMenuControl() {
  return new TContainerItemSubMenuControl(BarManager(), this);
}

// --- Container items -----------------------------------------------------------------------

TdxBarContainerItem::TdxBarContainerItem(TComponent* AOwner) : TCustomdxBarContainerItem(AOwner) {
  ItemLinks()->OnChange = TNotifyEvent(static_cast<TCustomdxBarContainerItem*>(this), &TCustomdxBarContainerItem::ContentChanged);
}

void TdxBarContainerItem::FillLinks(TdxBarItemLinks* Links, TObjectList* Generated, int Index) {
  TCustomdxBarContainerItem::FillLinks(Links, Generated, Index);
  // When the item's own links are the target, copying would grow the collection that the loop
  // reads. The filling has been counted by now, so a later EndFill still balances.
  if (Links == ItemLinks()) return;
  Links->BeginUpdate();
  TdxBarFinally end([Links] { Links->EndUpdate(); });
  for (int i = 0; i < ItemLinks()->Count(); ++i) {
    TdxBarItemLink* own = ItemLinks()->Links(i);
    TdxBarItemLink* copy = AddLink(Links, Generated, own->Item(), Index + i);
    copy->Assign(own);
    // Set after Assign, and in place of the original that AddLink gave: a copy stands for the
    // container's own link, not for the link that shows the container.
    copy->SetOriginalLink(own);
    // The first copy starts a group just when FirstLinkBeginsGroup says so, whatever its own flag.
    // The later ones follow their stored flag.
    copy->SetBeginGroup(i == 0 && FirstLinkBeginsGroup() ? true : own->StoredBeginGroup() && i > 0);
  }
}

// Its menu inlining a nested container while it makes its controls changes
// these links: the bars showing the item must not be rebuilt from under it.
bool TdxBarContainerItem::CanReactToChanges() {
  if (!TCustomdxBarContainerItem::CanReactToChanges()) return false;
  TCustomdxBarControl* bar = ItemLinks()->BarControl();
  return !(bar && (bar->State() & (bcsCreatingControls | bcsDestroyingControls)));
}

bool TdxBarContainerItem::IsShownAtRunTime() {
  // With a data handler the contents are known only at opening, so the item counts as shown.
  // Without one, an empty container is hidden, and so is one whose items are all hidden.
  if (OnGetData) return true;
  if (ItemLinks()->Count() == 0) return false;
  bool anyItem = false;
  for (int i = 0; i < ItemLinks()->Count(); ++i)
    if (TdxBarItem* item = ItemLinks()->Links(i)->Item()) {
      anyItem = true;
      if (item->IsShownNow()) return true;
    }
  return !anyItem;
}

// --- Extra-pane list items -----------------------------------------------------------------

TdxBarExtraPaneListItem::~TdxBarExtraPaneListItem() {
  if (FHeading) {
    // The watch ends first, so freeing the heading sends no notice back into this item.
    FPartWatch->RemoveSender(FHeading);
    FHeading->Free();
  }
}

void TdxBarExtraPaneListItem::PartGone(TComponent* AComponent) {
  TdxBarListItem::PartGone(AComponent);
  // With the pointer cleared, the next filling makes a new heading.
  if (AComponent == FHeading) FHeading = nullptr;
}

String TdxBarExtraPaneListItem::GetDisplayText(int Index) {
  auto* line = dynamic_cast<TdxBarExtraPaneLine*>(Items()->Objects(Index));
  String text = line ? line->DisplayText : Items()->Strings(Index);
  if (OnGetDisplayText) OnGetDisplayText(this, Index, text);
  // The last resort, after the line's text and the handler both left it empty: "C:\docs\plan.txt"
  // shows as "plan".
  if (text.empty() && line) text = ChangeFileExt(ExtractFileName(line->FileName), String());
  return text;
}

void TdxBarExtraPaneListItem::FillLinks(TdxBarItemLinks* Links, TObjectList* Generated, int Index) {
  // One place is left free for the heading, which is added last at Index. In an empty menu the
  // first line is held to 0, and the heading put in at 0 pushes the lines down.
  TdxBarListItem::FillLinks(Links, Generated, Index + 1);
  bool images = false;
  int generated = 0;
  for (int n = 0; n < Items()->Count(); ++n) {
    if (Items()->Strings(n) == L"-") continue;
    auto* line = dynamic_cast<TdxBarExtraPaneLine*>(Items()->Objects(n));
    // The counter skips separators as the line buttons do, so it names the button made for this
    // line.
    if (line && line->ImageIndex != -1 && generated < ButtonCount()) {
      Button(generated)->SetImageIndex(line->ImageIndex);
      images = true;
    }
    ++generated;
  }
  // One line with an image switches every row to caption and glyph, so the rows of a list share
  // one style.
  for (int i = 0; i < ButtonCount(); ++i) Button(i)->SetPaintStyle(images ? psCaptionGlyph : psStandard);
  if (!FHeading) {
    FHeading = new TdxBarLabel(BarManager() ? BarManager()->Owner() : Owner());
    FHeading->SetBarManager(BarManager());
    FPartWatch->AddSender(FHeading);
  }
  FHeading->SetCaption(Caption());
  AddLink(Links, Generated, FHeading, Index);
}

// --- Their controls ------------------------------------------------------------------------

bool TdxBarContainerItemControl::CanSelect() {
  return !(Parent() && Parent()->IsCustomizing()) && TdxBarSubItemControl::CanSelect();
}

String TdxBarContainerItemControl::Caption() {
  const String caption = TdxBarSubItemControl::Caption();
  return InMenu() ? L"(" + caption + L")" : caption;
}

void TdxBarContainerItemControl::DropDown(bool ByMouse) {
  auto* container = dynamic_cast<TCustomdxBarContainerItem*>(Item());
  if (!container || (Parent() && Parent()->IsCustomizing())) return;
  TdxBarSubItemControl::DropDown(ByMouse);
}

TContainerItemSubMenuControl::TContainerItemSubMenuControl(TComponent* AOwner, TCustomdxBarContainerItem* AContainer)
    : TdxBarSubMenuControl(AOwner),
      FContainer(AContainer),
      FContainerLink(CreateObjectLink(AContainer)),
      FGenerated(std::make_unique<TObjectList>()) {}

TContainerItemSubMenuControl::~TContainerItemSubMenuControl() {
  // Reached with FFilled still set when DestroyItemControls did not give the rows back. The
  // container is used only while the object link still has its target.
  if (FFilled && FContainerLink->Target()) FContainer->EndFill(ItemLinks(), FGenerated.get());
  FreeObjectLink(FContainerLink);
}

void TContainerItemSubMenuControl::CreateItemControls() {
  if (!FFilled && ItemLinks() && FContainerLink->Target()) {
    // Set before the filling, so that a second call to CreateItemControls meanwhile adds no second
    // set of rows. The base then makes controls for the rows just added.
    FFilled = true;
    ItemLinks()->BeginUpdate();
    TdxBarFinally end([this] { ItemLinks()->EndUpdate(); });
    FContainer->Fill(ItemLinks(), FGenerated.get(), 0, OpenerSubItem ? OpenerSubItem->ItemLink() : nullptr);
  }
  TdxBarSubMenuControl::CreateItemControls();
}

void TContainerItemSubMenuControl::DestroyItemControls() {
  TdxBarSubMenuControl::DestroyItemControls();
  if (FFilled && FContainerLink->Target()) {
    // The controls have gone before their links. The flag is cleared before EndFill, so the
    // destructor does not take the same filling off the count again.
    FFilled = false;
    FContainer->EndFill(ItemLinks(), FGenerated.get());
  }
}
