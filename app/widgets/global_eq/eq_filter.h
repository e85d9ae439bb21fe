#pragma once

// The response of one band of the three-band EQ: the magnitude of its biquad (sample rate 44100 Hz)
// over a fixed grid of 678 frequencies from 20 Hz to 20 kHz, as pairs of x = log10(f / 20) (0 at
// 20 Hz, 3 at 20 kHz) and the gain in dB. Pure functions; any thread.

#include <array>
#include <vector>

namespace global_eq
{
inline constexpr int gridSize = 678;

// 20..99 Hz in steps of 1, 100..1396 in steps of 4, 1400..9950 in steps of 50, 10000..20000 in
// steps of 100.
const std::array<double, gridSize>& frequencyGrid();

// log10(f / 10) - log10(2): 0 at 20 Hz, 3 at 20 kHz.
double gridX (double frequency);

// The band types: 0 high-pass, 2 to 5 peaking, 7 low-pass.
enum BandType
{
    highPass = 0,
    lowPeak = 2,
    midPeak = 3,
    highPeak = 4,
    peak = 5,
    lowPass = 7
};

struct ResponsePoint
{
    double x;
    double dB;
};

using Response = std::vector<ResponsePoint>;

// The band's response at every grid frequency, in grid order. A centre frequency of exactly 19 or
// 20001 Hz is a band switched off: 0 dB everywhere. A band that cannot be computed (a centre
// frequency or Q that is not a positive finite number, a gain that is not finite) gives NaN dB
// everywhere, so that it never shows as a curve. The gain counts for the peaking types only. A
// type that is none of the above gives an empty list.
Response globelEQFilter (int type, double gain, double f0, double q);
} // namespace global_eq
