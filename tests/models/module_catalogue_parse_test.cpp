/*
 * Feeds JSON text to parseModuleCatalogue and checks which documents load, which are refused, and
 * what type each value has afterwards. Most cases build on withAlg, which wraps parameter text in
 * a minimal valid catalogue so that the parameter is the only thing that varies. A result carries
 * either a model or a non-empty error, and the tables check both sides. The last test turns a
 * parsed parameter back into text.
 */
#include "model/QZModuleModel.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A catalogue of one module group (id 2) with one model ("Solo") whose only parameter is `alg`.
std::string withAlg (const std::string& alg)
{
    // The text goes in between the list brackets unchecked, so callers can also pass several
    // objects separated by commas, or something that is no object, such as null.
    return R"({"modules": [{"name": "Amp", "moduleId": 2, "module": [
               {"fxid": 7, "fxtitle": "Solo", "alg": [)" + alg + "]}]}]}";
}

// Has no braces and lacks algId and step, so that each case can add its own form of these two or
// leave one out.
const std::string plainAlg = R"("name": "Gain", "defaultValue": "5", "min": 0, "max": 10)";

// The model must be present: at() guards the lists, but the optional is dereferenced unchecked, so
// callers test result.model first.
const Alg& onlyAlg (const ModuleCatalogueResult& result)
{
    return result.model->modules.at (0).module.at (0).alg.at (0);
}

struct NumberCase
{
    const char* what;
    std::string alg;
    bool loads;
};

TEST (ModuleCatalogueParse, NumberFieldsFollowTheirTextForm)
{
    // What counts is how a number is written, not its value. An integer field takes 7, "7" and
    // "+7" but refuses 7.0 and "7.0", though they are equal to 7. The value 4294967296 is 2 to the
    // power 32 and does not fit in 32 bits.
    const NumberCase cases[] = {
        { "algId string", "{" + plainAlg + R"(, "algId": "7", "step": 1})", true },
        { "algId integer", "{" + plainAlg + R"(, "algId": 7, "step": 1})", true },
        { "algId signed string", "{" + plainAlg + R"(, "algId": "+7", "step": 1})", true },
        { "algId 7.5", "{" + plainAlg + R"(, "algId": 7.5, "step": 1})", false },
        { "algId 7.0", "{" + plainAlg + R"(, "algId": 7.0, "step": 1})", false },
        { "algId \"7.0\"", "{" + plainAlg + R"(, "algId": "7.0", "step": 1})", false },
        { "algId \"7 \"", "{" + plainAlg + R"(, "algId": "7 ", "step": 1})", false },
        { "algId true", "{" + plainAlg + R"(, "algId": true, "step": 1})", false },
        { "algId missing", "{" + plainAlg + R"(, "step": 1})", false },
        { "algId past 32 bits", "{" + plainAlg + R"(, "algId": 4294967296, "step": 1})", false },
        { "min missing", R"({"name": "Gain", "algId": 7, "defaultValue": "5", "max": 10, "step": 1})", false },
        { "min \"nan\"", R"({"name": "Gain", "algId": 7, "min": "nan", "max": 10, "step": 1})", false },
        { "min \"inf\"", R"({"name": "Gain", "algId": 7, "min": "-inf", "max": 10, "step": 1})", false },
        { "min list", R"({"name": "Gain", "algId": 7, "min": [1], "max": 10, "step": 1})", false },
        { "step missing", "{" + plainAlg + R"(, "algId": 7})", false },
        { "step word", "{" + plainAlg + R"(, "algId": 7, "step": "fine"})", false },
    };

    for (const auto& c : cases)
    {
        const auto result = parseModuleCatalogue (withAlg (c.alg));
        EXPECT_EQ (result.model.has_value(), c.loads) << c.what << ": " << result.error;

        // The check above does not stop the loop, so the model is tested again here before onlyAlg
        // dereferences it.
        if (c.loads && result.model)
            EXPECT_EQ (onlyAlg (result).algId, 7) << c.what;
        else
            EXPECT_FALSE (result.error.isEmpty()) << c.what;
    }
}

TEST (ModuleCatalogueParse, RealsAndStepsKeepTheirKinds)
{
    // Four parameters share one list, each with its own mix of numbers, number strings and
    // exponent forms.
    const auto result = parseModuleCatalogue (withAlg (
        R"({"name": "A", "algId": 0, "defaultValue": "-4.5", "min": "-12.5", "max": 6, "step": "0.5"},
           {"name": "B", "algId": "1", "defaultValue": 3, "min": -1e1, "max": "1e1", "step": 1},
           {"name": "C", "algId": 2, "defaultValue": "x", "min": 0, "max": 1, "step": 1.0},
           {"name": "D", "algId": 3, "min": 0, "max": 1, "step": "2"})"));
    ASSERT_TRUE (result.model) << result.error;
    const auto& algs = result.model->modules[0].module[0].alg;
    ASSERT_EQ (algs.size(), 4u);

    // min and max always end up as doubles, whether written as the string "-12.5" or the integer
    // 6.
    EXPECT_DOUBLE_EQ (algs[0].min, -12.5);
    EXPECT_DOUBLE_EQ (algs[0].max, 6.0);
    // The step keeps the kind its text shows: "0.5" and 1.0 become reals, 1 and "2" become
    // integers.
    EXPECT_TRUE (algs[0].step.isDouble());
    EXPECT_DOUBLE_EQ (static_cast<double> (algs[0].step), 0.5);
    EXPECT_EQ (algs[0].defaultReal(), -4.5);

    EXPECT_DOUBLE_EQ (algs[1].min, -10.0);
    EXPECT_DOUBLE_EQ (algs[1].max, 10.0);
    EXPECT_TRUE (algs[1].step.isInt());
    EXPECT_EQ (static_cast<int> (algs[1].step), 1);
    EXPECT_EQ (algs[1].defaultReal(), 3.0);
    EXPECT_TRUE (algs[1].defaultValue.isInt()) << "kept unconverted";

    EXPECT_TRUE (algs[2].step.isDouble()) << "a real step stays a real";
    // A default of "x" does not fail the load, unlike a min or step that is no number; it only
    // leaves defaultReal without a value.
    EXPECT_FALSE (algs[2].defaultReal().has_value());

    EXPECT_TRUE (algs[3].step.isInt()) << "a string step that reads as an integer is an integer";
    EXPECT_TRUE (algs[3].defaultValue.isVoid());
    EXPECT_FALSE (algs[3].defaultReal().has_value());
}

TEST (ModuleCatalogueParse, KeepsUnconvertedFieldsAndOrder)
{
    // The fxid, fxtitle and associationId fields take values of different JSON types as they come,
    // and empty alg and module lists are valid.
    const auto result = parseModuleCatalogue (R"({"modules": [
        {"name": "Reverb", "moduleId": 4, "module": [
            {"fxid": 0, "fxtitle": "Room", "descriptionCn": "房间", "mark": null, "style": {"k": [1, 2]}, "alg": []},
            {"fxid": "1", "fxtitle": "Hall", "alg": []},
            {"fxid": 2.5, "fxtitle": 9, "associationId": true, "alg": []}]},
        {"name": "Comp", "moduleId": 0, "module": []}]})");
    ASSERT_TRUE (result.model) << result.error;
    const auto& groups = result.model->modules;
    ASSERT_EQ (groups.size(), 2u);
    EXPECT_EQ (groups[0].name, "Reverb");
    EXPECT_EQ (groups[0].moduleId, 4);
    EXPECT_EQ (groups[1].moduleId, 0);

    const auto& models = groups[0].module;
    ASSERT_EQ (models.size(), 3u);
    EXPECT_TRUE (models[0].fxid.isInt());
    // These bytes are the UTF-8 form of the two characters in the JSON above. A juce::String built
    // from a plain char pointer expects ASCII, hence the explicit CharPointer_UTF8.
    EXPECT_EQ (models[0].descriptionCn.toString(), juce::String (juce::CharPointer_UTF8 ("\xe6\x88\xbf\xe9\x97\xb4")));
    // An explicit null and a missing key, as with remark below, both end as void and cannot be
    // told apart after parsing.
    EXPECT_TRUE (models[0].mark.isVoid());
    EXPECT_TRUE (models[0].style.isObject());
    EXPECT_TRUE (models[0].remark.isVoid()) << "a missing key gives null";
    EXPECT_TRUE (models[1].fxid.isString());
    EXPECT_TRUE (models[2].fxid.isDouble());
    EXPECT_TRUE (models[2].fxtitle.isInt());
    EXPECT_TRUE (models[2].associationId.isBool());
}

TEST (ModuleCatalogueParse, RefusesMalformedDocumentsAndRecords)
{
    // The first cases break JSON syntax or encoding, the later ones the catalogue's shape. Cases
    // that need a real tab or raw bytes use ordinary literals, as a raw literal would keep the
    // escapes as text. The bytes C0 AF are a two-byte form of '/', which UTF-8 allows only as 2F.
    // A moduleId of "1" is refused although an algId may be a string.
    const struct { const char* what; std::string text; } cases[] = {
        { "invalid JSON", R"({"modules": [)" },
        { "trailing text", R"({"modules": []} x)" },
        { "a second document", R"({"modules": []}{})" },
        { "root is a list", R"([{"modules": []}])" },
        { "root is a string", R"("modules")" },
        { "empty text", "" },
        { "single quotes", R"({'modules': []})" },
        { "comment", R"({"modules": [] /* none */})" },
        { "leading zero", R"({"modules": [], "n": 01})" },
        { "trailing comma", R"({"modules": [],})" },
        { "control character in a string", "{\"modules\": [], \"s\": \"a\tb\"}" },
        { "invalid UTF-8", "{\"modules\": [], \"s\": \"\xc3\x28\"}" },
        { "overlong UTF-8", "{\"modules\": [], \"s\": \"\xc0\xaf\"}" },
        { "lone surrogate escape", R"({"modules": [], "s": "\ud800"})" },
        { "modules missing", R"({"module": []})" },
        { "modules not a list", R"({"modules": {}})" },
        { "group not an object", R"({"modules": [1]})" },
        { "group name missing", R"({"modules": [{"moduleId": 1, "module": []}]})" },
        { "group name a number", R"({"modules": [{"name": 1, "moduleId": 1, "module": []}]})" },
        { "moduleId a string", R"({"modules": [{"name": "A", "moduleId": "1", "module": []}]})" },
        { "moduleId a real", R"({"modules": [{"name": "A", "moduleId": 1.0, "module": []}]})" },
        { "module list missing", R"({"modules": [{"name": "A", "moduleId": 1}]})" },
        { "model not an object", R"({"modules": [{"name": "A", "moduleId": 1, "module": [[]]}]})" },
        { "alg list missing", R"({"modules": [{"name": "A", "moduleId": 1, "module": [{"fxid": 0}]}]})" },
        { "alg not an object", withAlg ("null") },
    };

    for (const auto& c : cases)
    {
        const auto result = parseModuleCatalogue (c.text);
        EXPECT_FALSE (result.model.has_value()) << c.what;
        EXPECT_FALSE (result.error.isEmpty()) << c.what;
    }
}

TEST (ModuleCatalogueParse, ReadsEscapesAndNestedValues)
{
    const auto result = parseModuleCatalogue (withAlg (
        R"({"name": "A\"\\\/\n\u00e9\ud83c\udfb8", "algId": 0, "min": 0, "max": 1, "step": 1,
            "valueRange": [-0, 1E2, 12345678901234, {"deep": [[[]]]}]})"));
    ASSERT_TRUE (result.model) << result.error;
    const auto& alg = onlyAlg (result);
    EXPECT_EQ (alg.name.toString(), juce::String (juce::CharPointer_UTF8 ("A\"\\/\n\xc3\xa9\xf0\x9f\x8e\xb8")));

    const auto* range = alg.valueRange.getArray();
    // getArray gives null for a value that is no list, so the test has to end here before range is
    // used.
    ASSERT_NE (range, nullptr);
    ASSERT_EQ (range->size(), 4);
    // The written form decides the type again: -0 is an integer, 1E2 is a real although it equals
    // 100, and 12345678901234 is too large for 32 bits and becomes an int64.
    EXPECT_TRUE ((*range)[0].isInt());
    EXPECT_TRUE ((*range)[1].isDouble());
    EXPECT_TRUE ((*range)[2].isInt64());
    EXPECT_EQ (static_cast<juce::int64> ((*range)[2]), 12345678901234LL);
    EXPECT_TRUE ((*range)[3].isObject());
}

TEST (ModuleCatalogueParse, RefusesNestingBeyondTheLimitWithoutCrashing)
{
    // The brackets balance, so depth is the only reason to refuse this text. A parser that
    // recursed through all 100000 levels could exhaust its stack instead of returning an error.
    const std::string deep = std::string (100000, '[') + std::string (100000, ']');
    const auto result = parseModuleCatalogue (R"({"modules": [], "deep": )" + deep + "}");
    EXPECT_FALSE (result.model.has_value());
}

TEST (ModuleCatalogueParse, RecordTextListsTheKeysInOrder)
{
    // The keys are given in exactly the reverse of the expected order, so the text cannot just be
    // echoing its input.
    const auto result = parseModuleCatalogue (withAlg (
        R"({"widgetType": "knob", "code": "G", "step": 1, "max": 10, "min": 0, "valueRange": "0 ~ 10",
            "defaultValue": "5", "algId": "3", "name": "Gain"})"));
    ASSERT_TRUE (result.model) << result.error;
    const auto text = onlyAlg (result).toString();
    // The output shows the converted values: the algId "3" prints as 3, min 0 as the real 0.0 and
    // step 1 stays an integer. The unconverted default "5" keeps its quotes.
    EXPECT_EQ (text, R"({"name": "Gain", "algId": 3, "defaultValue": "5", "valueRange": "0 ~ 10", "min": 0.0, )"
                     R"("max": 10.0, "step": 1, "code": "G", "widgetType": "knob"})");
}
}
