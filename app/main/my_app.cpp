#include "main/my_app.h"

#include "resource/messages.h"
#include "utils/navigator_key.h"

MyApp::MyApp (const runtime::Locale& startLocale)
{
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    translations().setLocale (startLocale);
    overlay.setContent (&home);
    addAndMakeVisible (overlay);
    navigatorKey().attach (&overlay);
    localeListener = translations().onLocaleChanged ([this] {
        home.connectPage().relayout();
        repaint();
    });
}

MyApp::~MyApp()
{
    overlay.popAll();
    overlay.setContent (nullptr);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

void MyApp::resized()
{
    overlay.setBounds (getLocalBounds());
}
