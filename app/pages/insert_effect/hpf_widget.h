#pragma once

// The high-pass corner of one input channel (tabs 2 and 5): the 75 Hz and 100 Hz lamps of MIC 1
// while the panel shows the MIC 1 page, else of LINE/INST 2. A tap on a lamp lights it, darkens the
// other and writes 0 (75 Hz) or 1 (100 Hz) to 0x30010 with the channel as element, also when it was
// lit already. A preset block that arrives while the editor is shown sets both channels' lamps from
// it (0 lights 75 Hz, anything else 100 Hz). Covered while the channel's HPF is off. The lamps'
// IDs are "hpf.75" and "hpf.100". Message thread only.

#include "pages/connect/console/console_section.h"
#include "pages/insert_effect/lamp_row.h"
#include "runtime/event_bus.h"
#include "widgets/cover.h"

class QZPresetModel;

class HpfWidget : public ConsoleSection
{
public:
    explicit HpfWidget (QZPresetModel& preset);

    void update() override;
    void resized() override;

    LampRow& lamp75() noexcept { return row75; }
    LampRow& lamp100() noexcept { return row100; }
    Cover& cover() noexcept { return covering; }

private:
    struct Channel
    {
        const char *key75, *key100, *coverKey;
        int element;
    };
    static const Channel& channel();
    void choose (bool hundred);

    QZPresetModel& preset;
    LampRow row75 { "75 Hz", 10, StandardTextStyle::medium, LampRow::Target::lamp };
    LampRow row100 { "100 Hz", 10, StandardTextStyle::medium, LampRow::Target::lamp };
    Cover covering { juce::Colour (Cover::grey), 6.0f };
    runtime::EventBus::Subscription presetEvents;
};
