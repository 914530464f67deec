// The headers nearly every test source reads, compiled once a build into the
// precompiled header the test programs share (morvel_test() in
// tests/CMakeLists.txt): GoogleTest's, the standard library's the tests use
// most, and the layer's. test_paths.h comes first, as the -include of the
// programs that do not use this header puts it first.
#pragma once

#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "platform/wm_host.h"
