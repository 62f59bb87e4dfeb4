// The logo pictures the console reads at start ("clogo.jpg", the start-up
// "logo.jpg") and the one the operator imports.
#pragma once

#include "System.h"

class TPicture;

// Loads `file` into `picture`; false, with the picture as it was, when the
// file is missing or cannot be decoded: a damaged logo is skipped at start
// exactly as a missing one is.
bool LoadReadablePicture(TPicture* picture, const String& file);
// True when `file` decodes as a JPEG picture, as "clogo.jpg" must.
bool IsReadableJpeg(const String& file);
// Why a chosen picture is refused for the logo, in the UI language.
String UnreadableLogoMessage(int language);
