/*
 * Wraps a Win32 file handle with throwing calls, keeps whole small files in memory by identity,
 * decodes run-length data and unpacks archive entries. A null handle_ is the mark of a closed file
 * throughout. An archive reads its version when it is constructed, and that version selects the
 * directory layout Extract follows. Extract checks offsets and sizes against the file before
 * reading, then sends the packed bytes through the bounded decoder, once to count and once to
 * write.
 */
#include "kv_file.h"
#include "kv_file_kept.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/file_identity.h"
#include "platform/host.h"

namespace {

// A FILE_FLAG_SEQUENTIAL_SCAN open with normal attributes for every mode.
HANDLE open_handle(const char* path, int mode) {
  DWORD flags = FILE_FLAG_SEQUENTIAL_SCAN | FILE_ATTRIBUTE_NORMAL;
  // Create empties an existing file, while write keeps it, so old bytes beyond the last one
  // written stay. Both refuse sharing; a reader still lets others read.
  switch (mode) {
    case kvCFile::kModeCreate: return CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, flags, nullptr);
    case kvCFile::kModeWrite: return CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, flags, nullptr);
    default: return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, flags, nullptr);
  }
}

}  // namespace

kvCFile::kvCFile(const char* path, int mode) { Open(path, mode); }

kvCFile::~kvCFile() {
  if (handle_) {
    // A destructor may run while an error unwinds: closing must not throw.
    CloseHandle(handle_);
    handle_ = nullptr;
  }
}

void kvCFile::Open(const char* path, int mode) {
  if (handle_) {
    CloseHandle(handle_);
    handle_ = nullptr;
  }
  // A failed open yields INVALID_HANDLE_VALUE, not null, so the result waits in a local and
  // handle_ stays null when this throws.
  HANDLE h = open_handle(path, mode);
  if (h == INVALID_HANDLE_VALUE) throw new kvCFileError(kvCFileError::kOpen, path);
  handle_ = h;
}

DWORD kvCFile::Read(void* buffer, DWORD bytes) {
  DWORD n = 0;
  if (!handle_ || !ReadFile(handle_, buffer, bytes, &n, nullptr)) throw new kvCFileError(kvCFileError::kRead, nullptr);
  return n;
}

DWORD kvCFile::Write(const void* buffer, DWORD bytes) {
  DWORD n = 0;
  if (!handle_ || !WriteFile(handle_, buffer, bytes, &n, nullptr)) throw new kvCFileError(kvCFileError::kWrite, nullptr);
  return n;
}

DWORD kvCFile::Seek(LONG distance, DWORD origin) {
  DWORD pos = INVALID_SET_FILE_POINTER;
  if (handle_) {
    // 0xFFFFFFFF can also be a valid low half of a position, so only the last error tells failure
    // apart. It is cleared first so that an older error is not taken for this call's.
    SetLastError(ERROR_SUCCESS);
    pos = SetFilePointer(handle_, distance, nullptr, origin);
  }
  if (!handle_ || (pos == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS)) {
    if (handle_) CloseHandle(handle_);
    handle_ = nullptr;
    throw new kvCFileError(kvCFileError::kSeek, nullptr);
  }
  return pos;
}

DWORD kvCFile::GetSize() {
  DWORD size = handle_ ? GetFileSize(handle_, nullptr) : INVALID_FILE_SIZE;
  if (size == INVALID_FILE_SIZE) throw new kvCFileError(kvCFileError::kSize, nullptr);
  return size;
}

void kvCFile::Close() {
  if (!handle_) return;
  if (!CloseHandle(handle_)) throw new kvCFileError(kvCFileError::kClose, nullptr);
  handle_ = nullptr;
}

// ---- files read whole and kept ----------------------------------------------

namespace {

struct KeptFile {
  platform::FileIdentity file;
  std::vector<char> bytes;
};

// Never destroyed: a read may come from another static's destructor.
std::unordered_map<std::string, KeptFile>& kept_files() {
  static auto* kept = new std::unordered_map<std::string, KeptFile>;
  return *kept;
}

}  // namespace

void kv_read_whole_kept(const char* path, void* out, std::size_t size) {
  const platform::ResolvedPath r = platform::resolve_path(path);
  platform::FileIdentity file;
  // False when the file is missing or its identity cannot be read; the code then goes straight to
  // the open below, which reports the failure.
  const bool known = r.exists && platform::file_identity(r.host, file);
  auto& kept = kept_files();
  if (known) {
    auto it = kept.find(r.host);
    // The size must match too: a request for another length reads the file again and replaces the
    // entry.
    if (it != kept.end() && it->second.file == file && it->second.bytes.size() == size) {
      std::memcpy(out, it->second.bytes.data(), size);
      return;
    }
    kept.erase(r.host);
  }
  kvCFile f(path, kvCFile::kModeRead);
  // Reading into a separate buffer keeps `out` untouched when the read fails or comes up short.
  std::vector<char> buffer(size);
  const DWORD got = f.Read(buffer.data(), static_cast<DWORD>(size));
  if (got != size) throw new kvCFileError(kvCFileError::kRead, path);
  std::memcpy(out, buffer.data(), size);
  // The identity was taken before the open, so bytes from a rewrite in between are filed under the
  // earlier identity, not the new one.
  if (known && file.settled()) kept[r.host] = KeptFile{file, std::move(buffer)};
}

// ---- run-length data ------------------------------------------------------

namespace {

// A value v is output; when the next unit equals v, the unit after it is a
// count n and v stands n times in all (0 and 1 mean once). A pair cut short
// by the end of the input leaves its second unit as a plain value.
template <class Unit>
long rle_decode(Unit* dst, long capacity, const Unit* src, long length) {
  long out = 0;
  auto put = [&](Unit v, long times) -> bool {
    // A null destination only counts, and a negative capacity lifts the limit. The limit is tested
    // before a group is written, so a refused group writes nothing.
    if (dst) {
      if (capacity >= 0 && out + times > capacity) return false;
      for (long k = 0; k < times; ++k) dst[out + k] = v;
    }
    out += times;
    return true;
  };
  long i = 0;
  while (i < length) {
    Unit v = src[i++];
    if (!put(v, 1)) return -1;
    // Bytes 5 5 4 7 give 5 5 5 5 7: the first 5 is already out, the count 4 adds three more, and 7
    // stands alone. An input of just 5 5 has no count and gives two plain values.
    if (i + 1 < length && src[i] == v) {
      long n = static_cast<long>(src[i + 1]);
      i += 2;
      if (n > 1 && !put(v, n - 1)) return -1;
    }
  }
  return out;
}

// Made of two bytes, so it has no alignment need and can overlay a byte buffer at any offset. As a
// count, lo 0x2C and hi 0x01 give 300 on any host.
struct U16 {
  std::uint8_t lo, hi;
  bool operator==(const U16& o) const { return lo == o.lo && hi == o.hi; }
  explicit operator long() const { return lo | (hi << 8); }
};
static_assert(sizeof(U16) == 2);

}  // namespace

long veska_rle_decode_bounded(void* dst, long capacity, const void* src, int kind, long length) {
  if (length < 0) return -1;
  if (kind == 0) return rle_decode(static_cast<std::uint8_t*>(dst), capacity, static_cast<const std::uint8_t*>(src), length);
  if (kind == 1) return rle_decode(static_cast<U16*>(dst), capacity, static_cast<const U16*>(src), length);
  // Nothing is copied for other kinds; the caller must move the stored bytes itself.
  return length;
}

long veska_rle_decode(void* dst, const void* src, int kind, long length) {
  return veska_rle_decode_bounded(dst, -1, src, kind, length);
}

// ---- archive ---------------------------------------------------------------

kvCArchive::kvCArchive(const char* path) : kvCFile(path, kModeRead) { version_ = Version(); }

kvCArchive::~kvCArchive() = default;

int kvCArchive::Version() {
  // The extra byte guarantees a terminator for strcmp. Both signatures have 13 characters and
  // match only when a zero byte or the end of the file follows.
  char magic[17] = {};
  Seek(0, FILE_BEGIN);
  DWORD n = Read(magic, 16);
  magic[16] = 0;
  if (n < 16) magic[n] = 0;
  if (std::strcmp(magic, "VESKA2 ver.00") == 0) return 0;
  if (std::strcmp(magic, "VESKA Ver1.00") == 0) return 1;
  return 2;
}

void kvCArchive::Refuse() { throw new kvCFileError(kvCFileError::kRead, nullptr); }

std::uint32_t kvCArchive::ReadU32At(std::uint32_t pos) {
  std::uint8_t b[4];
  // This moves the file position, so Extract seeks again before reading an entry's data.
  Seek(static_cast<LONG>(pos), FILE_BEGIN);
  if (Read(b, 4) != 4) Refuse();
  return static_cast<std::uint32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
}

long kvCArchive::Extract(int index, void** out) {
  // Whatever an earlier call handed out is invalid from here on, even if this call returns 0 or
  // throws.
  output_.clear();
  has_output_ = false;
  if (version_ == 2 || index < 0) return 0;
  // Kept in 64 bits, like the sums compared with it, so a large index or offset cannot wrap round
  // and pass a check.
  const std::uint64_t file_size = GetSize();
  std::vector<std::uint8_t> result;

  // Chunks of kind 1 hold 16-bit units: the chunk's byte length is halved
  // for the decoder and the units it produces count two bytes each.
  auto decode = [&](const std::uint8_t* data, long bytes, int kind, std::uint8_t* dst, long cap_bytes) -> long {
    if (kind == 1) {
      // Capacity and length are halved into units and the result doubled back into bytes; an odd
      // last byte is dropped, so 7 bytes decode as 3 units.
      long units = veska_rle_decode_bounded(dst, dst ? cap_bytes / 2 : -1, data, 1, bytes / 2);
      return units < 0 ? -1 : units * 2;
    }
    if (kind == 0) return veska_rle_decode_bounded(dst, dst ? cap_bytes : -1, data, 0, bytes);
    if (dst) {
      if (bytes > cap_bytes) return -1;
      std::memcpy(dst, data, static_cast<std::size_t>(bytes));
    }
    return bytes;
  };

  if (version_ == 0) {
    // Offsets of four bytes follow a 16-byte head, and an entry ends where the next offset points.
    // Index 2 reads its begin at 24 and its end at 28, so the file needs at least 32 bytes.
    std::uint64_t slot = 16 + 4ull * static_cast<std::uint64_t>(index);
    if (slot + 8 > file_size) Refuse();
    std::uint32_t begin = ReadU32At(static_cast<std::uint32_t>(slot));
    std::uint32_t end = ReadU32At(static_cast<std::uint32_t>(slot + 4));
    if (begin > end || end > file_size) Refuse();
    std::vector<std::uint8_t> raw(end - begin);
    Seek(static_cast<LONG>(begin), FILE_BEGIN);
    if (!raw.empty() && Read(raw.data(), static_cast<DWORD>(raw.size())) != raw.size()) Refuse();
    // First pass counts, second unpacks into one buffer of that size.
    for (int pass = 0; pass < 2; ++pass) {
      long total = 0;
      std::size_t p = 0;
      while (p < raw.size()) {
        // Each chunk starts with a 16-bit little-endian length and a kind byte: 05 00 00 announces
        // five packed bytes of kind 0.
        if (p + 3 > raw.size()) Refuse();
        long n = raw[p] | (raw[p + 1] << 8);
        int kind = raw[p + 2];
        p += 3;
        if (p + static_cast<std::size_t>(n) > raw.size()) Refuse();
        std::uint8_t* dst = pass == 0 ? nullptr : result.data() + total;
        // The second pass passes on only the room left after earlier chunks, so no chunk can write
        // past the buffer.
        long got = decode(raw.data() + p, n, kind, dst, pass == 0 ? 0 : static_cast<long>(result.size()) - total);
        if (got < 0) Refuse();
        total += got;
        p += static_cast<std::size_t>(n);
      }
      // Sized once between the passes, so the destination pointers of the second pass stay valid.
      if (pass == 0) result.assign(static_cast<std::size_t>(total), 0);
    }
  } else {
    // Records of 16 bytes follow a 20-byte head: index 3 starts at 68 and needs a file of at least
    // 84 bytes.
    std::uint64_t rec = 20 + 16ull * static_cast<std::uint64_t>(index);
    if (rec + 16 > file_size) Refuse();
    int kind = static_cast<int>(ReadU32At(static_cast<std::uint32_t>(rec)) & 0xFF);
    std::uint32_t unpacked = ReadU32At(static_cast<std::uint32_t>(rec + 4));
    std::uint32_t packed = ReadU32At(static_cast<std::uint32_t>(rec + 8));
    std::uint32_t offset = ReadU32At(static_cast<std::uint32_t>(rec + 12));
    if (static_cast<std::uint64_t>(offset) + packed > file_size) Refuse();
    std::vector<std::uint8_t> raw(packed);
    Seek(static_cast<LONG>(offset), FILE_BEGIN);
    if (packed && Read(raw.data(), packed) != packed) Refuse();
    // For stored entries the directory's unpacked size is not consulted; the result is as long as
    // the packed data.
    if (kind != 0 && kind != 1) {
      result = std::move(raw);  // stored: the packed bytes are the entry
    } else {
      // The decoder's count must agree with the directory before anything
      // is allocated: a false size never reaches the allocator.
      long need = decode(raw.data(), packed, kind, nullptr, 0);
      if (need != static_cast<long>(unpacked)) Refuse();
      result.assign(unpacked, 0);
      if (decode(raw.data(), packed, kind, result.data(), static_cast<long>(unpacked)) != static_cast<long>(unpacked)) Refuse();
    }
  }
  // Reached only after every check has passed, so a refused entry leaves the output empty and *out
  // unchanged. The archive owns the buffer; callers must copy what they need beyond the next
  // Extract.
  output_ = std::move(result);
  has_output_ = true;
  // An empty entry still hands over a valid (empty) buffer.
  if (output_.empty()) output_.reserve(1);
  *out = output_.data();
  return static_cast<long>(output_.size());
}
