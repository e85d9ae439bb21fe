#pragma once

// The effect models a model editor offers (the compressor, the amplifier, the instrument EQ): the
// drop-down's n-th entry is the module's n-th model in catalogue order, labelled by the editor and
// edited with the parameter list of a fixed catalogue title. What the catalogue lacks (fewer models
// than entries, a title it does not hold, too few parameters, an fxid that is not a whole number)
// leaves that entry out or shows the drop-down alone; nothing here throws. Message thread (the
// catalogue is read there); fxidNumber and controlDefault are pure.

#include <juce_core/juce_core.h>

#include <optional>
#include <span>
#include <vector>

#include "model/QZModuleModel.h"
#include "widgets/dropmenu_label.h"

class QZModuleManager;

// One entry of an editor's drop-down: its label, the title of its parameter list, and how many
// parameters its view needs at least.
struct EffectModel
{
    const char* label;
    const char* title;
    size_t parametersNeeded;
};

// A catalogue fxid as the whole number the mixer stores; nothing for anything else.
std::optional<int> fxidNumber (const juce::var& fxid);

// The catalogue's side of an editor's models, looked up once the catalogue is there.
struct OfferedModels
{
    struct Entry
    {
        size_t position;        // in the editor's table (and in the module's catalogue order)
        int fxid;
        std::vector<Alg> params; // empty when the list is shorter than the view needs
    };
    std::vector<Entry> entries;

    // The drop-down's items, in table order.
    std::vector<DropMenuItem> items (std::span<const EffectModel> table) const;
    // The first entry whose fxid is `fxid`, or nullptr.
    const Entry* find (int64_t fxid) const;
};

OfferedModels offeredModels (std::span<const EffectModel> table, int module, const QZModuleManager& modules);

// A parameter's default as the controls take it: the catalogue's number, or its min when the
// catalogue's default is not a number.
double controlDefault (const Alg& param);
