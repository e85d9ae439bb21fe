/*
 * Keeps the console's sections as children and passes each refresh, new-connection reset and
 * resize on to them. The loops share sections(), while resized() pairs each section by name with
 * its rectangle.
 */
#include "pages/connect/console/console_screen.h"

#include "pages/connect/console/console_layout.h"
#include "style/ui_scale.h"

ConsoleScreen::ConsoleScreen()
{
    for (auto* section : sections())
        addAndMakeVisible (*section);
}

// Points at this object's own members, so the pointers are valid only as long as the screen. A new
// section must be added here, or it is neither shown nor updated.
std::array<ConsoleSection*, 7> ConsoleScreen::sections()
{
    return { &inputChannel, &insertEffect, &playBackChannel, &reverb, &busController, &statusBar, &setting };
}

void ConsoleScreen::update()
{
    for (auto* section : sections())
        section->update();
}

void ConsoleScreen::actionRan() { update(); }

void ConsoleScreen::consoleShown()
{
    for (auto* section : sections())
        section->consoleShown();
}

void ConsoleScreen::resized()
{
    // Local bounds, because children are placed relative to this component.
    const auto layout = consoleLayout (getLocalBounds().toFloat(), uiScale);
    inputChannel.setBounds (layout.inputChannel.toNearestInt());
    insertEffect.setBounds (layout.insertEffect.toNearestInt());
    playBackChannel.setBounds (layout.playBackChannel.toNearestInt());
    reverb.setBounds (layout.reverb.toNearestInt());
    busController.setBounds (layout.busController.toNearestInt());
    statusBar.setBounds (layout.statusBar.toNearestInt());
    setting.setBounds (layout.setting.toNearestInt());
}
