// Accessibility objects: one reference-counted object per part of the bar
// library's user interface, answering accessibility clients through the
// system's IAccessible from a few virtual questions its descendants answer.
// The same objects are the nodes of keyboard navigation.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include "Menus.h"
#include "SysUtils.h"
#include "Types.h"

class TcxAccessibilityHelper;

// The helper object behind an interface pointer, and the note that its owner went.
struct IcxAccessibilityHelper : public IUnknown {
  virtual TcxAccessibilityHelper* STDMETHODCALLTYPE GetHelperObject() = 0;
  virtual void STDMETHODCALLTYPE NotifyOwnerGone() = 0;
};
__CRT_UUID_DECL(IcxAccessibilityHelper, 0xD4890860, 0x09B2, 0x4648, 0xBD, 0x9E, 0xDF, 0xFB, 0xD1, 0x40, 0xE5, 0xF1)

// The optional members a helper answers, per child id.
enum TcxAccessibleSimpleChildElementProperty : uint8_t {
  aspDefaultAction = 1,
  aspDescription = 2,
  aspFocus = 4,
  aspLocation = 8,
  aspKeyboardShortcut = 16,
  aspValue = 32,
};
using TcxAccessibleProperties = uint8_t;

// Directions among children: left, up, right, down, previous, next.
enum TcxAccessibilityNavigationDirection { andLeft, andUp, andRight, andDown, andPrev, andNext };

class TcxAccessibilityHelper : public TObject, public IAccessible, public IOleWindow, public IcxAccessibilityHelper {
  VAMIRE_CLASS(TcxAccessibilityHelper, TObject)
 public:
  using TCreateArg = TObject;
  explicit TcxAccessibilityHelper(TObject* AOwner) : FOwnerObject(AOwner) {}

  // IUnknown: freed by its last reference.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  ULONG RefCount() const { return FRefCount; }

  // IDispatch: not offered.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

  // IAccessible.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** ppdispParent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* pcountChildren) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT varChild, BSTR* pszName) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT varChild, BSTR* pszValue) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT varChild, VARIANT* pvarState) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT varChild, BSTR* pszHelp) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* pvarChild) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* pvarChildren) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
  HRESULT STDMETHODCALLTYPE accSelect(long flagsSelect, VARIANT varChild) override;
  HRESULT STDMETHODCALLTYPE accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                        VARIANT varChild) override;
  HRESULT STDMETHODCALLTYPE accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
  HRESULT STDMETHODCALLTYPE accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT varChild) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT varChild, BSTR szName) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT varChild, BSTR szValue) override;

  // IOleWindow.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* phwnd) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL fEnterMode) override;

  // IcxAccessibilityHelper.
  TcxAccessibilityHelper* STDMETHODCALLTYPE GetHelperObject() override { return this; }
  void STDMETHODCALLTYPE NotifyOwnerGone() override { FOwnerObjectAlive = false; }

  TObject* OwnerObject() const { return FOwnerObject; }
  bool OwnerObjectAlive() const { return FOwnerObjectAlive; }
  TcxAccessibilityHelper* RootObject();
  bool IsObjectVisible() { return (StateOf(CHILDID_SELF) & STATE_SYSTEM_INVISIBLE) == 0; }

  // The questions descendants answer.
  virtual bool ChildIsSimpleElement(int AIndex);
  virtual void PerformDefaultAction(int /*AChildID*/) {}
  virtual bool FindFocusedChild(bool& /*AIsChild*/, int& /*AIndex*/) { return false; }
  virtual TcxAccessibilityHelper* ChildObject(int /*AIndex*/) { return nullptr; }
  virtual int ChildObjectCount() { return 0; }
  virtual int IndexOfChildObject(TcxAccessibilityHelper* /*AChild*/) { return -1; }
  virtual String DefaultActionText(int /*AChildID*/) { return String(); }
  virtual String DescriptionText(int /*AChildID*/) { return String(); }
  // 0: nothing, 1: the object itself, 2: the child at AIndex.
  virtual int HitTestAt(const TPoint& /*P*/, int& /*AIndex*/) { return 0; }
  virtual void ShortcutInfo(int /*AChildID*/, TShortCut& AShortCut, String& ACaption) {
    AShortCut = 0;
    ACaption = String();
  }
  virtual String NameText(int /*AChildID*/) { return String(); }
  virtual HWND OwnerWindowHandle() { return nullptr; }
  virtual TcxAccessibilityHelper* ParentObject() { return nullptr; }
  virtual long RoleOf(int /*AChildID*/) { return 0; }
  virtual bool IsSelectable() { return false; }
  virtual long StateOf(int /*AChildID*/) { return 0; }
  virtual TcxAccessibleProperties SupportedProperties(int /*AChildID*/) { return 0; }
  virtual String ValueText(int /*AChildID*/) { return String(); }
  // The index reached from AIndex in a direction; AIndex itself when none.
  virtual int NavigateAmongChildren(int AIndex, TcxAccessibilityNavigationDirection /*ADirection*/) { return AIndex; }
  virtual void AssignValueText(int /*AChildID*/, const String& /*AText*/) {}
  virtual TRect ScreenRectOf(int /*AChildID*/) { return TRect{}; }

 protected:
  ~TcxAccessibilityHelper() override = default;

 private:
  // A child id made an index: CHILDID_SELF gives 0, a simple child its index;
  // an id out of range or of a full child is E_INVALIDARG.
  HRESULT ConvertChildID(const VARIANT& AChild, int& AResult);
  bool Supports(int AChildID, TcxAccessibleProperties AProperty) {
    return (SupportedProperties(AChildID) & AProperty) != 0;
  }
  // Puts a child id in a variant: a full child as its IDispatch.
  void ChildToVariant(int AChildID, VARIANT* AResult);
  TObject* FOwnerObject;
  bool FOwnerObjectAlive = true;
  LONG FRefCount = 0;
};

// A reference to an accessibility interface, released when it goes.
template <class T>
class TcxHelperRef {
 public:
  TcxHelperRef() = default;
  TcxHelperRef(T* AValue) : FValue(AValue) {  // NOLINT: a reference is made from a pointer
    if (FValue) FValue->AddRef();
  }
  TcxHelperRef(const TcxHelperRef& Other) : TcxHelperRef(Other.FValue) {}
  TcxHelperRef& operator=(const TcxHelperRef& Other) {
    Assign(Other.FValue);
    return *this;
  }
  TcxHelperRef& operator=(T* Value) {
    Assign(Value);
    return *this;
  }
  ~TcxHelperRef() { Assign(nullptr); }
  T* Get() const { return FValue; }
  T* operator->() const { return FValue; }
  explicit operator bool() const { return FValue != nullptr; }

 private:
  void Assign(T* Value) {
    if (Value) Value->AddRef();
    T* old = FValue;
    FValue = Value;
    if (old) old->Release();
  }
  T* FValue = nullptr;
};

// oleacc.dll's functions, bound at the first request (null when the library
// or the export is missing); a test may put its own in place.
using TAccessibleObjectFromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
using TLresultFromObject = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
TAccessibleObjectFromWindow cxAccessibleObjectFromWindow();
TLresultFromObject cxLresultFromObject();
// Replaces the binding (null goes back to the library); answers the previous one.
TAccessibleObjectFromWindow SetcxAccessibleObjectFromWindow(TAccessibleObjectFromWindow AProc);
void cxAccessibility_Finalize();
