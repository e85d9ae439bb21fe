/*
 * Shows a number and swaps it for a text field for the length of one typed entry. startTyping
 * creates the field and starts a timer that asks for the keyboard focus; once fieldFocusGained
 * runs, the field gets its text and the same timer may turn to watching Alt. Return and outside
 * clicks only give the focus away, so fieldFocusLost is the one place that commits. The editing
 * and focused flags tell the callbacks which phase the box is in.
 */
#include "widgets/value_box.h"

#include "widgets/asset_image.h"

namespace
{
constexpr int focusDelayMs = 30;
// Counted in ticks of focusDelayMs: 20 tries at 30 ms give up after about 600 ms.
constexpr int focusAttempts = 20;
constexpr int altPollMs = 15;
}

ValueBox::ValueBox (typed_entry::Filter f) : filter (f) { setRepaintsOnMouseActivity (false); }

ValueBox::~ValueBox()
{
    // Set before the teardown so that a focus loss from here on returns early and cannot reach
    // onCommit.
    closing = true;
    stopTimer();
    juce::Desktop::getInstance().removeGlobalMouseListener (&outsideClicks);
    field = nullptr;
}

void ValueBox::makeField()
{
    field = std::make_unique<Field> (*this);
    field->setMultiLine (false);
    field->setJustification (juce::Justification::centred);
    field->setIndents (0, 0);
    field->setBorder ({});
    field->setPopupMenuEnabled (false);
    // Transparent, so the background that the box paints stays visible behind the typed text.
    for (const auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                           juce::TextEditor::focusedOutlineColourId, juce::TextEditor::shadowColourId })
        field->setColour (id, juce::Colours::transparentBlack);
    field->onReturnKey = [this] { field->giveAwayKeyboardFocus(); };
    applyLook();
    addChildComponent (*field);
    resized();
}

void ValueBox::setShownText (const juce::String& text)
{
    if (text == shown)
        return;
    // Stored during typing too, so the number painted after the entry is the latest one.
    shown = text;
    if (! editing)
        repaint();
}

void ValueBox::setLook (const TextStyle& l)
{
    look = l;
    applyLook();
    repaint();
}

void ValueBox::applyLook()
{
    if (field == nullptr)
        return;
    field->applyFontToAllText (look.fontFor ("0"), true);
    field->applyColourToAllText (look.color, true);
    field->setColour (juce::TextEditor::textColourId, look.color);
    field->setColour (juce::CaretComponent::caretColourId, look.color);
    field->setColour (juce::TextEditor::highlightColourId, look.color.withAlpha (0.3f));
    field->setColour (juce::TextEditor::highlightedTextColourId, look.color);
}

void ValueBox::setBackground (const juce::String& assetName)
{
    background = assetName;
    repaint();
}

void ValueBox::setFieldArea (juce::Rectangle<int> area)
{
    fieldArea = area;
    resized();
}

void ValueBox::resized()
{
    if (field != nullptr)
        field->setBounds (fieldArea.isEmpty() ? getLocalBounds() : fieldArea);
}

void ValueBox::paint (juce::Graphics& g)
{
    if (background.isNotEmpty())
        asset_image::draw (g, background, getLocalBounds().toFloat());
    if (! editing)
        drawText (g, shown, look, getLocalBounds().toFloat(), juce::Justification::centred, 1);
}

void ValueBox::mouseUp (const juce::MouseEvent& e)
{
    if (! e.mouseWasDraggedSinceMouseDown() && getLocalBounds().contains (e.getPosition()))
        startTyping();
}

void ValueBox::startTyping()
{
    if (editing)
        return;
    // Set before the field exists: a repeated call returns early, paint leaves out the number, and
    // fieldFocusGained accepts the focus only with this flag set.
    editing = true;
    makeField();
    field->setVisible (true);
    repaint();
    if (onTypingStarted)
        onTypingStarted();
    focusAttemptsLeft = focusAttempts;
    startTimer (focusDelayMs);
}

void ValueBox::tryToFocus()
{
    // A successful grab runs fieldFocusGained within this call, which sets focused and may restart
    // the timer for Alt; the check below must therefore come after it. Giving up ends the entry
    // without onCommit.
    if (isShowing())
        field->grabKeyboardFocus();
    if (focused)
        return;
    // The window may be taking the focus from the window system just now: ask again for a while,
    // then show the number again.
    if (--focusAttemptsLeft <= 0 || ! isShowing())
        endEditing();
}

void ValueBox::setFieldText (const juce::String& text)
{
    // The baseline for the next filterEdit, which needs the text from before the edit.
    previousText = text;
    if (field == nullptr)
        return;
    field->setText (text, juce::dontSendNotification);
    field->moveCaretToEnd();
}

void ValueBox::fieldEdited()
{
    const auto edited = field->getText();
    const auto filtered = typed_entry::filterEdit (filter, previousText, edited);
    previousText = filtered;
    // With the fader filter "-1a2" becomes "-12", which differs and is written back; an unchanged
    // text is left alone so that the caret keeps its place.
    if (filtered != edited)
    {
        field->setText (filtered, juce::dontSendNotification);
        field->moveCaretToEnd();
    }
}

void ValueBox::Field::insertTextAtCaret (const juce::String& text)
{
    // Typing and pasting insert here; the filter runs on the whole text at once (deleting never
    // makes a filtered text invalid).
    juce::TextEditor::insertTextAtCaret (text);
    box.fieldEdited();
}

void ValueBox::Field::focusGained (FocusChangeType cause)
{
    juce::TextEditor::focusGained (cause);
    box.fieldFocusGained();
}

void ValueBox::Field::focusLost (FocusChangeType cause)
{
    juce::TextEditor::focusLost (cause);
    box.fieldFocusLost();
}

void ValueBox::fieldFocusGained()
{
    // A repeated focus gain must not overwrite what has been typed.
    if (! editing || focused)
        return;
    focused = true;
    setFieldText (textOnFocus ? textOnFocus() : juce::String());
    field->selectAll(); // what the user types replaces the number; Backspace, Delete and the arrows edit it
    juce::Desktop::getInstance().addGlobalMouseListener (&outsideClicks);
    stopTimer();
    if (watchesAlt)
    {
        // Taking the present state as the start means an Alt key already held is not reported, but
        // its release is.
        altWasDown = juce::ModifierKeys::currentModifiers.isAltDown();
        startTimer (altPollMs);
    }
    if (onFocusGained)
        onFocusGained();
}

void ValueBox::fieldFocusLost()
{
    if (closing || ! editing)
        return;
    // Read before endEditing, which takes the field away. The callback comes last, so the control
    // finds the box no longer editing.
    const auto text = field->getText();
    endEditing();
    if (onCommit)
        onCommit (text);
}

void ValueBox::endEditing()
{
    // Cleared first because hiding a focused field makes it lose the focus, and fieldFocusLost
    // must then return instead of committing a second time.
    editing = false;
    focused = false;
    stopTimer();
    juce::Desktop::getInstance().removeGlobalMouseListener (&outsideClicks);
    if (field != nullptr)
    {
        field->setVisible (false);
        // This can run inside the field's own focusLost, so the field is parked here and deleted
        // later from the message loop.
        ended = std::move (field);
        triggerAsyncUpdate();
    }
    repaint();
}

void ValueBox::handleAsyncUpdate() { ended = nullptr; }

void ValueBox::timerCallback()
{
    // One timer serves both phases: focus requests until focused is set, Alt polling afterwards.
    if (! focused)
    {
        tryToFocus();
        return;
    }
    const auto altDown = juce::ModifierKeys::currentModifiers.isAltDown();
    if (altDown == altWasDown)
        return;
    altWasDown = altDown;
    if (onAltChanged)
        onAltChanged (altDown);
}

void ValueBox::OutsideClicks::mouseDown (const juce::MouseEvent& e)
{
    // Registered with the desktop, this hears presses on other components too. Those on the field
    // or its children keep the entry open.
    auto* field = box.field.get();
    if (field != nullptr && e.eventComponent != field && ! field->isParentOf (e.eventComponent))
        field->giveAwayKeyboardFocus();
}
