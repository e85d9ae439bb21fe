/*
 * Pulls the panel's models out of the catalogue and derives the knob parameter, the default list
 * and the writes from them. The functions share one rule: position i in the list belongs to title
 * i.
 */
#include "pages/reverb/reverb_models.h"

#include <cmath>
#include <limits>

namespace reverb_models
{
std::vector<Model> read (const QZModuleModel& catalogue)
{
    std::vector<Model> models;
    const auto fxids = catalogue.fxidsOf (module);
    for (size_t k = 0; k < titles.size() && k < fxids.size(); ++k)
    {
        const auto& fxid = fxids[k];
        // Stops instead of skipping. If Room were skipped, Hall would move to position 0 and its
        // defaults would land in Room's slots.
        if (! (fxid.isInt() || fxid.isInt64()))
            break;
        const auto id = static_cast<juce::int64> (fxid);
        // Menu values are int, so an fxid outside that range can't be offered.
        if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max())
            break;
        models.push_back ({ juce::String (labels[k]), static_cast<int> (id), catalogue.algsOf (module, titles[k]) });
    }
    return models;
}

std::optional<size_t> indexOf (const std::vector<Model>& models, int64_t fxid)
{
    for (size_t i = 0; i < models.size(); ++i)
        if (models[i].fxid == fxid)
            return i;
    return std::nullopt;
}

const Alg* knobParameter (const Model& model)
{
    if (model.params.size() < 2)
        return nullptr;
    const auto& p = model.params[1];
    // The pointer leads into `model` and is valid only as long as that model's parameter list is
    // unchanged.
    return std::isfinite (p.min) && std::isfinite (p.max) && p.min < p.max ? &p : nullptr;
}

Defaults defaults (const std::vector<Model>& models)
{
    Defaults list;
    // Plate at position 2 with parameter 1 fills slot 5, the last of the six.
    for (size_t i = 0; i < models.size() && i < titles.size(); ++i)
        for (size_t p = 0; p < 2 && p < models[i].params.size(); ++p)
            list[i * 2 + p] = models[i].params[p].defaultReal();
    return list;
}

std::vector<std::pair<int, double>> defaultWrites (const Model& model)
{
    std::vector<std::pair<int, double>> writes;
    if (model.params.size() < 2)
        return writes;
    for (size_t p = 0; p < 2; ++p)
    {
        const auto value = model.params[p].defaultReal();
        // If parameter 0 has a number and parameter 1 has none, one write remains.
        if (! value)
            break;
        writes.emplace_back (model.params[p].algId, *value);
    }
    return writes;
}
} // namespace reverb_models
