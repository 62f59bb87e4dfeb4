// The logo pictures the console reads at start ("clogo.jpg", the start-up
// "logo.jpg") and the one the operator imports.
#pragma once

#include <memory>

#include "System.h"

class TPicture;
class TJPEGImage;

// Loads `file` into `picture`; false, with the picture as it was, when the
// file is missing or cannot be decoded: a damaged logo is skipped at start
// exactly as a missing one is.
bool LoadReadablePicture(TPicture* picture, const String& file);
// The picture in `file` as the JPEG "clogo.jpg" must be, its kind told by
// its bytes whatever its name: a JPEG keeps its data as it is; a PNG, bitmap
// or icon is drawn over white and compressed. Null when the file cannot be
// read or decoded (a PNG needs GDI+, as everywhere in the console).
std::unique_ptr<TJPEGImage> ReadLogoPicture(const String& file);
// Writes `logo` to `file` through a file beside it that then replaces it,
// so a failed write leaves the old logo whole; false when it failed.
bool SaveLogoPicture(TJPEGImage* logo, const String& file);
// Why a chosen picture is refused for the logo, in the UI language.
String UnreadableLogoMessage(int language);
