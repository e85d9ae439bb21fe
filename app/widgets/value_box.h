#pragma once

// The value of a control as a number and, while the user types, the field that replaces it: a tap
// starts typing, the field takes the keyboard focus 30 ms later with its whole text selected (so
// typing replaces it), each edit is filtered as a whole, and losing the focus (Return, a click
// elsewhere, another window) hands the text to the control.
// The knobs also hear the Alt key while the field has the focus: JUCE sends no key event for a bare
// modifier, so the box watches the modifier state. The field exists only while typing: a JUCE text
// editor blinks its caret on a timer and watches the mouse through the desktop's timer for as long
// as it lives, shown or not. UI thread.

#include "style/text.h"
#include "widgets/typed_entry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class ValueBox : public juce::Component,
                 private juce::Timer, // the focus request, then the Alt watch
                 private juce::AsyncUpdater // deletes the field of an ended entry
{
public:
    explicit ValueBox (typed_entry::Filter filter);
    ~ValueBox() override;

    // The number shown while not typing.
    void setShownText (const juce::String& text);
    const juce::String& getShownText() const { return shown; }
    void setLook (const TextStyle& look);
    // The artwork behind the number, or none.
    void setBackground (const juce::String& assetName);
    // The field's area while typing, in the box's coordinates (the whole box unless set).
    void setFieldArea (juce::Rectangle<int> area);
    void setWatchesAlt (bool watches) { watchesAlt = watches; }

    bool isEditing() const { return editing; }
    void startTyping();
    // Replaces the field's text from code (not filtered).
    void setFieldText (const juce::String& text);
    juce::String getFieldText() const { return field != nullptr ? field->getText() : juce::String(); }
    // The field while typing, else none.
    juce::TextEditor* getField() const { return field.get(); }

    // Set by the control.
    std::function<void()> onTypingStarted;                // editing began (a rebuild)
    std::function<juce::String()> textOnFocus;            // the field's text when it gains the focus
    std::function<void()> onFocusGained;                  // after the text is set
    std::function<void (const juce::String&)> onCommit;   // the focus left; editing has ended
    std::function<void (bool isDown)> onAltChanged;       // Alt went down or up while focused

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    class Field : public juce::TextEditor
    {
    public:
        explicit Field (ValueBox& b) : box (b) {}
        void insertTextAtCaret (const juce::String& text) override;
        void focusGained (FocusChangeType cause) override;
        void focusLost (FocusChangeType cause) override;

    private:
        ValueBox& box;
    };

    void makeField();
    void applyLook();
    void tryToFocus();
    void fieldFocusGained();
    void fieldFocusLost();
    void fieldEdited();
    void endEditing();
    void timerCallback() override;
    void handleAsyncUpdate() override;

    // While typing, a click anywhere outside the field ends typing.
    struct OutsideClicks : juce::MouseListener
    {
        explicit OutsideClicks (ValueBox& b) : box (b) {}
        void mouseDown (const juce::MouseEvent&) override;
        ValueBox& box;
    };

    typed_entry::Filter filter;
    std::unique_ptr<Field> field;
    std::unique_ptr<Field> ended; // the field of the entry that just ended: it may still be in its own callback
    OutsideClicks outsideClicks { *this };
    juce::String shown, previousText, background;
    TextStyle look;
    juce::Rectangle<int> fieldArea;
    bool editing = false, focused = false, closing = false, watchesAlt = false, altWasDown = false;
    int focusAttemptsLeft = 0;
};
