/*
 * Forwards each line unchanged to JUCE's static logging call.
 */
#include "utils/console_line.h"

void consoleLine (const juce::String& line)
{
    juce::Logger::writeToLog (line);
}
