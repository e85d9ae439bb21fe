#pragma once

#include "runtime/plugins/display_query.h"

namespace runner
{
// The screens as JUCE's desktop sees them. Message thread only.
class JuceDisplayQuery : public plugins::DisplayQuery
{
public:
    std::vector<plugins::DisplayInfo> displays() const override;
    std::optional<plugins::DisplayInfo> primaryDisplay() const override;
};
} // namespace runner
