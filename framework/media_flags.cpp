#include "media_flags.h"

// Both stay 0 until the sound manager has started.
unsigned char sound_available = 0;
unsigned char music_available = 0;
