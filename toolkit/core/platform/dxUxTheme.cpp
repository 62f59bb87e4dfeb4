/*
 * Loads UxTheme.dll at run time and forwards calls to it through GApi, a table of function
 * pointers, so the program also starts where the library is missing. The wrappers bear the system
 * functions' names and answer a null handle, E_NOTIMPL or FALSE when their entry is not bound, so
 * callers need no check of their own. Initialize fills the table, SetUxThemeApi can exchange it as
 * a whole, and Finalize clears it before the library is freed.
 */
#include "dxUxTheme.h"

#include <commctrl.h>

#include "dxCore.h"

namespace {

// Kept apart from GApi, so exchanging the table does not affect which library Finalize frees.
HMODULE GLibrary = nullptr;
TdxUxThemeApi GApi;

// F comes from the table's member, so that member's declared type must match the export's
// signature and calling convention; the casts hide a mismatch from the compiler. An export that is
// not found leaves the entry null, which CallOr turns into the failure answer.
template <class F>
void Bind(F& entry, const char* name) {
  entry = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GLibrary, name)));
}

// Calls an entry point when it is bound; answers `failed` when it is not.
template <class R, class F, class... A>
R CallOr(R failed, F entry, A... args) {
  // R is deduced from `failed` alone, which is why callers write HTHEME(nullptr): a bare nullptr
  // would make R the null pointer type, and the entry's handle could not be returned as that.
  return entry ? entry(args...) : failed;
}

}  // namespace

// Refers to the live table, so a reference kept by the caller also shows later changes by
// SetUxThemeApi.
const TdxUxThemeApi& UxThemeApi() { return GApi; }

// Passing the returned table back in restores the earlier state. Loaded is part of the table, so
// the exchange also decides what IsUxThemeLoaded answers.
TdxUxThemeApi SetUxThemeApi(const TdxUxThemeApi& Api) {
  TdxUxThemeApi previous = GApi;
  GApi = Api;
  return previous;
}

// Tells that the library was loaded, not that each entry was found; a single wrapper can still
// give its failure answer while this is true.
bool IsUxThemeLoaded() { return GApi.Loaded; }

HTHEME OpenThemeData(HWND hwnd, LPCWSTR pszClassList) {
  return CallOr(HTHEME(nullptr), GApi.OpenThemeData, hwnd, pszClassList);
}

HRESULT CloseThemeData(HTHEME hTheme) { return CallOr(E_NOTIMPL, GApi.CloseThemeData, hTheme); }

HRESULT DrawThemeBackground(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                            const RECT* pClipRect) {
  return CallOr(E_NOTIMPL, GApi.DrawThemeBackground, hTheme, hdc, iPartId, iStateId, pRect, pClipRect);
}

HRESULT DrawThemeBackgroundByRect(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT& Rect,
                                  const RECT* pClipRect) {
  return DrawThemeBackground(hTheme, hdc, iPartId, iStateId, &Rect, pClipRect);
}

HRESULT DrawThemeText(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, LPCWSTR pszText, int iCharCount,
                      DWORD dwTextFlags, DWORD dwTextFlags2, const RECT* pRect) {
  return CallOr(E_NOTIMPL, GApi.DrawThemeText, hTheme, hdc, iPartId, iStateId, pszText, iCharCount, dwTextFlags,
                dwTextFlags2, pRect);
}

HRESULT DrawThemeTextFromAnsi(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const AnsiString& Text,
                              DWORD dwTextFlags, DWORD dwTextFlags2, const RECT* pRect) {
  // The count is taken after the conversion, because multibyte text can have fewer wide characters
  // than bytes. The local string keeps the buffer alive until the call returns.
  const String text = AnsiToWideString(Text);
  return DrawThemeText(hTheme, hdc, iPartId, iStateId, text.c_str(), int(text.size()), dwTextFlags, dwTextFlags2,
                       pRect);
}

HRESULT GetThemeBackgroundContentRect(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pBoundingRect,
                                      RECT* pContentRect) {
  return CallOr(E_NOTIMPL, GApi.GetThemeBackgroundContentRect, hTheme, hdc, iPartId, iStateId, pBoundingRect,
                pContentRect);
}

HRESULT GetThemePartSize(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* prc, THEMESIZE eSize,
                         SIZE* psz) {
  return CallOr(E_NOTIMPL, GApi.GetThemePartSize, hTheme, hdc, iPartId, iStateId, prc, eSize, psz);
}

HRESULT GetThemePartSizeByRect(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT& Rect, THEMESIZE eSize,
                               SIZE* psz) {
  return GetThemePartSize(hTheme, hdc, iPartId, iStateId, &Rect, eSize, psz);
}

// The null rectangle means that no destination size is given for the part to be fitted to.
HRESULT GetThemePartSizeNoRect(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, THEMESIZE eSize, SIZE* psz) {
  return GetThemePartSize(hTheme, hdc, iPartId, iStateId, nullptr, eSize, psz);
}

HRESULT GetThemeBackgroundRegion(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                                 HRGN* pRegion) {
  return CallOr(E_NOTIMPL, GApi.GetThemeBackgroundRegion, hTheme, hdc, iPartId, iStateId, pRect, pRegion);
}

HRESULT DrawThemeEdge(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pDestRect, UINT uEdge,
                      UINT uFlags, RECT* pContentRect) {
  return CallOr(E_NOTIMPL, GApi.DrawThemeEdge, hTheme, hdc, iPartId, iStateId, pDestRect, uEdge, uFlags,
                pContentRect);
}

// FALSE also stands for an unbound entry, so the caller then sees the part as opaque and gets no
// sign of an error.
BOOL IsThemeBackgroundPartiallyTransparent(HTHEME hTheme, int iPartId, int iStateId) {
  return CallOr(BOOL(FALSE), GApi.IsThemeBackgroundPartiallyTransparent, hTheme, iPartId, iStateId);
}

BOOL IsThemePartDefined(HTHEME hTheme, int iPartId, int iStateId) {
  return CallOr(BOOL(FALSE), GApi.IsThemePartDefined, hTheme, iPartId, iStateId);
}

// The system call may leave another font selected in the DC, so the current one is noted before
// and selected again after, whatever the result. That work around the call is why this tests the
// entry itself instead of using CallOr; when unbound, the DC is not touched.
HRESULT DrawThemeParentBackground(HWND hwnd, HDC hdc, const RECT* prc) {
  if (!GApi.DrawThemeParentBackground) return E_NOTIMPL;
  HGDIOBJ font = GetCurrentObject(hdc, OBJ_FONT);
  const HRESULT result = GApi.DrawThemeParentBackground(hwnd, hdc, prc);
  SelectObject(hdc, font);
  return result;
}

HRESULT GetThemeColor(HTHEME hTheme, int iPartId, int iStateId, int iPropId, COLORREF* pColor) {
  return CallOr(E_NOTIMPL, GApi.GetThemeColor, hTheme, iPartId, iStateId, iPropId, pColor);
}

// FALSE without the library, which keeps the theme manager's active flag off.
BOOL IsThemeActive() { return CallOr(BOOL(FALSE), GApi.IsThemeActive); }

BOOL IsAppThemed() { return CallOr(BOOL(FALSE), GApi.IsAppThemed); }

// When unbound, nothing is written to the buffers, so the result must be tested before they are
// read, as IsLunaOrRoyaleTheme does.
HRESULT GetCurrentThemeName(LPWSTR pszThemeFileName, int cchMaxNameChars, LPWSTR pszColorBuff, int cchMaxColorChars,
                            LPWSTR pszSizeBuff, int cchMaxSizeChars) {
  return CallOr(E_NOTIMPL, GApi.GetCurrentThemeName, pszThemeFileName, cchMaxNameChars, pszColorBuff,
                cchMaxColorChars, pszSizeBuff, cchMaxSizeChars);
}

// A null answer from an unbound entry leaves *phdc unset, so test the returned handle before
// drawing on that DC.
HPAINTBUFFER BeginBufferedPaint(HDC hdcTarget, const RECT* prcTarget, BP_BUFFERFORMAT dwFormat,
                                BP_PAINTPARAMS* pPaintParams, HDC* phdc) {
  return CallOr(HPAINTBUFFER(nullptr), GApi.BeginBufferedPaint, hdcTarget, prcTarget, dwFormat, pPaintParams, phdc);
}

HRESULT EndBufferedPaint(HPAINTBUFFER hBufferedPaint, BOOL fUpdateTarget) {
  return CallOr(E_NOTIMPL, GApi.EndBufferedPaint, hBufferedPaint, fUpdateTarget);
}

HRESULT BufferedPaintSetAlpha(HPAINTBUFFER hBufferedPaint, const RECT* prc, BYTE alpha) {
  return CallOr(E_NOTIMPL, GApi.BufferedPaintSetAlpha, hBufferedPaint, prc, alpha);
}

void dxUxTheme_Initialize() {
  InitCommonControls();
  // Reset before loading, so that a failed load leaves every entry null and Loaded false, even if
  // SetUxThemeApi had put in another table.
  GApi = TdxUxThemeApi();
  GLibrary = LoadLibraryW(L"UxTheme.dll");
  if (!GLibrary) return;
  GApi.Loaded = true;
  // Each entry is bound on its own: a missing export disables just its wrapper and the others keep
  // working. The strings must match the exported names exactly, including case.
  Bind(GApi.OpenThemeData, "OpenThemeData");
  Bind(GApi.CloseThemeData, "CloseThemeData");
  Bind(GApi.DrawThemeBackground, "DrawThemeBackground");
  Bind(GApi.DrawThemeText, "DrawThemeText");
  Bind(GApi.GetThemeBackgroundContentRect, "GetThemeBackgroundContentRect");
  Bind(GApi.GetThemePartSize, "GetThemePartSize");
  Bind(GApi.GetThemeBackgroundRegion, "GetThemeBackgroundRegion");
  Bind(GApi.DrawThemeEdge, "DrawThemeEdge");
  Bind(GApi.IsThemeBackgroundPartiallyTransparent, "IsThemeBackgroundPartiallyTransparent");
  Bind(GApi.IsThemePartDefined, "IsThemePartDefined");
  Bind(GApi.DrawThemeParentBackground, "DrawThemeParentBackground");
  Bind(GApi.GetThemeColor, "GetThemeColor");
  Bind(GApi.IsThemeActive, "IsThemeActive");
  Bind(GApi.IsAppThemed, "IsAppThemed");
  Bind(GApi.GetCurrentThemeName, "GetCurrentThemeName");
  Bind(GApi.BeginBufferedPaint, "BeginBufferedPaint");
  Bind(GApi.EndBufferedPaint, "EndBufferedPaint");
  Bind(GApi.BufferedPaintSetAlpha, "BufferedPaintSetAlpha");
}

void dxUxTheme_Finalize() {
  // Cleared before FreeLibrary, so no wrapper can jump into unloaded code. From here
  // CloseThemeData answers E_NOTIMPL and closes nothing, so the theme manager must be finalized
  // earlier.
  GApi = TdxUxThemeApi();
  if (GLibrary) FreeLibrary(GLibrary);
  GLibrary = nullptr;
}

const TUnitEntry dxUxThemeUnit{L"dxUxTheme", dxUxTheme_Initialize, dxUxTheme_Finalize};
