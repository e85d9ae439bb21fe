// miravel-mix-emulated: the real program with an emulated Deck II plugged in at start, for trying
// the application without the hardware and for the end-to-end tests. Its options and the
// commands of its control pipe: miravel-mix-emulated --help (emulated_options.cpp).
#include <cstdio>
#include <memory>

#include "app_delegate.h"
#include "emulated_mixer.h"

namespace
{
std::unique_ptr<emulated_app::EmulatedMixer> mixer;
}

int main (int argc, char* argv[])
{
    std::vector<std::string> arguments (argv + 1, argv + argc);
    std::string error;
    const auto options = emulated_app::parseEmulatedOptions (arguments, error);
    if (! options)
    {
        std::fprintf (stderr, "miravel-mix-emulated: %s\n%s", error.c_str(), emulated_app::usageText());
        return 2;
    }
    if (options->help)
    {
        std::fputs (emulated_app::usageText(), stdout);
        return 0;
    }

    runner::RunnerHooks hooks;
    hooks.beforeEntryPoint = [chosen = *options] (const juce::StringArray&) {
        mixer = std::make_unique<emulated_app::EmulatedMixer> (chosen);
    };
    hooks.atShutdown = [] { mixer = nullptr; };
    return runner::runMiravelMix (argc, argv, std::move (hooks));
}
