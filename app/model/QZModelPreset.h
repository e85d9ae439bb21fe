#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "UsbTool/QZMapDataEle.h"
#include "UsbTool/drag_write.h"
#include "runtime/event_bus.h"

// The mixer's current preset, as the screens read it. Integers are 0/1 switches unless said
// otherwise; levels are reals in dB.
struct PresetModelStruct
{
    static constexpr size_t paramsPerModule = 16;
    static constexpr size_t fxParamCount = 96; // 6 effect modules x 16 locations

    std::vector<int64_t> inverseOn { 0, 1 };   // 0x10010 polarity of MIC 1, LINE/INST 2
    std::vector<int64_t> hpfOn { 0, 0 };       // 0x20010 high-pass filter on
    std::vector<int64_t> hpfFreq { 0, 1 };     // 0x30010 0 = 75 Hz, 1 = 100 Hz
    std::vector<int64_t> loopbackOn { 0, 1 };  // 0xe0010 USB and OTG playback loopback
    int64_t dspMode = 0;                       // 0xf0010 1 DSP recording, 0 DSP monitoring
    int64_t moduleFlags = 0;                   // 0x40010 bit 0 comp, 1 MIC 1 EQ, 2 inst, 3 inst EQ
    std::vector<int64_t> moduleBytes { 0, 1, 2, 3, 4, 5 }; // 0x50010 kept, not read
    std::vector<int64_t> moduleFxId { 0, 1, 2, 3, 4, 5 };  // 0x60010 selected fxid per module
    std::vector<double> fxParams = std::vector<double> (fxParamCount, 0.0); // 0x80010 [module * 16 + location]
    std::vector<int64_t> muteOn { 1, 0, 1, 0 };           // 0x90010 MIC 1, LINE/INST 2, USB, OTG
    std::vector<int64_t> soloOn { 0, 1 };                 // 0xa0010
    std::vector<double> faderLevel { -47, 1, 8, -10 };    // 0xb0010 dB, order of muteOn
    std::vector<double> pan { 0, 50 };                    // 0xc0010 -50 left .. 50 right
    std::vector<double> sendLevel { 50.0, 1.0 };          // 0xd0010 reverb send, 0..1
    std::optional<int64_t> monoOn;                        // 0x110010 none until the device says
};

// Mirrors the mixer's preset: decodes the preset block (notice 0x10) and single-element notices
// into `presetData` and the MIC 1 EQ fields, rewrites the preset switches of buttonStateMap after
// a whole block, and fires QZPresetMessageEvent for every notice (after a whole block first with
// 1111). The setters store a change and send it to the current device; without a device they only
// store. The requests, the reset and the compression switch need a device and otherwise do
// nothing. Device values are stored as they came (non-finite reals included).
//
// A controller of the state container (onInit subscribes to QZMessageNoticeEvent). UI (message)
// thread only.
class QZPresetModel
{
public:
    static constexpr uint32_t blockMarker = 1111; // QZPresetMessageEvent before a whole block's 0x10
    static constexpr size_t presetBlockSize = 466;

    void onInit();
    void onClose();

    PresetModelStruct presetData;

    // The MIC 1 EQ (effect module 1); the number is the value's effect-parameter location.
    double eqLowFreq = 20;     // 0, Hz
    double eqLowGain = 0;      // 1, dB
    double eqLowQ = 0.71;      // no location, never changed
    double eqMidFreq = 1000;   // 2, Hz
    double eqMidGain = 0;      // 4, dB
    double eqMidQ = 0.71;      // 3
    double eqHighFreq = 5000;  // 5, Hz
    double eqHighGain = 0;     // 6, dB
    double eqHighQ = 0.71;     // no location, never changed

    // One slice of the preset block (`individual` false: `bytes` are that field's bytes of the
    // block) or one element notice (`individual` true: `bytes` the notice's payload, element
    // `individualLocation`). `address` has no element index. Short input, an element outside
    // the field and an address without a field change nothing.
    void presetDataAnalysis (uint32_t address, std::span<const uint8_t> bytes, bool individual = false,
                             int individualLocation = 0);

    // Sets the preset switches of buttonStateMap from presetData.
    void buttonInit();

    // Writes of a drag. A value control reports each move of a drag; its owner passes the drag of
    // the report (ValueControl::reportDrag() inside onChanged) as the last argument of the setters
    // below. While a write of the same drag to the same parameter (address and element; for an
    // effect parameter also module and location) has not started in the device library's send
    // queue, a newer one takes its place and goes to the end of the queue, so the mixer follows a
    // fast drag closely and never a write of another kind is overtaken. Without a drag (the
    // default: taps, typing, wheel steps, double-clicks, switches, model choices, resets) every
    // write is sent exactly.
    //
    //     knob.onChanged = [this] (double v) { preset.setFxParaVal (module, location, v, knob.reportDrag()); };

    // Stores element `element` of the field at `address` (0x40010, 0xf0010, 0x110010 take the
    // value whole) and writes it to address + element * 0x1000000: as "float" for 0xb0010,
    // 0xc0010, 0xd0010, else as "int". An element outside the field (outside 0..255 for a field
    // without elements, or for an address without a field, which is only sent), or a real that is
    // not a whole number for an "int" address, stores and sends nothing.
    void setPresetData (uint32_t address, int element, QZNumber value, DragId drag = {});

    // fxParams[module * 16 + location] := value, then writes 0x80010 with module, location and
    // value. Outside fxParams it stores and sends nothing.
    void setFxParaVal (int module, int location, double value, DragId drag = {});

    // Sets the EQ field of `index` (0 low freq, 1 low gain, 2 mid freq, 3 mid Q, 4 mid gain,
    // 5 high freq, 6 high gain; other indexes none). With `send` also stores and sends it as
    // setFxParaVal (module, index, value, drag).
    void setEQValue (int module, int index, double value, bool send, DragId drag = {});

    void resetPreset();                 // write 0x20013, empty payload; the image is kept
    void reqPresetData();               // request 0x10
    void requestSoftState (bool soft);  // request 0x10013 (true) or 0x12000000 (false)
    void setDeviceCompress();           // the library's compression of the device off

private:
    void handleNotice (uint32_t address, std::span<const uint8_t> data);
    void analyseBlockSlice (uint32_t address, std::span<const uint8_t> slice);
    void analyseElement (uint32_t address, std::span<const uint8_t> data, size_t element);

    runtime::EventBus::Subscription noticeSubscription;
};
