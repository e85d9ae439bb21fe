#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The 35 keys of buttonStateMap, in the map's order. Read and write the map through these names
// only: a name that is not a key reads false and changes nothing, so a typo would go unnoticed.
namespace SwitchKey
{
constexpr const char* comp = "comp";               // MIC 1 compressor module on
constexpr const char* eq1 = "eq1";                 // MIC 1 EQ module on
constexpr const char* hpf1 = "hpf1";               // MIC 1 high-pass filter on
constexpr const char* phantom48v = "48v";          // 48 V phantom power
constexpr const char* mute1 = "mute1";             // MIC 1 muted
constexpr const char* solo1 = "solo1";             // MIC 1 solo
constexpr const char* rev1 = "rev1";               // MIC 1 polarity inverted
constexpr const char* inst = "inst";               // LINE/INST 2 instrument module on
constexpr const char* eq2 = "eq2";                 // LINE/INST 2 EQ module on
constexpr const char* hpf2 = "hpf2";               // LINE/INST 2 high-pass filter on
constexpr const char* rev2 = "rev2";               // LINE/INST 2 polarity inverted
constexpr const char* solo2 = "solo2";             // LINE/INST 2 solo
constexpr const char* mute2 = "mute2";             // LINE/INST 2 muted
constexpr const char* dsprec = "dsprec";           // DSP recording selected
constexpr const char* dspmon = "dspmon";           // DSP monitoring selected
constexpr const char* mute = "mute";               // master mute
constexpr const char* mono = "mono";               // mono mix
constexpr const char* loopback1 = "loopback1";     // loopback of the USB playback channel
constexpr const char* loopback2 = "loopback2";     // loopback of the OTG playback channel
constexpr const char* mute3 = "mute3";             // USB playback muted
constexpr const char* mute4 = "mute4";             // OTG playback muted
constexpr const char* efx = "efx";                 // effects on
constexpr const char* monitor = "monitor";         // monitoring on
constexpr const char* onair = "onair";             // ON AIR on
constexpr const char* rate = "rate";               // read and written by nobody
constexpr const char* top = "top";                 // window always on top
constexpr const char* hpf75sw1 = "hpf75sw1";       // MIC 1 high-pass corner 75 Hz (starts on)
constexpr const char* hpf100sw1 = "hpf100sw1";     // MIC 1 high-pass corner 100 Hz
constexpr const char* hpf75sw2 = "hpf75sw2";       // LINE/INST 2 high-pass corner 75 Hz (starts on)
constexpr const char* hpf100sw2 = "hpf100sw2";     // LINE/INST 2 high-pass corner 100 Hz
constexpr const char* compDefault = "compDefault"; // a compressor model was just chosen: its defaults are shown
constexpr const char* instDefault = "instDefault"; // the same for the amplifier models
constexpr const char* eqDefault = "eqDefault";     // the same for the instrument EQ models
constexpr const char* revDefault = "revDefault";   // the same for the reverb models
constexpr const char* reverb = "reverb";           // reverb on
} // namespace SwitchKey

// The switch states of the console, by short name. The 35 keys are fixed: they are all there
// from the start, in their order, and none is added or removed. Message thread only.
class ButtonStateMap
{
public:
    using Entry = std::pair<std::string, bool>;

    // A map with every key at its start value.
    ButtonStateMap();

    // The state of `key`; false for a name that is not a key (which asserts in debug builds).
    bool operator[] (std::string_view key) const;

    // Sets `key`; a name that is not a key changes nothing.
    void set (std::string_view key, bool on);

    // Flips `key` and gives its new state (false for a name that is not a key).
    bool toggle (std::string_view key);

    // Every key with its state, in the map's order.
    const std::vector<Entry>& entries() const noexcept { return states; }

private:
    // The position of `key`, or the size of the map for a name that is not a key.
    size_t indexOf (std::string_view key) const;

    std::vector<Entry> states;
};

// The one map of the application.
extern ButtonStateMap buttonStateMap;
