#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "runtime/listener_list.h"
#include "widgets/file_picker_look.h"

// The file-open dialog for one file, inside the main window: a titled card over a dimming
// barrier, shown as a route of the navigator like the other dialogs. It holds the folder view
// (path box, up button, the files that pass the filter and every folder), the file box and the
// buttons "Cancel" and "Open". It opens in the folder of the file last chosen in it (while that
// folder exists), else in the user's home folder, with the keyboard focus in the file box.
//
// Open, Return in the file box and a double click on a file take the file named in the file box:
// a typed path (absolute, "~/…", or relative to the folder shown) or the name of the file picked
// in the list. A folder named there is opened instead; a name that does not exist changes
// nothing. Cancel, Escape and a tap outside the card report no file.
//
// Message thread only.
class FilePickerDialog : public juce::Component, private juce::FileBrowserListener
{
public:
    // The file chosen, or a default File when the user cancelled.
    using Chosen = std::function<void (const juce::File& file)>;

    struct Options
    {
        juce::String title;            // shown at the top of the card
        juce::String wildcard = "*";   // the files listed, e.g. "*.bin" (folders are always listed)
    };

    // Where the card and its parts lie in a dialog of `bounds` (the card centred in it).
    struct Layout
    {
        juce::Rectangle<int> card, title, browser, cancelButton, openButton;
    };
    static Layout layoutFor (juce::Rectangle<int> bounds);

    // Opens a picker on the navigator that holds `context` (else the application's). `chosen` runs
    // once, after the picker closed, when the user chose a file or cancelled; it does not run when
    // the picker is closed from elsewhere (a lost device closes every route). Gives the picker
    // shown, or nullptr when there is no navigator.
    static FilePickerDialog* show (Options options, const juce::Component* context, Chosen chosen);

    // The folder the next picker opens in.
    static juce::File startFolder();

    FilePickerDialog (Options options, Chosen chosen);
    ~FilePickerDialog() override;

    const juce::String& getTitle() const noexcept { return options.title; }
    juce::FileBrowserComponent& browser() noexcept { return folderView; }
    juce::TextEditor& fileBox() const noexcept { return *box; }
    juce::TextButton& openButton() noexcept { return open; }
    juce::TextButton& cancelButton() noexcept { return cancel; }

    // What Open and Return do; what Cancel does.
    void openNamedFile();
    void cancelPick();

    bool hitTest (int x, int y) override; // only the card takes clicks; the rest is the barrier's
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void selectionChanged() override;
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File& file) override;
    void browserRootChanged (const juce::File&) override {}

    // The file the file box names, or a default File when it is empty.
    juce::File namedFile() const;
    void finish (const juce::File& file);
    void showTexts();

    FilePickerLook look; // first: it outlives every child
    Options options;
    Chosen chosen;
    juce::WildcardFileFilter filter;
    juce::FileBrowserComponent folderView;
    juce::TextEditor* box = nullptr;
    juce::TextButton open, cancel;
    runtime::ListenerList<>::Connection localeConnection;
};
