// The input strips in the real console on a connected emulated mixer: finds their controls by
// component ID, clicks them through the window where the console's layout places them, changes the mixer's own state and sends its
// notices, and gives the writes in the device log's form. Message thread; needs the X display.
#pragma once

#include "connected_console.h"

#include "deck/DeckState.h"
#include "pages/input_channel/input_channel.h"
#include "resource/buttonState.h"
#include "utils/component_layout.h"

#include <cstring>

namespace input_channel_test
{
using namespace std::chrono_literals;
using testing_support::pumpFor;
using testing_support::pumpUntil;
using Writes = std::vector<std::string>;

// The device log's hex of a binary32 value ("0000a0c1" for -20).
inline std::string floatHex (float value)
{
    deck::ReceivedMessage m;
    m.data = deck::floatBytes (value);
    return testing_support::writeLine (m).substr (11);
}

// The first component at or below `root` with this component ID, or nullptr.
inline juce::Component* findById (juce::Component& root, const juce::String& id)
{
    if (root.getComponentID() == id)
        return &root;
    for (auto* child : root.getChildren())
        if (auto* found = findById (*child, id))
            return found;
    return nullptr;
}

class InputStrips : public testing_support::ConnectedConsole
{
protected:
    InputChannel& channel() { return console().inputChannel; }
    InputStrip& mic() { return channel().mic1(); }
    InputStrip& line() { return channel().lineInst2(); }

    juce::Component& control (const juce::String& id)
    {
        auto* c = findById (console(), id);
        if (c == nullptr)
            throw std::runtime_error ("no control " + id.toStdString());
        return *c;
    }

    // A click at the middle of a control as the console's layout gives it (as a user, or a test
    // outside the program, finds it).
    void click (const juce::String& id)
    {
        const auto target = findLayoutTarget (console(), id);
        if (! target)
            throw std::runtime_error ("no control " + id.toStdString() + " in the layout");
        window->click (console(), target->bounds.toFloat().getCentre());
    }

    // Types `text` into a control's value box as the user does: a click on the box, the field
    // takes the focus, all of its text selected, the keys, Return.
    void typeInto (const juce::String& boxId, const juce::String& text)
    {
        ASSERT_TRUE (window->takeFocus());
        auto& box = dynamic_cast<ValueBox&> (control (boxId));
        click (boxId);
        ASSERT_TRUE (pumpUntil ([&] { return box.getField() != nullptr && box.getField()->hasKeyboardFocus (false); }));
        window->peer().handleKeyPress (juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 0)); // over the shown number
        for (const auto c : text)
            window->peer().handleKeyPress (juce::KeyPress (c, 0, c));
        window->peer().handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (pumpUntil ([&] { return ! box.isEditing(); }));
    }

    // The writes of one action, exactly, in order.
    Writes writesOf (const std::function<void()>& action)
    {
        const auto from = mark();
        action();
        return writesSince (from);
    }

    // A change at the mixer's own controls: its preset byte(s) changed, then the whole preset block
    // sent, as after a preset change on the mixer; waits until the console followed.
    void mixerPreset (const std::function<void (deck::PresetImage&)>& change)
    {
        auto image = deck->state().preset;
        change (image);
        deck->setPreset (image);
        noticeAndWait (0x10, {});
    }

    // Something the mixer sends (`send`, which says whether it went out), then the loop runs until
    // both models' events for `address` were handled (the bus hands an event to its handlers in
    // the order they subscribed, so the console's handlers, older than these, have run).
    void afterNotice (uint32_t address, const std::function<bool()>& send)
    {
        bool preset = false, global = false;
        auto& bus = GlobalEventBus::getInstance().event;
        auto presetSeen = bus.on<QZPresetMessageEvent> ([&] (const QZPresetMessageEvent& e) { preset = preset || e.address == address; });
        auto globalSeen = bus.on<QZGlobalMessageEvent> ([&] (const QZGlobalMessageEvent& e) { global = global || e.address == address; });
        ASSERT_TRUE (send());
        ASSERT_TRUE (pumpUntil ([&] { return preset && global; }));
    }

    // One notice: `data` as given, else the data of the mixer's state.
    void noticeAndWait (uint32_t address, std::optional<deck::Bytes> data)
    {
        afterNotice (address, [&] { return data ? deck->sendMessage (address, *data) : deck->sendNotice (address); });
    }

    void metersAndWait (const std::array<float, 10>& levels)
    {
        afterNotice (0xb0011, [&] { return deck->sendMeters (levels); });
    }

    static void setFloat (deck::PresetImage& image, size_t offset, float value) { std::memcpy (&image[offset], &value, 4); }
    static deck::Bytes floatData (float value) { return deck::floatBytes (value); }
};
} // namespace input_channel_test
