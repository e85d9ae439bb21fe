/*
 * Gives JUCE's file browser the picker's dark or light parts from one small set of colours: card,
 * well, raised, text, dimText and accent. The constructor assigns them to JUCE's colour ids, which
 * the stock drawing code looks up; the overrides then place the browser's children and draw rows,
 * buttons and text boxes by hand. Row marks are built as paths scaled to the row, so no image
 * files are needed. The browser calls these methods through the look set on the dialog, so they
 * keep no state between calls.
 */
#include "widgets/file_picker_look.h"

namespace
{
constexpr float corner = 6, stroke = 1.4f;

// A folder: a tab on the left of a rounded body.
juce::Path folderMark (juce::Rectangle<float> box)
{
    juce::Path p;
    // Insets are shares of the box, so the mark scales with the row: a 20 x 20 box leaves a 16 x
    // 12 folder with a tab 6.4 wide and about 2.2 high.
    const auto b = box.reduced (box.getWidth() * 0.1f, box.getHeight() * 0.2f);
    const auto tabW = b.getWidth() * 0.4f, tabH = b.getHeight() * 0.18f;
    p.startNewSubPath (b.getX(), b.getY() + tabH);
    p.lineTo (b.getX(), b.getY());
    p.lineTo (b.getX() + tabW, b.getY());
    // Equal steps right and down give the tab a 45 degree slope that ends on the body's top edge.
    p.lineTo (b.getX() + tabW + tabH, b.getY() + tabH);
    p.addRoundedRectangle (b.withTrimmedTop (tabH), 2.0f);
    return p;
}

// A page with a folded corner.
juce::Path fileMark (juce::Rectangle<float> box)
{
    juce::Path p;
    const auto b = box.reduced (box.getWidth() * 0.22f, box.getHeight() * 0.12f);
    const auto fold = b.getWidth() * 0.35f;
    p.startNewSubPath (b.getX(), b.getY());
    p.lineTo (b.getRight() - fold, b.getY());
    p.lineTo (b.getRight(), b.getY() + fold);
    p.lineTo (b.getRight(), b.getBottom());
    p.lineTo (b.getX(), b.getBottom());
    p.closeSubPath();
    // A second, open subpath for the crease. It suits stroking, which is how the row drawing uses
    // this mark.
    p.startNewSubPath (b.getRight() - fold, b.getY());
    p.lineTo (b.getRight() - fold, b.getY() + fold);
    p.lineTo (b.getRight(), b.getY() + fold);
    return p;
}

juce::Font pickerFont (float size) { return fonts::font (fonts::sourceHanSansCN, size); }
} // namespace

FilePickerLook::FilePickerLook()
{
    // The colours are matched by position: window, widget and menu background, outline, default
    // text, default fill, highlighted text, highlighted fill, menu text. Setting the scheme also
    // resets JUCE's standard colours, so the single overrides below must come after it.
    setColourScheme ({ card(), well(), card(), raised(), text(), raised(), text(), accent().withAlpha (0.35f), text() });

    using DC = juce::DirectoryContentsDisplayComponent;
    setColour (DC::highlightColourId, accent().withAlpha (0.28f));
    setColour (DC::textColourId, text());
    setColour (DC::highlightedTextColourId, text());
    setColour (juce::ListBox::backgroundColourId, well());
    setColour (juce::ListBox::outlineColourId, raised());
    setColour (juce::FileBrowserComponent::currentPathBoxBackgroundColourId, well());
    setColour (juce::FileBrowserComponent::currentPathBoxTextColourId, text());
    setColour (juce::FileBrowserComponent::currentPathBoxArrowColourId, dimText());
    setColour (juce::FileBrowserComponent::filenameBoxBackgroundColourId, well());
    setColour (juce::FileBrowserComponent::filenameBoxTextColourId, text());
    setColour (juce::TextEditor::highlightColourId, accent().withAlpha (0.4f));
    setColour (juce::TextEditor::highlightedTextColourId, text());
    setColour (juce::CaretComponent::caretColourId, accent());
    setColour (juce::Label::textColourId, dimText());
    setColour (juce::TextButton::buttonColourId, raised());
    setColour (juce::TextButton::textColourOffId, text());
    setColour (juce::TextButton::textColourOnId, text());
    setColour (juce::ScrollBar::thumbColourId, raised().brighter (0.3f));
    setColour (juce::PopupMenu::backgroundColourId, card());
    setColour (juce::PopupMenu::textColourId, text());
    setColour (juce::PopupMenu::highlightedBackgroundColourId, accent().withAlpha (0.28f));
    setColour (juce::PopupMenu::highlightedTextColourId, text());
}

// The path box and the up button on top, the file box at the bottom, the list between them.
void FilePickerLook::layoutFileBrowserComponent (juce::FileBrowserComponent& browser, juce::DirectoryContentsDisplayComponent* list,
                                                 juce::FilePreviewComponent* preview, juce::ComboBox* pathBox,
                                                 juce::TextEditor* fileBox, juce::Button* goUp)
{
    auto area = browser.getLocalBounds();
    auto top = area.removeFromTop (boxHeight);
    // Each removeFrom call shrinks the rectangle, so the order decides the layout: the up button
    // takes the right end, 8 pixels stay free and the path box gets the rest.
    goUp->setBounds (top.removeFromRight (boxHeight + 12));
    top.removeFromRight (8);
    pathBox->setBounds (top);

    auto bottom = area.removeFromBottom (boxHeight);
    bottom.removeFromLeft (56); // the box's label sits here
    fileBox->setBounds (bottom);
    fileBox->setFont (pickerFont (17));
    fileBox->setIndents (10, (boxHeight - 22) / 2);

    area.reduce (0, 10);
    // The preview is optional; FilePickerDialog passes none, so there the list has the full width.
    if (preview != nullptr)
        preview->setBounds (area.removeFromRight (area.getWidth() / 3));
    // The list interface is not itself a Component, so the cast finds the widget behind it. JUCE
    // may supply a list or a tree, and only the list box has a row height to set.
    if (auto* listComponent = dynamic_cast<juce::Component*> (list))
        listComponent->setBounds (area);
    if (auto* listBox = dynamic_cast<juce::ListBox*> (list))
        listBox->setRowHeight (rowHeight);
}

void FilePickerLook::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&, const juce::String& name,
                                         juce::Image*, const juce::String& size, const juce::String& time, bool isDirectory,
                                         bool isSelected, int, juce::DirectoryContentsDisplayComponent&)
{
    const auto row = juce::Rectangle<int> (width, height).toFloat();
    if (isSelected)
    {
        g.setColour (findColour (juce::DirectoryContentsDisplayComponent::highlightColourId));
        g.fillRoundedRectangle (row.reduced (2, 1), 4);
    }
    // A square as high as the row, shrunk by 5 on each side and moved right by 6. In a row 30 high
    // the mark spans x 11 to 31, and the text starts at 44.
    const auto markBox = row.withWidth ((float) height).reduced (5).translated (6, 0);
    g.setColour (isDirectory ? accent() : dimText());
    g.strokePath (isDirectory ? folderMark (markBox) : fileMark (markBox), juce::PathStrokeType (stroke));

    auto textArea = row.withTrimmedLeft ((float) height + 14).withTrimmedRight (10);
    // Size and time appear only for files and only in rows wider than 460, which leaves narrow
    // lists to the name. At 800 x 30 the text area is 746 wide: about 298 go to the details, of
    // which about 104 hold the size.
    const bool details = ! isDirectory && width > 460;
    auto detailArea = details ? textArea.removeFromRight (textArea.getWidth() * 0.4f) : juce::Rectangle<float>();
    g.setColour (text());
    g.setFont (pickerFont ((float) height * 0.55f));
    // One line, squeezed to no less than 90 % of its width before it is shortened with an
    // ellipsis.
    g.drawFittedText (name, textArea.toNearestInt(), juce::Justification::centredLeft, 1, 0.9f);
    if (details)
    {
        g.setColour (dimText());
        g.setFont (pickerFont ((float) height * 0.45f));
        g.drawText (size, detailArea.removeFromLeft (detailArea.getWidth() * 0.35f), juce::Justification::centredRight, true);
        g.drawText (time, detailArea, juce::Justification::centredRight, true);
    }
}

// An arrow up in a rounded raised box.
juce::Button* FilePickerLook::createFileBrowserGoUpButton()
{
    // Returned as a bare pointer: the file browser that asks for the button takes ownership.
    auto* button = new juce::DrawableButton ("up", juce::DrawableButton::ImageOnButtonBackground);
    // The coordinates are only relative, because the button scales the drawing to fit its own
    // size.
    juce::Path arrow;
    arrow.startNewSubPath (50, 90);
    arrow.lineTo (50, 15);
    arrow.startNewSubPath (20, 45);
    arrow.lineTo (50, 15);
    arrow.lineTo (80, 45);
    juce::DrawablePath image;
    image.setPath (arrow);
    image.setFill (juce::FillType());
    image.setStrokeFill (text());
    image.setStrokeType (juce::PathStrokeType (9, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    // setImages copies the drawable, so the local one may go out of scope.
    button->setImages (&image);
    button->setColour (juce::DrawableButton::backgroundColourId, raised());
    button->setColour (juce::DrawableButton::backgroundOnColourId, raised());
    return button;
}

juce::PopupMenu::Options FilePickerLook::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // With a parent component the menu opens inside the main window instead of as a desktop window
    // of its own.
    return fonts::AppLookAndFeel::getOptionsForComboBoxPopupMenu (box, label).withParentComponent (box.getTopLevelComponent());
}

void FilePickerLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                                           bool highlighted, bool down)
{
    // Disabled buttons are faded through alpha, so what lies behind shows through. A pressed
    // button takes the stronger brightening even though it is usually highlighted too.
    auto colour = background.withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.45f);
    if (down)
        colour = colour.brighter (0.25f);
    else if (highlighted)
        colour = colour.brighter (0.12f);
    const auto area = button.getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (colour);
    g.fillRoundedRectangle (area, corner);
    // False asks about the button itself, leaving out focus held by a child.
    if (button.hasKeyboardFocus (false))
    {
        g.setColour (accent().withAlpha (0.8f));
        g.drawRoundedRectangle (area.reduced (0.5f), corner, 1.0f);
    }
}

juce::Font FilePickerLook::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // Half the height, up to 18: a button 38 high gets 18, one 30 high gets 15.
    return pickerFont (juce::jmin (18.0f, (float) buttonHeight * 0.5f));
}

juce::Font FilePickerLook::getLabelFont (juce::Label&) { return pickerFont (16); }

juce::Font FilePickerLook::getComboBoxFont (juce::ComboBox&) { return pickerFont (16); }

juce::Font FilePickerLook::getPopupMenuFont() { return pickerFont (17); }

void FilePickerLook::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (juce::Rectangle<int> (width, height).toFloat(), 4);
}

void FilePickerLook::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // True includes children, as the editor's focus may lie in a component inside it. A read-only
    // editor keeps the plain outline even when focused.
    const bool focused = editor.hasKeyboardFocus (true) && ! editor.isReadOnly();
    g.setColour (focused ? accent() : raised());
    // The half-pixel inset keeps a 1 pixel line wholly inside the bounds, where it is not clipped.
    g.drawRoundedRectangle (juce::Rectangle<int> (width, height).toFloat().reduced (0.5f), 4, focused ? 1.5f : 1.0f);
}
