/*
 * Checks catalogue lookups in two ways. A small hand-written catalogue with repeated ids and
 * titles pins down which entry a lookup picks and what it gives when nothing matches. The shipped
 * JSON is then parsed once for its suite and held against the titles, order, ranges and parameter
 * positions that the pages rely on. A last test covers the asset store, from which that JSON is
 * read.
 */
#include "model/QZModuleModel.h"
#include "resource/asset_store.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// A failed parse is reported with its error but does not stop the caller, who gets an empty
// catalogue and goes on to fail in its own lookups.
QZModuleModel parsed (std::string_view text)
{
    auto result = parseModuleCatalogue (text);
    EXPECT_TRUE (result.model) << result.error;
    return result.model.value_or (QZModuleModel {});
}

// Two groups share id 4, and the title Room occurs twice in the first and once in the second, so a
// lookup that merged groups or took the last match would give a different answer. The last group
// has a title that is the number 5, not text.
const char* twoGroupsWithOneId = R"({"modules": [
    {"name": "First", "moduleId": 4, "module": [
        {"fxid": 10, "fxtitle": "Room", "alg": [{"name": "a", "algId": 0, "min": 0, "max": 1, "step": 1}]},
        {"fxid": 11, "fxtitle": "Hall", "alg": []},
        {"fxid": 12, "fxtitle": "Room", "alg": []}]},
    {"name": "Second", "moduleId": 4, "module": [
        {"fxid": 20, "fxtitle": "Room", "alg": [{"name": "b", "algId": 1, "min": 0, "max": 1, "step": 1}]}]},
    {"name": "Other", "moduleId": 1, "module": [{"fxid": "x", "fxtitle": 5, "alg": []}]}]})";

TEST (ModuleCatalogueLookup, UsesTheFirstGroupAndModelInCatalogueOrder)
{
    const auto catalogue = parsed (twoGroupsWithOneId);

    const auto fxids = catalogue.fxidsOf (4);
    // Three and not four: fxid 20 belongs to the second group with id 4, which is not searched.
    ASSERT_EQ (fxids.size(), 3u);
    EXPECT_EQ (static_cast<int> (fxids[0]), 10);
    EXPECT_EQ (static_cast<int> (fxids[1]), 11);
    EXPECT_EQ (static_cast<int> (fxids[2]), 12);

    const auto room = catalogue.algsOf (4, "Room");
    ASSERT_EQ (room.size(), 1u);
    EXPECT_EQ (room[0].name.toString(), "a");
    // Hall is found but has no parameters, so its result looks the same as that of a missing
    // title.
    EXPECT_TRUE (catalogue.algsOf (4, "Hall").empty());
}

TEST (ModuleCatalogueLookup, MissingGroupsAndTitlesGiveEmptyLists)
{
    const auto catalogue = parsed (twoGroupsWithOneId);
    EXPECT_TRUE (catalogue.fxidsOf (7).empty());
    EXPECT_TRUE (catalogue.algsOf (7, "Room").empty());
    EXPECT_TRUE (catalogue.algsOf (4, "Plate").empty());
    // The title is stored as the number 5; a comparison of the two as text would wrongly match.
    EXPECT_TRUE (catalogue.algsOf (1, "5").empty()) << "a title that is no string matches nothing";
    EXPECT_TRUE (QZModuleModel {}.fxidsOf (0).empty());
}

TEST (ModuleCatalogueLookup, ChangingAReturnedListLeavesTheCatalogue)
{
    const auto catalogue = parsed (twoGroupsWithOneId);
    auto room = catalogue.algsOf (4, "Room");
    room.clear();
    // The local list now holds two entries and the catalogue's still one, so a lookup that handed
    // out the stored list itself would fail the size checks below.
    room.push_back (Alg {});
    room.push_back (Alg {});
    auto fxids = catalogue.fxidsOf (4);
    fxids.pop_back();

    EXPECT_EQ (catalogue.algsOf (4, "Room").size(), 1u);
    EXPECT_EQ (catalogue.fxidsOf (4).size(), 3u);
}

// The shipped catalogue: every lookup the effect pages and the global-EQ editor make.
class ShippedCatalogue : public testing::Test
{
protected:
    // Runs once before the suite's tests and fills the static catalogue they share. Each ASSERT
    // returns at once, so an empty optional is never dereferenced in the move at the end.
    static void SetUpTestSuite()
    {
        const auto text = asset_store::find ("assets/data/module_data.json");
        ASSERT_FALSE (text.empty());
        auto result = parseModuleCatalogue (text);
        ASSERT_TRUE (result.model) << result.error;
        catalogue = std::move (*result.model);
    }

    // Stops at the first group with the id, the same rule fxidsOf follows, so the two lists can be
    // compared in size. An unknown id gives an empty list.
    static std::vector<juce::String> titlesOf (int moduleId)
    {
        std::vector<juce::String> titles;

        for (const auto& group : catalogue.modules)
            if (group.moduleId == moduleId)
            {
                for (const auto& model : group.module)
                    titles.push_back (model.fxtitle.toString());
                break;
            }

        return titles;
    }

    // Each parameter: a numeric default inside [min, max], a positive step, and (where the
    // page shows position i and writes algId) algId == position.
    static void expectUsableParameters (int moduleId, const juce::String& title, size_t atLeast, bool algIdIsPosition)
    {
        const auto algs = catalogue.algsOf (moduleId, title);
        // Without this lower bound a missing title would pass unnoticed, as the loop below has
        // nothing to check in an empty list.
        EXPECT_GE (algs.size(), atLeast) << title;

        for (size_t i = 0; i < algs.size(); ++i)
        {
            const auto& alg = algs[i];
            const auto where = title + " parameter " + juce::String (i);
            EXPECT_TRUE (alg.name.isString() && alg.name.toString().isNotEmpty()) << where;
            EXPECT_TRUE (alg.defaultValue.isString()) << where << ": defaults are written as text";
            const auto value = alg.defaultReal();
            // A default that does not read as a number gives an empty optional, so this has to
            // stop before *value is read below. It leaves only this helper; the calling test goes
            // on with its next title.
            ASSERT_TRUE (value.has_value()) << where;
            EXPECT_LT (alg.min, alg.max) << where;
            EXPECT_GE (*value, alg.min) << where;
            EXPECT_LE (*value, alg.max) << where;
            EXPECT_GT (static_cast<double> (alg.step), 0.0) << where;
            EXPECT_GE (alg.algId, 0) << where;
            // Each module has sixteen parameter slots in the preset's flat list, so an algId of 16
            // would land on slot 0 of the next module.
            EXPECT_LT (alg.algId, 16) << where;

            if (algIdIsPosition)
            {
                EXPECT_EQ (alg.algId, static_cast<int> (i)) << where;
            }
        }
    }

    static inline QZModuleModel catalogue;
};

TEST_F (ShippedCatalogue, HoldsEveryModelThePagesUseInTheirOrder)
{
    using Titles = std::vector<juce::String>;
    // Comparing whole lists pins the order as well as the titles, so moving a model within its
    // group fails here just as renaming it does.
    EXPECT_EQ (titlesOf (0), (Titles { "Squelmo", "Pressiva 4" }));
    EXPECT_EQ (titlesOf (1), (Titles { "Global EQ" }));
    EXPECT_EQ (titlesOf (2), (Titles { "Amberline", "KARST 50", "Vantor 100 Crunch", "Drover B+", "Acoustic Preamp 1",
                                       "Citrelle Bass" }));
    EXPECT_EQ (titlesOf (3), (Titles { "Guitar EQ 1", "Guitar EQ 2", "Bass EQ 2" }));
    EXPECT_EQ (titlesOf (4), (Titles { "Room", "Hall", "Large Plate" }));

    for (int moduleId = 0; moduleId <= 4; ++moduleId)
    {
        const auto fxids = catalogue.fxidsOf (moduleId);
        EXPECT_EQ (fxids.size(), titlesOf (moduleId).size());
        std::set<int> distinct;

        for (const auto& fxid : fxids)
        {
            EXPECT_TRUE (fxid.isInt()) << "module " << moduleId;
            distinct.insert (static_cast<int> (fxid));
        }

        // A repeated fxid is stored once in the set: three ids with one repeat would leave a set
        // of two.
        EXPECT_EQ (distinct.size(), fxids.size()) << "module " << moduleId;
    }
}

TEST_F (ShippedCatalogue, ParametersFitThePages)
{
    // The compressor's local default list has two slots for Squelmo and four for Pressiva 4.
    expectUsableParameters (0, "Squelmo", 2, true);
    expectUsableParameters (0, "Pressiva 4", 4, true);
    // The helper checks only a minimum, so the exact counts that the local default list depends on
    // are compared here.
    EXPECT_EQ (catalogue.algsOf (0, "Squelmo").size(), 2u);
    EXPECT_EQ (catalogue.algsOf (0, "Pressiva 4").size(), 4u);

    expectUsableParameters (1, "Global EQ", 8, true);

    for (const auto* title : { "Amberline", "KARST 50", "Vantor 100 Crunch", "Drover B+", "Acoustic Preamp 1", "Citrelle Bass" })
        expectUsableParameters (2, title, 1, true);

    // KARST 50 is checked again with a minimum of six because its switch is read at index 5, which
    // the loop's minimum of one does not guarantee.
    expectUsableParameters (2, "KARST 50", 6, true);

    for (const auto* title : { "Guitar EQ 1", "Guitar EQ 2", "Bass EQ 2" })
        expectUsableParameters (3, title, 6, true);

    for (const auto* title : { "Room", "Hall", "Large Plate" })
    {
        // The algId is not held to the position here: the entry at index 1 has algId 2, so code
        // for this group has to write the algId and not the index.
        expectUsableParameters (4, title, 2, false);
        const auto algs = catalogue.algsOf (4, title);
        ASSERT_GE (algs.size(), 2u);
        EXPECT_EQ (algs[1].algId, 2) << title << ": the reverb knob shows location 2";
    }
}

TEST_F (ShippedCatalogue, EqLevelAndTheCoolHotSwitch)
{
    const auto eq = catalogue.algsOf (1, "Global EQ");
    ASSERT_GE (eq.size(), 8u);
    EXPECT_EQ (eq[7].algId, 7);
    EXPECT_DOUBLE_EQ (eq[7].min, 0.0);
    EXPECT_DOUBLE_EQ (eq[7].max, 100.0);
    // The shown value is the stored one minus 50, so the default 50 appears as 0 and the range 0
    // to 100 as -50 to 50.
    EXPECT_EQ (eq[7].defaultReal(), 50.0) << "the level fader shows default - 50, i.e. 0";

    const auto karst = catalogue.algsOf (2, "KARST 50");
    ASSERT_GE (karst.size(), 6u);
    EXPECT_DOUBLE_EQ (karst[5].min, 0.0);
    EXPECT_DOUBLE_EQ (karst[5].max, 1.0);
    // A switch has just two states, so the default must sit on one end; 0.5 would satisfy the
    // general range check but not this one.
    EXPECT_TRUE (karst[5].defaultReal() == 0.0 || karst[5].defaultReal() == 1.0);
}

TEST_F (ShippedCatalogue, EveryModelIsDescribedInBothLanguages)
{
    for (const auto& group : catalogue.modules)
        for (const auto& model : group.module)
        {
            for (const auto* text : { &model.descriptionCn, &model.descriptionEn, &model.paraCn, &model.paraEn })
                EXPECT_TRUE (text->isString() && text->toString().isNotEmpty()) << model.fxtitle.toString();

            const auto chinese = model.descriptionCn.toString();
            bool hasHanzi = false;

            // The pointer steps through whole characters and not bytes, so each one can be
            // compared with the CJK ideograph range 0x4E00 to 0x9FFF. One hit is enough, which
            // lets Latin names and digits stand in the text.
            for (auto c = chinese.getCharPointer(); ! c.isEmpty(); ++c)
                hasHanzi = hasHanzi || (*c >= 0x4E00 && *c <= 0x9FFF);

            EXPECT_TRUE (hasHanzi)
                << "the Chinese description is Chinese: " << model.fxtitle.toString();
        }
}

TEST (AssetStore, FindsAssetsByTheirLogicalNames)
{
    EXPECT_FALSE (asset_store::find ("assets/data/module_data.json").empty());
    EXPECT_TRUE (asset_store::find ("assets/data/no_such_file.json").empty());
    EXPECT_TRUE (asset_store::find ("").empty());
}
}
