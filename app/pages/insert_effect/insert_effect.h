#pragma once

// The console's insert-effect panel: the MIC 1 page (tabs COMP, EQ, HPF) or the LINE/INST 2 page
// (INST, EQ, HPF), as isMicPage says, with the tab of MyNotifier selected and its editor shown; the
// switch to the other channel's page, and Reset with its confirmation dialog.
//
// The page and the tab are read together, after the code that set them has returned: a change of
// MyNotifier asks for one refresh at the next turn of the message loop, so a path that sets both
// (the channel switch, a module switch on a strip) shows the new page with its tab at once. A tab
// that is not on the shown page highlights no tab and shows no editor. The editors are made once
// and kept; the hidden ones are not updated. Component IDs: "insert.tab.<tab>" (0-5, wherever it
// is drawn), "insert.channel", "insert.reset".
//
// Message thread only.

#include <array>
#include <memory>

#include "pages/connect/console/console_section.h"
#include "pages/insert_effect/comp_widget.h"
#include "pages/insert_effect/hpf_widget.h"
#include "pages/insert_effect/inst_eq_widget.h"
#include "pages/insert_effect/inst_widget.h"
#include "pages/insert_effect/mic_eq_widget.h"
#include "pages/insert_effect/panel_button.h"
#include "runtime/listener_list.h"

class MyDialog;
class MyNotifier;

class InsertEffect : public ConsoleSection, private juce::AsyncUpdater
{
public:
    static constexpr int tabCount = 6;

    InsertEffect();
    ~InsertEffect() override;

    void update() override;
    void consoleShown() override;

    // The tab shown now (as MyNotifier had it at the last refresh).
    int shownTab() const noexcept { return tab; }
    // The editor shown now, or nullptr.
    ConsoleSection* shownEditor() const noexcept;
    PanelButton& tabButton (int n) { return *tabs[static_cast<size_t> (n)]; }
    PanelButton& channelSwitch() noexcept { return channelButton; }
    PanelButton& resetButton() noexcept { return reset; }
    MyDialog* resetDialog() const noexcept;

    CompWidget& comp() noexcept { return compEditor; }
    MicEqWidget& micEq() noexcept { return micEqEditor; }
    HpfWidget& hpf() noexcept { return hpfEditor; }
    InstWidget& inst() noexcept { return instEditor; }
    InstEqWidget& instEq() noexcept { return instEqEditor; }

    // Makes the page and tab follow isMicPage and MyNotifier now (what the next turn would do).
    void handleUpdateNowIfNeeded() { juce::AsyncUpdater::handleUpdateNowIfNeeded(); }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    void handleAsyncUpdate() override;
    // Follows isMicPage and the tab; updates the shown editor.
    void refresh();
    ConsoleSection* editorFor (int tabNumber);
    void switchChannel();
    void openResetDialog();

    QZPresetModel& preset;
    CompWidget compEditor;
    MicEqWidget micEqEditor;
    HpfWidget hpfEditor;
    InstWidget instEditor;
    InstEqWidget instEqEditor;
    std::array<std::unique_ptr<PanelButton>, tabCount> tabs;
    PanelButton channelButton;
    PanelButton reset;

    MyNotifier* notifier = nullptr;
    runtime::ChangeNotifier::Listener tabListener;
    int tab = 0;
    bool micPage = true;
    ConsoleSection* editor = nullptr;
    juce::Component::SafePointer<juce::Component> dialog;
};
