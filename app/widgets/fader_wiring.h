#pragma once

// How a fader control connects its slider and value box to its behaviour model: slider updates and
// the double-click go through the model and are reported; the fill brightens while the slider is
// held; the value box types against the model. `refresh` shows the model's state, `report` hands a
// value and the drag it belongs to (none but for slider drags) to the owner. UI thread.

#include "style/palette.h"
#include "widgets/image_slider.h"
#include "widgets/value_box.h"

#include <functional>
#include <optional>

namespace fader_wiring
{
inline const juce::Colour idleTrack { palette::lightAt60 }, draggedTrack { palette::light };

template <typename Model>
void connect (Model& model, ImageSlider& slider, ValueBox& box, juce::Colour& activeTrack,
              std::function<void()> refresh, std::function<void (std::optional<double>, DragId)> report)
{
    slider.onChangeStart = [&slider, &activeTrack] { activeTrack = draggedTrack; slider.repaint(); };
    slider.onChangeEnd = [&slider, &activeTrack] { activeTrack = idleTrack; slider.repaint(); };
    slider.onChanged = [&model, &slider, refresh, report] (double v) {
        const auto reported = model.sliderUpdate (v);
        refresh();
        report (reported, slider.currentDrag());
    };
    slider.onDoubleTap = [&model, refresh, report] {
        const auto reported = model.doubleTap();
        refresh();
        report (reported, {});
    };
    box.textOnFocus = [&model] { return model.typingText(); };
    box.onCommit = [&model, refresh, report] (const juce::String& text) {
        const auto reported = model.commit (text);
        refresh();
        report (reported, {});
    };
}
}
