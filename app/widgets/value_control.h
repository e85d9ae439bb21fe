#pragma once

// The base of the value controls: the owner's callback, which hears every reported value directly
// (an unchanged value too: the controls do not go through juce::Value notifications, which drop
// those), and the drag each report belongs to. A report is the user's action on the control: it
// reaches the owner as the scope the control lies in allows (runtime::runAction); a refused one
// shows the owner's last value again, as the owner's refresh would. UI thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <utility>

#include "UsbTool/drag_write.h"
#include "runtime/action_scope.h"

class ValueControl : public juce::Component
{
public:
    std::function<void (double)> onChanged;

    // The drag that the report being delivered belongs to. Read it inside onChanged and hand it to
    // the model's write (QZPresetModel::setPresetData, setFxParaVal, setEQValue), so that the
    // writes of a fast drag merge while they wait to be sent. A new identity for each drag gesture
    // (its moves and its end); no drag for taps, typing, wheel steps, double-taps and Alt resets,
    // and outside onChanged.
    DragId reportDrag() const noexcept { return reportingDrag; }

protected:
    void report (double v, DragId drag = {})
    {
        const auto outer = std::exchange (reportingDrag, drag);
        if (! runtime::runAction (*this, [this, v] {
                if (onChanged)
                    onChanged (v);
            }))
            showOwnerValue();
        reportingDrag = outer;
    }

    // Shows the owner's last value again, without a report.
    virtual void showOwnerValue() = 0;

    void report (std::optional<double> v, DragId drag = {})
    {
        if (v)
            report (*v, drag);
    }

private:
    DragId reportingDrag;
};
