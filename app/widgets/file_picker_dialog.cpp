/*
 * Lets the user pick one existing file from a card shown as a navigator route. show() pushes the
 * dialog; the file box then decides what Open and Return act on, through namedFile(). A chosen
 * file and a cancel both end in finish(), which closes the route and then reports. The resized,
 * paint and hitTest methods each recompute layoutFor(), so the drawn card, its children and the
 * clickable area stay the same.
 */
#include "widgets/file_picker_dialog.h"

#include "resource/messages.h"
#include "style/palette.h"
#include "style/text.h"
#include "utils/navigator_key.h"
#include "widgets/dialog_card.h"

namespace
{
constexpr int maxCardWidth = 860, maxCardHeight = 620, margin = 24, padding = 22;
constexpr int titleHeight = 30, titleGap = 16, buttonsGap = 18, buttonWidth = 120, buttonHeight = 38, buttonSpacing = 12;
constexpr float corner = 8, border = 1, titleSize = 24;

// Shared by all pickers and kept until the program ends. It starts as an empty File, which is no
// directory, so the first picker opens in the home folder.
juce::File& lastFolder()
{
    static juce::File folder;
    return folder;
}

// The picker's own words, in the interface language.
juce::String inLanguage (const char* english, const char* chinese)
{
    // Any language but "zh" gets the English words. The Chinese ones need fromUTF8, as
    // juce::String expects plain ASCII from a char pointer.
    return translations().locale().languageCode == "zh" ? juce::String::fromUTF8 (chinese) : juce::String (english);
}

// The one text editor among the folder view's own children: its file box.
juce::TextEditor* fileBoxOf (juce::FileBrowserComponent& view)
{
    for (auto* child : view.getChildren())
        if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
            return editor;
    return nullptr;
}
} // namespace

FilePickerDialog::Layout FilePickerDialog::layoutFor (juce::Rectangle<int> bounds)
{
    Layout layout;
    // The card keeps a margin of 24 on both sides up to its maximum: a width of 800 gives 752, one
    // of 1200 gives 860, and one below 48 gives 0 instead of a negative size.
    const auto width = juce::jlimit (0, maxCardWidth, bounds.getWidth() - 2 * margin);
    const auto height = juce::jlimit (0, maxCardHeight, bounds.getHeight() - 2 * margin);
    layout.card = bounds.withSizeKeepingCentre (width, height);
    auto inner = layout.card.reduced (padding);
    layout.title = inner.removeFromTop (titleHeight);
    inner.removeFromTop (titleGap);
    auto buttons = inner.removeFromBottom (buttonHeight);
    inner.removeFromBottom (buttonsGap);
    // The folder view gets what the title and button rows leave: in a full card of 860 x 620 that
    // is 816 x 474.
    layout.browser = inner;
    // Taken from the right edge inwards, so Open is the rightmost button and Cancel stands to its
    // left.
    layout.openButton = buttons.removeFromRight (buttonWidth);
    buttons.removeFromRight (buttonSpacing);
    layout.cancelButton = buttons.removeFromRight (buttonWidth);
    return layout;
}

juce::File FilePickerDialog::startFolder()
{
    return lastFolder().isDirectory() ? lastFolder() : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

FilePickerDialog* FilePickerDialog::show (Options options, const juce::Component* context, Chosen chosen)
{
    auto* host = navigatorOf (context);
    if (host == nullptr)
        return nullptr;
    runtime::RouteOptions route;
    route.placement = runtime::RoutePlacement::fill; // the card is centred by the dialog itself
    route.barrierColour = juce::Colour (palette::barrier);
    // A tap on the barrier and the Escape key are the picker's own cancel.
    auto shown = std::make_shared<SafePointer<FilePickerDialog>>();
    route.onTapOutside = route.onEscape = [shown] {
        if (auto* picker = shown->getComponent())
            picker->cancelPick();
    };
    auto* picker = static_cast<FilePickerDialog*> (
        &host->push (std::make_unique<FilePickerDialog> (std::move (options), std::move (chosen)), std::move (route)));
    *shown = picker;
    // Only after the push, since a JUCE component can take the focus only once it is showing.
    picker->fileBox().grabKeyboardFocus();
    return picker;
}

// The filter reads the options member, the parameter having been moved from, and the folder view
// keeps a pointer to the filter. The members must therefore stay declared in the order options,
// filter, folderView.
FilePickerDialog::FilePickerDialog (Options pickerOptions, Chosen onChosen)
    : options (std::move (pickerOptions)), chosen (std::move (onChosen)), filter (options.wildcard, "*", options.title),
      folderView (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles, startFolder(), &filter, nullptr)
{
    setWantsKeyboardFocus (true);
    addAndMakeVisible (folderView);
    folderView.addListener (this);

    box = fileBoxOf (folderView);
    jassert (box != nullptr);
    box->setComponentID ("picker.file");
    box->onReturnKey = [this] { openNamedFile(); };
    box->onEscapeKey = [this] { cancelPick(); };

    open.setComponentID ("picker.open");
    cancel.setComponentID ("picker.cancel");
    open.onClick = [this] { openNamedFile(); };
    cancel.onClick = [this] { cancelPick(); };
    addAndMakeVisible (cancel);
    addAndMakeVisible (open);
    setLookAndFeel (&look); // after the children: they take it up now

    localeConnection = translations().onLocaleChanged ([this] { showTexts(); });
    showTexts();
    // Sets the first state of the Open button, before any selection is made.
    selectionChanged();
}

FilePickerDialog::~FilePickerDialog()
{
    folderView.removeListener (this);
    // The look is a member and is destroyed before the Component base, which must let go of it
    // first.
    setLookAndFeel (nullptr);
}

void FilePickerDialog::showTexts()
{
    open.setButtonText (inLanguage ("Open", "打开"));
    cancel.setButtonText (inLanguage ("Cancel", "取消"));
    folderView.setFilenameBoxLabel (inLanguage ("File:", "文件:"));
    repaint();
}

juce::File FilePickerDialog::namedFile() const
{
    const auto text = box->getText();
    if (text.isEmpty())
        return {};
    if (text.startsWithChar ('~') || juce::File::isAbsolutePath (text))
        return juce::File (text);
    // With /music shown, "a.wav" names /music/a.wav.
    return folderView.getRoot().getChildFile (text);
}

void FilePickerDialog::openNamedFile()
{
    const auto file = namedFile();
    if (file.isDirectory())
    {
        folderView.setRoot (file);
        // The old name belonged to the folder just left. Emptying the box makes namedFile() give a
        // default File, so the selectionChanged() below disables Open.
        box->clear();
        selectionChanged();
    }
    else if (file.existsAsFile())
        finish (file);
}

void FilePickerDialog::cancelPick()
{
    finish ({});
}

void FilePickerDialog::finish (const juce::File& file)
{
    // A cancel passes a default File and leaves the remembered folder as it was.
    if (file != juce::File())
        lastFolder() = file.getParentDirectory();
    // The callback moves to a local because closing the route gives up the picker that holds it.
    // The member is cleared explicitly, as a moved-from std::function has no specified state; a
    // second finish() then reports nothing.
    auto report = std::move (chosen);
    chosen = nullptr;
    closeRouteOf (*this); // the picker goes a moment later; nothing of it runs after this
    if (report)
        report (file);
}

void FilePickerDialog::selectionChanged()
{
    // A folder enables Open as well, because openNamedFile() enters it.
    open.setEnabled (namedFile().exists());
}

void FilePickerDialog::fileDoubleClicked (const juce::File& file)
{
    // folders open in the view itself; a file is chosen
    if (file.existsAsFile())
        finish (file);
}

bool FilePickerDialog::hitTest (int x, int y)
{
    return layoutFor (getLocalBounds()).card.contains (x, y);
}

void FilePickerDialog::resized()
{
    const auto layout = layoutFor (getLocalBounds());
    folderView.setBounds (layout.browser);
    open.setBounds (layout.openButton);
    cancel.setBounds (layout.cancelButton);
}

void FilePickerDialog::paint (juce::Graphics& g)
{
    const auto layout = layoutFor (getLocalBounds());
    const auto card = layout.card.toFloat();
    dialog_card::paint (g, card, corner, border, FilePickerLook::card());
    const TextStyle style { FilePickerLook::text(), titleSize, interfaceFontFamily() };
    drawText (g, options.title, style, layout.title.toFloat(), juce::Justification::centredLeft, 1);
}
