/*
 * Draws two track images and lays a ProgressWidget over them; setProgress stores the value and
 * passes it on only when it changed.
 */
#include "pages/connect/connect_progress_bar.h"

#include "pages/connect/connect_layout.h"
#include "widgets/asset_image.h"

#include <cmath>

using connect_layout::px;

ConnectProgressBar::ConnectProgressBar()
{
    setInterceptsMouseClicks (false, false);
    addAndMakeVisible (bar);
}

void ConnectProgressBar::setProgress (double newProgress)
{
    // NaN never equals itself, so without this step the equality test below would let each
    // repeated NaN through. Infinities become 0 too.
    if (! std::isfinite (newProgress))
        newProgress = 0.0;
    if (newProgress == progress)
        return;
    progress = newProgress;
    bar.setProgress (progress);
}

void ConnectProgressBar::paint (juce::Graphics& g)
{
    asset_image::draw (g, "assets/images/connectPage_slider_bg2.png", { 0.0f, 0.0f, px (442), px (20) });
    asset_image::draw (g, "assets/images/connectPage_slider_bg.png", { px (3.7), px (4), px (434), px (12) });
}

void ConnectProgressBar::resized()
{
    bar.setBounds (bar.boundsForBarAt ({ px (8.2), px (7.8) }));
}
