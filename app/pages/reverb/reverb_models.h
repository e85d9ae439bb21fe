#pragma once

// The reverb models the reverb panel offers, as the module catalogue gives them: the first three
// models of module 4 ("Room", "Hall", "Plate" in the menu; catalogue titles "Room", "Hall",
// "Large Plate") with their parameter lists, the knob's parameter (each model's parameter 1),
// the panel's local list of defaults and the writes of a model choice. Pure; message thread
// (the catalogue is read there).

#include "model/QZModuleModel.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace reverb_models
{
inline constexpr int module = 4;
inline constexpr std::array<const char*, 3> titles { "Room", "Hall", "Large Plate" };
inline constexpr std::array<const char*, 3> labels { "Room", "Hall", "Plate" };

struct Model
{
    juce::String label;
    int fxid = 0;
    std::vector<Alg> params; // empty when the catalogue has no model of this title
};

// Model k pairs the k-th fxid of module 4 with the parameters of title k; a model whose fxid is
// not an integer, or that the group does not have, is left out (the list stops there).
std::vector<Model> read (const QZModuleModel& catalogue);

// The position of the model with this fxid, if one has it.
std::optional<size_t> indexOf (const std::vector<Model>& models, int64_t fxid);

// The knob's parameter: parameter 1 of the model, when it has one with a usable range (finite,
// min below max).
const Alg* knobParameter (const Model& model);

// [Room 0, Room 1, Hall 0, Hall 1, Plate 0, Plate 1]: each parameter's default read as a real;
// none where the model or parameter is missing or its default is not a number.
using Defaults = std::array<std::optional<double>, 6>;
Defaults defaults (const std::vector<Model>& models);

// The effect-parameter writes that follow a choice of the model: (location, default) of its
// parameters 0 and 1 in order, stopping at the first default that is not a number; none when the
// model has fewer than two parameters.
std::vector<std::pair<int, double>> defaultWrites (const Model& model);
} // namespace reverb_models
