/*
 * Maps a speed slider position onto an engine rate: position 85 gives minRate * 84 / 168, half the
 * slowest rate, and 250 gives maxRate.
 */
#include "core/speech/SpeechRate.h"

#include <algorithm>

namespace tarvel::speech {

double machineRate(int position, double minRate, double maxRate)
{
    const int p = std::clamp(position, kSpeedMin, kSpeedMax);
    if (p <= kSpeedNormal)
        return minRate * static_cast<double>(kSpeedNormal - p) / (kSpeedNormal - kSpeedMin);
    return maxRate * static_cast<double>(p - kSpeedNormal) / (kSpeedMax - kSpeedNormal);
}

} // namespace tarvel::speech
