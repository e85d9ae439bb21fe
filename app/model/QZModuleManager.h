#pragma once

#include <optional>
#include <string>
#include <vector>

#include <juce_core/juce_core.h>

#include "model/QZModuleModel.h"
#include "runtime/background_worker.h"
#include "runtime/controller_container.h"

// The module catalogue of the effect pages and the global-EQ editor. onInit reads the asset
// "assets/data/module_data.json" and parses it on a one-shot worker; the finished records come
// back to the UI thread and stay for the run. A catalogue that cannot be read or parsed stays
// unset: its error line goes to debugErrorLog and every lookup gives an empty list.
//
// A controller of the state container, registered after QZPresetModel and QZGlobalModel. UI
// (message) thread only; the worker shares nothing with it but the text it gets and the records
// it hands back.
class QZModuleManager
{
public:
    static constexpr const char* assetName = "assets/data/module_data.json";

    // Looks up QZPresetModel and QZGlobalModel in `container` (and keeps neither): throws
    // runtime::NotRegistered when either is not registered yet.
    explicit QZModuleManager (const runtime::ControllerContainer& container = runtime::ControllerContainer::instance());

    void onInit();

    // The fxid of every model of the module (0 compressor, 1 MIC 1 EQ, 2 amplifier, 3 instrument
    // EQ, 4 reverb), in catalogue order.
    std::vector<juce::var> getAlgsByModuleId (int moduleId) const;

    // The parameters of the module's model with this title, in catalogue order.
    std::vector<Alg> getAlgByModuleIdAndFxtitle (int moduleId, const juce::String& fxtitle) const;

    // The parsed catalogue: unset until loading ends, and for good when it failed.
    const std::optional<QZModuleModel>& moduleModel() const noexcept { return model; }

    // Whether loading has ended (with a catalogue or an error), and the error line if it failed.
    bool loadEnded() const noexcept { return ended; }
    const juce::String& loadError() const noexcept { return errorLine; }

    // Parses `jsonText` on a worker and takes the result as onInit does with the asset.
    void load (std::string jsonText);

private:
    void finish (ModuleCatalogueResult result);

    std::optional<QZModuleModel> model;
    bool ended = false;
    juce::String errorLine;
    runtime::BackgroundWorker worker; // last: results still on their way are dropped first
};
