// The console's windows on the ground of the chosen skin. The toolkit's
// controls follow the skin one by one while the windows keep the system's
// frames; the forms themselves, and the runtime's own labels, check boxes,
// radio buttons and group boxes on them, would keep the system's face and
// text colours, and a window would show patches of two looks. Here the forms
// that wear the system face take the skin's form ground, and those runtime
// controls the skin's text colour; without a skin they return to the system's.
// A runtime control that draws a ground of its own takes its text from where
// that ground comes from: a field, list or combo box the skin's editor ground
// and text; a push button is drawn as the skin draws the toolkit's buttons, a
// field framed as the skin frames the toolkit's fields, and a disabled one
// in the skin's disabled editor colours.
#pragma once

#include "Forms.h"
#include "Graphics.h"

// What a window's ground and texts become under the skin in force.
struct TSkinGround {
  bool Skinned = false;          // a skin painter is in force
  TColor Ground = clBtnFace;     // the form's client ground
  TColor Text = clWindowText;    // enabled texts on it
  TColor FieldGround = clWindow;  // a field's, list's or combo box's ground
  TColor FieldText = clWindowText;  // the text in it
  TColor FieldBorder = clWindowFrame;  // the line around a field
  TColor DisabledFieldGround = clBtnFace;  // a disabled field's ground
  TColor DisabledFieldText = clGrayText;   // and its text
};

// The look the controls of the console follow now: the skin named by the
// root look-and-feel, as a control that leaves the native style off sees it.
TSkinGround CurrentSkinGround();

// Gives `form` the ground and text colours of `look`. Only a framed form
// that wears the system face (or the ground given before) follows, so the
// mini panel's own colour, the subtitle windows and the start-up picture
// keep theirs; inside it, only texts in the system's colours change, so a
// swatch or a coloured caption stays as its form file made it.
void FollowSkinGround(TCustomForm* form, const TSkinGround& look);
// Every form of the screen.
void FollowSkinGround();
