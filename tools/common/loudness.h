// The loudness of a sound as a listener hears it, one measure for the music,
// the effects and the voice clips, so that no sound of the game jumps out or
// vanishes beside another.
//
// The measure is the integrated loudness of ITU-R BS.1770 for one channel:
// the samples K-weighted (a high shelf of +4 dB above about 1.7 kHz, as the
// head hears, and a high-pass below about 38 Hz), their mean square taken
// over blocks of 400 ms that overlap by three quarters, blocks quieter than
// -70 LUFS left out, then blocks more than 10 LU under the mean of the rest
// left out, and -0.691 + 10 log10 of the mean square of what remains. A
// sound shorter than one block is measured as one block of its own length.
// The filters are designed for the sound's own rate from the analogue
// prototypes, so 22,050 Hz measures like 48 kHz.

#pragma once

#include <cstddef>
#include <vector>

namespace sound {

// Integrated loudness in LUFS of mono samples in -1..1 at `rate`; -inf for
// silence.
double integrated_lufs(const std::vector<float>& x, int rate);

// The largest absolute sample.
float peak_of(const std::vector<float>& x);

}  // namespace sound
