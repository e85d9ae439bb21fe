#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "main/my_home_page.h"
#include "style/fonts.h"
#include "runtime/listener_list.h"
#include "runtime/model_provider.h"
#include "runtime/overlay_host.h"
#include "runtime/translations.h"

// The application element: under the supplier of the tree's change-notifying models (the meters'
// SelectedValueProvider over prefs and MyNotifier, each made at its first read), the navigator of
// the main window (its overlay host, attached to the navigator key) with the home screen under
// every dialog, in the start locale (fallback en_US).
// A change of the language lays out and redraws the whole application. Created once by the
// entry point; its look and feel (our fonts by their family names) is the default one while it
// lives. Message thread only.
class MyApp : public juce::Component
{
public:
    explicit MyApp (const runtime::Locale& startLocale);
    ~MyApp() override;

    MyHomePage& homePage() noexcept { return home; }
    runtime::OverlayHost& navigator() noexcept { return overlay; }

    void resized() override;

private:
    fonts::AppLookAndFeel lookAndFeel; // first: it outlives every component of the application
    runtime::ModelProvider models;
    runtime::OverlayHost overlay;
    MyHomePage home;
    runtime::ListenerList<>::Connection localeListener;
};
