#pragma once

// The editor of the MIC 1 channel's three-band EQ (effect module 1, the model "Global EQ"): the
// summed response of the bands over a background, a handle per band (across for the frequency,
// up and down for the gain; the mouse wheel over the mid handle changes the mid band's Q) and the
// level fader at its right.
//
// It keeps no EQ values of its own: it shows the preset model's values whenever it paints or is
// refreshed, and writes through QZPresetModel::setEQValue. While a handle is dragged the values
// are only stored (the curve follows); the end of the drag, a wheel step and each move of the
// fader store them in the preset image and send them to the mixer. The page calls refresh() when
// the mixer changes the preset. UI thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

#include "widgets/drag_move_box.h"
#include "widgets/qz_globalEQPainter.h"
#include "widgets/qz_globalEQ_slider.h"

class QZPresetModel;
class QZModuleManager;

class QZGlobalEQ : public juce::Component
{
public:
    static constexpr int module = 1;
    static constexpr const char* algorithmTitle = "Global EQ";
    static constexpr int levelIndex = 7;
    // The level fader's default when the catalogue has no level of its own (shown value, -50..50).
    static constexpr double fallbackLevelDefault = 0.0;

    enum Band
    {
        low = 0,
        mid = 1,
        high = 2
    };

    // `width` x `height` is the curve's area (550 x 292 design units on the page, already scaled);
    // the level fader lies 15 design units to its right.
    QZGlobalEQ (double width, double height, QZPresetModel& preset, QZModuleManager& modules);
    ~QZGlobalEQ() override;

    // A new size of the curve's area (the window was resized); lays the editor out again.
    void setEQSize (double width, double height);
    // The editor's whole size: the curve's area, the gap and the level fader.
    juce::Rectangle<int> getPreferredBounds() const;

    // Shows the model's current values: the handles, the fader and the curve.
    void refresh();

    // Turns a handle translation into the band's frequency and gain (limited to 20..20000 Hz and
    // -20..20 dB), stores them in the model (the frequency first), sends them when `send` is set,
    // and refreshes.
    void setGlobalEQValue (int band, global_eq::Translation translation, bool send = true);

    // The band values the model holds now.
    global_eq::EqBands bands() const;

    DragMoveBox& getHandle (int band) { return *handles[static_cast<size_t> (band)]; }
    QzglobalEqSlider& getLevelFader() { return levelFader; }
    juce::Component& getHandleArea() { return handleArea; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    void scrollMidQ (int band, double step);
    double levelDefault() const;

    QZPresetModel& preset;
    QZModuleManager& modules;
    double eqWidth, eqHeight;
    double shownLevelDefault = fallbackLevelDefault;
    QZGlobalEQPainter painter;
    juce::Component handleArea;
    std::array<std::unique_ptr<DragMoveBox>, 3> handles;
    QzglobalEqSlider levelFader;
};
