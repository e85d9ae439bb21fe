#pragma once

// The MIC 1 EQ editor (tab 1, effect module 1): the three-band global EQ editor (550 x 292 design
// units) under its cover while "eq1" is off. The editor's handles are "miceq.handle.<band>", its
// level fader "miceq.level" with the value box "miceq.level.value". It follows the preset at every
// update and repaints only when the values it shows changed. Message thread only.

#include <array>

#include "pages/connect/console/console_section.h"
#include "pages/insert_effect/shown_value.h"
#include "widgets/cover.h"
#include "widgets/qz_globalEQ_widget.h"

class MicEqWidget : public ConsoleSection
{
public:
    MicEqWidget (QZPresetModel& preset, QZModuleManager& modules);

    void update() override;
    void resized() override;

    QZGlobalEQ& editor() noexcept { return eq; }
    Cover& cover() noexcept { return covering; }

private:
    QZPresetModel& preset;
    QZGlobalEQ eq;
    Cover covering { juce::Colour (Cover::grey), 6.0f };
    std::array<ShownValue, 8> shown; // the seven band values and the level
};
