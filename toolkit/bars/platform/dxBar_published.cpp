// What a form file holds of a bar manager, its bars and its image settings, and
// the manager's streaming: the defined properties, the read count, the Loaded
// sequence, renaming at design time and the order of its children.
#include <algorithm>

#include "DialogService.h"
#include "cxControlsBase.h"
#include "dxBarCaptionButtons_win.h"
#include "dxBarStrs.h"
#include "dxBarDock_win.h"
#include "dxBarSubMenu_win.h"
#include "dxBar_internal.h"
#include "dxScreenTip_win.h"

using enum TdxBarItemMergeKind;

using M = TdxBarManager;
using IO = TdxBarImageOptions;

// A Default here only decides what is left out of the form file: a property equal to it is not
// written, and nothing sets it on reading. The constructor therefore has to start each such
// property at the same value, so changing one side alone makes forms saved earlier come back
// different. The image entries marked Stored(false) repeat names found in TdxBarImageOptions; they
// stay in the table so that a form file naming them on the manager can still be read, while saving
// puts those values under ImageOptions.
VAMIRE_PUBLISHED(TdxBarManager,
                 Prop(L"AllowCallFromAnotherForm", &M::AllowCallFromAnotherForm).Default(false),
                 Prop(L"AllowReset", &M::AllowReset).Default(true),
                 Prop(L"AlwaysMerge", &M::AlwaysMerge).Default(false),
                 Prop(L"AlwaysSaveText", &M::AlwaysSaveText).Default(false),
                 Prop(L"AutoAlignBars", &M::AutoAlignBars, &M::SetAutoAlignBars).Default(false),
                 Prop(L"AutoDockColor", &M::AutoDockColor, &M::SetAutoDockColor).Default(true),
                 Prop(L"AutoHideEmptyBars", &M::AutoHideEmptyBars, &M::SetAutoHideEmptyBars).Default(false),
                 Prop(L"Scaled", &M::Scaled, &M::SetScaled).Default(true),
                 // The system's menu font is taken again where the file is read, so only a
                 // font of one's own is written: reading it back would turn UseSystemFont off.
                 Prop(L"Font", &M::Font, &M::SetFont).Stored(&M::IsFontStored),
                 Prop(L"ButtonArrowWidth", &M::ButtonArrowWidth, &M::SetButtonArrowWidth).Default(int64_t(11)),
                 Prop(L"CanCustomize", &M::CanCustomize).Default(true),
                 Prop(L"Categories", &M::Categories, &M::SetCategories),
                 Prop(L"DockColor", &M::DockColor, &M::SetDockColor).Idents(&ColorIdentMapper)
                     .Default(clBtnFace).Stored(&M::IsDockColorStored),
                 Prop(L"FlatCloseButton", &M::FlatCloseButton, &M::SetFlatCloseButton).Default(false),
                 Prop(L"HelpButtonGlyph", &M::HelpButtonGlyph, &M::SetHelpButtonGlyph),
                 Prop(L"HelpContext", &M::HelpContext).Default(int64_t(0)),
                 Prop(L"HideFloatingBarsWhenInactive", &M::HideFloatingBarsWhenInactive,
                      &M::SetHideFloatingBarsWhenInactive).Default(true),
                 Prop(L"ImageOptions", &M::ImageOptions, &M::SetImageOptions),
                 Prop(L"DisabledImages", &M::DisabledImages, &M::SetDisabledImages).Stored(false),
                 Prop(L"DisabledLargeImages", &M::DisabledLargeImages, &M::SetDisabledLargeImages).Stored(false),
                 Prop(L"HotImages", &M::HotImages, &M::SetHotImages).Stored(false),
                 Prop(L"Images", &M::Images, &M::SetImages).Stored(false),
                 Prop(L"LargeImages", &M::LargeImages, &M::SetLargeImages).Stored(false),
                 Prop(L"ImageListBkColor", &M::ImageListBkColor, &M::SetImageListBkColor).Stored(false),
                 Prop(L"LargeIcons", &M::LargeIcons, &M::SetLargeIcons).Stored(false),
                 Prop(L"MakeDisabledImagesFaded", &M::MakeDisabledImagesFaded, &M::SetMakeDisabledImagesFaded)
                     .Stored(false),
                 Prop(L"StretchGlyphs", &M::StretchGlyphs, &M::SetStretchGlyphs).Stored(false),
                 Prop(L"UseLargeImagesForLargeIcons", &M::UseLargeImagesForLargeIcons,
                      &M::SetUseLargeImagesForLargeIcons).Stored(false),
                 Prop(L"IniFileName", &M::IniFileName),
                 Prop(L"LargeButtonArrowWidth", &M::LargeButtonArrowWidth, &M::SetLargeButtonArrowWidth)
                     .Default(int64_t(13)),
                 Prop(L"LookAndFeel", &M::LookAndFeel, &M::SetLookAndFeel),
                 Prop(L"MenuAnimations", &M::MenuAnimations, &M::SetMenuAnimations).Default(maNone),
                 Prop(L"MenusShowRecentItemsFirst", &M::MenusShowRecentItemsFirst, &M::SetMenusShowRecentItemsFirst)
                     .Default(true),
                 Prop(L"MostRecentItemsPercents", &M::MostRecentItemsPercents, &M::SetMostRecentItemsPercents)
                     .Default(int64_t(95)),
                 Prop(L"NotDocking", &M::NotDocking, &M::SetNotDocking).Default(TdxBarDockingStyles{}),
                 Prop(L"PopupMenuLinks", &M::PopupMenuLinks, &M::SetPopupMenuLinks),
                 Prop(L"RegistryPath", &M::RegistryPath, &M::SetRegistryPath),
                 Prop(L"ShowCloseButton", &M::ShowCloseButton, &M::SetShowCloseButton).Default(false),
                 Prop(L"ShowFullMenusAfterDelay", &M::ShowFullMenusAfterDelay, &M::SetShowFullMenusAfterDelay)
                     .Default(true),
                 Prop(L"ShowHelpButton", &M::ShowHelpButton, &M::SetShowHelpButton).Default(false),
                 Prop(L"ShowHint", &M::ShowHint, &M::SetShowHint).Default(true),
                 Prop(L"ShowHintForDisabledItems", &M::ShowHintForDisabledItems).Default(true),
                 Prop(L"ShowShortCutInHint", &M::ShowShortCutInHint, &M::SetShowShortCutInHint).Default(false),
                 Prop(L"StoreInIniFile", &M::StoreInIniFile).Default(false),
                 Prop(L"StoreInRegistry", &M::StoreInRegistry).Default(false),
                 Prop(L"Style", &M::Style, &M::SetStyle).Default(bmsUseLookAndFeel),
                 Prop(L"SunkenBorder", &M::SunkenBorder, &M::SetSunkenBorder).Default(false),
                 Prop(L"UseF10ForMenu", &M::UseF10ForMenu).Default(true),
                 Prop(L"UseFullReset", &M::UseFullReset).Default(false),
                 Prop(L"UseSystemFont", &M::UseSystemFont, &M::SetUseSystemFont).Default(true),
                 Prop(L"WaitForDockingTime", &M::WaitForDockingTime, &M::SetWaitForDockingTime).Default(int64_t(21)),
                 Prop(L"OnBarAdd", &M::OnBarAdd), Prop(L"OnBarAfterReset", &M::OnBarAfterReset),
                 Prop(L"OnBarBeforeReset", &M::OnBarBeforeReset), Prop(L"OnBarClose", &M::OnBarClose),
                 Prop(L"OnBarDelete", &M::OnBarDelete), Prop(L"OnBarDockingStyleChange", &M::OnBarDockingStyleChange),
                 Prop(L"OnBarVisibleChange", &M::OnBarVisibleChange), Prop(L"OnClickItem", &M::OnClickItem),
                 Prop(L"OnCloseButtonClick", &M::OnCloseButtonClick), Prop(L"OnDocking", &M::OnDocking),
                 Prop(L"OnHelpButtonClick", &M::OnHelpButtonClick),
                 Prop(L"OnHideCustomizingForm", &M::OnHideCustomizingForm),
                 Prop(L"OnItemLinkAdd", &M::OnItemLinkAdd), Prop(L"OnItemLinkChange", &M::OnItemLinkChange),
                 Prop(L"OnItemLinkDelete", &M::OnItemLinkDelete), Prop(L"OnMergeItemLink", &M::OnMergeItemLink),
                 Prop(L"OnShowCustomizingForm", &M::OnShowCustomizingForm))

VAMIRE_PUBLISHED(TdxBarImageOptions,
                 Prop(L"CacheGlyphs", &IO::CacheGlyphs, &IO::SetCacheGlyphs).Default(true),
                 Prop(L"DisabledImages", &IO::DisabledImages, &IO::SetDisabledImages),
                 Prop(L"DisabledLargeImages", &IO::DisabledLargeImages, &IO::SetDisabledLargeImages),
                 Prop(L"HotImages", &IO::HotImages, &IO::SetHotImages),
                 Prop(L"ImageListBkColor", &IO::ImageListBkColor, &IO::SetImageListBkColor).Idents(&ColorIdentMapper)
                     .Default(int64_t(0xFF00FF)),
                 Prop(L"Images", &IO::Images, &IO::SetImages),
                 Prop(L"LargeIcons", &IO::LargeIcons, &IO::SetLargeIcons).Default(false),
                 Prop(L"LargeImages", &IO::LargeImages, &IO::SetLargeImages),
                 Prop(L"MakeDisabledImagesFaded", &IO::MakeDisabledImagesFaded, &IO::SetMakeDisabledImagesFaded)
                     .Default(false),
                 Prop(L"SmoothGlyphs", &IO::SmoothGlyphs, &IO::SetSmoothGlyphs).Default(false),
                 Prop(L"StretchGlyphs", &IO::StretchGlyphs, &IO::SetStretchGlyphs).Default(true),
                 Prop(L"UseLargeImagesForLargeIcons", &IO::UseLargeImagesForLargeIcons,
                      &IO::SetUseLargeImagesForLargeIcons).Default(false),
                 Prop(L"UseLeftBottomPixelAsTransparent", &IO::UseLeftBottomPixelAsTransparent,
                      &IO::SetUseLeftBottomPixelAsTransparent).Default(true))

using B = TdxBar;
// Position, size, row and visibility carry NoDefault, so they are written whatever their value,
// zero and false included, and a saved bar does not depend on the constructor's starting values
// for them. Where Default and Stored stand together, as on DockedDockingStyle, both have to agree
// before anything is written: the value differs from dsTop and IsDockedDockingStyleStored returns
// true. AllowReset, KeyTip and the other entries with a single accessor are assigned without a
// setter, so reading them has no side effect on the bar.
VAMIRE_PUBLISHED(TdxBar,
                 Prop(L"AllowClose", &B::AllowClose, &B::SetAllowClose).Default(true),
                 Prop(L"AllowCustomizing", &B::AllowCustomizing).Default(true),
                 Prop(L"AllowQuickCustomizing", &B::AllowQuickCustomizing, &B::SetAllowQuickCustomizing).Default(true),
                 Prop(L"AllowReset", &B::AllowReset).Default(true),
                 Prop(L"AlphaBlendValue", &B::AlphaBlendValue, &B::SetAlphaBlendValue).Default(int64_t(255)),
                 Prop(L"BorderStyle", &B::BorderStyle, &B::SetBorderStyle).Default(bbsSingle),
                 Prop(L"Caption", &B::Caption, &B::SetCaption).NoDefault(),
                 Prop(L"CaptionButtons", &B::CaptionButtons, &B::SetCaptionButtons),
                 Prop(L"Color", &B::Color, &B::SetColor).Idents(&ColorIdentMapper).Default(int64_t(clDefault)),
                 Prop(L"DockedDockingStyle", &B::DockedDockingStyle, &B::SetDockedDockingStyle)
                     .Default(dsTop).Stored(&B::IsDockedDockingStyleStored),
                 Prop(L"DockedLeft", &B::DockedLeft, &B::SetDockedLeft).NoDefault(),
                 Prop(L"DockedTop", &B::DockedTop, &B::SetDockedTop).NoDefault(),
                 Prop(L"DockingStyle", &B::DockingStyle, &B::SetDockingStyle).NoDefault()
                     .Stored(&B::IsDockingStyleStored),
                 Prop(L"FloatLeft", &B::FloatLeft, &B::SetFloatLeft).NoDefault(),
                 Prop(L"FloatTop", &B::FloatTop, &B::SetFloatTop).NoDefault(),
                 Prop(L"FloatClientWidth", &B::FloatClientWidth, &B::SetFloatClientWidth).NoDefault(),
                 Prop(L"FloatClientHeight", &B::FloatClientHeight, &B::SetFloatClientHeight).NoDefault(),
                 Prop(L"Font", &B::Font, &B::SetFont).Stored(&B::IsFontStored),
                 Prop(L"Hidden", &B::Hidden, &B::SetHidden).Default(false),
                 Prop(L"IsMainMenu", &B::IsMainMenu, &B::SetIsMainMenu).Default(false),
                 Prop(L"ItemLinks", &B::ItemLinks, &B::SetItemLinks),
                 Prop(L"KeyTip", &B::KeyTip),
                 Prop(L"MultiLine", &B::MultiLine, &B::SetMultiLine).Default(false),
                 Prop(L"NotDocking", &B::NotDocking, &B::SetNotDocking).Default(TdxBarDockingStyles{}),
                 Prop(L"OldName", &B::OldName),
                 Prop(L"OneOnRow", &B::OneOnRow, &B::SetOneOnRow).NoDefault(),
                 Prop(L"RotateWhenVertical", &B::RotateWhenVertical, &B::SetRotateWhenVertical).Default(true),
                 Prop(L"Row", &B::Row, &B::SetRow).NoDefault(),
                 Prop(L"ShowMark", &B::ShowMark, &B::SetShowMark).Default(true),
                 Prop(L"SizeGrip", &B::SizeGrip, &B::SetSizeGrip).Default(true),
                 Prop(L"UseOwnFont", &B::UseOwnFont, &B::SetUseOwnFont).NoDefault(),
                 Prop(L"UseRecentItems", &B::UseRecentItems, &B::SetUseRecentItems).Default(true),
                 Prop(L"UseRestSpace", &B::UseRestSpace, &B::SetUseRestSpace).Default(false),
                 Prop(L"Visible", &B::Visible, &B::SetVisible).NoDefault(),
                 Prop(L"WholeRow", &B::WholeRow, &B::SetWholeRow).NoDefault())

using CB = TdxBarCaptionButton;
// Hint and KeyTip are set directly, while Enabled, ScreenTip and OnClick go through setters.
// Enabled is the one entry with a Default, so a button that is enabled leaves no Enabled line in
// the form file.
VAMIRE_PUBLISHED(TdxBarCaptionButton,
                 Prop(L"Enabled", &CB::Enabled, &CB::SetEnabled).Default(true),
                 Prop(L"Hint", &CB::Hint),
                 Prop(L"KeyTip", &CB::KeyTip),
                 Prop(L"ScreenTip", &CB::ScreenTip, &CB::SetScreenTip),
                 Prop(L"OnClick", &CB::OnClick, &CB::SetOnClick))

using L = TdxBarItemLink;
// BeginGroup is read for saving through StoredBeginGroup but assigned through SetBeginGroup, so
// the file keeps the link's stored flag and not a value worked out for display. ViewLevels is
// compared as a whole set: a link with exactly the four levels listed writes nothing, and adding
// or dropping one level writes the complete set.
VAMIRE_PUBLISHED(TdxBarItemLink,
                 Prop(L"BeginGroup", &L::StoredBeginGroup, &L::SetBeginGroup).Default(false),
                 Prop(L"ButtonGroup", &L::ButtonGroup, &L::SetButtonGroup).Default(bgpNone),
                 Prop(L"Distributed", &L::Distributed, &L::SetDistributed).Default(true),
                 Prop(L"MostRecentlyUsed", &L::MostRecentlyUsed, &L::SetMostRecentlyUsed).Default(true),
                 Prop(L"Position", &L::Position, &L::SetPosition).Default(ipBeginsNewRow),
                 Prop(L"UserCaption", &L::UserCaption, &L::SetUserCaption),
                 Prop(L"UserDefine", &L::UserDefine, &L::SetUserDefine).Default(TdxBarUserDefines{}),
                 Prop(L"UserPaintStyle", &L::UserPaintStyle, &L::SetUserPaintStyle).Default(psStandard),
                 Prop(L"UserWidth", &L::UserWidth, &L::SetUserWidth).Default(int64_t(0)),
                 Prop(L"ViewLevels", &L::ViewLevels, &L::SetViewLevels)
                     .Default(TdxBarItemViewLevels{ivlLargeIconWithText, ivlSmallIconWithText, ivlSmallIcon,
                                                   ivlControlOnly}),
                 Prop(L"Visible", &L::Visible, &L::SetVisible).Default(true))

using I = TdxBarItem;
// Caption, Enabled, HelpContext, Hint and Visible each ask a Stored method as well, so a value
// that differs from its default is still left out when that method returns false. Category has
// NoDefault and is written even when it is 0, because Loaded orders the items by it and
// GetChildren leaves out items with a negative one.
VAMIRE_PUBLISHED(TdxBarItem,
                 // Every component of a form file may carry a Tag (the move
                 // buttons of the customization form carry their direction).
                 Prop(L"Tag", &I::Tag, &I::SetTag).Default(int64_t(0)),
                 Prop(L"Action", &I::Action, &I::SetAction),
                 Prop(L"Align", &I::Align, &I::SetAlign).Default(iaLeft),
                 Prop(L"Caption", &I::Caption, &I::SetCaption).Stored(&I::IsCaptionStored),
                 Prop(L"Category", &I::Category, &I::SetCategory).NoDefault(),
                 Prop(L"Description", &I::Description, &I::SetDescription),
                 Prop(L"Enabled", &I::Enabled, &I::SetEnabled).Default(true).Stored(&I::IsEnabledStored),
                 Prop(L"HelpContext", &I::HelpContext, &I::SetHelpContext).Default(int64_t(0))
                     .Stored(&I::IsHelpContextStored),
                 Prop(L"Hint", &I::Hint, &I::SetHint).Stored(&I::IsHintStored),
                 Prop(L"KeyTip", &I::KeyTip, &I::SetKeyTip),
                 Prop(L"MergeKind", &I::MergeKind, &I::SetMergeKind).Default(int64_t(mkAdd)),
                 Prop(L"MergeOrder", &I::MergeOrder, &I::SetMergeOrder).Default(int64_t(0)),
                 Prop(L"ScreenTip", &I::ScreenTip, &I::SetScreenTip),
                 Prop(L"Style", &I::Style, &I::SetStyle),
                 Prop(L"Visible", &I::Visible, &I::SetVisible).Default(ivAlways).Stored(&I::IsVisibleStored),
                 Prop(L"OnDestroy", &I::OnDestroy))

VAMIRE_PUBLISHED(TdxBarItemOptions,
                 Prop(L"ShowDescriptions", &TdxBarItemOptions::ShowDescriptions,
                      &TdxBarItemOptions::SetShowDescriptions).Stored(&TdxBarItemOptions::IsShowDescriptionsStored),
                 Prop(L"ShowShortCuts", &TdxBarItemOptions::ShowShortCuts, &TdxBarItemOptions::SetShowShortCuts)
                     .Stored(&TdxBarItemOptions::IsShowShortCutsStored),
                 Prop(L"Size", &TdxBarItemOptions::Size, &TdxBarItemOptions::SetSize)
                     .Stored(&TdxBarItemOptions::IsSizeStored))

using D = TdxBarDockControl;
// The name Align in the form file stands for DockAlign and not for the Align that TControl has.
// Color and ParentColor share IsOwnColorStored, so they are kept or left out under the same
// condition, and SunkenBorder is written only while UseOwnSunkenBorder is on. Color is read from
// TControl but assigned through SetOwnColor, which keeps form reading on the dock control's own
// path.
VAMIRE_PUBLISHED(TdxBarDockControl,
                 Prop(L"Align", &D::DockAlign, &D::SetDockAlign).Default(dalTop),
                 Prop(L"AllowDocking", &D::AllowDocking).Default(true),
                 Prop(L"AllowZeroSizeInDesignTime", &D::AllowZeroSizeInDesignTime,
                      &D::SetAllowZeroSizeInDesignTime).Default(false),
                 Prop(L"BarManager", &D::BarManager, &D::SetBarManager),
                 Prop(L"Color", &TControl::Color, &D::SetOwnColor).Idents(&ColorIdentMapper).Default(clWindow)
                     .Stored(&D::IsOwnColorStored),
                 Prop(L"ParentColor", &TControl::ParentColor, &D::SetOwnParentColor).Stored(&D::IsOwnColorStored),
                 Prop(L"SunkenBorder", &D::SunkenBorder, &D::SetSunkenBorder).Stored(&D::UseOwnSunkenBorder),
                 Prop(L"UseOwnColor", &D::UseOwnColor, &D::SetUseOwnColor).Default(false),
                 Prop(L"UseOwnSunkenBorder", &D::UseOwnSunkenBorder, &D::SetUseOwnSunkenBorder).Default(false))

VAMIRE_PUBLISHED(TdxBarGroup,
                 Prop(L"Enabled", &TdxBarGroup::Enabled, &TdxBarGroup::SetEnabled).Default(true),
                 Prop(L"Visible", &TdxBarGroup::Visible, &TdxBarGroup::SetVisible).Default(ivAlways))

using PL = TdxBarPopupMenuLink;
// Control and PopupMenu refer to other components that can be destroyed before the link; the
// manager's Notification passes such removals on to the collection of links.
VAMIRE_PUBLISHED(TdxBarPopupMenuLink, Prop(L"Control", &PL::Control, &PL::SetControl),
                 Prop(L"PopupMenu", &PL::PopupMenu, &PL::SetPopupMenu),
                 Prop(L"ProcessChildren", &PL::ProcessChildren).Default(true), Prop(L"OnAction", &PL::OnAction))

// --- Defined properties ------------------------------------------------------------------

void TdxBarManager::DefineProperties(TFiler* Filer) {
  // The inherited call comes first so that the base class's own defined properties stay in the
  // stream next to the two added here.
  inherited::DefineProperties(Filer);
  // The last argument says whether there is data to write. With false, WriteBars is not called on
  // saving, and the entry serves only to read a form file that still has a Bars list.
  Filer->DefineProperty(L"Bars", TReaderProc(this, &TdxBarManager::ReadBars),
                        TWriterProc(this, &TdxBarManager::WriteBars), false);
  // With true, the dock sizes are written on each save, even when all of them are zero.
  Filer->DefineProperty(L"DockControlHeights", TReaderProc(this, &TdxBarManager::ReadDockControlHeights),
                        TWriterProc(this, &TdxBarManager::WriteDockControlHeights), true);
}

// Older form files list the bars inside the manager: the i-th entry names the
// i-th bar (made when missing); a leading number is the entry's order, not used.
void TdxBarManager::ReadBars(TReader* Reader) {
  // ReadValue consumes the type marker, so after this check the reader stands on the first entry.
  // Anything but a collection raises EReadError before a bar is touched.
  if (Reader->ReadValue() != vaCollection) throw EReadError(L"The bar list is not a collection");
  int index = 0;
  // EndOfList only looks ahead and does not consume the end marker. That is why each loop here is
  // followed by its own ReadListEnd: one for the properties of an entry and one for the whole
  // collection. Dropping either would leave the reader out of step for everything that follows.
  while (!Reader->EndOfList()) {
    // NextValue peeks at the marker. The three integer markers vaInt8, vaInt16 and vaInt32 follow
    // one another, so the range test catches an order number of any of these widths; it is read
    // only to move past it.
    if (Reader->NextValue() >= vaInt8 && Reader->NextValue() <= vaInt32) Reader->ReadInteger();
    Reader->ReadListBegin();
    // Entries are matched to bars by position. With two bars present and three entries in the
    // file, entries 0 and 1 set properties on the existing bars and entry 2 adds a third. Bars
    // beyond the last entry stay as they are.
    TdxBar* bar = index < FBars->Count() ? FBars->Items(index) : FBars->Add();
    // The name is remembered before the properties are read, since reading them may change it. A
    // bar that already existed thus keeps the name by which the rest of the form knows it.
    const String name = bar->Name();
    while (!Reader->EndOfList()) Reader->ReadProperty(bar);
    if (bar->Name() != name) bar->SetName(name);
    Reader->ReadListEnd();
    ++index;
  }
  Reader->ReadListEnd();
}

// Accepts a list of any length, so a file with more or fewer numbers than expected still loads and
// leaves the reader just behind the list.
void TdxBarManager::ReadDockControlHeights(TReader* Reader) {
  Reader->ReadListBegin();
  // At most four numbers are stored, and further ones are skipped by the next loop. A shorter list
  // leaves the remaining sizes alone: with two numbers, FDockSizes[0] and FDockSizes[1] are set
  // and the others keep what they had.
  for (int i = 0; i < 4 && !Reader->EndOfList(); ++i) FDockSizes[i] = Reader->ReadInteger();
  while (!Reader->EndOfList()) Reader->SkipValue();
  Reader->ReadListEnd();
}

// The sizes go out in index order, the same order in which ReadDockControlHeights takes them back.
// The list carries no names, so a change of order here would assign sizes to the wrong docks in
// existing forms.
void TdxBarManager::WriteDockControlHeights(TWriter* Writer) {
  Writer->WriteListBegin();
  for (int size : FDockSizes) Writer->WriteInteger(size);
  Writer->WriteListEnd();
}

// --- Reading and Loaded ------------------------------------------------------------------

void TdxBarManager::ReadState(TReader* Reader) {
  // The count goes up only after the inherited read has returned, so a read that ends in an
  // exception is not counted. A form that inherits from another is read once for each level, which
  // makes the count larger than one there.
  inherited::ReadState(Reader);
  ++FReadStateCount;
}

// Runs once the form has been read and turns the raw data into a working layout. The order
// matters: links find their items, bars are marked and shown, the designed layout is saved, the
// user's layout goes over it, category visibility is applied, and the docks are aligned last, when
// nothing else will move the bars.
void TdxBarManager::Loaded() {
  inherited::Loaded();
  // While updates are locked, everything below is skipped, including the resolving of links and
  // the loading of stored layouts. Only the inherited part has run then.
  if (IsUpdateLocked()) return;
  FState.Include(bmsLoading);
  // Covers the exits by exception, so neither flag can stay set after a failed load. On the normal
  // path both are already cleared further down, and excluding a flag twice changes nothing.
  TdxBarFinally clearBits([this] {
    FState.Exclude(bmsLoading);
    FState.Exclude(bmsApplyingLoadedBars);
  });
  // The links of sub-items and bars name their items: every item exists by now.
  {
    // Kept alive in its own block so that it spans both loops: each ResolveLoadedItems call, for
    // sub-items and for bars, runs while it exists, and it is gone before items are moved.
    const TdxBarSharedItemNames names(this);
    for (int i = 0; i < ItemCount(); ++i)
      if (Items(i)->InheritsFrom(TCustomdxBarSubItem::StaticClass()))
        static_cast<TCustomdxBarSubItem*>(Items(i))->ItemLinks()->ResolveLoadedItems();
    // A bar may have no ItemLinks, hence the test in this loop; the links of sub-items are used
    // without one.
    for (int i = 0; i < FBars->Count(); ++i)
      if (TdxBarItemLinks* links = FBars->Items(i)->ItemLinks()) links->ResolveLoadedItems();
  }
  // Items of one category keep their order: adjacent swaps until a pass makes none.
  if (IsDesigning()) {
    // The strict comparison keeps items of equal category in place and also ends the loop, since
    // swapping equal neighbours would go on forever. Categories 2, 0, 1 become 0, 2, 1 and then 0,
    // 1, 2 within the first pass; the second pass swaps nothing and stops. With no item or one
    // item the inner loop does not run at all.
    for (bool swapped = true; swapped;) {
      swapped = false;
      for (int i = 0; i + 1 < ItemCount(); ++i)
        if (Items(i + 1)->Category() < Items(i)->Category()) {
          MoveItem(i + 1, i);
          swapped = true;
        }
    }
  }
  // The bars read from the form are the designed ones: only they can be reset,
  // and only bars the user made can be deleted at run time. The layout as
  // designed is kept before the user's stored one goes over it.
  FState.Include(bmsApplyingLoadedBars);
  // This has to come before the stored layouts are loaded. A bar that such a layout adds is not in
  // FBars yet, so it does not get the mark and remains one the user may delete.
  for (int i = 0; i < FBars->Count(); ++i) FBars->Items(i)->SetPredefined(true);
  dxBarShowLoadedBars(this);
  if (!IsDesigning()) {
    // Has to run before either load below; afterwards the bars would already show the user's
    // changes, and a reset would have nothing designed to go back to. At design time neither
    // saving nor loading happens, so the designer shows the form's own layout.
    SaveDefaultLayout();
    // The two switches are independent. With both on, the registry layout is applied first and the
    // one from the ini file goes over it.
    if (StoreInRegistry) LoadLayoutFromRegistry(RegistryPath());
    if (StoreInIniFile) LoadLayoutFromIniFile(IniFileName);
  }
  FState.Exclude(bmsApplyingLoadedBars);
  {
    // Visibility of whole categories can touch many items, so the changes are made under one lock
    // and take effect together at the unlock. The guard releases the lock even if one of the calls
    // throws, which keeps the lock balanced.
    LockUpdate(true);
    TdxBarFinally unlock([this] { UnlockUpdate(true, true); });
    // The visibility read from the form was only kept in LoadedItemsVisible until now, because it
    // acts on the items of a category and these had to be loaded first. Categories without data
    // are passed over.
    for (int i = 0; i < FCategories->Count(); ++i)
      if (TdxBarCategoryData* data = FCategories->Data(i)) SetCategoryItemsVisible(i, data->LoadedItemsVisible);
  }
  // Comes after the block above has released its lock, so that the docks are laid out with the
  // final visibility of the items.
  dxBarRealignDocks(this);
  // Cleared before the check and not left to the guard: CheckBrokenLinks may show a dialog, free
  // links and report a modification, and all of this should happen with the manager no longer in
  // its loading state.
  FState.Exclude(bmsLoading);
  if (IsDesigning()) CheckBrokenLinks();
}

// Links whose item was not found in the form file: the designer is asked whether
// they go. Cancel stops the loading without a message.
void TdxBarManager::CheckBrokenLinks() {
  // Works on collected lists in two steps, first the link collections of sub-items and bars, then
  // the links without an item. Nothing is freed while a collection is being walked by index, so no
  // link can be passed over because its neighbours moved up.
  std::vector<TdxBarItemLinks*> collections;
  for (int i = 0; i < ItemCount(); ++i)
    if (auto* subItem = dynamic_cast<TCustomdxBarSubItem*>(Items(i))) collections.push_back(subItem->ItemLinks());
  for (int i = 0; i < FBars->Count(); ++i)
    if (TdxBarItemLinks* links = FBars->Items(i)->ItemLinks()) collections.push_back(links);
  std::vector<TdxBarItemLink*> broken;
  for (TdxBarItemLinks* links : collections)
    for (int i = 0; i < links->Count(); ++i)
      if (!links->Links(i)->Item()) broken.push_back(links->Links(i));
  // The usual case: with no broken link the designer sees no question and the form stays
  // unmodified.
  if (broken.empty()) return;
  const String text = GetFullComponentName(this) +
                      L" has broken bar item links. These links are not associated with any bar item, and may "
                      L"cause problems when creating a bar layout.\r\n\r\nDo you want to delete broken bar item links?";
  // Application can be null, and the message box then has no owner window.
  const int answer = DialogMessageBox(Application ? Application->Handle() : nullptr, text,
                                      dxBarStrsProductName, MB_YESNOCANCEL | MB_ICONWARNING);
  // EAbort is the VCL's silent exception. It leaves Loaded through its guard, and no link has been
  // freed at this point. Answering No returns normally and keeps the broken links, so the question
  // comes again the next time the form is loaded in the designer.
  if (answer == IDCANCEL) throw EAbort(String());
  if (answer != IDYES) return;
  for (TdxBarItemLink* link : broken) link->Free();
  // Reached only after links were really deleted, so that the form counts as changed and the
  // deletion can be saved.
  NotifyModified();
}

// --- Names and children ------------------------------------------------------------------

void TdxBarManager::SetName(const String& NewName) {
  // Items whose names begin with the manager's name follow it when it is renamed at design time.
  // Renaming Manager1 to Bars turns Manager1Button2 into BarsButton2, while an item called
  // SaveButton is left alone.
  const String oldName = Name();
  // If the new name is refused, the exception leaves from here and no item has been renamed yet.
  inherited::SetName(NewName);
  // An empty old name means the manager is being named for the first time, so there is no prefix
  // to replace; without this test an empty prefix would match every item. The comparison uses
  // Name() and not NewName, so it goes by the name the component really has now.
  if (!IsDesigning() || oldName == Name() || oldName.empty() || !Owner()) return;
  // The matching items are collected before the first one is renamed, which keeps the walk over
  // the owner's components apart from the changes.
  std::vector<TComponent*> renamed;
  for (int i = 0; i < Owner()->ComponentCount(); ++i) {
    auto* item = dynamic_cast<TdxBarItem*>(Owner()->Components(i));
    // The name has to be longer than the prefix, so that something is left after it. An item named
    // exactly like the old name is skipped.
    if (!item || item->Name().size() <= oldName.size()) continue;
    // The comparison ignores case, as component names do.
    if (SameText(item->Name().substr(0, oldName.size()), oldName)) renamed.push_back(item);
  }
  for (TComponent* item : renamed) {
    // A refused name, for instance one that another component already has, leaves that item under
    // its old name, and the loop goes on with the rest. The manager itself keeps its new name in
    // any case.
    try {
      item->SetName(Name() + item->Name().substr(oldName.size()));
    } catch (const EComponentError&) {
    }
  }
}

// Decides which children are written with the form and in what order: bars, then items, then
// groups. SetChildOrder counts positions in the same sequence, so the two must be changed
// together. Only children owned by Root are passed on, which keeps components of another form or
// frame out of this file, and items with a negative category are not written.
void TdxBarManager::GetChildren(TGetChildProc Proc, TComponent* Root) {
  for (int i = 0; i < FBars->Count(); ++i)
    if (FBars->Items(i)->Owner() == Root) Proc(FBars->Items(i));
  for (int i = 0; i < ItemCount(); ++i)
    if (Items(i)->Owner() == Root && Items(i)->Category() >= 0) Proc(Items(i));
  for (int i = 0; i < GroupCount(); ++i)
    if (Groups(i)->Owner() == Root) Proc(Groups(i));
}

// Order is a position among all children, so the kinds that come earlier are subtracted. With
// three bars and four items, order 5 moves an item to index 2 (5 - 3), and order 8 moves a group
// to index 1 (8 - 3 - 4). A result outside the list, or a child not found in it, changes nothing,
// and a bar gets only the inherited handling.
void TdxBarManager::SetChildOrder(TComponent* Child, int Order) {
  inherited::SetChildOrder(Child, Order);
  if (auto* item = dynamic_cast<TdxBarItem*>(Child)) {
    const int from = FItems.IndexOf(item), to = Order - FBars->Count();
    if (from >= 0 && to >= 0 && to < FItems.Count()) FItems.Move(from, to);
  } else if (auto* group = dynamic_cast<TdxBarGroup*>(Child)) {
    const int from = FGroups.IndexOf(group), to = Order - FBars->Count() - ItemCount();
    if (from >= 0 && to >= 0 && to < FGroups.Count()) MoveGroup(from, to);
  }
}

// Called for each component that goes away, so that popup menu links do not keep a pointer to a
// destroyed control or menu. The null test is needed because notifications can also arrive while
// the manager has no link collection, such as during its construction or destruction.
void TdxBarManager::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && FPopupMenuLinks) FPopupMenuLinks->ComponentRemoved(AComponent);
}
