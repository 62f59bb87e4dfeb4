// The skin painter: how it finds its lookup table, the state maps its drawing
// shares, and the colours it reads from the skin.
#include "dxSkinsLookAndFeelPainter.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "cxGeometry.h"
#include "cxLookAndFeelPainters_internal.h"
#include "dxGDIPlusAPI.h"
#include "dxSkinsCore_win.h"

using namespace cxpainters;
using E = TdxSkinElementSlot;
using P = TdxSkinPropertySlot;

namespace dxskinpainter {

// A default button draws as esActive, the state a skin keeps for emphasis, and a state outside the
// four listed cases draws as esNormal, so there is an element state for whatever value comes in.
TdxSkinElementState ButtonStateToElementState(TcxButtonState AState) {
  switch (AState) {
    case cxbsDefault: return esActive;
    case cxbsHot: return esHot;
    case cxbsPressed: return esPressed;
    case cxbsDisabled: return esDisabled;
    default: return esNormal;
  }
}

// A value other than checked or grayed comes out as 0, so the index stays within 0 to 2.
// DrawElement hands an index the element lacks straight to the element.
int CheckStateToImageIndex(TcxCheckBoxState AState) {
  return AState == cbsChecked ? 1 : AState == cbsGrayed ? 2 : 0;
}

// Unlike ButtonStateToElementState, this folds hot and pressed together into esActive and gives a
// default button no emphasis: cxbsHot is esHot there but esActive here, and cxbsDefault is
// esActive there but esNormal here.
TdxSkinElementState LayoutCaptionState(TcxButtonState AState) {
  switch (AState) {
    case cxbsHot:
    case cxbsPressed: return esActive;
    case cxbsDisabled: return esDisabled;
    default: return esNormal;
  }
}

// clNone and clDefault are markers, not colours to paint with. Black, whose value is 0, counts as
// assigned, so a test against zero would not do here.
bool IsColorAssigned(TColor AColor) { return AColor != clNone && AColor != clDefault; }

// AInherited is a plain value, so callers have already run the inherited method by the time this
// decides. A null colour object and one holding a marker value both lead to it.
TColor AssignedOr(const TdxSkinColor* AColor, TColor AInherited) {
  return AColor && IsColorAssigned(AColor->Value()) ? AColor->Value() : AInherited;
}

namespace {

// The running total over all TdxSkinPainterCache objects. Whatever adds an entry must add its
// pixels here, and whatever drops one must take off the same number, or the unsigned total drifts
// or wraps.
std::size_t GKeptPixels = 0;

// Each side is widened before the multiplication, so large rectangles do not overflow int. A
// negative side would turn into a huge count; DrawElement keeps empty and inverted rectangles away
// from here.
std::size_t PixelsOf(const TRect& R) { return std::size_t(GetRectWidth(R)) * std::size_t(GetRectHeight(R)); }

// The pictures of one element the painter drew lately, one per image index,
// state and size, wherever they went: controls draw the same few parts at
// the same sizes over and over, and GDI+ draws a part many times slower than
// the copy of its picture. Kept in the element's cache slot while the
// element's own cache is off; a skin change makes them draw anew. A picture
// larger than KeptPixelLimit is drawn the same way but not kept: such are
// the backgrounds of whole panels and group boxes, each of its own size, so
// a kept one served only its own box's next paint, at the price of the whole
// picture (the console's main window kept 4.4 MiB of them).
class TdxSkinPainterCache : public TObject {
 public:
  // The bound is per element. With KeptPixelLimit at 16384 pixels a picture, one element can keep
  // at most 16 * 16384 = 262144 pixels.
  static constexpr int Limit = 16;
  // Gives this element's share back to the total when its cache slot is refilled or the element
  // goes. The subtraction matches what was added because an entry is reused for one width and
  // height alone, so the size of its Rect() stays the size first counted.
  ~TdxSkinPainterCache() override {
    for (const auto& c : FItems) GKeptPixels -= PixelsOf(c->Rect());
  }
  // Draws oversized pictures through a throwaway cache; for the rest it finds or adds the entry
  // for this index, state and size, moves it to the end of the list and lets it draw at R.
  void Draw(HDC DC, TdxSkinElement* AElement, const TRect& R, int AImageIndex, TdxSkinElementState AState) {
    // The limit itself is still kept: 128 by 128 is 16384 pixels and goes into the list, while 200
    // by 100 is 20000 and takes this branch.
    if (PixelsOf(R) > KeptPixelLimit) {
      // The local cache frees its picture on return. It does not enter FItems, so GKeptPixels must
      // stay untouched on this path.
      TdxSkinElementCache once;
      once.Draw(DC, AElement, AImageIndex, AState, R);
      return;
    }
    // Width and height are compared but not the position, so a button drawn elsewhere at the same
    // size finds the same entry. With at most 16 entries a linear search is enough.
    auto it = std::find_if(FItems.begin(), FItems.end(), [&](const std::unique_ptr<TdxSkinElementCache>& c) {
      return c->ImageIndex() == AImageIndex && c->State() == AState &&
             GetRectWidth(c->Rect()) == GetRectWidth(R) && GetRectHeight(c->Rect()) == GetRectHeight(R);
    });
    if (it == FItems.end()) {
      // Room is made before the new entry goes in, so the list does not grow past Limit. The front
      // entry is the one unused for longest, because each hit moves its entry to the back.
      if (int(FItems.size()) == Limit) {
        // The pixels must come off before the erase, since the size is read from the entry that
        // the erase destroys.
        GKeptPixels -= PixelsOf(FItems.front()->Rect());
        FItems.erase(FItems.begin());
      }
      // push_back may move the vector's storage and invalidate iterators, so the position is taken
      // afresh afterwards.
      FItems.push_back(std::make_unique<TdxSkinElementCache>());
      it = FItems.end() - 1;
      // Counted from R and not from the entry, which has not been told its rectangle yet; that
      // happens in the Draw call at the end.
      GKeptPixels += PixelsOf(R);
    } else if (it != FItems.end() - 1) {
      // The most recent last, so the least used goes first.
      std::rotate(it, it + 1, FItems.end());
      // The rotation moved the entry but not the iterator. With A B C D and a hit on B the list
      // becomes A C D B and the iterator points at C, so without this line the wrong picture would
      // be redrawn at R.
      it = FItems.end() - 1;
    }
    (*it)->Draw(DC, AElement, AImageIndex, AState, R);
  }

 private:
  // Ordered from least to most recently used, with no two entries alike in index, state and size.
  // Holding pointers makes the rotation move pointers and not the caches themselves.
  std::vector<std::unique_ptr<TdxSkinElementCache>> FItems;
};

}  // namespace

// The result says whether there was an element, not whether pixels changed: a rectangle clipped
// away still gives true. A caller can therefore take false as its cue to draw the inherited way.
bool DrawElement(TcxCanvas* ACanvas, TdxSkinElement* AElement, const TRect& R, int AImageIndex,
                 TdxSkinElementState AState) {
  // Tested before the canvas is touched, so a missing element costs no device context.
  if (!AElement) return false;
  HDC DC = ACanvas->Handle();
  // The element's own cache, the empty element's box, an image it lacks and
  // a system without GDI+ are the element's to handle.
  if (AElement->UseCache() || AElement->InheritsFrom(TdxSkinEmptyElement::StaticClass()) || AImageIndex < 0 ||
      AImageIndex >= AElement->ImageCount() || !IsGdiPlusAvailable() || R.Right <= R.Left || R.Bottom <= R.Top) {
    // Empty and inverted rectangles also end here, before PixelsOf would have to count them. This
    // path leaves the element's cache slot as it is.
    AElement->DrawToDC(DC, R, AImageIndex, AState);
    return true;
  }
  // The cast gives null for an empty slot and also for a cache of another class. Either way the
  // slot is filled with a painter cache below.
  auto* cache = dynamic_cast<TdxSkinPainterCache*>(AElement->Cache());
  if (!cache) {
    AElement->SetCache(std::make_unique<TdxSkinPainterCache>());
    // Ownership went to the element with the line before, so the pointer is read back from the
    // slot. The unchecked cast holds because that slot was filled just now with this very class.
    cache = static_cast<TdxSkinPainterCache*>(AElement->Cache());
  }
  // RectVisible takes a Windows RECT, so the toolkit rectangle is copied field by field.
  const RECT visible{R.Left, R.Top, R.Right, R.Bottom};
  // A part wholly outside the clip region is skipped before the list is searched. It costs no GDI+
  // drawing and cannot push out a picture that visible parts still use.
  if (RectVisible(DC, &visible)) cache->Draw(DC, AElement, R, AImageIndex, AState);
  return true;
}

// Leaves out pictures over KeptPixelLimit and those an element holds in its own cache, as neither
// passes through the counted list.
std::size_t KeptPicturePixels() { return GKeptPixels; }

TSize FrameSize(TdxSkinElement* AElement) { return AElement ? AElement->Image()->GetFrameSize() : TSize{}; }

// Heights trace as follows: 21 becomes 20 and stays; 19 becomes 18 and stays; 17 becomes 16, falls
// below 18 and gets a row on top, ending at 17. The result can thus be odd again and start one row
// above AContent. Left and right do not change.
TRect ButtonContentRect(const TRect& AContent) {
  TRect r = AContent;
  if ((r.Bottom - r.Top) % 2 != 0) --r.Bottom;
  if (r.Bottom - r.Top < 18) --r.Top;
  return r;
}

}  // namespace dxskinpainter

using namespace dxskinpainter;

namespace {

// A colour value whenever the colour object exists, whatever it holds.
TColor ExistingOr(const TdxSkinColor* AColor, TColor AInherited) { return AColor ? AColor->Value() : AInherited; }
// Falls back for a missing element alone. An element that holds clNone or clDefault passes that
// marker on to the caller; AssignedElementColorOr is the variant that filters it.
TColor ElementColorOr(const TdxSkinElement* AElement, TColor AInherited) {
  return AElement ? AElement->Color() : AInherited;
}
TColor ElementTextColorOr(const TdxSkinElement* AElement, TColor AInherited) {
  return AElement ? AElement->TextColor() : AInherited;
}
// A missing element and one without a colour of its own are treated alike here, so callers do not
// receive the element's clNone or clDefault.
TColor AssignedElementColorOr(const TdxSkinElement* AElement, TColor AInherited) {
  return AElement && IsColorAssigned(AElement->Color()) ? AElement->Color() : AInherited;
}
TColor AssignedElementTextColorOr(const TdxSkinElement* AElement, TColor AInherited) {
  return AElement && IsColorAssigned(AElement->TextColor()) ? AElement->TextColor() : AInherited;
}

}  // namespace

// The object is made on the first call, with the once-only guarantee of a local static, and is not
// deleted. Its address matters: GetSkinInfo looks the table up by this pointer.
TcxCustomLookAndFeelPainterClass TdxSkinLookAndFeelPainter::Instance() {
  static const auto* instance = new TdxSkinLookAndFeelPainter();
  return instance;
}

// The table is looked up anew on each call and not remembered, so filing, replacing or removing it
// in the registry takes effect with the next colour or drawing asked for. A missing registry, an
// unknown painter and a null entry all give null.
TdxSkinLookAndFeelPainterInfo* TdxSkinLookAndFeelPainter::GetSkinInfo() const {
  TcxExtendedStylePainters* registry = ExtendedStylePainterRegistry();
  TObject* info = nullptr;
  if (!registry || !registry->GetInfoByPainter(this, info) || !info ||
      !info->InheritsFrom(TdxSkinLookAndFeelPainterInfo::StaticClass()))
    return nullptr;
  // The InheritsFrom test above makes this cast valid; the registry hands out plain TObject
  // pointers and may file information of other classes.
  return static_cast<TdxSkinLookAndFeelPainterInfo*>(info);
}

String TdxSkinLookAndFeelPainter::GetSkinUnitName() const { return L"dxSkinsLookAndFeelPainter"; }

// Null stands both for no table and for an empty slot. The colour helpers treat the two alike, so
// callers need no separate test.
TdxSkinElement* TdxSkinLookAndFeelPainter::SkinElement(TdxSkinElementSlot ASlot) const {
  TdxSkinLookAndFeelPainterInfo* info = GetSkinInfo();
  return info ? info->Element(ASlot) : nullptr;
}

TdxSkinProperty* TdxSkinLookAndFeelPainter::SkinProperty(TdxSkinPropertySlot ASlot) const {
  TdxSkinLookAndFeelPainterInfo* info = GetSkinInfo();
  return info ? info->Property(ASlot) : nullptr;
}

TdxSkinColor* TdxSkinLookAndFeelPainter::SkinColor(TdxSkinPropertySlot ASlot) const {
  TdxSkinLookAndFeelPainterInfo* info = GetSkinInfo();
  return info ? info->Color(ASlot) : nullptr;
}

// --- Colours ----------------------------------------------------------------------------------

TColor TdxSkinLookAndFeelPainter::DefaultColor01() const {
  return AssignedOr(SkinColor(P::SkinContentColor), inherited::DefaultColor01());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor02() const {
  return AssignedOr(SkinColor(P::SkinContentEvenColor), inherited::DefaultColor02());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor03() const {
  return AssignedOr(SkinColor(P::SkinContentOddColor), inherited::DefaultColor03());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor04() const {
  return AssignedOr(SkinColor(P::SkinContentTextColor), inherited::DefaultColor04());
}

// Tries the state's own colour, then for inactive and read-only the normal state's, then the
// Office11 colour.
TColor TdxSkinLookAndFeelPainter::GetEditorBackgroundColorForState(TcxEditStateColorKind AState) const {
  TdxSkinLookAndFeelPainterInfo* info = GetSkinInfo();
  if (!info) return inherited::GetEditorBackgroundColorForState(AState);
  if (const TdxSkinColor* color = info->EditorBackgroundColor(int(AState)); color && IsColorAssigned(color->Value()))
    return color->Value();
  // An inactive or read-only editor without a colour of its own looks like a normal one.
  if (AState == esckInactive || AState == esckReadOnly) return GetEditorBackgroundColorForState(esckNormal);
  // The step above recurses once at most, as esckNormal does not meet its condition. An inactive
  // editor with neither colour set therefore ends with the inherited colour of the normal state,
  // not with the inherited inactive one.
  return inherited::GetEditorBackgroundColorForState(AState);
}

TColor TdxSkinLookAndFeelPainter::GetEditorTextColorForState(TcxEditStateColorKind AState) const {
  TdxSkinLookAndFeelPainterInfo* info = GetSkinInfo();
  if (!info) return inherited::GetEditorTextColorForState(AState);
  if (const TdxSkinColor* color = info->EditorTextColor(int(AState)); color && IsColorAssigned(color->Value()))
    return color->Value();
  // Background and text fall back separately: a skin that sets just a read-only background gets
  // that background with the normal text colour.
  if (AState == esckInactive || AState == esckReadOnly) return GetEditorTextColorForState(esckNormal);
  return inherited::GetEditorTextColorForState(AState);
}

TColor TdxSkinLookAndFeelPainter::DefaultColor10() const {
  return ElementTextColorOr(SkinElement(E::GridGridFilterPanel), inherited::DefaultColor10());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor11() const {
  return ElementColorOr(SkinElement(E::GridGridFixedLine), inherited::DefaultColor11());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor28() const {
  return ElementColorOr(SkinElement(E::GridGridFixedLine), inherited::DefaultColor28());
}
// With a table this follows DefaultColor22 entirely. If the header slot is empty, the answer is
// the inherited DefaultColor22, not the inherited DefaultColor12.
TColor TdxSkinLookAndFeelPainter::DefaultColor12() const {
  return GetSkinInfo() ? DefaultColor22() : inherited::DefaultColor12();
}
TColor TdxSkinLookAndFeelPainter::DefaultColor37() const {
  return GetSkinInfo() ? DefaultColor22() : inherited::DefaultColor37();
}
TColor TdxSkinLookAndFeelPainter::DefaultColor14() const {
  return AssignedOr(SkinColor(P::SkinContentColor), inherited::DefaultColor14());
}
TColor TdxSkinLookAndFeelPainter::GetPageFrameColor() const {
  return AssignedOr(SkinColor(P::SkinContentColor), inherited::GetPageFrameColor());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor15() const {
  return ElementColorOr(SkinElement(E::GridGridLine), inherited::DefaultColor15());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor17() const {
  return ElementTextColorOr(SkinElement(E::GridGridGroupPanel), inherited::DefaultColor17());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor18() const {
  return ElementColorOr(SkinElement(E::GridGroupRow), inherited::DefaultColor18());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor19() const {
  return ElementTextColorOr(SkinElement(E::GridGroupRow), inherited::DefaultColor19());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor20() const {
  return ExistingOr(SkinColor(P::SkinHeaderBackgroundColor), inherited::DefaultColor20());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor21() const {
  return ExistingOr(SkinColor(P::SkinHeaderBackgroundTextColor), inherited::DefaultColor21());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor22() const {
  return ElementColorOr(SkinElement(E::CommonHeader), inherited::DefaultColor22());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor23() const {
  return ElementTextColorOr(SkinElement(E::CommonHeader), inherited::DefaultColor23());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor38(bool AFlag) const {
  return ElementTextColorOr(SkinElement(E::CommonHeader), inherited::DefaultColor38(AFlag));
}
TColor TdxSkinLookAndFeelPainter::DefaultColor24() const {
  return AssignedOr(SkinColor(P::EditorsHyperLinkTextColor), inherited::DefaultColor24());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor27() const {
  return AssignedOr(SkinColor(P::EditorsHyperLinkTextColor), inherited::DefaultColor27());
}

// Only clDefault is turned away here. A content element whose colour is clNone passes it through,
// unlike in the getters built on AssignedElementColorOr.
TColor TdxSkinLookAndFeelPainter::GetScrollBarsCornerColor() const {
  TdxSkinElement* content = SkinElement(E::FormFormContent);
  return content && content->Color() != clDefault ? content->Color() : inherited::GetScrollBarsCornerColor();
}

TColor TdxSkinLookAndFeelPainter::DefaultColor30() const {
  return ElementColorOr(SkinElement(E::VerticalGridBandBorder), inherited::DefaultColor30());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor31() const {
  return ElementColorOr(SkinElement(E::VerticalGridCategory), inherited::DefaultColor31());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor32() const {
  return ElementTextColorOr(SkinElement(E::VerticalGridCategory), inherited::DefaultColor32());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor33() const {
  return ElementColorOr(SkinElement(E::VerticalGridRowHeader), inherited::DefaultColor33());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor34() const {
  return ElementTextColorOr(SkinElement(E::VerticalGridRowHeader), inherited::DefaultColor34());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor35() const {
  return ElementColorOr(SkinElement(E::VerticalGridGridLine), inherited::DefaultColor35());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor39() const {
  return AssignedOr(SkinColor(P::EditorsCalendarHolidayTextColor), inherited::DefaultColor39());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor40() const {
  return AssignedOr(SkinColor(P::EditorsCalendarInactiveDayTextColor), inherited::DefaultColor40());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor41() const {
  return AssignedOr(SkinColor(P::EditorsCalendarSelectedDayColor), inherited::DefaultColor41());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor42() const {
  return AssignedOr(SkinColor(P::EditorsCalendarSelectedDayTextColor), inherited::DefaultColor42());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor43() const {
  return AssignedOr(SkinColor(P::EditorsCalendarSeparatorColor), inherited::DefaultColor43());
}
// A table being present is enough for clNone; no slot is read, so a skin cannot supply a colour
// here.
TColor TdxSkinLookAndFeelPainter::DefaultColor44() const {
  return GetSkinInfo() ? clNone : inherited::DefaultColor44();
}
TColor TdxSkinLookAndFeelPainter::DefaultColor45() const {
  return AssignedOr(SkinColor(P::EditorsCalendarDayTextColor), inherited::DefaultColor45());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor46() const {
  return AssignedOr(SkinColor(P::EditorsCalendarTodayFrameColor), inherited::DefaultColor46());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor47() const {
  return AssignedOr(SkinColor(P::EditorsCalendarTodayTextColor), inherited::DefaultColor47());
}
// Reads the same slot as DefaultColor01 but without the assigned test, so a slot holding clDefault
// gives clDefault here and the inherited colour there.
TColor TdxSkinLookAndFeelPainter::DefaultColor48() const {
  return ExistingOr(SkinColor(P::SkinContentColor), inherited::DefaultColor48());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor51() const {
  return ExistingOr(SkinColor(P::SkinContentColor), inherited::DefaultColor51());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor50() const {
  return ExistingOr(SkinColor(P::SkinContainerBorderColor), inherited::DefaultColor50());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor52() const {
  return ExistingOr(SkinColor(P::SchedulerNavigatorColor), inherited::DefaultColor52());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor53() const {
  return AssignedElementColorOr(SkinElement(E::SchedulerRuler), inherited::DefaultColor53());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor54() const {
  return AssignedElementTextColorOr(SkinElement(E::SchedulerRuler), inherited::DefaultColor54());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor56() const {
  return ElementTextColorOr(SkinElement(E::SchedulerAppointment), inherited::DefaultColor56());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor57() const {
  return ElementTextColorOr(SkinElement(E::SchedulerAppointment), inherited::DefaultColor57());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor58() const {
  return ExistingOr(SkinColor(P::SkinSelectionColor), inherited::DefaultColor58());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor59() const {
  return ExistingOr(SkinColor(P::SkinSelectionTextColor), inherited::DefaultColor59());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor60() const {
  return ElementColorOr(SkinElement(E::GridCardSeparator), inherited::DefaultColor60());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor66() const {
  return AssignedElementTextColorOr(SkinElement(E::SchedulerTimeGridHeader), inherited::DefaultColor66());
}
TColor TdxSkinLookAndFeelPainter::DefaultColor68() const {
  return AssignedElementTextColorOr(SkinElement(E::SchedulerTimeGridHeader), inherited::DefaultColor68());
}

TColor TdxSkinLookAndFeelPainter::GetPanelColorFor(bool AFlag) const {
  return ExistingOr(SkinColor(P::GridGroupRowOffice11ContentColor), inherited::GetPanelColorFor(AFlag));
}
TColor TdxSkinLookAndFeelPainter::GetOfficePanelColor() const {
  return ExistingOr(SkinColor(P::GridGroupRowOffice11SeparatorColor), inherited::GetOfficePanelColor());
}
TColor TdxSkinLookAndFeelPainter::GetOfficePanelTextColor() const {
  return ExistingOr(SkinColor(P::GridGroupRowOffice11TextColor), inherited::GetOfficePanelTextColor());
}
TColor TdxSkinLookAndFeelPainter::GetCellEdgeColor() const {
  return AssignedElementColorOr(SkinElement(E::GridGridGroupPanel), inherited::GetCellEdgeColor());
}
TColor TdxSkinLookAndFeelPainter::GetCellColor() const {
  return AssignedElementTextColorOr(SkinElement(E::GridGridGroupPanel), inherited::GetCellColor());
}
TColor TdxSkinLookAndFeelPainter::GetEditBorderColor(bool AHighlighted) const {
  return ExistingOr(SkinColor(AHighlighted ? P::SkinContainerHighlightBorderColor : P::SkinContainerBorderColor),
                    inherited::GetEditBorderColor(AHighlighted));
}
TColor TdxSkinLookAndFeelPainter::GetProgressTextColorFor(bool AFilled) const {
  return AssignedOr(SkinColor(AFilled ? P::EditorsProgressBarFilledTextColor : P::EditorsProgressBarEmptyTextColor),
                    inherited::GetProgressTextColorFor(AFilled));
}

TColor TdxSkinLookAndFeelPainter::GetGroupBoxCaptionTextColor(bool AEnabled,
                                                              TcxGroupBoxCaptionPosition ACaptionPosition) const {
  // A centred caption has no caption element of its own and takes the panel's text colour. Without
  // a table the call must go on to the inherited method with the position intact.
  if (GetSkinInfo() && ACaptionPosition == cxgpCenter) return GetGroupBoxPanelTextColor();
  // Indexed by the caption position, so the order has to follow TcxGroupBoxCaptionPosition: top,
  // bottom, left, right, all before cxgpCenter.
  static constexpr E kCaptions[] = {E::CommonGroupPanelCaptionTop, E::CommonGroupPanelCaptionBottom,
                                    E::CommonGroupPanelCaptionLeft, E::CommonGroupPanelCaptionRight};
  // The comparison guards the array: cxgpCenter and positions after it give null, which leads to
  // the inherited colour.
  TdxSkinElement* caption = ACaptionPosition < cxgpCenter ? SkinElement(kCaptions[ACaptionPosition]) : nullptr;
  return ElementTextColorOr(caption, inherited::GetGroupBoxCaptionTextColor(AEnabled, ACaptionPosition));
}

TColor TdxSkinLookAndFeelPainter::GetGroupBoxPanelTextColor() const {
  return ElementTextColorOr(SkinElement(E::CommonGroupPanelNoBorder), inherited::GetGroupBoxPanelTextColor());
}
TColor TdxSkinLookAndFeelPainter::GetPageAreaColor() const {
  return ExistingOr(SkinColor(P::SkinLayoutControlColor), inherited::GetPageAreaColor());
}
// AIndex goes to the table as it is, and the null test on the table comes first because the
// calculator colours are read from it directly rather than through SkinColor.
TColor TdxSkinLookAndFeelPainter::GetPageColor(int AIndex) const {
  TdxSkinLookAndFeelPainterInfo* info = GetSkinInfo();
  return AssignedOr(info ? info->CalculatorButtonColor(AIndex) : nullptr, inherited::GetPageColor(AIndex));
}

// The test is for the table, not the slot. With a table but no layout colour the area is still
// filled flat, in the inherited page area colour.
void TdxSkinLookAndFeelPainter::PaintPageArea(TcxCanvas* ACanvas, const TRect& R) const {
  if (!GetSkinInfo()) return inherited::PaintPageArea(ACanvas, R);
  FillSolid(ACanvas, R, GetPageAreaColor());
}

// --- Borders and content ----------------------------------------------------------------------

void TdxSkinLookAndFeelPainter::PaintControlBorder(TcxCanvas* ACanvas, const TRect& R) const {
  // The colour object decides and not the table, so an empty slot also gets the inherited border.
  TdxSkinColor* color = SkinColor(P::SkinContainerBorderColor);
  if (!color) return inherited::PaintControlBorder(ACanvas, R);
  ACanvas->FrameRectBorders(R, color->Value(), 1, cxBordersAll);
}

void TdxSkinLookAndFeelPainter::PaintBorderEdges(TcxCanvas* ACanvas, const TRect& R, bool AVertical) const {
  if (!GetSkinInfo()) return inherited::PaintBorderEdges(ACanvas, R, AVertical);
  // Draws a band two units thick, centred in R, as a label line, so both share one look. The
  // clDefault arguments name no colours of the caller's own.
  PaintLabelLine(ACanvas, CenterBandInRect(R, 2, AVertical), clDefault, clDefault, AVertical);
}

// With a table, the bounds, button state, background colour, flat flag and background event go
// unused: the event is not raised, and whoever needs a background must have drawn it before this
// call.
void TdxSkinLookAndFeelPainter::PaintContent(TcxCanvas* ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds,
                                             TcxButtonState AState, TAlignment AAlignmentHorz,
                                             TcxAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis,
                                             const String& AText, TFont* AFont, TColor ATextColor, TColor ABkColor,
                                             TcxDrawBackgroundEvent AOnDrawBackground, bool AIsFlat) const {
  if (!GetSkinInfo())
    return inherited::PaintContent(ACanvas, ABounds, ATextAreaBounds, AState, AAlignmentHorz, AAlignmentVert,
                                   AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor, ABkColor,
                                   AOnDrawBackground, AIsFlat);
  // The skin's element under the cell is its background: only the text is drawn.
  const TcxTextFlags flags = AlignmentFlags(AAlignmentHorz, AAlignmentVert) |
                             (AMultiLine ? cxWordBreak : cxSingleLine) | (AShowEndEllipsis ? cxShowEndEllipsis : 0);
  // The text is laid out in ATextAreaBounds, not in ABounds. Word break and single line exclude
  // each other in the flags, while the end ellipsis can join either.
  DrawTextClear(ACanvas, AText, ATextAreaBounds, flags, AFont, ATextColor, true);
}
