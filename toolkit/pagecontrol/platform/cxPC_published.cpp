// What a form file may set on a page control, its pages and their slants, and
// the unit that registers them with the page-control strings.
#include "cxPC_win.h"

using PC = TcxPageControl;
using TC = TcxCustomTabControl;
using TS = TcxTabSheet;

// A default given here does not set the property. By the VCL's streaming rules it names the value
// that a form file may leave out, so it has to agree with the value a new object starts with. If
// the two drift apart, a slant saved with the default comes back with the constructor's value
// instead.
VAMIRE_PUBLISHED(TcxTabSlants,
                 Prop(L"Kind", &TcxTabSlants::Kind, &TcxTabSlants::SetKind).Default(skSlant),
                 Prop(L"Positions", &TcxTabSlants::Positions, &TcxTabSlants::SetPositions)
                     .Default(TcxTabSlantPositions{spLeft}))

VAMIRE_PUBLISHED(TcxPageControl,
                 Prop(L"ActivePage", &PC::ActivePage, &PC::SetActivePage),
                 Prop(L"DockSite", &TWinControl::DockSite, &TWinControl::SetDockSite).Default(false),
                 Prop(L"Focusable", &TC::Focusable, &TC::SetFocusable).Default(true),
                 Prop(L"HideTabs", &TC::HideTabs, &TC::SetHideTabs).Default(false),
                 Prop(L"HotTrack", &TC::HotTrack, &TC::SetHotTrack).Default(false),
                 Prop(L"ImageBorder", &TC::ImageBorder, &TC::SetImageBorder).Default(int64_t(0)),
                 Prop(L"Images", &TC::Images, &TC::SetImages),
                 Prop(L"LookAndFeel", &TcxControl::LookAndFeel, nullptr),
                 Prop(L"MaxRotatedTabWidth", &TC::MaxRotatedTabWidth, &TC::SetMaxRotatedTabWidth).Default(int64_t(0)),
                 Prop(L"MultiLine", &TC::MultiLine, &TC::SetMultiLine).Default(false),
                 Prop(L"NavigatorPosition", &TC::NavigatorPosition, &TC::SetNavigatorPosition).Default(npRightTop),
                 Prop(L"Options", &TC::Options, &TC::SetOptions).Default(cxPCDefaultOptions),
                 Prop(L"OwnerDraw", &TC::OwnerDraw, &TC::SetOwnerDraw).Default(false),
                 Prop(L"RaggedRight", &TC::RaggedRight, &TC::SetRaggedRight).Default(false),
                 Prop(L"Rotate", &TC::Rotate, &TC::SetRotate).Default(false),
                 Prop(L"ScrollOpposite", &TC::ScrollOpposite, &TC::SetScrollOpposite).Default(false),
                 Prop(L"ShowFrame", &TC::ShowFrame, &TC::SetShowFrame).Default(false),
                 Prop(L"Style", &TC::Style, &TC::SetStyle).Default(int64_t(0)),
                 Prop(L"TabHeight", &TC::TabHeight, &TC::SetTabHeight).Default(int64_t(0)),
                 Prop(L"TabPosition", &TC::TabPosition, &TC::SetTabPosition).Default(tpTop),
                 Prop(L"TabSlants", &TC::TabSlants, &TC::SetTabSlants),
                 Prop(L"TabWidth", &TC::TabWidth, &TC::SetTabWidth).Default(int64_t(0)),
                 Prop(L"OnCanClose", &TC::OnCanClose),
                 Prop(L"OnChange", &TC::OnChange),
                 Prop(L"OnDrawTab", &TC::OnDrawTab),
                 Prop(L"OnDrawTabEx", &TC::OnDrawTabEx),
                 Prop(L"OnGetImageIndex", &TC::OnGetImageIndex),
                 Prop(L"OnPageChanging", &PC::OnPageChanging),
                 Prop(L"OnDockDrop", &TWinControl::OnDockDrop),
                 Prop(L"OnDockOver", &TWinControl::OnDockOver),
                 Prop(L"OnGetSiteInfo", &TWinControl::OnGetSiteInfo),
                 Prop(L"OnUnDock", &TWinControl::OnUnDock))

// The page control places its pages: a page streams no position, size or visibility.
VAMIRE_PUBLISHED(TcxTabSheet,
                 Prop(L"Left", &TControl::Left, &TControl::SetLeft).Stored(false),
                 Prop(L"Top", &TControl::Top, &TControl::SetTop).Stored(false),
                 Prop(L"Width", &TControl::Width, &TControl::SetWidth).Stored(false),
                 Prop(L"Height", &TControl::Height, &TControl::SetHeight).Stored(false),
                 Prop(L"Visible", &TControl::Visible, &TControl::SetVisible).Stored(false),
                 Prop(L"Highlighted", &TS::Highlighted, &TS::SetHighlighted).Default(false),
                 Prop(L"ImageIndex", &TS::ImageIndex, &TS::SetImageIndex).Default(int64_t(-1)),
                 // The stream's order is the page order; the page control places the page.
                 Prop(L"PageIndex", &TS::PageIndex, &TS::SetPageIndex).Stored(false),
                 Prop(L"TabVisible", &TS::TabVisible, &TS::SetTabVisible).Default(true),
                 Prop(L"OnHide", &TS::OnHide),
                 Prop(L"OnShow", &TS::OnShow))

namespace {
// Runs when the unit starts and is the counterpart of cxPC_Finalize. Whatever is added here needs
// its reverse there, in the opposite order.
void cxPC_Initialize() {
  // The strings come before the classes, so that a page control created from a form file can
  // already build its messages, such as the page index error raised by SetPageIndex.
  cxPCConsts_Initialize();
  // A form file names its classes as text, and the reader finds them through this registration.
  // Without it, loading a form that holds a page control or a page fails with a class-not-found
  // error. The pages need their own entry because they are streamed as separate objects inside the
  // control.
  RegisterClasses({TcxPageControl::StaticClass(), TcxTabSheet::StaticClass()});
}
void cxPC_Finalize() {
  // The list must match the one in cxPC_Initialize. The classes go first, while their strings are
  // still in place.
  UnRegisterClasses({TcxPageControl::StaticClass(), TcxTabSheet::StaticClass()});
  cxPCConsts_Finalize();
}
}  // namespace

// Both functions are local to this file and are reached only through this entry, which ties them
// to the unit's name. It is the one thing here that other code refers to by name in order to start
// and stop the unit.
const TUnitEntry cxPCUnit{L"cxPC", &cxPC_Initialize, &cxPC_Finalize};
