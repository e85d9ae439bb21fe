// What a drop-down shows for the value its page gives it.
#include "widgets/dropmenu_label.h"

#include <gtest/gtest.h>

namespace
{
TEST (DropMenuChoice, LabelAndSelectedEntryFollowTheValue)
{
    const std::vector<DropMenuItem> clip { { "1s", 1 }, { "3.5s", 2 }, { "10s", 3 } };
    const std::vector<DropMenuItem> zeroFirst { { "Room", 0 }, { "Hall", 1 } };
    struct Case { const std::vector<DropMenuItem>* items; int value; juce::String previous, label; int selected; };
    const std::vector<DropMenuItem> none;
    for (const auto& c : { Case { &clip, 2, "", "3.5s", 2 },       // the item with the value
                           Case { &clip, 7, "", "1s", 7 },         // no such item: first label, no entry marked
                           Case { &clip, -1, "", "1s", 1 },        // none chosen: the first item, marked
                           Case { &zeroFirst, 0, "", "Room", 0 },  // a value of 0 is a value like any other
                           Case { &zeroFirst, -1, "", "Room", 0 },
                           Case { &none, -1, "", "", -1 },         // no items: the label stays
                           Case { &none, 3, "Hall", "Hall", 3 } })
    {
        const auto choice = dropMenuChoice (*c.items, c.value, c.previous);
        EXPECT_EQ (choice.label, c.label) << c.value;
        EXPECT_EQ (choice.selectedValue, c.selected) << c.value;
    }
    // duplicate values: the first item with the value
    EXPECT_EQ (dropMenuChoice ({ { "a", 1 }, { "b", 2 }, { "c", 2 } }, 2, "").label, "b");
}
} // namespace
