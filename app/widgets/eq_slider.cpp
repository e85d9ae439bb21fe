#include "widgets/eq_slider.h"

namespace
{
// A column: the value box, a gap of 10, the 52 x 168 fader box, a gap of 10.
const EqFaderControl::Design bandDesign {
    52, 212, { 0, 34, 52, 168 }, { 0, 0, 52, 24 },
    "assets/images/eq_slider_bg1.png", "assets/images/eq_slider_bg2.png", "assets/images/module_eq_fader.png",
    nullptr, StandardTextStyle::small, EqTrackShape { 156 },
};
}

EqSlider::EqSlider (double value, double min, double max, double defaultValue)
    : EqFaderControl (bandDesign, EqFaderModel::Kind::band, value, min, max, defaultValue)
{
}
