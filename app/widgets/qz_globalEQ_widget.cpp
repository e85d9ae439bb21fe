/*
 * Edits the preset's EQ by passing each gesture to the model and then redrawing from the model.
 * Handles and fader call back into setGlobalEQValue, scrollMidQ or the fader's lambda, which store
 * the values and end up in refresh(). That function reads the model again and moves the handles,
 * the fader and the curve together, so outside changes take the same path as the user's own.
 * Positions depend on eqWidth and eqHeight, and a change of either needs a new layout and a
 * refresh.
 */
#include "widgets/qz_globalEQ_widget.h"

#include "model/QZModelPreset.h"
#include "model/QZModuleManager.h"
#include "style/ui_scale.h"
#include "widgets/asset_image.h"
#include "widgets/value_rules.h"

namespace
{
constexpr const char* background = "assets/images/global_eq_bg.png";
constexpr std::array<const char*, 3> handleImages { "assets/images/global/settings_eq_btn_1_nor.png",
                                                    "assets/images/global/settings_eq_btn_2_nor.png",
                                                    "assets/images/global/settings_eq_btn_3_nor.png" };

// The model's EQ parameter indexes of each band's frequency and gain.
struct BandIndexes
{
    int frequency, gain;
};
// The rows follow the order of Band, since a band number indexes them; the mid gain is 4 because 3
// is the mid band's Q.
constexpr std::array<BandIndexes, 3> bandIndexes { BandIndexes { 0, 1 }, BandIndexes { 2, 4 }, BandIndexes { 5, 6 } };
constexpr int midQIndex = 3;
constexpr double levelOffset = 50.0; // the level is stored 0..100 and shown -50..50
constexpr double faderGap = 15.0, handleSize = 28.0;

double scaled (double design) { return design * uiScale; }

// A handle's picture.
class HandleImage : public juce::Component
{
public:
    explicit HandleImage (const char* name) : assetName (name) {}
    void paint (juce::Graphics& g) override { asset_image::draw (g, assetName, getLocalBounds().toFloat()); }

private:
    juce::String assetName;
};
} // namespace

QZGlobalEQ::QZGlobalEQ (double width, double height, QZPresetModel& p, QZModuleManager& m)
    : preset (p), modules (m), eqWidth (width), eqHeight (height),
      levelFader (0.0, -levelOffset, levelOffset, fallbackLevelDefault)
{
    // The area ignores clicks itself but lets its handles take them, so a press between handles
    // reaches the editor's mouseDown and ends typing.
    handleArea.setInterceptsMouseClicks (false, true);
    addAndMakeVisible (handleArea);
    for (size_t i = 0; i < handles.size(); ++i)
    {
        auto& handle = handles[i];
        handle = std::make_unique<DragMoveBox> (static_cast<int> (i), std::make_unique<HandleImage> (handleImages[i]));
        handle->onDrag = [this] (int band, global_eq::Translation t) { setGlobalEQValue (band, t, false); };
        handle->onDragEnd = [this] (int band, global_eq::Translation t) { setGlobalEQValue (band, t, true); };
        handle->onScroll = [this] (int band, double step) { scrollMidQ (band, step); };
        handleArea.addAndMakeVisible (*handle);
    }
    levelFader.onChanged = [this] (double v) {
        // The fader works in shown values and the model in stored ones: 10 on the fader is stored
        // as 60.
        preset.setEQValue (module, levelIndex, v + levelOffset, true, levelFader.reportDrag());
        refresh();
    };
    addAndMakeVisible (levelFader);
    // Setting the size runs resized(), which dereferences every handle, so this has to follow the
    // loop that makes them.
    setSize (getPreferredBounds().getWidth(), getPreferredBounds().getHeight());
    refresh();
}

QZGlobalEQ::~QZGlobalEQ() = default;

void QZGlobalEQ::setEQSize (double width, double height)
{
    eqWidth = width;
    eqHeight = height;
    // Called directly because the component's own bounds do not change here; the owner sets those
    // from getPreferredBounds().
    resized();
    refresh();
}

juce::Rectangle<int> QZGlobalEQ::getPreferredBounds() const
{
    const auto fader = levelFader.getPreferredBounds();
    return { juce::roundToInt (eqWidth + scaled (faderGap)) + fader.getWidth(),
             std::max (juce::roundToInt (eqHeight), fader.getHeight()) };
}

void QZGlobalEQ::resized()
{
    // A painter keeps the scale it was made with, so each layout makes a new one.
    painter = QZGlobalEQPainter();
    const auto W = static_cast<float> (eqWidth), H = static_cast<float> (eqHeight);
    handleArea.setBounds (juce::Rectangle<float> (0.038f * W, 0.07f * H, 0.965f * W, 0.81f * H).toNearestInt());
    const auto side = juce::roundToInt (scaled (handleSize));
    // All handles get the same box at the area's origin; what sets them apart is the translation
    // that refresh() gives them.
    for (auto& handle : handles)
        handle->setBounds (0, 0, side, side);

    const auto fader = levelFader.getPreferredBounds();
    levelFader.setBounds (fader.withPosition (juce::roundToInt (eqWidth + scaled (faderGap)),
                                              (getHeight() - fader.getHeight()) / 2));
}

global_eq::EqBands QZGlobalEQ::bands() const
{
    return { preset.eqLowFreq, preset.eqLowGain, preset.eqMidFreq, preset.eqMidQ,
             preset.eqMidGain, preset.eqHighFreq, preset.eqHighGain };
}

void QZGlobalEQ::refresh()
{
    const auto b = bands();
    const std::array<global_eq::BandPoint, 3> points { global_eq::BandPoint { b.lowFreq, b.lowGain },
                                                       global_eq::BandPoint { b.midFreq, b.midGain },
                                                       global_eq::BandPoint { b.highFreq, b.highGain } };
    for (size_t i = 0; i < handles.size(); ++i)
        handles[i]->setTranslation (global_eq::handleTranslation (points[i], eqWidth, eqHeight));

    const auto& params = preset.presetData.fxParams;
    // Each module has 16 slots in the flat parameter list, so the level of module 1 is at 1 × 16 +
    // 7 = 23. A list too short for that shows the fallback level instead of reading past the end.
    const auto slot = static_cast<size_t> (module * 16 + levelIndex);
    const auto level = slot < params.size() ? params[slot] - levelOffset : fallbackLevelDefault;
    // The catalogue is asked on each refresh, but the fader is set up again only when the default
    // differs from the last one shown.
    if (const auto d = levelDefault(); d != shownLevelDefault)
    {
        shownLevelDefault = d;
        levelFader.setParameter (-levelOffset, levelOffset, d);
    }
    levelFader.setValue (value_rules::sanitise (level, -levelOffset, levelOffset));
    repaint();
}

double QZGlobalEQ::levelDefault() const
{
    const auto algs = modules.getAlgByModuleIdAndFxtitle (module, algorithmTitle);
    // The level is the eighth entry, so a list of seven or fewer has no default for it.
    if (algs.size() <= static_cast<size_t> (levelIndex))
        return fallbackLevelDefault;
    const auto stored = algs[static_cast<size_t> (levelIndex)].defaultReal();
    // A stored default of 50 becomes 0 on the fader; an entry without a default uses the fallback.
    return stored ? value_rules::sanitise (*stored - levelOffset, -levelOffset, levelOffset) : fallbackLevelDefault;
}

void QZGlobalEQ::setGlobalEQValue (int band, global_eq::Translation translation, bool send)
{
    if (band < low || band > high)
        return;
    // One translation gives both values, and both are stored before the refresh, so the curve is
    // not redrawn with a new frequency and an old gain.
    const auto values = global_eq::bandAtTranslation (translation, eqWidth, eqHeight);
    const auto indexes = bandIndexes[static_cast<size_t> (band)];
    preset.setEQValue (module, indexes.frequency, values.frequency, send);
    preset.setEQValue (module, indexes.gain, values.gain, send);
    refresh();
}

void QZGlobalEQ::scrollMidQ (int band, double step)
{
    if (band != mid)
        return;
    const auto q = global_eq::steppedQ (preset.eqMidQ, step);
    // The field is written directly so that the refresh already shows the new Q before setEQValue
    // stores and sends it.
    preset.eqMidQ = q;
    refresh();
    preset.setEQValue (module, midQIndex, q, true);
}

void QZGlobalEQ::paint (juce::Graphics& g)
{
    asset_image::draw (g, background, { 0.0f, 0.0f, static_cast<float> (eqWidth), static_cast<float> (eqHeight) });
    // The shift applies to the curve alone: the background is drawn before it, and the saved state
    // undoes it afterwards. At a width of 550 the curve starts at 27.5.
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::translation (static_cast<float> (0.05 * eqWidth), 0.0f));
    painter.paint (g, bands());
}

void QZGlobalEQ::mouseDown (const juce::MouseEvent&)
{
    // a tap that no control takes ends typing in the fader's value box
    juce::Component::unfocusAllComponents();
}
