// The media flags, set when the sound manager starts (1 when it
// started, 0 otherwise). The settings dialog greys the sound switches while
// they are 0; the message windows speak their voice clips only while
// sound_available is 1 and clear it when a clip cannot be played.
#pragma once

extern unsigned char sound_available;
extern unsigned char music_available;
