#pragma once

// What the three model editors share (the compressor, the amplifier and the instrument EQ): the
// drop-down of the module's models in its grey box, the cover over the editor while the module is
// switched off, following the selected model, and the model choice: the selection (0x60010, the
// module as element) and then every parameter's catalogue default in list order, to its algId; a
// default that is not a number stops the writes there, and a model whose parameter list is too
// short for its view sends the selection alone.
//
// The catalogue is read at the first update that finds it loaded, and again when the console shows
// for a new connection. The editor is kept for the run and only hidden when another tab shows; its
// handlers do nothing unless it is shown on the shown console. Message thread only.

#include <span>

#include "pages/connect/console/console_section.h"
#include "pages/insert_effect/effect_models.h"
#include "pages/insert_effect/insert_effect_layout.h"
#include "widgets/cover.h"
#include "widgets/dropmenu.h"

class QZPresetModel;
class QZModuleManager;

class ModelEditor : public ConsoleSection
{
public:
    // Design units, besides the table and the names.
    struct Design
    {
        int module;
        std::span<const EffectModel> models;
        const char* coverKey;
        const char* idPrefix; // the drop-down is "<prefix>.menu"
        insert_effect_layout::EditorDesign frame;
        double menuGap, popupHeight, popupWidth;
        juce::Point<float> popupOffset;
        double textLength;
    };

    void update() override;
    void consoleShown() override;
    void resized() override;
    void paint (juce::Graphics& g) override;

    DropMenuWidget& menu() noexcept { return dropMenu; }
    Cover& cover() noexcept { return covering; }

protected:
    ModelEditor (const Design& design, QZPresetModel& preset, QZModuleManager& modules);

    // The catalogue was read (again).
    virtual void catalogueRead() {}
    // Another model is shown (shownModel(); nullptr: none): its controls, laid out.
    virtual void showModel() = 0;
    // The shown controls follow the preset; called at every update.
    virtual void showValues() = 0;
    // Lays the controls out in `area`.
    virtual void layoutControls (juce::Rectangle<int> area) = 0;
    // A model was chosen; runs before anything is sent.
    virtual void modelChosen() {}

    // Adds a control under the cover.
    void addControl (juce::Component& control);

    const OfferedModels& offered() const noexcept { return models; }
    // The model whose controls are shown, or nullptr.
    const OfferedModels::Entry* shownModel() const noexcept { return shownEntry; }
    // The module's value at a location: fxParams[module * 16 + location], or 0 outside.
    double fxParam (size_t location) const;

    const Design& design;
    QZPresetModel& preset;
    QZModuleManager& modules;

private:
    void readCatalogue();
    void show (const OfferedModels::Entry* entry);
    void choose (int fxid);

    OfferedModels models;
    const OfferedModels::Entry* shownEntry = nullptr; // in models
    bool catalogueSeen = false;
    DropMenuWidget dropMenu;
    Cover covering { juce::Colour (Cover::grey), 6.0f };
    std::optional<int64_t> shownSelection;
    juce::Rectangle<float> menuBox;
};
