// A clip decoded with FFmpeg, the reference of the measurement programs
// (ffmpeg_clip.cpp).
#pragma once

#include <memory>
#include <string>

#include "mci/av_clip.h"

namespace morvel_bench {

std::unique_ptr<platform::mci::AvClip> ffmpeg_clip_open(const std::string& host_path, std::string* error);

}  // namespace morvel_bench
