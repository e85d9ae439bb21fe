/*
 * Pins the exact bytes that payload fields become and the values that received bytes turn back
 * into. The encoding tests send typed fields through QZMessageManager and compare the whole byte
 * list, so a missing, extra or reordered byte fails. The decoding tests feed raw bytes to
 * QZBaseDefine, including input that is too short, and the address tests check how an element's
 * index is packed into a parameter's number. The tests share no state and need no order.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "UsbTool/QZMIDIMessage.h"
#include "UsbTool/QZMessageManager.h"
#include "model/QZBaseDefine.h"

namespace
{
using Bytes = std::vector<int64_t>;
using List = std::vector<QZNumber>;

// Wraps the field in a payload of one entry. The name "value" does not reach the bytes, so the
// result is the field's own encoding, or an empty list when the field adds nothing.
Bytes encode (const QZMapDataEle& field)
{
    return QZMessageManager::makeDataList (QZPayload { { "value", field } });
}

// One row of a table test. The name is printed on a mismatch, since every row fails at the same
// source line.
struct FieldCase
{
    const char* name;
    QZMapDataEle field;
    Bytes bytes;
};

TEST (PayloadCodec, EachFieldTypeEncodesLittleEndian)
{
    // Expected as the bytes of 0x7fc00000: a NaN never equals itself, so only its bytes can be
    // compared.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The C++ type of each literal is part of its case: 1 is held as an integer and 1.0 as a real;
    // "int" refuses a real, while "float" takes an integer. Bytes holds 64-bit elements, so
    // charArray can show -1 and 300 unmasked where int8Array cuts 0x1ff to 0xff. A length that
    // ends inside an element still yields that element whole: int16Array of length 3 gives two
    // elements, 4 bytes. Just above FLT_MAX, 1e-9 is under half a float step and rounds down to
    // 0x7f7fffff; 1e300 becomes infinity, 0x7f800000.
    const FieldCase cases[] = {
        { "int 1", { 4, "int", 1 }, { 1, 0, 0, 0 } },
        { "int -1", { 4, "int", -1 }, { 0xff, 0xff, 0xff, 0xff } },
        { "int 0x1234 in 2 bytes", { 2, "int", 0x1234 }, { 0x34, 0x12 } },
        { "int past 8 bytes has sign fill", { 10, "int", int64_t { -2 } }, { 0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff } },
        { "positive int past 8 bytes", { 9, "int", int64_t { 1 } << 62 }, { 0, 0, 0, 0, 0, 0, 0, 0x40, 0 } },
        { "int with a real adds nothing", { 4, "int", 1.0 }, {} },
        { "int with a list adds nothing", { 4, "int", List { 1 } }, {} },
        { "int negative length", { -3, "int", 5 }, {} },
        { "float 1.0", { 4, "float", 1.0 }, { 0x00, 0x00, 0x80, 0x3f } },
        { "float -47.0", { 4, "float", -47.0 }, { 0x00, 0x00, 0x3c, 0xc2 } },
        { "float ignores length", { 0, "float", 1.0 }, { 0x00, 0x00, 0x80, 0x3f } },
        { "float of an integer", { 4, "float", 2 }, { 0x00, 0x00, 0x00, 0x40 } },
        { "float NaN", { 4, "float", nan }, { 0x00, 0x00, 0xc0, 0x7f } },
        { "float beyond the float range", { 4, "float", 1e300 }, { 0x00, 0x00, 0x80, 0x7f } },
        { "float just above FLT_MAX rounds down", { 4, "float", 3.4028235e38 * (1 + 1e-9) }, { 0xff, 0xff, 0x7f, 0x7f } },
        { "float -infinity", { 4, "float", -inf }, { 0x00, 0x00, 0x80, 0xff } },
        { "charArray pads with 0", { 4, "charArray", List { 65, 66 } }, { 0x41, 0x42, 0, 0 } },
        { "charArray length 0", { 0, "charArray", List { 1, 2, 3 } }, {} },
        { "charArray truncates reals toward zero", { 3, "charArray", List { 1.9, -1.9, 300 } }, { 1, -1, 300 } },
        { "charArray saturates huge reals", { 1, "charArray", List { 1e30 } }, { std::numeric_limits<int64_t>::max() } },
        { "charArray with NaN adds nothing", { 2, "charArray", List { 1, nan } }, {} },
        { "charArray with a number adds nothing", { 2, "charArray", 7 }, {} },
        { "int8Array", { 3, "int8Array", List { 1, 0x1ff, -1 } }, { 1, 0xff, 0xff } },
        { "int16Array partial element counts", { 3, "int16Array", List { 1, 2 } }, { 1, 0, 2, 0 } },
        { "int16Array negative", { 2, "int16Array", List { -2 } }, { 0xfe, 0xff } },
        { "intArray", { 8, "intArray", List { 1, -1 } }, { 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff } },
        { "intArray partial element counts", { 5, "intArray", List { 1, 2 } }, { 1, 0, 0, 0, 2, 0, 0, 0 } },
        { "intArray too short adds nothing", { 8, "intArray", List { 1 } }, {} },
        { "intArray holding a real adds nothing", { 4, "intArray", List { 1.5 } }, {} },
        { "floatArray", { 8, "floatArray", List { 1.0, 2 } }, { 0, 0, 0x80, 0x3f, 0, 0, 0, 0x40 } },
        { "floatArray too short adds nothing", { 8, "floatArray", List { 1.0 } }, {} },
        { "unknown type", { 4, "double", 1.0 }, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (encode (c.field), c.bytes) << c.name;
}

// The application builds its fields with the names of QZFieldType: each is a name the codec reads.
TEST (PayloadCodec, TheNamedTypesAreTheCodecsTypes)
{
    // A name the codec did not know would encode to nothing, so each row expects at least one
    // byte.
    const FieldCase cases[] = {
        { "integer", { 4, QZFieldType::integer, 1 }, { 1, 0, 0, 0 } },
        { "real", { 4, QZFieldType::real, 1.0 }, { 0x00, 0x00, 0x80, 0x3f } },
        { "charArray", { 2, QZFieldType::charArray, List { 65 } }, { 0x41, 0 } },
        { "int8Array", { 1, QZFieldType::int8Array, List { 0x1ff } }, { 0xff } },
        { "int16Array", { 2, QZFieldType::int16Array, List { -2 } }, { 0xfe, 0xff } },
        { "intArray", { 4, QZFieldType::intArray, List { 1 } }, { 1, 0, 0, 0 } },
        { "floatArray", { 4, QZFieldType::floatArray, List { 2 } }, { 0, 0, 0, 0x40 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (encode (c.field), c.bytes) << c.name;
}

TEST (PayloadCodec, FieldsFollowInsertionOrder)
{
    EXPECT_TRUE (QZMessageManager::makeDataList ({}).empty());
    // A field of length 0 leaves no trace, so this payload encodes like the empty one.
    EXPECT_TRUE (QZMessageManager::makeDataList ({ { "data", { 0, "charArray", List {} } } }).empty());

    // The effect-parameter write: module, location, value.
    const QZPayload fxParam { { "module", { 4, "int", 1 } },
                              { "location", { 4, "int", 3 } },
                              { "value", { 4, "float", 0.71 } } };
    // The fields stand end to end with no names or separators, 12 bytes in all; 0.71 as a float is
    // 0x3f35c28f, low byte first.
    EXPECT_EQ (QZMessageManager::makeDataList (fxParam),
               (Bytes { 1, 0, 0, 0, 3, 0, 0, 0, 0x8f, 0xc2, 0x35, 0x3f }));

    // Names are not sorted; replacing a field keeps its place; a field adding nothing is skipped.
    QZPayload payload;
    payload.set ("z", { 1, "int", 1 });
    payload.set ("bad", { 1, "none", 9 });
    payload.set ("a", { 1, "int", 2 });
    // The second "z" overwrites 1 with 3 in the first place, "bad" has an unknown type and adds
    // nothing, and "a" follows, which gives 3, 2.
    payload.set ("z", { 1, "int", 3 });
    EXPECT_EQ (QZMessageManager::makeDataList (payload), (Bytes { 3, 2 }));
}

TEST (PayloadCodec, HelpersAndTextForm)
{
    // Ten bytes outrun the 64-bit value, so the rest is sign fill. The round brackets in Bytes
    // (10, 0xff) matter: braces would make a list of two elements.
    EXPECT_EQ (QZMessageManager::coverIntToList (-1, 10), Bytes (10, 0xff));
    EXPECT_EQ (QZMessageManager::coverIntToList (0x0102, 3), (Bytes { 2, 1, 0 }));
    EXPECT_TRUE (QZMessageManager::coverIntToList (5, -1).empty());
    EXPECT_EQ (QZMessageManager::coverFloatTocharList (1.0), (Bytes { 0, 0, 0x80, 0x3f }));

    EXPECT_EQ (QZMapDataEle (4, "int", 1).toString(), "length: 4 --- type: int --- value: 1");
    // A whole real keeps its ".0", which tells it apart from the integer 1 in the text.
    EXPECT_EQ (QZMapDataEle (4, "float", 1.0).toString(), "length: 4 --- type: float --- value: 1.0");
    EXPECT_EQ (QZMapDataEle (4, "float", 0.71).toString(), "length: 4 --- type: float --- value: 0.71");
    EXPECT_EQ (QZMapDataEle (2, "charArray", List { 65, 1.5 }).toString(),
               "length: 2 --- type: charArray --- value: [65, 1.5]");
}

TEST (PayloadCodec, ElementAddresses)
{
    // The index goes into the top byte: 3 << 24 joined with 0x40010 is 0x3040010. The two checks
    // below undo this, splitting 0x1090010 into 0x90010 and 1.
    EXPECT_EQ (QZAddress::element (QZAddress::moduleFlags, 3), 0x3040010u);
    EXPECT_EQ (QZAddress::element (QZAddress::faderLevel, 1), 0x10b0010u);
    EXPECT_EQ (QZAddress::parameter (0x1090010), QZAddress::muteOn);
    EXPECT_EQ (QZAddress::elementIndex (0x1090010), 1u);
}

// The app and its tests take every address from QZAddress, so here each name meets the mixer's number.
TEST (PayloadCodec, NamedAddressesAreTheMixers)
{
    // Many numbers differ only in the last digit, such as 0x20010, 0x20011 and 0x20013, so a slip
    // there would still give another entry's address.
    const std::pair<uint32_t, uint32_t> named[] = {
        { QZAddress::presetBlock, 0x10 },          { QZAddress::globalBlock, 0x11 },
        { QZAddress::softStateProbe, 0x10013 },    { QZAddress::presetReset, 0x20013 },
        { QZAddress::jumpToFirmwareUpdater, 0x30013 }, { QZAddress::firmwareModeProbe, 0x12000000 },
        { QZAddress::inverseOn, 0x10010 },         { QZAddress::hpfOn, 0x20010 },
        { QZAddress::hpfFreq, 0x30010 },           { QZAddress::moduleFlags, 0x40010 },
        { QZAddress::moduleBytes, 0x50010 },       { QZAddress::moduleFxId, 0x60010 },
        { QZAddress::fxParams, 0x80010 },          { QZAddress::muteOn, 0x90010 },
        { QZAddress::soloOn, 0xa0010 },            { QZAddress::faderLevel, 0xb0010 },
        { QZAddress::pan, 0xc0010 },               { QZAddress::sendLevel, 0xd0010 },
        { QZAddress::loopbackOn, 0xe0010 },        { QZAddress::dspMode, 0xf0010 },
        { QZAddress::monoOn, 0x110010 },           { QZAddress::phantomPower, 0x20011 },
        { QZAddress::effects, 0x30011 },           { QZAddress::reverb, 0x40011 },
        { QZAddress::monitoring, 0x50011 },        { QZAddress::onAir, 0x60011 },
        { QZAddress::masterMute, 0x70011 },        { QZAddress::meters, 0xb0011 },
    };
    for (const auto& [name, number] : named)
        EXPECT_EQ (name, number) << std::hex << number;
}

TEST (ByteDecoders, IntegersAndReals)
{
    using B = std::vector<uint8_t>;
    EXPECT_EQ (QZBaseDefine::coverCharListToInt (B { 0, 0, 0, 0x80 }), std::numeric_limits<int32_t>::min());
    EXPECT_EQ (QZBaseDefine::coverCharListToInt (B { 0xff, 0xff, 0xff, 0xff }), -1);
    EXPECT_EQ (QZBaseDefine::coverCharListToInt (B { 0x0a, 0, 0, 0, 0 }), 10);

    // Four 0xff bytes would be a NaN as a plain float, but the decoder reads this one pattern as
    // -1.0. With the lowest bit cleared, 0xfffffffe stays a NaN.
    EXPECT_EQ (QZBaseDefine::coverCharListToFloat (B { 0xff, 0xff, 0xff, 0xff }), -1.0);
    EXPECT_TRUE (std::isnan (QZBaseDefine::coverCharListToFloat (B { 0, 0, 0xc0, 0x7f })));
    EXPECT_TRUE (std::isnan (QZBaseDefine::coverCharListToFloat (B { 0xfe, 0xff, 0xff, 0xff })));
    EXPECT_EQ (QZBaseDefine::coverCharListToFloat (B { 0, 0, 0x80, 0x3f }), 1.0);
    EXPECT_EQ (QZBaseDefine::CoverCharListToFloat (B { 0, 0, 0x3c, 0xc2 }), -47.0);
    // The decoded double carries the float's rounding, about 0.70999998, so it is compared as a
    // float and not with the double 0.71.
    EXPECT_FLOAT_EQ (static_cast<float> (QZBaseDefine::coverCharListToFloat (B { 0x8f, 0xc2, 0x35, 0x3f })), 0.71f);

    EXPECT_EQ (QZBaseDefine::coverCharListToFloatList (B { 0, 0, 0x80, 0x3f, 0xff, 0xff, 0xff, 0xff }, 2),
               (std::vector<double> { 1.0, -1.0 }));
}

TEST (ByteDecoders, ShortInputReadsOnlyWhatIsThere)
{
    // Heap copies of exactly the given size, so the address sanitizer sees any read past the end.
    auto heap = [] (std::initializer_list<uint8_t> bytes) { return std::vector<uint8_t> (bytes); };
    EXPECT_EQ (QZBaseDefine::coverCharListToInt (heap ({})), 0);
    EXPECT_EQ (QZBaseDefine::coverCharListToInt (heap ({ 0x0a })), 10);
    // Missing high bytes count as zero, so three 0xff bytes give 16777215 and not -1.
    EXPECT_EQ (QZBaseDefine::coverCharListToInt (heap ({ 0xff, 0xff, 0xff })), 0xffffff);
    EXPECT_EQ (QZBaseDefine::coverCharListToFloat (heap ({ 0, 0 })), 0.0);
    // The count sets the size of the result: five bytes hold one whole float, and the other two
    // entries are filled with 0.0.
    EXPECT_EQ (QZBaseDefine::coverCharListToFloatList (heap ({ 0, 0, 0x80, 0x3f, 0 }), 3),
               (std::vector<double> { 1.0, 0.0, 0.0 }));
    EXPECT_TRUE (QZBaseDefine::coverCharListToFloatList (heap ({ 1, 2, 3, 4 }), -1).empty());

    // Here the input sets the size: ten bytes hold two whole integers and the trailing 7, 7 are
    // dropped.
    EXPECT_EQ (QZBaseDefine::coverIntListToSigned (heap ({ 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 7, 7 })),
               (std::vector<int32_t> { 1, -1 }));
    EXPECT_TRUE (QZBaseDefine::coverIntListToSigned (heap ({ 1, 2, 3 })).empty());
}
} // namespace
