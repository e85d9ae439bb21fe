/*
 * Keeps the panel's page, tab buttons and visible editor in step with isMicPage and the tab held
 * by MyNotifier. Tab taps and the channel switch change only those shared values; the notifier's
 * listener then schedules handleAsyncUpdate, which calls refresh. refresh is the one place that
 * copies them into tab, micPage and editor, and painting and layout work from these copies. Reset
 * runs beside this, through a dialog that asks first.
 */
#include "pages/insert_effect/insert_effect.h"

#include "utils/screen_globals.h"
#include "model/QZModelPreset.h"
#include "model/QZModuleManager.h"
#include "pages/insert_effect/insert_effect_layout.h"
#include "pages/insert_effect/insert_effect_painting.h"
#include "runtime/controller_container.h"
#include "runtime/model_provider.h"
#include "style/size.h"
#include "utils/console_line.h"
#include "widgets/dialog_helper.h"

namespace
{
// The index is the tab number used throughout: 0 to 2 belong to MIC 1, and firstLineTab starts the
// other page.
constexpr std::array<const char*, InsertEffect::tabCount> tabLabels { "COMP", "EQ", "HPF", "INST", "EQ", "HPF" };
constexpr int firstLineTab = 3;
const char* const resetMessage = "WARINING: MIRAVEL DECK II WILL BE RESET, ARE YOU SURE TO CONTINUE?";

bool onMicPage (int tab) { return tab >= 0 && tab < firstLineTab; }
bool onPage (int tab, bool micPage) { return tab >= 0 && tab < InsertEffect::tabCount && onMicPage (tab) == micPage; }

QZPresetModel& presetModel() { return runtime::ControllerContainer::instance().get<QZPresetModel>(); }
QZModuleManager& moduleManager() { return runtime::ControllerContainer::instance().get<QZModuleManager>(); }
} // namespace

InsertEffect::InsertEffect()
    : ConsoleSection ("InsertEffect"), preset (presetModel()), compEditor (preset, moduleManager()),
      micEqEditor (preset, moduleManager()), hpfEditor (preset), instEditor (preset, moduleManager()),
      instEqEditor (preset, moduleManager()),
      channelButton ([this] (juce::Graphics& g, juce::Rectangle<float> area, bool) {
          // Names the page a tap leads to, not the current one. micPage is declared after this
          // button, which is fine because the lambda reads it only when painting.
          insert_effect_painting::paintChannelSwitch (g, area, micPage ? "LINE/INST 2" : "MIC 1");
      }),
      reset ([] (juce::Graphics& g, juce::Rectangle<float> area, bool) {
          insert_effect_painting::paintReset (g, area, StSize::scaled (1.0));
      })
{
    // Added hidden; refresh makes the right one visible.
    for (auto* e : std::initializer_list<juce::Component*> { &compEditor, &micEqEditor, &hpfEditor, &instEditor, &instEqEditor })
        addChildComponent (*e);

    for (int n = 0; n < tabCount; ++n)
    {
        auto& button = *(tabs[static_cast<size_t> (n)] = std::make_unique<PanelButton> (
                             [n] (juce::Graphics& g, juce::Rectangle<float> area, bool shown) {
                                 insert_effect_painting::paintTab (g, area, tabLabels[static_cast<size_t> (n)], shown, StSize::scaled (1.0));
                             }));
        button.setComponentID ("insert.tab." + juce::String (n));
        // The tap does not touch the buttons itself: the highlight moves when the refresh caused
        // by updateData runs. Before a notifier is found, the tap does nothing.
        button.onTap = [this, n] {
            if (notifier != nullptr)
                notifier->updateData (n);
        };
        addChildComponent (button);
    }
    channelButton.setComponentID ("insert.channel");
    channelButton.onTap = [this] { switchChannel(); };
    reset.setComponentID ("insert.reset");
    reset.onTap = [this] { openResetDialog(); };
    addAndMakeVisible (channelButton);
    addAndMakeVisible (reset);
}

InsertEffect::~InsertEffect()
{
    // A pending refresh and the dialog's callbacks both refer to this panel, so both are ended
    // before its members go.
    cancelPendingUpdate();
    if (auto* d = resetDialog())
        d->close();
}

void InsertEffect::parentHierarchyChanged()
{
    // The notifier is looked up through the component tree, so it can change or vanish when the
    // panel is moved. An unchanged result keeps the present listener; none found leaves an empty
    // one.
    auto* found = runtime::findModel<MyNotifier> (*this);
    if (found == notifier)
        return;
    notifier = found;
    tabListener = notifier != nullptr ? notifier->addListener ([this] { triggerAsyncUpdate(); }) : runtime::ChangeNotifier::Listener {};
}

void InsertEffect::handleAsyncUpdate()
{
    if (isConsoleShown())
        refresh();
}

ConsoleSection* InsertEffect::editorFor (int n)
{
    switch (n)
    {
        case 0: return &compEditor;
        case 1: return &micEqEditor;
        case 2:
        // Both HPF tabs share one editor, which picks its channel itself. Going from tab 2 to 5
        // therefore leaves the editor pointer unchanged, and only the update at the end of refresh
        // changes its lamps.
        case 5: return &hpfEditor;
        case 3: return &instEditor;
        case 4: return &instEqEditor;
        default: return nullptr;
    }
}

ConsoleSection* InsertEffect::shownEditor() const noexcept { return editor; }

void InsertEffect::refresh()
{
    // Without a notifier the last tab stays.
    const int nowTab = notifier != nullptr ? notifier->tab() : tab;
    const bool nowMic = isMicPage;
    // Must be worked out before micPage takes the new value, or a page change would go unnoticed.
    const bool pageChanged = nowMic != micPage;
    tab = nowTab;
    micPage = nowMic;

    for (int n = 0; n < tabCount; ++n)
    {
        auto& button = *tabs[static_cast<size_t> (n)];
        button.setVisible (onMicPage (n) == micPage);
        button.setOn (n == tab);
    }
    // With tab 4 on the MIC 1 page, onMicPage (4) is false, so next is null: the old editor is
    // hidden and button 4 is already invisible.
    auto* next = onPage (tab, micPage) ? editorFor (tab) : nullptr;
    if (next != editor)
    {
        if (editor != nullptr)
            editor->setVisible (false);
        editor = next;
        if (editor != nullptr)
            editor->setVisible (true);
    }
    if (pageChanged)
    {
        // The layout depends on the page, but the panel's own size has not changed, so JUCE would
        // not call this by itself.
        resized();
        repaint();
    }
    if (editor != nullptr)
        editor->update();
}

void InsertEffect::update() { refresh(); }

void InsertEffect::consoleShown()
{
    if (auto* d = resetDialog())
        d->close();
    // Hidden editors are told as well, unlike in refresh, which updates just the visible one.
    for (auto* e : std::initializer_list<ConsoleSection*> { &compEditor, &micEqEditor, &hpfEditor, &instEditor, &instEqEditor })
        e->consoleShown();
}

void InsertEffect::switchChannel()
{
    if (notifier == nullptr)
        return;
    const bool toMic = ! isMicPage;
    // Set before the notifier is told, so that its listeners already find the new page. Leaving
    // MIC 1 selects tab 3, and returning selects tab 0; the early return above keeps the page from
    // changing without its tab.
    isMicPage = toMic;
    notifier->updateData (toMic ? 0 : firstLineTab);
}

MyDialog* InsertEffect::resetDialog() const noexcept { return dynamic_cast<MyDialog*> (dialog.getComponent()); }

void InsertEffect::openResetDialog()
{
    if (resetDialog() != nullptr)
        return;
    // Finds the dialog again when called, so one that has already gone is simply skipped.
    auto closeDialog = [this] {
        if (auto* d = resetDialog())
            d->close();
    };
    dialog = MyDialog::show (std::make_unique<MyDialog> (resetMessage, closeDialog, [this, closeDialog] {
                                 preset.resetPreset();
                                 // the mixer drops its preset: show the one it holds now
                                 preset.reqPresetData();
                                 consoleLine (juce::CharPointer_UTF8 ("\xe4\xb8\x8a\xe4\xbd\x8d\xe6\x9c\xba" "reset "
                                                                      "\xe7\x82\xb9\xe5\x87\xbb\xe7\xa1\xae\xe8\xae\xa4\xe6\x8c\x89\xe9\x92\xae"));
                                 // Comes last because closing may destroy the dialog that holds
                                 // this lambda and its captures.
                                 closeDialog();
                             }),
                             this);
}

void InsertEffect::mouseUp (const juce::MouseEvent& e)
{
    // a tap on the editor area that no control took: the panel follows the models again
    if (editor != nullptr && editor->getBounds().contains (e.getPosition()))
        refresh();
}

void InsertEffect::paint (juce::Graphics& g)
{
    insert_effect_painting::paintPage (g, getLocalBounds().toFloat(), micPage, StSize::scaled (1.0));
}

void InsertEffect::resized()
{
    const auto l = insert_effect_layout::pageLayout (micPage, StSize::scaled (1.0));
    for (int n = 0; n < tabCount; ++n)
        tabs[static_cast<size_t> (n)]->setBounds (l.tabs[static_cast<size_t> (n % 3)].toNearestInt());
    channelButton.setBounds (l.channelSwitch.toNearestInt());
    reset.setBounds (l.reset.toNearestInt());
    // Hidden editors get their bounds too, so switching tabs needs no new layout.
    for (auto* e : std::initializer_list<juce::Component*> { &compEditor, &micEqEditor, &hpfEditor, &instEditor, &instEqEditor })
        e->setBounds (l.editor.toNearestInt());
}
