/*
 * Holds one shared list of names, built on first use.
 */
#include "stub_calls.h"

std::vector<std::string>& stub_calls() {
  static std::vector<std::string> calls;
  return calls;
}
