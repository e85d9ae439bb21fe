// The application's tree as the entry point and the home screen build it, without the runner's
// window: the three models in the state container (the module catalogue loaded), the tree's
// models (the clip-hold choice over the given preferences, the insert-effect tab), the navigator
// and the connect screen, laid out at the design size times `scale`. For tests and benchmarks
// that put the connect screen, and with it the console, in a window of their own.
//
// Header only: its user links App. Message thread.
#pragma once

#include <chrono>
#include <memory>

#include "utils/screen_globals.h"
#include "memory_prefs.h"
#include "message_loop.h"
#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "model/QZModuleManager.h"
#include "pages/connect/connect_page.h"
#include "runtime/controller_container.h"
#include "runtime/model_provider.h"
#include "runtime/overlay_host.h"
#include "style/ui_scale.h"
#include "utils/navigator_key.h"
#include "widgets/selected_value_provider.h"

namespace testing_support
{
class AppTree
{
public:
    AppTree (double scale, MemoryPrefs& preferencesStore) : preferences (preferencesStore)
    {
        ::prefs = &preferences;
        uiScale = scale;
        auto& container = runtime::ControllerContainer::instance();
        container.put (std::make_unique<QZPresetModel>());
        container.put (std::make_unique<QZGlobalModel>());
        auto& modules = container.put (std::make_unique<QZModuleManager> (container));
        catalogueLoaded = pumpUntil ([&] { return modules.loadEnded(); });

        models.provide<SelectedValueProvider> ([this] { return std::make_unique<SelectedValueProvider> (preferences); });
        models.provide<MyNotifier> ([] { return std::make_unique<MyNotifier>(); });
        navigatorKey().attach (&host);
        page = std::make_unique<ConnectPage>();
        host.setContent (page.get());
        models.setChild (&host);
        models.setBounds (0, 0, juce::roundToInt (1582 * scale), juce::roundToInt (1204 * scale));
    }

    ~AppTree()
    {
        host.popAll();
        models.setChild (nullptr);
        host.setContent (nullptr);
        page = nullptr;
        navigatorKey().attach (nullptr);
        auto& container = runtime::ControllerContainer::instance();
        container.remove<QZModuleManager>();
        container.remove<QZGlobalModel>();
        container.remove<QZPresetModel>();
        ::prefs = nullptr;
    }

    AppTree (const AppTree&) = delete;
    AppTree& operator= (const AppTree&) = delete;

    // What a window holds.
    juce::Component& root() noexcept { return models; }
    ConnectPage& connectPage() noexcept { return *page; }

    MemoryPrefs& preferences;
    runtime::ModelProvider models;
    runtime::OverlayHost host;
    std::unique_ptr<ConnectPage> page;
    bool catalogueLoaded = false;
};
} // namespace testing_support
