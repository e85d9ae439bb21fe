#include "main/main.h"

namespace app
{
namespace
{
// The home screen until the application's screens take its place: the console's background.
class EmptyHomeScreen : public juce::Component
{
public:
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xFF1B1C1D)); }
};
} // namespace

void main (RootView& root)
{
    root.setContent (std::make_unique<EmptyHomeScreen>());
}
} // namespace app
