/*
 * Makes the console's slots visible children and places each at its rectangle from the shared
 * layout function.
 */
#include "pages/connect/console_screen.h"

#include "pages/connect/console_layout.h"
#include "style/ui_scale.h"

ConsoleScreen::ConsoleScreen()
{
    // The list deduces one pointer type, so it compiles only while every member in it has the same
    // type.
    for (auto* section : { &inputChannel, &insertEffect, &playBackChannel, &reverb, &busController, &statusBar, &setting })
        addAndMakeVisible (*section);
}

void ConsoleScreen::update() {}

void ConsoleScreen::resized()
{
    // The scale is read on each pass, so a changed scale takes effect only when resized() runs
    // again.
    const auto layout = consoleLayout (getLocalBounds().toFloat(), uiScale);
    inputChannel.setBounds (layout.inputChannel.toNearestInt());
    insertEffect.setBounds (layout.insertEffect.toNearestInt());
    playBackChannel.setBounds (layout.playBackChannel.toNearestInt());
    reverb.setBounds (layout.reverb.toNearestInt());
    busController.setBounds (layout.busController.toNearestInt());
    statusBar.setBounds (layout.statusBar.toNearestInt());
    setting.setBounds (layout.setting.toNearestInt());
}
