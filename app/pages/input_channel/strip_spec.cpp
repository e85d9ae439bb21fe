/*
 * Builds the two constant tables that InputStrip works from. Small helpers fill in what the strips
 * share, while mic1() and lineInst2() pass in the keys, channels and tabs that differ. Each table
 * is a function-local static, built on the first call and kept until the program ends, so the
 * references and pointers the strips hold into it stay valid.
 */
#include "pages/input_channel/strip_spec.h"

#include "UsbTool/QZMIDIMessage.h"
#include "resource/buttonState.h"

namespace input_strip
{
namespace
{
// Switches that are the same on both strips but for their channel.
Switch polarity (const char* key, int channel)
{
    // `extra` stays at none, so a tap only flips the key and sends the value.
    return { "rev", key, "assets/images/in ch_btn_module_rev on.png", "assets/images/in ch_btn_module_rev off.png",
             Place::polarity, false, QZAddress::inverseOn, channel };
}

// MUTE and SOLO refer to each other: this entry carries SOLO's key with soloOn, and solo() carries
// MUTE's key with muteOn. The key and the field must name the same partner, because tap() tests
// the field and then clears the key.
Switch mute (const char* key, const char* soloKey, int channel)
{
    return { "mute", key, "assets/images/in ch_btn_mute on.png", "assets/images/in ch_btn_mute off.png", Place::mute,
             false, QZAddress::muteOn, channel, Extra::clearsOther, 0, soloKey, &PresetModelStruct::soloOn };
}

Switch solo (const char* key, const char* muteKey, int channel)
{
    return { "solo", key, "assets/images/in ch_btn_solo  on .png", "assets/images/in ch_btn_solo off.png", Place::solo,
             false, QZAddress::soloOn, channel, Extra::clearsOther, 0, muteKey, &PresetModelStruct::muteOn };
}

// A module switch (the insert modules and the high-pass filter).
Switch module (const char* id, const char* key, const char* onImage, const char* offImage, Place place, uint32_t address,
               int element, int tab)
{
    return { id, key, onImage, offImage, place, false, address, element, Extra::module, tab };
}

} // namespace

// The strips share the moduleFlags field: elements 0 and 1 are used here, 2 and 3 in lineInst2().
// Tabs are counted separately, 0 to 2 here and 3 to 5 there, so HPF has element 0 but tab 2. The
// 48V entry is global, so tap() does not use its element, and its key is also the phantom power
// key, so taps and notices change the same switch.
const Spec& mic1()
{
    static const Spec spec {
        "mic1", "MIC 1", 80.0f, false, 0, true, -50.0, 0, SwitchKey::mute1, SwitchKey::phantom48v, QZAddress::pan,
        {
            module ("comp", SwitchKey::comp, "assets/images/in ch_btn_module_comp on.png", "assets/images/in ch_btn_module_comp off.png",
                    Place::moduleLeft, QZAddress::moduleFlags, 0, 0),
            module ("eq", SwitchKey::eq1, "assets/images/in ch_btn_module_eq on.png", "assets/images/in ch_btn_module_eq off.png",
                    Place::moduleRight, QZAddress::moduleFlags, 1, 1),
            module ("hpf", SwitchKey::hpf1, "assets/images/in ch_btn_module_hpf 1 on.png", "assets/images/in ch_btn_module_hpf 1 off.png",
                    Place::lowLeft, QZAddress::hpfOn, 0, 2),
            { "48v", SwitchKey::phantom48v, "assets/images/in ch_btn_module_48v on.png", "assets/images/in ch_btn_module_48v off.png",
              Place::lowRight, true, QZAddress::phantomPower, 0 },
            polarity (SwitchKey::rev1, 0),
            mute (SwitchKey::mute1, SwitchKey::solo1, 0),
            solo (SwitchKey::solo1, SwitchKey::mute1, 0),
        },
    };
    return spec;
}

// The null phantom power key makes onGlobal() pass over the 48V notice, and the empty pan notice
// means no subscription to preset messages. A pan change from the mixer therefore shows at the
// next update(), for example after a preset block. The meter pair starts at element 2, after MIC
// 1's 0 and 1.
const Spec& lineInst2()
{
    static const Spec spec {
        "line2", "LINE/INST 2", 160.0f, true, 1, false, 50.0, 2, SwitchKey::mute2, nullptr, std::nullopt,
        {
            module ("inst", SwitchKey::inst, "assets/images/in ch_btn_module_inst on.png", "assets/images/in ch_btn_module_inst off.png",
                    Place::moduleLeft, QZAddress::moduleFlags, 2, 3),
            module ("eq", SwitchKey::eq2, "assets/images/in ch_btn_module_eq on.png", "assets/images/in ch_btn_module_eq off.png",
                    Place::moduleRight, QZAddress::moduleFlags, 3, 4),
            module ("hpf", SwitchKey::hpf2, "assets/images/in ch_btn_module_hpf 2 on.png", "assets/images/in ch_btn_module_hpf 2 off.png",
                    Place::lowWide, QZAddress::hpfOn, 1, 5),
            polarity (SwitchKey::rev2, 1),
            mute (SwitchKey::mute2, SwitchKey::solo2, 1),
            solo (SwitchKey::solo2, SwitchKey::mute2, 1),
        },
    };
    return spec;
}
} // namespace input_strip
