// A bevel: lines, a box or a frame in the 3D colours, to set parts of a
// dialog apart. It draws on its parent and takes no input.
#pragma once

#include "Controls.h"

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
VAMIRE_ENUM_NAMES(TBevelShape, L"bsBox", L"bsFrame", L"bsTopLine", L"bsBottomLine", L"bsLeftLine", L"bsRightLine",
                  L"bsSpacer")
enum TBevelStyle { bsLowered, bsRaised };
VAMIRE_ENUM_NAMES(TBevelStyle, L"bsLowered", L"bsRaised")

class TBevel : public TGraphicControl {
  VAMIRE_CLASS(TBevel, TGraphicControl)
 public:
  explicit TBevel(TComponent* AOwner);

  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape Value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle Value);

 protected:
  void Paint() override;

 private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};
