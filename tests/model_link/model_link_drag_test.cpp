// Drags through the preset model at the rates of real pointers: the writes of one drag to one
// parameter merge while they wait, everything else goes out exactly and in order.
#include "model_link_fixture.h"

#include <algorithm>
#include <map>

using namespace model_link_test;

namespace
{
// One call of the model, and the write it puts on the wire.
struct Step
{
    std::function<void (QZPresetModel&)> call;
    uint32_t address;
    Bytes data;
    DragId drag; // none: a write that must arrive exactly
};

// The parameters a drag can move, each as the model's setter and its write.
enum class Parameter
{
    fader,      // 0xb0010 element 1
    pan,        // 0xc0010 element 0
    send,       // 0xd0010 element 1
    effect,     // 0x80010 module 4, location 2
    otherEffect, // 0x80010 module 4, location 3
    eqLevel     // the global EQ's level fader: 0x80010 module 1, location 7
};

Step dragStep (Parameter p, float v, DragId drag)
{
    switch (p)
    {
        case Parameter::fader:
            return { [=] (QZPresetModel& m) { m.setPresetData (0xb0010, 1, double (v), drag); }, 0x10b0010, f32 (v), drag };
        case Parameter::pan:
            return { [=] (QZPresetModel& m) { m.setPresetData (0xc0010, 0, double (v), drag); }, 0xc0010, f32 (v), drag };
        case Parameter::send:
            return { [=] (QZPresetModel& m) { m.setPresetData (0xd0010, 1, double (v), drag); }, 0x10d0010, f32 (v), drag };
        case Parameter::effect:
            return { [=] (QZPresetModel& m) { m.setFxParaVal (4, 2, v, drag); }, 0x80010, concat ({ u32 (4), u32 (2), f32 (v) }), drag };
        case Parameter::otherEffect:
            return { [=] (QZPresetModel& m) { m.setFxParaVal (4, 3, v, drag); }, 0x80010, concat ({ u32 (4), u32 (3), f32 (v) }), drag };
        case Parameter::eqLevel:
            return { [=] (QZPresetModel& m) { m.setEQValue (1, 7, v, true, drag); }, 0x80010, concat ({ u32 (1), u32 (7), f32 (v) }), drag };
    }
    return {};
}

// A drag of `reports` moves with values that never repeat, ending with a report of its last value
// (as a knob's release does).
void appendDrag (std::vector<Step>& steps, Parameter p, int reports, float start)
{
    const auto drag = DragId::next();
    for (int i = 0; i < reports; ++i)
        steps.push_back (dragStep (p, start + 0.25f * static_cast<float> (i), drag));
    steps.push_back (dragStep (p, start + 0.25f * static_cast<float> (reports - 1), drag));
}

Step tap (uint32_t address, int element, int value)
{
    return { [=] (QZPresetModel& m) { m.setPresetData (address, element, value); }, QZAddress::element (address, static_cast<uint32_t> (element)),
             u32 (static_cast<uint32_t> (value)), {} };
}

// The MONO switch turned on: the mono flag, then both pans to the centre, as three exact writes.
void appendMono (std::vector<Step>& steps)
{
    steps.push_back (tap (0x110010, 0, 1));
    steps.push_back ({ [] (QZPresetModel& m) { m.setPresetData (0xc0010, 0, 0.0); }, 0xc0010, f32 (0.f), {} });
    steps.push_back ({ [] (QZPresetModel& m) { m.setPresetData (0xc0010, 1, 0.0); }, 0x10c0010, f32 (0.f), {} });
}

enum class Scenario
{
    oneDrag,         // one drag of the row's parameter
    dragsAndTaps,    // the row's parameter, a mute tap, an effect drag, a model choice, the row's parameter again
    monoDuringPan    // a pan drag with MONO switched on halfway and the drag going on
};

std::vector<Step> script (Scenario scenario, Parameter p)
{
    std::vector<Step> steps;
    switch (scenario)
    {
        case Scenario::oneDrag:
            appendDrag (steps, p, 40, -40.f);
            break;
        case Scenario::dragsAndTaps:
            appendDrag (steps, p, 15, -40.f);
            steps.push_back (tap (0x90010, 0, 1));
            appendDrag (steps, Parameter::otherEffect, 15, 10.f);
            steps.push_back (tap (0x60010, 4, 2));
            appendDrag (steps, p, 15, -20.f);
            break;
        case Scenario::monoDuringPan:
        {
            const auto drag = DragId::next();
            // Halves, so that no drag value is the centre that MONO writes.
            for (int i = 0; i < 20; ++i)
                steps.push_back (dragStep (Parameter::pan, -10.5f + static_cast<float> (i), drag));
            appendMono (steps);
            for (int i = 20; i < 40; ++i)
                steps.push_back (dragStep (Parameter::pan, -10.5f + static_cast<float> (i), drag));
            break;
        }
    }
    return steps;
}

struct Row
{
    Parameter parameter;
    Scenario scenario;
};

const Row rows[] {
    { Parameter::fader, Scenario::oneDrag },  { Parameter::pan, Scenario::oneDrag },
    { Parameter::send, Scenario::oneDrag },   { Parameter::effect, Scenario::oneDrag },
    { Parameter::eqLevel, Scenario::oneDrag }, { Parameter::fader, Scenario::dragsAndTaps },
    { Parameter::effect, Scenario::dragsAndTaps }, { Parameter::pan, Scenario::monoDuringPan },
};

using Wire = std::pair<uint32_t, Bytes>;
} // namespace

// The pointer's report rate in Hz; 0: every report at once, the message loop never running in
// between, so that nothing can leave the send queue.
class DragRates : public ModelLink, public testing::WithParamInterface<int>
{
};

// For each parameter and scenario: what the mixer gets is the script's writes in their order with
// some drag writes left out; every exact write arrives, and so does the last write of each drag.
// When nothing can be sent between the reports, a drag's writes to a parameter merge into one.
TEST_P (DragRates, DragWritesMergeWhileTheyWaitAndEverythingElseArrivesInOrder)
{
    const int hz = GetParam();
    for (size_t r = 0; r < std::size (rows); ++r)
    {
        SCOPED_TRACE ("row " + std::to_string (r));
        const auto steps = script (rows[r].scenario, rows[r].parameter);
        const auto before = deck->receivedCount();

        const auto period = hz > 0 ? std::chrono::microseconds (1'000'000 / hz) : std::chrono::microseconds (0);
        const auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < steps.size(); ++i)
        {
            while (hz > 0 && std::chrono::steady_clock::now() < start + period * static_cast<int> (i))
                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            steps[i].call (preset);
        }

        const Wire last { steps.back().address, steps.back().data };
        ASSERT_TRUE (pumpUntil ([&] {
            const auto got = deck->received();
            return got.size() > before && Wire { got.back().command, got.back().data } == last;
        })) << "arrived " << deck->receivedCount() - before << ", last " << std::hex << (deck->receivedCount() > before ? deck->received().back().command : 0u);
        testing_support::pumpFor (std::chrono::milliseconds (30)); // nothing further may come
        const auto all = deck->received();

        // A drag write's parameter: its drag, address and the payload before the value.
        using Key = std::pair<int32_t, Wire>;
        const auto keyOf = [] (const Step& s) { return Key { s.drag.value, { s.address, Bytes (s.data.begin(), s.data.end() - 4) } }; };
        std::map<Key, Bytes> lastSent, lastArrived;
        for (const auto& s : steps)
            if (s.drag)
                lastSent[keyOf (s)] = s.data;

        // Each arrival is the next step of the script with that write; only drag writes are passed over.
        size_t next = 0, arrived = 0;
        for (auto m = all.begin() + static_cast<std::ptrdiff_t> (before); m != all.end(); ++m, ++arrived)
        {
            EXPECT_EQ (m->tag, MessageKind::write);
            const Wire wire { m->command, m->data };
            for (; next < steps.size() && Wire { steps[next].address, steps[next].data } != wire; ++next)
                ASSERT_TRUE (steps[next].drag) << "an exact write is missing: step " << next;
            ASSERT_LT (next, steps.size()) << "a write out of order or not in the script: arrival " << arrived;
            if (steps[next].drag)
                lastArrived[keyOf (steps[next])] = steps[next].data;
            ++next;
        }
        for (; next < steps.size(); ++next)
            ASSERT_TRUE (steps[next].drag) << "an exact write is missing: step " << next;
        EXPECT_EQ (lastArrived, lastSent) << "the last value of each drag arrives";

        const auto exact = static_cast<size_t> (std::count_if (steps.begin(), steps.end(), [] (const Step& s) { return ! s.drag; }));
        if (hz == 0)
        {
            EXPECT_EQ (arrived, exact + lastSent.size()) << "waiting drag writes merge";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (PointerRates, DragRates, testing::Values (0, 60, 125, 500, 1000),
                          [] (const testing::TestParamInfo<int>& rate) { return "Hz" + std::to_string (rate.param); });
