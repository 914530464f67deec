// File identities, for readers that keep what they read (the picture cache,
// tables read whole).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// What tells one version of a file from another without reading it: device,
// inode, size, modification and change times. A reader that keeps what it
// read may reuse it while the file keeps this identity and was settled when
// read: a file modified in the last seconds may be rewritten again within
// one tick of the file system's clock and keep its identity, so it is read
// afresh until it has been left alone for a while.
struct FileIdentity {
  std::uint64_t dev = 0;
  std::uint64_t ino = 0;
  std::int64_t size = 0;
  std::int64_t mtime_sec = 0, mtime_nsec = 0;
  std::int64_t ctime_sec = 0, ctime_nsec = 0;
  bool operator==(const FileIdentity& o) const = default;
  bool settled() const;
};
// The identity of a regular file at a host path; false when there is none.
bool file_identity(const std::string& host_path, FileIdentity& out);

}  // namespace platform
