// Text conversion for the content tools: sources are UTF-8, the game's
// files CP932. Both return false when the text holds a character the other
// code page lacks (or a broken sequence); `out` then holds what converted.
#pragma once

#include <string>

namespace tools {

bool utf8_to_cp932(const std::string& in, std::string* out);
bool cp932_to_utf8(const std::string& in, std::string* out);

}  // namespace tools
