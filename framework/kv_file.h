// kvCFile wraps one file handle and throws a kvCFileError for every failure;
// kvCArchive reads entries of the packed container format.
#pragma once

#include <cstdint>
#include <vector>

#include "kv_error.h"
#include "platform/win32.h"

class kvCFile {
 public:
  enum { kModeRead = 0, kModeCreate = 1, kModeWrite = 2 };

  kvCFile() = default;
  // Opens at once; throws like Open.
  kvCFile(const char* path, int mode);
  // Closes an open file. Never throws: a failing close is dropped here.
  virtual ~kvCFile();

  kvCFile(const kvCFile&) = delete;
  kvCFile& operator=(const kvCFile&) = delete;

  // Mode 1 writes a new file, mode 2 writes a new or existing file from its
  // start, mode 0 (and any other) reads an existing file. Failure leaves the
  // object closed and throws code 0 with the path as caption.
  void Open(const char* path, int mode);
  // The number of bytes read; a short read at the end of the file is no
  // failure. Failure throws code 1.
  virtual DWORD Read(void* buffer, DWORD bytes);
  // Failure throws code 2.
  virtual DWORD Write(const void* buffer, DWORD bytes);
  // The new position. Failure closes the file and throws code 3.
  virtual DWORD Seek(LONG distance, DWORD origin);
  // Failure throws code 5.
  DWORD GetSize();
  // Nothing when closed. Failure throws code 4 and keeps the handle.
  void Close();

  bool IsOpen() const { return handle_ != nullptr; }
  HANDLE GetHandle() const { return handle_; }

 protected:
  HANDLE handle_ = nullptr;
};

// Decodes run-length data: kind 0 over bytes, kind 1 over little-endian
// 16-bit units (length and result then count units). With a null
// destination it only counts. Any other kind returns `length` (stored).
// The destination must hold the whole result; veska_rle_decode_bounded
// refuses (returns -1) rather than write past `capacity` units.
long veska_rle_decode(void* dst, const void* src, int kind, long length);
long veska_rle_decode_bounded(void* dst, long capacity, const void* src, int kind, long length);

class kvCArchive : public kvCFile {
 public:
  // Opens the file for reading (throws like kvCFile::Open) and reads its
  // version.
  explicit kvCArchive(const char* path);
  ~kvCArchive() override;

  // "VESKA2 ver.00" is version 0, "VESKA Ver1.00" version 1, anything else 2.
  int Version();
  // Unpacks entry `index` into the archive's output buffer, stores the
  // buffer in *out and returns its size. An unrecognised archive or a
  // negative index returns 0 and leaves *out as it was. An entry whose
  // offsets, sizes or chunks run past the file is refused with a read error
  // (code 1) instead of being read.
  long Extract(int index, void** out);

  int GetVersion() const { return version_; }

 private:
  std::uint32_t ReadU32At(std::uint32_t pos);
  [[noreturn]] void Refuse();

  std::vector<std::uint8_t> output_;
  bool has_output_ = false;
  int version_ = 2;
};
