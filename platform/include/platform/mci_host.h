// Test and front-end controls of the media control facade. Game code does
// not include this header.
#pragma once

#include <string>
#include <vector>

#include "platform/win_mci.h"

namespace platform {

// Every playing device jumps to the end of its clip: the next tick of the
// playback finishes it (and sends its completion notice), as if the clip
// had played through. A script uses this to end a movie.
void mci_finish_playing();
// Devices open now.
int mci_open_count();
// The command that next reaches a device fails with `error` (once). MCI_OPEN
// fails before anything is opened.
void mci_fail_next(UINT message, MCIERROR error);
void mci_clear_faults();
// One line per command, e.g. "open visual mpegvideo 640x480",
// "put 192,144,640,480", "play notify", "frame 12", "end", "close"; the most
// recent entries only.
const std::vector<std::string>& mci_log();
void mci_log_clear();
// Closes every device without notices (for tests and the end of a run).
void mci_reset();

}  // namespace platform
