// The screen's depth in bits a pixel, asked of the display once: under Wine
// every question about a display DC's format goes through the platform's list
// of display devices, three server round trips each. A small header of its
// own, so that its users don't rebuild everything that includes the runtime.
#pragma once

int ScreenBitsPerPixel();
