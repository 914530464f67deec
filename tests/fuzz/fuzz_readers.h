// Every reader of outside data, as a fuzz entry: the input is written where
// the reader looks for its file (or handed over as the memory image it
// takes) and the reader is run. A reader must come back: no exit, no abort,
// no hang; message boxes and the dialogs a reader opens are answered
// headless. The libFuzzer targets (one per reader) and the corpus replay of
// the normal build share these entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

struct Reader {
  const char* name;
  void (*run)(const std::uint8_t* data, std::size_t size);
  // Files of the program folder that seed its corpus (game paths; a
  // leading byte that a reader uses to choose a file is added by seeds()).
  std::vector<std::string> seed_files;
  bool chooser = false;  // the first input byte chooses among seed_files
  std::vector<std::string> inline_seeds = {};  // seeds written here
};

const std::vector<Reader>& readers();
const Reader* reader(const std::string& name);

// Runs the reader on one input, then forgets what the layer noted of it.
void run(const Reader& r, const std::uint8_t* data, std::size_t size);

// Makes the program folder once: the game folder `game_dir` linked in, the
// files the readers are given made writable copies of their own; the
// headless front end with every box and dialog answered; scenario 00
// loaded, so that the readers that need a campaign have one. False when the
// game folder lacks what the readers need.
bool environment(const std::string& game_dir);

// The seed inputs of a reader: its seed files as they are in the program
// folder (with the chooser byte in front), and the files the game itself
// writes for it (a save).
std::vector<std::string> seeds(const Reader& r);

}  // namespace fuzz
