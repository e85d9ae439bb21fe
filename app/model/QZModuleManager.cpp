/*
 * Loads the module catalogue off the UI thread and answers lookups from the result. Every outcome,
 * whether a missing asset, a worker that did not start or a parse result, ends in finish, which
 * sets the state the lookups read.
 */
#include "model/QZModuleManager.h"

#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "resource/asset_store.h"
#include "utils/debug_log.h"

QZModuleManager::QZModuleManager (const runtime::ControllerContainer& container)
{
    // The results are dropped on purpose: the calls serve only to throw when a model is not
    // registered yet.
    container.get<QZPresetModel>();
    container.get<QZGlobalModel>();
}

void QZModuleManager::onInit()
{
    const auto text = asset_store::find (assetName);

    if (text.empty())
    {
        finish ({ std::nullopt, juce::String ("asset not found: ") + assetName });
        return;
    }

    // The worker gets its own copy of the text, so parsing does not depend on the asset's memory.
    load (std::string (text));
}

void QZModuleManager::load (std::string jsonText)
{
    const auto started = worker.run ([text = std::move (jsonText)] { return parseModuleCatalogue (text); },
                                     [this] (ModuleCatalogueResult result) { finish (std::move (result)); });

    if (! started)
        finish ({ std::nullopt, "no worker thread could be started" });
}

void QZModuleManager::finish (ModuleCatalogueResult result)
{
    // Set on failure too, so callers must check the model to learn whether loading succeeded.
    ended = true;
    model = std::move (result.model);

    if (! model)
        errorLine = juce::String::fromUTF8 (debugErrorLog ((juce::String (juce::CharPointer_UTF8 ("initError: 模块算法文件解析错误!  ---- ")) + result.error).toStdString()).c_str());
}

std::vector<juce::var> QZModuleManager::getAlgsByModuleId (int moduleId) const
{
    return model ? model->fxidsOf (moduleId) : std::vector<juce::var> {};
}

std::vector<Alg> QZModuleManager::getAlgByModuleIdAndFxtitle (int moduleId, const juce::String& fxtitle) const
{
    return model ? model->algsOf (moduleId, fxtitle) : std::vector<Alg> {};
}
