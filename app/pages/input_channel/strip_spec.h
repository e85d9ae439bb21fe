#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <juce_core/juce_core.h>

#include "model/QZModelPreset.h"
#include "pages/input_channel/strip_layout.h"

// What tells the two input strips apart (MIC 1 and LINE/INST 2): their switches with keys,
// messages and extra steps, the channel they write, their meters, their name and their IDs.
// Constant tables; any thread.
namespace input_strip
{
// What a switch does besides flipping its key and sending 1 or 0.
enum class Extra
{
    none,
    module,     // switched on: the insert-effect panel shows this module's page (isMicPage, tab)
    clearsOther // switched on: the other of MUTE/SOLO loses its key when the preset holds it set
};

struct Switch
{
    const char* id;  // the control's name within the strip ("comp" → "mic1.comp")
    const char* key; // its buttonStateMap key
    const char* onImage;
    const char* offImage;
    Place place;
    bool global;      // a global switch (no element) or a preset element
    uint32_t address; // the message
    int element;
    Extra extra = Extra::none;
    int tab = 0;                                                  // module: the panel's tab
    const char* otherKey = nullptr;                               // clearsOther: the other's key
    std::vector<int64_t> PresetModelStruct::* otherField = nullptr; // clearsOther: the other's field
};

struct Spec
{
    const char* id;    // the strip's component ID, the first part of its controls' IDs
    const char* name;  // drawn under the strip, not translated
    float nameWidth;   // design units
    bool wideHpf;      // one wide HPF in the second row (no 48V beside it)
    int channel;       // element of pan, send and fader in the preset
    bool micPage;      // isMicPage for its module switches
    double panAtRest;  // the pan shown while "mono" is off
    size_t firstMeter; // its left meter level in QZGlobalModel::meters; the right one follows
    const char* muteKey;
    const char* phantomPowerKey;       // the key the 48V notice 0x20011 sets (none: not heard)
    std::optional<uint32_t> panNotice; // a preset notice that redraws the strip
    std::vector<Switch> switches;
};

const Spec& mic1();
const Spec& lineInst2();
} // namespace input_strip
