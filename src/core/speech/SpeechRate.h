#pragma once

namespace tarvel::speech {

// The voice settings page's speed slider TTSSpeed runs from 1 to 250 and
// starts at 169, the machine voice's own speed. A position is mapped onto an
// engine's rate in two straight pieces, so that 169 is the engine's normal
// rate 0, 1 its slowest usable rate and 250 its fastest.
inline constexpr int kSpeedMin = 1;
inline constexpr int kSpeedMax = 250;
inline constexpr int kSpeedNormal = 169;

// minRate <= 0 <= maxRate: the rates the engine plays without failing.
double machineRate(int position, double minRate, double maxRate);

} // namespace tarvel::speech
