/*
 * Links the component tree as models, then overlay, then home page, and takes those links apart
 * again in the destructor.
 */
#include "main/my_app.h"

#include "utils/screen_globals.h"
#include "resource/messages.h"
#include "widgets/selected_value_provider.h"
#include "utils/navigator_key.h"

MyApp::MyApp (const runtime::Locale& startLocale)
{
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    translations().setLocale (startLocale);
    if (prefs != nullptr)
        models.provide<SelectedValueProvider> ([] { return std::make_unique<SelectedValueProvider> (*prefs); });
    models.provide<MyNotifier> ([] { return std::make_unique<MyNotifier>(); });
    overlay.setContent (&home);
    models.setChild (&overlay);
    addAndMakeVisible (models);
    navigatorKey().attach (&overlay);
    localeListener = translations().onLocaleChanged ([this] {
        home.connectPage().relayout();
        repaint();
    });
}

MyApp::~MyApp()
{
    // The members are destroyed in reverse order, home before overlay and overlay before models,
    // so each parent drops its pointer to the child first.
    overlay.popAll();
    overlay.setContent (nullptr);
    models.setChild (nullptr);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

void MyApp::resized()
{
    models.setBounds (getLocalBounds());
}
