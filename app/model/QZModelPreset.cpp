/*
 * Keeps a copy of the mixer's preset and translates between it, the device messages and the
 * buttons. An incoming block is cut into slices by blockRows, while a notice for one parameter
 * changes a single element; both paths end in a QZPresetMessageEvent. Setters change the copy
 * first and then send to the current device, so the copy also changes when no device is present.
 * The EQ values of module 1 are held twice, in fxParams and in the eq fields, and setEQValue()
 * fills the latter.
 */
#include "model/QZModelPreset.h"

#include <cmath>

#include "EventBus/global_event_bus.h"
#include "UsbTool/QZDeviceManager.h"
#include "UsbTool/QZMIDIMessage.h"
#include "model/QZBaseDefine.h"
#include "resource/buttonState.h"

namespace
{
using Bytes = std::span<const uint8_t>;

// The fields of the preset block in the block's order, with their bytes (end exclusive).
struct BlockRow
{
    uint32_t address;
    size_t begin, end;
};

// handleNotice() checks the block size once and then cuts these ranges with subspan(), so no row
// may end beyond presetBlockSize. Bytes 430 and 431 belong to no row. The range of moduleFxId is
// 24 bytes, six four-byte integers, and that of fxParams is 384 bytes, 96 four-byte reals.
constexpr BlockRow blockRows[] = {
    { QZAddress::inverseOn, 0, 2 },    { QZAddress::hpfOn, 2, 4 },        { QZAddress::hpfFreq, 4, 6 },
    { QZAddress::loopbackOn, 6, 8 },   { QZAddress::dspMode, 8, 9 },      { QZAddress::moduleFlags, 9, 10 },
    { QZAddress::moduleBytes, 10, 16 }, { QZAddress::moduleFxId, 16, 40 }, { QZAddress::fxParams, 40, 424 },
    { QZAddress::muteOn, 424, 428 },   { QZAddress::soloOn, 428, 430 },   { QZAddress::faderLevel, 432, 448 },
    { QZAddress::pan, 448, 456 },      { QZAddress::sendLevel, 456, 464 }, { QZAddress::monoOn, 464, 466 },
};

// Module 1 is the MIC 1 EQ; its locations are the EQ indexes.
constexpr int eqModule = 1;
// The leading payload bytes of an effect-parameter write that name the parameter: module and location.
constexpr int32_t fxParameterBytes = 8;

// Gives the integer list behind an address, or null when there is none. Callers use the null to
// move on to the real lists and the scalars, so an address belongs to one kind only.
std::vector<int64_t>* integerList (PresetModelStruct& preset, uint32_t address)
{
    switch (address)
    {
        case QZAddress::inverseOn:   return &preset.inverseOn;
        case QZAddress::hpfOn:       return &preset.hpfOn;
        case QZAddress::hpfFreq:     return &preset.hpfFreq;
        case QZAddress::loopbackOn:  return &preset.loopbackOn;
        case QZAddress::moduleBytes: return &preset.moduleBytes;
        case QZAddress::moduleFxId:  return &preset.moduleFxId;
        case QZAddress::muteOn:      return &preset.muteOn;
        case QZAddress::soloOn:      return &preset.soloOn;
        default:                     return nullptr;
    }
}

std::vector<double>* realList (PresetModelStruct& preset, uint32_t address)
{
    switch (address)
    {
        case QZAddress::faderLevel: return &preset.faderLevel;
        case QZAddress::pan:        return &preset.pan;
        case QZAddress::sendLevel:  return &preset.sendLevel;
        default:                    return nullptr;
    }
}

// The fields that hold one value and take no element index.
bool isScalar (uint32_t address)
{
    return address == QZAddress::moduleFlags || address == QZAddress::dspMode || address == QZAddress::monoOn;
}

void setScalar (PresetModelStruct& preset, uint32_t address, int64_t value)
{
    if (address == QZAddress::moduleFlags)
        preset.moduleFlags = value;
    else if (address == QZAddress::dspMode)
        preset.dspMode = value;
    else if (address == QZAddress::monoOn)
        preset.monoOn = value;
}

// Bytes 0..3 little-endian, unsigned.
int64_t unsigned32 (Bytes bytes)
{
    // The step through uint32_t removes the sign: four 0xFF bytes give 4294967295, not -1.
    return static_cast<int64_t> (static_cast<uint32_t> (QZBaseDefine::coverCharListToInt (bytes)));
}

// The element of fxParams for a module and location, when it lies inside fxParams.
std::optional<size_t> fxIndex (const PresetModelStruct& preset, int64_t module, int64_t location)
{
    if (module < 0 || location < 0) // both below 2^32: the product cannot overflow
        return std::nullopt;

    // The parameters lie module after module, so location 2 of module 1 is element paramsPerModule
    // + 2.
    const auto index = module * static_cast<int64_t> (PresetModelStruct::paramsPerModule) + location;

    if (index >= static_cast<int64_t> (preset.fxParams.size()))
        return std::nullopt;

    return static_cast<size_t> (index);
}

// Without a current device the message is dropped, not queued.
void send (uint32_t address, const QZPayload& payload, const DragWrite& drag = {})
{
    if (auto device = QZDeviceManager::getInstance().getCurrentDevice())
        device->sendMessage (address, payload, drag);
}

void request (uint32_t address, const QZPayload& payload)
{
    if (auto device = QZDeviceManager::getInstance().getCurrentDevice())
        device->requestMessage (address, payload);
}

void fire (uint32_t address)
{
    GlobalEventBus::getInstance().event.fire (QZPresetMessageEvent { address });
}
} // namespace

void QZPresetModel::onInit()
{
    noticeSubscription = GlobalEventBus::getInstance().event.on<QZMessageNoticeEvent> (
        [this] (const QZMessageNoticeEvent& notice) { handleNotice (notice.address, notice.data); });
}

void QZPresetModel::onClose()
{
    noticeSubscription.reset();
}

void QZPresetModel::handleNotice (uint32_t address, Bytes data)
{
    if (address == QZAddress::presetBlock)
    {
        // A block that is too short changes nothing and fires no blockMarker, but its own address
        // is still announced at the end.
        if (data.size() >= presetBlockSize)
        {
            for (const auto& row : blockRows)
                presetDataAnalysis (row.address, data.subspan (row.begin, row.end - row.begin));

            // Runs after all the rows are decoded and before the events, so listeners find
            // presetData and buttonStateMap in agreement.
            buttonInit();
            fire (blockMarker);
        }
    }
    else
    {
        // The address of a single notice carries both the field and the element number; they are
        // separated here, and setPresetData() joins them again with QZAddress::element().
        presetDataAnalysis (QZAddress::parameter (address), data, true, static_cast<int> (QZAddress::elementIndex (address)));
    }

    fire (address);
}

void QZPresetModel::presetDataAnalysis (uint32_t address, Bytes bytes, bool individual, int individualLocation)
{
    if (! individual)
        analyseBlockSlice (address, bytes);
    else if (individualLocation >= 0)
        analyseElement (address, bytes, static_cast<size_t> (individualLocation));
}

// A slice must hold the field's bytes (its elements keep their number); a shorter one changes
// nothing.
void QZPresetModel::analyseBlockSlice (uint32_t address, Bytes slice)
{
    if (auto* list = integerList (presetData, address))
    {
        if (address == QZAddress::moduleFxId)
        {
            // Each id takes four bytes. The slice is trimmed to the current length of the list,
            // because the decoder returns one value for each group and a longer slice would make
            // the list grow.
            if (slice.size() >= list->size() * 4)
            {
                const auto values = QZBaseDefine::coverIntListToSigned (slice.first (list->size() * 4));
                list->assign (values.begin(), values.end());
            }
        }
        else if (slice.size() >= list->size())
        {
            // In the block these fields take one byte for each element; surplus bytes of the slice
            // are ignored, as with hpfOn when the list is shorter than its range.
            list->assign (slice.begin(), slice.begin() + static_cast<std::ptrdiff_t> (list->size()));
        }
    }
    else if (auto* reals = realList (presetData, address))
    {
        if (slice.size() >= reals->size() * 4)
            *reals = QZBaseDefine::coverCharListToFloatList (slice, static_cast<int> (reals->size()));
    }
    else if (isScalar (address))
    {
        if (! slice.empty())
            setScalar (presetData, address, slice[0]);
    }
    else if (address == QZAddress::fxParams)
    {
        if (slice.size() >= PresetModelStruct::fxParamCount * 4)
        {
            // The whole list is replaced at once, and its length stays fxParamCount.
            presetData.fxParams = QZBaseDefine::coverCharListToFloatList (slice, static_cast<int> (PresetModelStruct::fxParamCount));

            // Copies the parameters of module 1 into the eq fields. The false keeps values that
            // came from the device from being sent back to it; locations without an eq field are
            // ignored by setEQValue().
            for (int i = 0; i < static_cast<int> (PresetModelStruct::paramsPerModule); ++i)
                setEQValue (eqModule, i, presetData.fxParams[PresetModelStruct::paramsPerModule * eqModule + static_cast<size_t> (i)], false);
        }
    }
}

void QZPresetModel::analyseElement (uint32_t address, Bytes data, size_t element)
{
    if (address == QZAddress::fxParams)
    {
        // The notice holds the module in bytes 0 to 3, the location in bytes 4 to 7 and the value
        // in bytes 8 to 11, so anything below 12 bytes is incomplete.
        if (data.size() < 12)
            return;

        const auto module = unsigned32 (data);
        const auto location = unsigned32 (data.subspan (4));
        const auto value = QZBaseDefine::coverCharListToFloat (data.subspan (8));

        if (const auto index = fxIndex (presetData, module, location))
        {
            presetData.fxParams[*index] = value;

            // The narrowing to int below loses nothing, because fxIndex() has already limited the
            // location to the size of fxParams.
            if (module == eqModule)
                setEQValue (eqModule, static_cast<int> (location), value, false);
        }

        return;
    }

    // A single element arrives as a four-byte value, even for fields that take one byte in the
    // block.
    if (data.size() < 4)
        return;

    if (auto* list = integerList (presetData, address))
    {
        // An element beyond the list is ignored; notices never make a list longer.
        if (element < list->size())
            (*list)[element] = unsigned32 (data);
    }
    else if (auto* reals = realList (presetData, address))
    {
        if (element < reals->size())
            (*reals)[element] = QZBaseDefine::CoverCharListToFloat (data);
    }
    else if (isScalar (address))
    {
        setScalar (presetData, address, unsigned32 (data));
    }
}

void QZPresetModel::buttonInit()
{
    const auto& p = presetData;
    // An index outside the list counts as no match, so a missing channel shows its switch as off.
    const auto is = [] (const std::vector<int64_t>& list, size_t i, int64_t value) { return i < list.size() && list[i] == value; };

    // These four are not derived from presetData; each run simply clears them.
    for (const auto* key : { SwitchKey::compDefault, SwitchKey::instDefault, SwitchKey::eqDefault, SwitchKey::revDefault })
        buttonStateMap.set (key, false);

    buttonStateMap.set (SwitchKey::mute1, is (p.muteOn, 0, 1));
    buttonStateMap.set (SwitchKey::mute2, is (p.muteOn, 1, 1));
    buttonStateMap.set (SwitchKey::solo1, is (p.soloOn, 0, 1));
    buttonStateMap.set (SwitchKey::solo2, is (p.soloOn, 1, 1));
    buttonStateMap.set (SwitchKey::hpf1, is (p.hpfOn, 0, 1));
    buttonStateMap.set (SwitchKey::hpf2, is (p.hpfOn, 1, 1));
    buttonStateMap.set (SwitchKey::rev1, is (p.inverseOn, 0, 1));
    buttonStateMap.set (SwitchKey::rev2, is (p.inverseOn, 1, 1));
    buttonStateMap.set (SwitchKey::mono, p.monoOn == 1);
    // Each of the four low bits is one module switch: moduleFlags 5 is binary 0101 and turns comp
    // and inst on, eq1 and eq2 off.
    buttonStateMap.set (SwitchKey::comp, (p.moduleFlags & 1) != 0);
    buttonStateMap.set (SwitchKey::eq1, (p.moduleFlags & 2) != 0);
    buttonStateMap.set (SwitchKey::inst, (p.moduleFlags & 4) != 0);
    buttonStateMap.set (SwitchKey::eq2, (p.moduleFlags & 8) != 0);
    // The stored value is a choice, not a frequency: 0 lights the first button of the pair, 1 the
    // second, and any other value neither.
    buttonStateMap.set (SwitchKey::hpf75sw1, is (p.hpfFreq, 0, 0));
    buttonStateMap.set (SwitchKey::hpf100sw1, is (p.hpfFreq, 0, 1));
    buttonStateMap.set (SwitchKey::hpf75sw2, is (p.hpfFreq, 1, 0));
    buttonStateMap.set (SwitchKey::hpf100sw2, is (p.hpfFreq, 1, 1));
    // The two buttons exclude each other because both come from dspMode; a value other than 0 or 1
    // turns both off.
    buttonStateMap.set (SwitchKey::dsprec, p.dspMode == 1);
    buttonStateMap.set (SwitchKey::dspmon, p.dspMode == 0);
    buttonStateMap.set (SwitchKey::mute3, is (p.muteOn, 2, 1));
    buttonStateMap.set (SwitchKey::mute4, is (p.muteOn, 3, 1));
    buttonStateMap.set (SwitchKey::loopback1, is (p.loopbackOn, 0, 1));
    buttonStateMap.set (SwitchKey::loopback2, is (p.loopbackOn, 1, 1));
}

void QZPresetModel::setPresetData (uint32_t address, int element, QZNumber value, DragId drag)
{
    // `address` has to be the plain field address with element number 0, since the element is
    // added when sending. The element must lie in 0 to 255; otherwise nothing is stored or sent.
    if (element < 0 || element > 0xFF || QZAddress::elementIndex (address) != 0)
        return;

    const auto e = static_cast<size_t> (element);

    if (auto* reals = realList (presetData, address))
    {
        if (e >= reals->size())
            return;

        const auto real = value.isReal ? value.real : static_cast<double> (value.integer);
        (*reals)[e] = real;
        // An integer given for a real field was converted above, so the device gets a real in
        // either case.
        send (QZAddress::element (address, e), { { "value", QZMapDataEle (4, QZFieldType::real, real) } }, { drag });
        return;
    }

    // Every other address takes an integer: a whole real (inside 64 bits) is one, others are not.
    if (value.isReal && ! (std::isfinite (value.real) && value.real == std::trunc (value.real) && std::abs (value.real) < 0x1p63))
        return;

    // Only whole values below 2^63 in magnitude get here, so the cast is exact: 3.0 becomes 3,
    // while 3.5 has already returned.
    const auto integer = value.isReal ? static_cast<int64_t> (value.real) : value.integer;

    if (auto* list = integerList (presetData, address))
    {
        // An element the list does not have ends the call before the send, so the copy and the
        // device are both left alone.
        if (e >= list->size())
            return;

        (*list)[e] = integer;
    }
    else if (isScalar (address))
    {
        setScalar (presetData, address, integer);
    }

    // Also reached for an address with no field in presetData: the value is then sent without
    // being stored.
    send (QZAddress::element (address, e), { { "value", QZMapDataEle (4, QZFieldType::integer, integer) } }, { drag });
}

// Changes fxParams but not the eq fields; a caller that changes an EQ value goes through
// setEQValue() to keep both in step.
void QZPresetModel::setFxParaVal (int module, int location, double value, DragId drag)
{
    // Gives none for a negative module or location and for a position past the end; then nothing
    // is stored or sent.
    const auto index = fxIndex (presetData, module, location);

    if (! index)
        return;

    presetData.fxParams[*index] = value;
    // The value goes out together with its module and location, the same three fields that
    // analyseElement() reads back. Module and location take 4 + 4 bytes, which is the
    // fxParameterBytes given with the drag.
    send (QZAddress::fxParams, { { "module", QZMapDataEle (4, QZFieldType::integer, module) },
                                 { "location", QZMapDataEle (4, QZFieldType::integer, location) },
                                 { "value", QZMapDataEle (4, QZFieldType::real, value) } },
          { drag, fxParameterBytes });
}

void QZPresetModel::setEQValue (int module, int index, double value, bool sendIt, DragId drag)
{
    // The order of this table is the order of the EQ locations: index 0 is eqLowFreq, index 3 is
    // eqMidQ and index 6 is eqHighGain. Reordering it would put values into the wrong fields.
    double* const fields[] = { &eqLowFreq, &eqLowGain, &eqMidFreq, &eqMidQ, &eqMidGain, &eqHighFreq, &eqHighGain };

    if (index >= 0 && index < static_cast<int> (std::size (fields)))
        *fields[index] = value;

    // The index serves as the location. An index above 6 changes no eq field but is still passed
    // on, and fxIndex() decides whether it is valid.
    if (sendIt)
        setFxParaVal (module, index, value, drag);
}

void QZPresetModel::resetPreset()
{
    // Leaves presetData as it is; the copy changes only when notices with the new values arrive or
    // a setter runs.
    send (QZAddress::presetReset, {});
}

void QZPresetModel::reqPresetData()
{
    request (QZAddress::presetBlock, {});
}

void QZPresetModel::requestSoftState (bool soft)
{
    // The flag only selects which of the two addresses is asked for; no state is kept here.
    if (auto device = QZDeviceManager::getInstance().getCurrentDevice())
        device->requestMessage (soft ? QZAddress::softStateProbe : QZAddress::firmwareModeProbe);
}

void QZPresetModel::setDeviceCompress()
{
    if (auto device = QZDeviceManager::getInstance().getCurrentDevice())
        device->setDeviceCompress();
}
