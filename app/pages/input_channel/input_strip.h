#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "EventBus/events.h"
#include "pages/connect/console/console_section.h"
#include "pages/input_channel/input_fader.h"
#include "pages/input_channel/strip_layout.h"
#include "pages/input_channel/strip_spec.h"
#include "runtime/event_bus.h"
#include "widgets/cover.h"
#include "widgets/image_switch.h"
#include "widgets/lr_slider.h"
#include "widgets/qz_gradient_progress_bar.h"
#include "widgets/send_knob.h"

class QZGlobalModel;

// One input channel strip of the console (MIC 1 or LINE/INST 2, told apart by its Spec): the
// module switches, the polarity switch, the reverb send knob, the pan slider (covered, at rest
// and taking no input while "mono" is off), the level fader, MUTE, SOLO and the stereo meter.
//
// A tap on a switch flips its key, does the switch's extra steps, sends 1 or 0 through the model
// without waiting for an answer, then updates the strip. The send knob shows the preset's send
// level × 100 and sends what it reports ÷ 100; the pan slider sends what it reports (the writes
// of one drag merge while they wait to be sent, as the fader's do). update()
// follows the models and buttonStateMap, every control repainting only when what it shows
// changed. The meters take their values from the global model at each meter notice and nothing
// else of the strip repaints for one. Values from the mixer outside a control's range or not
// finite are shown clamped.
//
// Made once with the console and kept; its handlers do nothing while the console is hidden.
// Message thread only.
class InputStrip : public ConsoleSection
{
public:
    ~InputStrip() override;

    void update() override;
    // A new connection: the meter values go back to silent.
    void consoleShown() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    const input_strip::Spec& spec() const noexcept { return table; }
    input_strip::Layout layout() const;

    // The switch of this id within the strip ("comp", "mute", …), or nullptr.
    ImageSwitch* switchNamed (std::string_view id) const;
    SendKnob& sendKnob() noexcept { return send; }
    LrSlider& panSlider() noexcept { return pan; }
    const Cover& panCover() const noexcept { return cover; }
    InputFader& fader() noexcept { return *levelFader; }
    QZGradientProgress& meter() noexcept { return levelMeter; }

protected:
    InputStrip (const input_strip::Spec& spec, std::unique_ptr<InputFader> fader);

private:
    void tap (const input_strip::Switch& s);
    void moduleSwitchedOn (const input_strip::Switch& s);
    void sendChosen (double value);
    void panChosen (double value);
    void onGlobal (const QZGlobalMessageEvent& event);
    void onPreset (const QZPresetMessageEvent& event);
    void showMeters();

    // What the send knob and the pan slider should show now.
    double storedSend() const;
    double shownPan() const;

    const input_strip::Spec& table;
    QZPresetModel& preset;
    QZGlobalModel& global;

    std::vector<std::pair<const input_strip::Switch*, std::unique_ptr<ImageSwitch>>> switches;
    SendKnob send { 0.0 };
    LrSlider pan { 0.0, -50.0, 50.0 };
    Cover cover { Cover::StripPanel {}, 8.0f };
    std::unique_ptr<InputFader> levelFader;
    QZGradientProgress levelMeter;

    std::vector<runtime::EventBus::Subscription> subscriptions;
};

// The two strips.
class Mic1 : public InputStrip
{
public:
    Mic1();
};

class LineInst2 : public InputStrip
{
public:
    LineInst2();
};
