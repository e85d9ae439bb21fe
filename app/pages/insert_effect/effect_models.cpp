/*
 * Pairs an editor's table with the module's fxids by index and attaches the parameter list found
 * by title. Entries hold a position in the table rather than a copy of its row, so items must be
 * given the table that offeredModels was built from.
 */
#include "pages/insert_effect/effect_models.h"

#include <cmath>
#include <limits>

#include "model/QZModuleManager.h"

std::optional<int> fxidNumber (const juce::var& fxid)
{
    if (fxid.isInt() || fxid.isInt64())
    {
        const auto v = static_cast<juce::int64> (fxid);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int> (v);
        return std::nullopt;
    }
    if (fxid.isDouble())
    {
        const auto v = static_cast<double> (fxid);
        // The range test comes before the cast because converting a double outside int's range is
        // undefined. 3.0 gives 3, while 3.5 and NaN give nothing.
        if (std::isfinite (v) && v == std::floor (v) && v >= std::numeric_limits<int>::min()
            && v <= std::numeric_limits<int>::max())
            return static_cast<int> (v);
    }
    return std::nullopt;
}

std::vector<DropMenuItem> OfferedModels::items (std::span<const EffectModel> table) const
{
    std::vector<DropMenuItem> result;
    for (const auto& entry : entries)
        result.push_back ({ juce::String (table[entry.position].label), entry.fxid });
    return result;
}

const OfferedModels::Entry* OfferedModels::find (int64_t fxid) const
{
    for (const auto& entry : entries)
        if (entry.fxid == fxid)
            return &entry;
    return nullptr;
}

OfferedModels offeredModels (std::span<const EffectModel> table, int module, const QZModuleManager& modules)
{
    OfferedModels offered;
    const auto fxids = modules.getAlgsByModuleId (module);
    // The shorter list ends the pairing. A skipped fxid does not shift later entries, as each
    // keeps its own i.
    for (size_t i = 0; i < table.size() && i < fxids.size(); ++i)
    {
        const auto fxid = fxidNumber (fxids[i]);
        if (! fxid)
            continue;
        auto params = modules.getAlgByModuleIdAndFxtitle (module, table[i].title);
        // A short list is emptied but its entry stays, so the model can still be chosen in the
        // drop-down.
        if (params.size() < table[i].parametersNeeded)
            params.clear();
        offered.entries.push_back ({ i, *fxid, std::move (params) });
    }
    return offered;
}

double controlDefault (const Alg& param)
{
    return param.defaultReal().value_or (param.min);
}
