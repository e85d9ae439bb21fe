#pragma once

#include "style/fonts.h"
#include "style/palette.h"

// The look of the file picker: the folder view, its path box, file box, scroll bar and buttons in
// the console's dark graphite with light text and the warm accent for the selection; rows with
// our own folder and file marks; the path box's list opening inside the window, not as a window
// of its own. Every text in Noto Sans CJK, named explicitly (JUCE resolves a font's face through
// the default look, not this one), so that any file name shows. Message thread only.
class FilePickerLook : public fonts::AppLookAndFeel
{
public:
    static constexpr int rowHeight = 30, boxHeight = 32;
    static juce::Colour card() { return juce::Colour (palette::panel); }
    static juce::Colour well() { return juce::Colour (palette::ground); }
    static juce::Colour raised() { return juce::Colour (palette::raised); }
    static juce::Colour text() { return juce::Colour (palette::light); }
    static juce::Colour dimText() { return juce::Colour (palette::dimText); }
    static juce::Colour accent() { return juce::Colour (palette::accent); }

    FilePickerLook();

    void layoutFileBrowserComponent (juce::FileBrowserComponent& browser, juce::DirectoryContentsDisplayComponent* list,
                                     juce::FilePreviewComponent* preview, juce::ComboBox* pathBox, juce::TextEditor* fileBox,
                                     juce::Button* goUp) override;
    void drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File& file, const juce::String& name,
                             juce::Image* icon, const juce::String& size, const juce::String& time, bool isDirectory,
                             bool isSelected, int index, juce::DirectoryContentsDisplayComponent& list) override;
    juce::Button* createFileBrowserGoUpButton() override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label) override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background, bool highlighted,
                               bool down) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    juce::Font getLabelFont (juce::Label& label) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    juce::Font getPopupMenuFont() override;
    void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
};
