#include <gtest/gtest.h>

#include "records.h"

TEST(Records, HeaderBuilds) { SUCCEED(); }
