#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string_view>
#include <vector>

// The records of the module catalogue ("assets/data/module_data.json"): effect modules, their
// effect models and each model's parameters. Fields held as juce::var keep the JSON value as it
// came (a missing key gives a void var); the others are converted by the rules of
// parseModuleCatalogue. Plain values: built once (on the loading worker) and only read afterwards.

// One parameter of an effect model.
struct Alg
{
    juce::var name;          // the parameter's label
    int algId = 0;           // its location within its module (fxParams[module * 16 + algId])
    juce::var defaultValue;  // a real number written as text
    juce::var valueRange;
    double min = 0.0;
    double max = 0.0;
    juce::var step;          // an int when its text reads as an integer, else a double
    juce::var code;
    juce::var widgetType;

    // defaultValue read as a real (a number, or a string holding a decimal real); nothing when it
    // is neither or not finite.
    std::optional<double> defaultReal() const;

    // The record as one-line JSON, keys in field order.
    juce::String toString() const;
};

// One effect model of a module.
struct Module
{
    juce::var fxid;          // the model's identifier, as the device stores it in moduleFxId
    juce::var fxtitle;       // the model's title, the key of the parameter lookup
    juce::var name;
    juce::var type;
    juce::var origin;
    juce::var mark;
    juce::var associationId;
    juce::var remark;
    juce::var descriptionCn;
    juce::var descriptionEn;
    juce::var style;
    juce::var paraCn;
    juce::var paraEn;
    std::vector<Alg> alg;
};

// One effect module: 0 compressor, 1 MIC 1 EQ, 2 amplifier, 3 instrument EQ, 4 reverb.
struct Modules
{
    juce::String name;
    int moduleId = 0;
    std::vector<Module> module;
};

// The whole catalogue.
struct QZModuleModel
{
    std::vector<Modules> modules;

    // The fxid of every model of the first group with this moduleId, in catalogue order; empty
    // when no group has it.
    std::vector<juce::var> fxidsOf (int moduleId) const;

    // The parameters of the first model titled `fxtitle` in the first group with this moduleId
    // (a new list); empty when there is no such group or model.
    std::vector<Alg> algsOf (int moduleId, const juce::String& fxtitle) const;
};

// Builds the catalogue from its JSON text. Pure; any thread. The text must be one JSON object
// (nothing after it); "modules", "module" and "alg" must be lists of objects; a Modules' "name"
// must be a string and its "moduleId" an integer; "algId" must read as a decimal integer, "min"
// and "max" as reals, "step" as an integer or else a real (the text of a number is its decimal
// form, of a string the string itself, of anything else — null included — no number). Any
// violation fails the whole catalogue, with the reason in `error`.
struct ModuleCatalogueResult
{
    std::optional<QZModuleModel> model;
    juce::String error;
};

ModuleCatalogueResult parseModuleCatalogue (std::string_view jsonText);
