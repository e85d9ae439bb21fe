/*
 * Runs the drop-down, the cover and the model choice for an editor whose controls a derived class
 * supplies. update is the centre: it reads the catalogue once loaded, compares the preset's
 * selection with what is shown, swaps the controls through show when the entry differs, and then
 * refreshes the values. choose writes to the preset and ends in the same update.
 */
#include "pages/insert_effect/model_editor.h"

#include <limits>

#include "UsbTool/QZMIDIMessage.h"
#include "model/QZModelPreset.h"
#include "model/QZModuleManager.h"
#include "resource/buttonState.h"
#include "style/palette.h"
#include "style/size.h"

namespace
{
constexpr juce::uint32 menuBoxColour = palette::raised;
constexpr float menuBoxCorner = 6;

// The drop-down's value for a selection: the fxid itself when it is an int, else one no item has.
int menuValue (int64_t selection)
{
    // Without the range test a large fxid could wrap onto a real item: 4294967301 would become 5.
    if (selection >= std::numeric_limits<int>::min() && selection <= std::numeric_limits<int>::max())
        return static_cast<int> (selection);
    return std::numeric_limits<int>::min();
}
} // namespace

ModelEditor::ModelEditor (const Design& d, QZPresetModel& p, QZModuleManager& m)
    : design (d), preset (p), modules (m),
      dropMenu ({}, d.menuGap, 0, 0, {}, -1, d.textLength)
{
    setInterceptsMouseClicks (false, true);
    dropMenu.setComponentID (juce::String (d.idPrefix) + ".menu");
    dropMenu.onChanged = [this] (int fxid) { choose (fxid); };
    addAndMakeVisible (dropMenu);
    addChildComponent (covering);
}

void ModelEditor::addControl (juce::Component& control)
{
    addAndMakeVisible (control);
    // The cover was added in the constructor, so each later control would otherwise lie above it.
    covering.toFront (false);
}

void ModelEditor::readCatalogue()
{
    catalogueSeen = modules.moduleModel().has_value();
    models = offeredModels (design.models, design.module, modules);
    dropMenu.setItems (models.items (design.models));
    // An empty selection differs from every fxid, so the next update sets the drop-down again for
    // the new items.
    shownSelection.reset();
    // shownEntry pointed into the list just replaced. Clearing it also makes the next update show
    // a found model afresh, even if its entry has the same address.
    show (nullptr);
    catalogueRead();
}

void ModelEditor::show (const OfferedModels::Entry* entry)
{
    shownEntry = entry;
    showModel();
    // Called directly because a new model changes the layout without changing the editor's size.
    // It follows showModel, since the layout can depend on the controls chosen there.
    resized();
}

double ModelEditor::fxParam (size_t location) const
{
    const auto index = static_cast<size_t> (design.module) * PresetModelStruct::paramsPerModule + location;
    const auto& params = preset.presetData.fxParams;
    // The location is tested as well as the index: location 16 of module 2 would otherwise read
    // the first slot of module 3.
    return location < PresetModelStruct::paramsPerModule && index < params.size() ? params[index] : 0.0;
}

void ModelEditor::update()
{
    if (! catalogueSeen && modules.moduleModel())
        readCatalogue();
    covering.setCovering (! buttonStateMap[design.coverKey]);

    const auto& fxids = preset.presetData.moduleFxId;
    const auto module = static_cast<size_t> (design.module);
    const int64_t selection = module < fxids.size() ? fxids[module] : -1;
    if (shownSelection != selection)
    {
        shownSelection = selection;
        dropMenu.setValue (menuValue (selection));
    }
    if (const auto* entry = models.find (selection); entry != shownEntry)
        show (entry);
    // Runs even when the model is unchanged, since parameter values can change on their own.
    showValues();
}

void ModelEditor::consoleShown()
{
    dropMenu.closePopup();
    readCatalogue();
}

void ModelEditor::choose (int fxid)
{
    modelChosen();
    preset.setPresetData (QZAddress::moduleFxId, design.module, fxid);
    if (const auto* entry = models.find (fxid))
        for (const auto& param : entry->params)
        {
            const auto value = param.defaultReal();
            if (! value)
                break;
            preset.setFxParaVal (design.module, param.algId, *value);
        }
    // Shows the choice from the preset at once, without waiting for another caller's update.
    update();
}

void ModelEditor::resized()
{
    const auto s = StSize::scaled (1.0);
    const auto menuSize = dropMenu.getPreferredBounds();
    const auto l = insert_effect_layout::editorLayout (design.frame, getLocalBounds().toFloat(),
                                                       { (float) menuSize.getWidth(), (float) menuSize.getHeight() }, s);
    menuBox = l.menuBox;
    dropMenu.setBounds (l.menu.toNearestInt());
    dropMenu.setPopupGeometry (design.popupWidth * s, design.popupHeight * s, design.popupOffset * s);
    // the cover reaches over every control, also where a model's controls reach below its size
    covering.setBounds (l.cover.getUnion (l.controls).toNearestInt());
    layoutControls (l.controls.toNearestInt());
}

void ModelEditor::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (menuBoxColour));
    g.fillRoundedRectangle (menuBox, StSize::scaled (menuBoxCorner));
}
