// The accessibility base: the IAccessible, IDispatch and IOleWindow answers of
// every helper, child ids, navigation, and oleacc.dll bound at first use.
// No exception leaves a COM call: a client in another module cannot catch ours.
#include "cxAccessibility_win.h"

#include "dxBar.h"

namespace {

// Process-wide binding state, read and written without a lock. GReplacedAOFW stands apart from the
// rest: cxAccessibility_Finalize leaves it alone, so a replacement stays in force until it is set
// back to null.
HMODULE GOleAcc = nullptr;
bool GOleAccBound = false;
TAccessibleObjectFromWindow GAccessibleObjectFromWindow = nullptr;
TLresultFromObject GLresultFromObject = nullptr;
TAccessibleObjectFromWindow GReplacedAOFW = nullptr;

void BindOleAcc() {
  if (GOleAccBound) return;
  // The flag is raised before the load, so a failed load is not tried again on each request. The
  // pointers then stay null until cxAccessibility_Finalize lowers the flag.
  GOleAccBound = true;
  GOleAcc = LoadLibraryW(L"oleacc.dll");
  if (!GOleAcc) return;
  GAccessibleObjectFromWindow =
      reinterpret_cast<TAccessibleObjectFromWindow>(
      reinterpret_cast<void*>(GetProcAddress(GOleAcc, "AccessibleObjectFromWindow")));
  GLresultFromObject = reinterpret_cast<TLresultFromObject>(reinterpret_cast<void*>(GetProcAddress(GOleAcc, "LresultFromObject")));
}

// An empty string becomes a null BSTR, which lets get_accName, get_accDescription and
// get_accKeyboardShortcut turn "no text" into S_FALSE with a single null test. A failed allocation
// looks the same to them.
BSTR ToBSTR(const String& S) { return S.empty() ? nullptr : SysAllocStringLen(S.c_str(), UINT(S.size())); }

void ClearVariant(VARIANT* V) {
  // VariantInit and not VariantClear: an output variant may arrive uninitialised, and clearing it
  // would release whatever its garbage seemed to hold.
  if (V) VariantInit(V);
}

// The answer of a member whose outputs were cleared: a raised exception
// becomes E_FAIL, and a helper whose owner went answers that it is gone.
template <class F>
HRESULT Guard(bool AOwnerAlive, F AWork) {
  // The flag is tested before any work runs, because the virtual questions a descendant answers
  // may reach into the owner. It is passed by value, so work that ends the owner does not disturb
  // the return.
  if (!AOwnerAlive) return CO_E_OBJNOTCONNECTED;
  try {
    return AWork();
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace

TAccessibleObjectFromWindow cxAccessibleObjectFromWindow() {
  // A replacement wins before the library is even loaded.
  if (GReplacedAOFW) return GReplacedAOFW;
  BindOleAcc();
  return GAccessibleObjectFromWindow;
}

TLresultFromObject cxLresultFromObject() {
  BindOleAcc();
  return GLresultFromObject;
}

TAccessibleObjectFromWindow SetcxAccessibleObjectFromWindow(TAccessibleObjectFromWindow AProc) {
  TAccessibleObjectFromWindow previous = GReplacedAOFW;
  GReplacedAOFW = AProc;
  return previous;
}

// Function pointers handed out earlier are dead after this call, so callers must ask again and not
// keep them. With the flag lowered, a later request loads the library anew.
void cxAccessibility_Finalize() {
  if (GOleAcc) FreeLibrary(GOleAcc);
  GOleAcc = nullptr;
  GOleAccBound = false;
  GAccessibleObjectFromWindow = nullptr;
  GLresultFromObject = nullptr;
}

// --- IUnknown and IDispatch ----------------------------------------------------------------

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  // The class inherits IUnknown along three paths, and COM identity needs one and the same pointer
  // for IID_IUnknown every time, so that answer always goes through the IAccessible base.
  // IAccessible derives from IDispatch, so the same pointer serves both.
  if (riid == IID_IUnknown || riid == __uuidof(IAccessible) || riid == IID_IDispatch)
    *ppv = static_cast<IAccessible*>(this);
  else if (riid == __uuidof(IOleWindow))
    *ppv = static_cast<IOleWindow*>(this);
  else if (riid == __uuidof(IcxAccessibilityHelper))
    *ppv = static_cast<IcxAccessibilityHelper*>(this);
  else if (!GetInterface(reinterpret_cast<const TGUID&>(riid), ppv))
    return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

// The count starts at 0, so a new helper belongs to nobody until its first AddRef. A matched
// AddRef and Release on a helper nobody holds will therefore free it.
ULONG STDMETHODCALLTYPE TcxAccessibilityHelper::AddRef() { return ULONG(InterlockedIncrement(&FRefCount)); }

ULONG STDMETHODCALLTYPE TcxAccessibilityHelper::Release() {
  // The count is kept in a local because the object no longer exists after Free, and FRefCount
  // must not be read then.
  const LONG count = InterlockedDecrement(&FRefCount);
  if (count == 0) Free();
  return ULONG(count);
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::GetTypeInfoCount(UINT* pctinfo) {
  if (pctinfo) *pctinfo = 0;
  return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
  if (ppTInfo) *ppTInfo = nullptr;
  return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                                         EXCEPINFO*, UINT*) {
  return E_NOTIMPL;
}

// --- Tree ----------------------------------------------------------------------------------

TcxAccessibilityHelper* TcxAccessibilityHelper::RootObject() {
  // A helper without a parent is its own root. The climb ends only if the ParentObject chain has
  // no loop.
  TcxAccessibilityHelper* result = this;
  while (TcxAccessibilityHelper* parent = result->ParentObject()) result = parent;
  return result;
}

// No helper here has simple children: a child id names a full child.
bool TcxAccessibilityHelper::ChildIsSimpleElement(int) { return false; }

// Ids are one-based: with 3 children, id 3 is index 2 and id 4 is refused. CHILDID_SELF and the
// first simple child both give 0, so the callers here use this only as a check and pass
// varChild.lVal on to the virtual questions. A full child is refused because a client has to ask
// that child's own object, where it is CHILDID_SELF. AResult is untouched on failure.
HRESULT TcxAccessibilityHelper::ConvertChildID(const VARIANT& AChild, int& AResult) {
  if (AChild.vt != VT_I4) return E_INVALIDARG;
  const long id = AChild.lVal;
  if (id == CHILDID_SELF) {
    AResult = 0;
    return S_OK;
  }
  if (id < 0 || id > ChildObjectCount()) return E_INVALIDARG;
  if (!ChildIsSimpleElement(int(id - 1))) return E_INVALIDARG;
  AResult = int(id - 1);
  return S_OK;
}

// Expects a variant already cleared by the caller. Id 3, for instance, asks for ChildObject(2); if
// that gives no object, the plain number is answered instead.
void TcxAccessibilityHelper::ChildToVariant(int AChildID, VARIANT* AResult) {
  if (AChildID != CHILDID_SELF && !ChildIsSimpleElement(AChildID - 1))
    if (TcxAccessibilityHelper* child = ChildObject(AChildID - 1)) {
      AResult->vt = VT_DISPATCH;
      AResult->pdispVal = static_cast<IAccessible*>(child);
      // The client owns the reference in the variant and releases it by clearing the variant.
      child->AddRef();
      return;
    }
  AResult->vt = VT_I4;
  AResult->lVal = AChildID;
}

// --- IAccessible ---------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::get_accParent(IDispatch** ppdispParent) {
  if (!ppdispParent) return E_POINTER;
  *ppdispParent = nullptr;
  return Guard(FOwnerObjectAlive, [&]() -> HRESULT {
    if (TcxAccessibilityHelper* parent = ParentObject()) {
      *ppdispParent = static_cast<IAccessible*>(parent);
      parent->AddRef();
      return S_OK;
    }
    // No parent helper means this is the top of our own tree, so the parent is sought among the
    // system's window objects.
    HWND window = OwnerWindowHandle();
    TAccessibleObjectFromWindow proc = window ? cxAccessibleObjectFromWindow() : nullptr;
    if (!proc) return S_FALSE;
    // Only a WS_CHILD window has a true parent. For a popup GetParent would answer its owner
    // window, so every window without that style is placed under the desktop.
    HWND parentWindow = (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : GetDesktopWindow();
    IAccessible* object = nullptr;
    // The reference that comes with the object passes straight to the client, so there is no
    // AddRef here as there is for a parent helper.
    if (FAILED(proc(parentWindow, DWORD(OBJID_WINDOW), __uuidof(IAccessible), reinterpret_cast<void**>(&object))) ||
        !object)
      return S_FALSE;
    *ppdispParent = object;
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::get_accChildCount(long* pcountChildren) {
  if (!pcountChildren) return E_POINTER;
  if (!FOwnerObjectAlive) *pcountChildren = 0;
  return Guard(FOwnerObjectAlive, [&]() -> HRESULT {
    *pcountChildren = ChildObjectCount();
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::get_accChild(VARIANT varChild, IDispatch** ppdispChild) {
  if (!ppdispChild) return E_POINTER;
  *ppdispChild = nullptr;
  return Guard(FOwnerObjectAlive, [&]() -> HRESULT {
    if (varChild.vt != VT_I4 || varChild.lVal < 0 || varChild.lVal > ChildObjectCount()) return E_INVALIDARG;
    if (varChild.lVal == CHILDID_SELF) return E_INVALIDARG;
    const int index = int(varChild.lVal - 1);
    // S_FALSE with a null pointer tells the client that the child has no object of its own and is
    // to be asked for through this one, by its id.
    if (ChildIsSimpleElement(index)) return S_FALSE;
    TcxAccessibilityHelper* child = ChildObject(index);
    if (!child) return S_FALSE;
    *ppdispChild = static_cast<IAccessible*>(child);
    child->AddRef();
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::get_accName(VARIANT varChild, BSTR* pszName) {
  if (!pszName) return E_POINTER;
  *pszName = nullptr;
  return Guard(FOwnerObjectAlive, [&]() -> HRESULT {
    int child = 0;
    // The index is not used further; the call is there to refuse ids of full children and ids out
    // of range.
    if (HRESULT hr = ConvertChildID(varChild, child); FAILED(hr)) return hr;
    *pszName = ToBSTR(NameText(varChild.lVal));
    return *pszName ? S_OK : S_FALSE;
  });
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::get_accValue(VARIANT varChild, BSTR* pszValue) {
  if (!pszValue) return E_POINTER;
  *pszValue = nullptr;
  return Guard(FOwnerObjectAlive, [&]() -> HRESULT {
    int child = 0;
    if (HRESULT hr = ConvertChildID(varChild, child); FAILED(hr)) return hr;
    if (!Supports(varChild.lVal, aspValue)) return DISP_E_MEMBERNOTFOUND;
    *pszValue = ToBSTR(ValueText(varChild.lVal));
    // Unlike a name, an empty value is still an answer: S_OK with a null BSTR, which COM treats as
    // an empty string.
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::get_accDescription(VARIANT varChild, BSTR* pszDescription) {
  if (!pszDescription) return E_POINTER;
  *pszDescription = nullptr;
  return Guard(FOwnerObjectAlive, [&]() -> HRESULT {
    int child = 0;
    if (HRESULT hr = ConvertChildID(varChild, child); FAILED(hr)) return hr;
    if (!Supports(varChild.lVal, aspDescription)) return DISP_E_MEMBERNOTFOUND;
    *pszDescription = ToBSTR(DescriptionText(varChild.lVal));
    return *pszDescription ? S_OK : S_FALSE;
  });
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::get_accRole(VARIANT varChild, VARIANT* pvarRole) {
  if (!pvarRole) return E_POINTER;
  ClearVariant(pvarRole);
  return Guard(FOwnerObjectAlive, [&]() -> HRESULT {
    int child = 0;
    if (HRESULT hr = ConvertChildID(varChild, child); FAILED(hr)) return hr;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = RoleOf(varChild.lVal);
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::get_accState(VARIANT varChild, VARIANT* pvarState) {
  if (!pvarState) return E_POINTER;
  ClearVariant(pvarState);
  return Guard(FOwnerObjectAlive, [&]() -> HRESULT {
    int child = 0;
    if (HRESULT hr = ConvertChildID(varChild, child); FAILED(hr)) return hr;
    pvarState->vt = VT_I4;
    pvarState->lVal = StateOf(varChild.lVal);
    return S_OK;
  });
}

// No virtual question is asked here, so there is nothing to throw and Guard is not needed; only
// the owner's state picks the error.
HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::get_accHelp(VARIANT, BSTR* pszHelp) {
  if (pszHelp) *pszHelp = nullptr;
  return FOwnerObjectAlive ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::get_accHelpTopic(BSTR* pszHelpFile, VARIANT, long* pidTopic) {
  if (pszHelpFile) *pszHelpFile = nullptr;
  if (pidTopic) *pidTopic = 0;
  return FOwnerObjectAlive ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) {
  if (!pszKeyboardShortcut) return E_POINTER;
  *pszKeyboardShortcut = nullptr;
  return Guard(FOwnerObjectAlive, [&]() -> HRESULT {
    int child = 0;
    if (HRESULT hr = ConvertChildID(varChild, child); FAILED(hr)) return hr;
    if (!Supports(varChild.lVal, aspKeyboardShortcut)) return DISP_E_MEMBERNOTFOUND;
    TShortCut shortCut = 0;
    String caption;
    ShortcutInfo(varChild.lVal, shortCut, caption);
    String text;
    // The caption's accelerator letter comes before the shortcut. The position is one-based: 3
    // takes the character at offset 2, in upper case. Zero or a position beyond the caption falls
    // through to the shortcut, and with neither the answer is S_FALSE.
    const int position = AcceleratorPosition(caption, false);
    if (position > 0 && position <= int(caption.size()))
      text = AnsiUpperCase(caption.substr(size_t(position - 1), 1));
    else if (shortCut)
      text = ShortCutToText(shortCut);
    *pszKeyboardShortcut = ToBSTR(text);
    return *pszKeyboardShortcut ? S_OK : S_FALSE;
  });
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::get_accFocus(VARIANT* pvarChild) {
  if (!pvarChild) return E_POINTER;
  ClearVariant(pvarChild);
  return Guard(FOwnerObjectAlive, [&]() -> HRESULT {
    if (!Supports(CHILDID_SELF, aspFocus)) return DISP_E_MEMBERNOTFOUND;
    bool isChild = false;
    int index = 0;
    if (!FindFocusedChild(isChild, index)) return S_FALSE;
    // A focused child at index 2 becomes id 3, and a full child goes out as its object, so the
    // client can carry on asking there.
    ChildToVariant(isChild ? index + 1 : CHILDID_SELF, pvarChild);
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::get_accSelection(VARIANT* pvarChildren) {
  ClearVariant(pvarChildren);
  return FOwnerObjectAlive ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) {
  if (!pszDefaultAction) return E_POINTER;
  *pszDefaultAction = nullptr;
  return Guard(FOwnerObjectAlive, [&]() -> HRESULT {
    int child = 0;
    if (HRESULT hr = ConvertChildID(varChild, child); FAILED(hr)) return hr;
    if (!Supports(varChild.lVal, aspDefaultAction)) return DISP_E_MEMBERNOTFOUND;
    *pszDefaultAction = ToBSTR(DefaultActionText(varChild.lVal));
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::accSelect(long, VARIANT) {
  return FOwnerObjectAlive ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::accLocation(long* pxLeft, long* pyTop, long* pcxWidth,
                                                              long* pcyHeight, VARIANT varChild) {
  if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight) return E_POINTER;
  if (!FOwnerObjectAlive) *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
  return Guard(FOwnerObjectAlive, [&]() -> HRESULT {
    int child = 0;
    if (HRESULT hr = ConvertChildID(varChild, child); FAILED(hr)) return hr;
    if (!Supports(varChild.lVal, aspLocation)) return DISP_E_MEMBERNOTFOUND;
    // Screen rectangles are turned into origin and size: Left 10 and Right 110 give a width of
    // 100.
    const TRect r = ScreenRectOf(varChild.lVal);
    *pxLeft = r.Left;
    *pyTop = r.Top;
    *pcxWidth = r.Right - r.Left;
    *pcyHeight = r.Bottom - r.Top;
    return S_OK;
  });
}

// Navigation has three cases: into the children from the object itself, among siblings through the
// parent, and among this object's children through NavigateAmongChildren. S_FALSE with an empty
// variant means there is nowhere to go.
HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) {
  if (!pvarEndUpAt) return E_POINTER;
  ClearVariant(pvarEndUpAt);
  return Guard(FOwnerObjectAlive, [&]() -> HRESULT {
    if (varStart.vt != VT_I4) return E_INVALIDARG;
    const long start = varStart.lVal;
    if (navDir == NAVDIR_FIRSTCHILD || navDir == NAVDIR_LASTCHILD) {
      if (start != CHILDID_SELF) return E_INVALIDARG;
      if (!Supports(CHILDID_SELF, aspLocation)) return DISP_E_MEMBERNOTFOUND;
      const int count = ChildObjectCount();
      if (count == 0) return S_FALSE;
      // Ids are one-based, so the last child's id equals the count.
      ChildToVariant(navDir == NAVDIR_FIRSTCHILD ? 1 : count, pvarEndUpAt);
      return S_OK;
    }
    // An object does not know its own neighbours. It asks its parent to navigate from the id it
    // has there, and every result but S_OK becomes S_FALSE, so the parent's errors do not reach
    // the client as this object's own.
    if (start == CHILDID_SELF) {
      TcxAccessibilityHelper* parent = ParentObject();
      if (!parent || !parent->OwnerObjectAlive() || !parent->Supports(CHILDID_SELF, aspLocation)) return S_FALSE;
      VARIANT self;
      self.vt = VT_I4;
      self.lVal = parent->IndexOfChildObject(this) + 1;
      return parent->accNavigate(navDir, self, pvarEndUpAt) == S_OK ? S_OK : S_FALSE;
    }
    // Ids of full children are accepted here, which is why ConvertChildID is not used: the step is
    // made by the parent, whatever kind the child is.
    if (start < 0 || start > ChildObjectCount()) return E_INVALIDARG;
    if (!Supports(start, aspLocation)) return DISP_E_MEMBERNOTFOUND;
    TcxAccessibilityNavigationDirection direction;
    switch (navDir) {
      case NAVDIR_UP: direction = andUp; break;
      case NAVDIR_DOWN: direction = andDown; break;
      case NAVDIR_LEFT: direction = andLeft; break;
      case NAVDIR_RIGHT: direction = andRight; break;
      case NAVDIR_NEXT: direction = andNext; break;
      case NAVDIR_PREVIOUS: direction = andPrev; break;
      default: return E_INVALIDARG;
    }
    // From id 2 the question is asked for index 1; an answer of 2 goes back as id 3. Getting the
    // starting index back means no neighbour that way, and an index out of range is treated alike.
    const int target = NavigateAmongChildren(int(start - 1), direction);
    if (target == start - 1 || target < 0 || target >= ChildObjectCount()) return S_FALSE;
    ChildToVariant(target + 1, pvarEndUpAt);
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::accHitTest(long xLeft, long yTop, VARIANT* pvarChild) {
  if (!pvarChild) return E_POINTER;
  ClearVariant(pvarChild);
  return Guard(FOwnerObjectAlive, [&]() -> HRESULT {
    if (!Supports(CHILDID_SELF, aspLocation)) return DISP_E_MEMBERNOTFOUND;
    const TRect r = ScreenRectOf(CHILDID_SELF);
    // Right and bottom edges lie outside: with Left 10 and Right 20, x 19 hits and x 20 does not,
    // so touching parts never both claim a point.
    if (!(xLeft >= r.Left && xLeft < r.Right && yTop >= r.Top && yTop < r.Bottom)) return S_FALSE;
    int index = 0;
    switch (HitTestAt(TPoint{int(xLeft), int(yTop)}, index)) {
      case 1: ChildToVariant(CHILDID_SELF, pvarChild); return S_OK;
      // Only one level is resolved. A full child is answered as its object, and the client asks
      // that one for anything deeper.
      case 2: ChildToVariant(index + 1, pvarChild); return S_OK;
      default: return S_FALSE;
    }
  });
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::accDoDefaultAction(VARIANT varChild) {
  return Guard(FOwnerObjectAlive, [&]() -> HRESULT {
    int child = 0;
    if (HRESULT hr = ConvertChildID(varChild, child); FAILED(hr)) return hr;
    if (!Supports(varChild.lVal, aspDefaultAction)) return DISP_E_MEMBERNOTFOUND;
    // The action reports no result, so S_OK means it was started without an exception. Nothing of
    // this object is read afterwards.
    PerformDefaultAction(varChild.lVal);
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::put_accName(VARIANT, BSTR) {
  return FOwnerObjectAlive ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::put_accValue(VARIANT varChild, BSTR szValue) {
  return Guard(FOwnerObjectAlive, [&]() -> HRESULT {
    int child = 0;
    if (HRESULT hr = ConvertChildID(varChild, child); FAILED(hr)) return hr;
    if (!Supports(varChild.lVal, aspValue)) return DISP_E_MEMBERNOTFOUND;
    // The length comes from the BSTR itself, so embedded null characters survive; a null BSTR
    // counts as an empty text.
    AssignValueText(varChild.lVal, szValue ? String(szValue, SysStringLen(szValue)) : String());
    return S_OK;
  });
}

// --- IOleWindow ----------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::GetWindow(HWND* phwnd) {
  if (!phwnd) return E_POINTER;
  *phwnd = nullptr;
  return Guard(FOwnerObjectAlive, [&]() -> HRESULT {
    *phwnd = OwnerWindowHandle();
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE TcxAccessibilityHelper::ContextSensitiveHelp(BOOL) { return S_OK; }
