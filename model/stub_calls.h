// What the stand-ins of later screens were asked to do: each stand-in that
// opens nothing notes its name here, so that a test sees which screen a
// command would have opened.
#pragma once

#include <string>
#include <vector>

std::vector<std::string>& stub_calls();
inline void stub_call(const char* name) { stub_calls().emplace_back(name); }
