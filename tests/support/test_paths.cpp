// Where the checkout and the build tree are: the only object of the tests
// compiled with absolute paths (MORVEL_TEST_SOURCE_ROOT, MORVEL_TEST_BUILD_ROOT).
#include "support/test_paths.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace morvel_test {
namespace {

const char* joined(const char* root, const char* relative) {
  // Nodes of an unordered_map keep their address: the strings handed out
  // stay valid while others are added. Static initialisers of other files
  // may call this, hence the local statics.
  static std::mutex lock;
  static std::unordered_map<std::string, std::string> paths;
  std::string key = std::string(root) + '/' + relative;
  std::lock_guard<std::mutex> hold(lock);
  auto it = paths.try_emplace(key, key).first;
  return it->second.c_str();
}

}  // namespace

const char* source_path(const char* relative) { return joined(MORVEL_TEST_SOURCE_ROOT, relative); }
const char* build_path(const char* relative) { return joined(MORVEL_TEST_BUILD_ROOT, relative); }

}  // namespace morvel_test
