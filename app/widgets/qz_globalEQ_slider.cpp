#include "widgets/qz_globalEQ_slider.h"

namespace
{
// A column: the 28 x 250 fader box, a gap of 8, the 50 x 30 value box.
const EqFaderControl::Design levelDesign {
    50, 288, { 11, 0, 28, 250 }, { 0, 258, 50, 30 },
    "assets/images/global/golbal_eq_bg1.png", "assets/images/global/golbal_eq_bg2.png", "assets/images/module_eq_fader.png",
    "assets/images/global/global_eq_slider_inputbox.png", StandardTextStyle::supersmall, EqTrackShape { 238 },
};
}

QzglobalEqSlider::QzglobalEqSlider (double value, double min, double max, double defaultValue)
    : EqFaderControl (levelDesign, EqFaderModel::Kind::globalLevel, value, min, max, defaultValue)
{
}
