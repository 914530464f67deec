// The class library's drawing classes.
#include "kv_gdi.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_identity.h"
#include "platform/host.h"

namespace {

// Pictures beyond this are refused as absurd, not allocated.
constexpr std::int64_t kMaxSide = 16384;

void throw_create() { throw new kvCBitmapError(kvCBitmapError::kCreate, nullptr); }

std::uint32_t rd32(const BYTE* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t rd16(const BYTE* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Reads exactly `n` bytes or throws code 0: a short header, table or bits.
void read_whole(kvCFile& f, void* buffer, std::size_t n) {
  if (n == 0) return;
  if (f.Read(buffer, static_cast<DWORD>(n)) != n) throw_create();
}

std::size_t row_bytes(const BITMAPINFOHEADER& h) {
  return ((static_cast<std::size_t>(h.biBitCount) * static_cast<std::size_t>(h.biWidth) + 31) / 32) * 4;
}
std::size_t colour_count(const BITMAPINFOHEADER& h) {
  if (h.biClrUsed) return h.biClrUsed;
  switch (h.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}
// The bytes between the header and the bits in a packed picture: the colour
// table, and the three masks of a bit-field picture.
std::size_t table_bytes(const BITMAPINFOHEADER& h) {
  return colour_count(h) * sizeof(RGBQUAD) + (h.biCompression == BI_BITFIELDS ? 12 : 0);
}

// ---- the picture cache ---------------------------------------------------------
//
// Every picture is decoded once: the decoded bitmap is kept under the
// resolved path and the load flags, with the file's identity (device, inode,
// size, modification and change times) as it was read. A load whose file
// still has that identity is a copy of the kept bitmap; a rewritten or
// replaced file is read and decoded again. Large pictures are not kept, and
// when the kept pixels would pass the budget the pictures loaded longest ago
// make room.

constexpr std::int64_t kCacheMaxPicture = 1024 * 1024;      // pixels of one picture kept at most
constexpr std::int64_t kCacheBudget = 4 * 1024 * 1024;      // pixels kept in all

using platform::FileIdentity;
using platform::file_identity;

struct CachedPicture {
  FileIdentity file;
  std::shared_ptr<const kvCPicture> picture;
  std::int64_t pixels = 0;
  std::uint64_t used = 0;  // the cache's use count at its last load
};

struct PictureCache {
  std::unordered_map<std::string, CachedPicture> pictures;
  std::int64_t pixels = 0;
  std::uint64_t uses = 0;
  // A picture still shared by a holder lives on with it.
  void clear() {
    pictures.clear();
    pixels = 0;
  }
  // Room for `more` pixels: the pictures loaded longest ago go first.
  void make_room(std::int64_t more) {
    while (!pictures.empty() && pixels + more > kCacheBudget) {
      auto oldest = pictures.begin();
      for (auto it = pictures.begin(); it != pictures.end(); ++it)
        if (it->second.used < oldest->second.used) oldest = it;
      pixels -= oldest->second.pixels;
      pictures.erase(oldest);
    }
  }
};

// Never destroyed: at exit the layer that holds the bitmaps may be gone.
PictureCache& picture_cache() {
  static PictureCache* cache = new PictureCache;
  return *cache;
}

// A link is followed by the look at the file but its target's folder is
// not watched: a picture reached through one is looked at every time.
bool is_link(const std::string& host) {
  struct stat st;
  return lstat(host.c_str(), &st) != 0 || S_ISLNK(st.st_mode);
}

std::string cache_key(const std::string& host, int flags) { return std::to_string(flags) + ":" + host; }

SIZE bitmap_size(HBITMAP h) {
  BITMAP bm{};
  if (!h || !GetObjectA(h, sizeof(bm), &bm)) return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

// A bitmap of its own with the pixels of `source`, made from them (not
// cleared and then blitted into).
HBITMAP copy_whole(HBITMAP source) {
  return static_cast<HBITMAP>(CopyImage(source, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

// ---- what the kernel says changed -------------------------------------------------
//
// Looking at a kept picture's file at every load (its path resolved, its
// identity read) costs two look-ups of the whole path. Instead the folders
// on the way to every kept picture are watched (inotify: each folder from
// the root down to the picture's own; those above it for their own move or
// deletion, its own also for its entries and writes to them), and a load of
// a path learnt before reuses what it learnt while no watched folder has
// been moved or deleted, no picture's folder has reported a change to the
// picture's name, and no event was lost. A change queued
// before the load is always seen: the kernel queues it when the file is
// written, renamed or deleted, by this process or another. Where inotify
// is not to be had, every load looks at the file.

class FolderWatch {
 public:
  FolderWatch() { fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC); }

  bool available() const { return fd_ >= 0; }

  // Reads what is queued. False when something on a learnt way may have
  // changed since the last call: the caller forgets what it learnt.
  bool quiet() {
    if (fd_ < 0) return false;
    bool still = true;
    alignas(inotify_event) char buf[16384];
    for (;;) {
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        if (e->mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
          still = false;
          if (e->mask & IN_IGNORED) forget_watch(e->wd);
          continue;
        }
        if (e->len == 0) continue;
        auto it = names_.find(e->wd);
        if (it == names_.end() || it->second.count(lower(e->name)) != 0) still = false;
      }
    }
    return still;
  }

  // Watches every folder on the way to the host path, noting the name
  // taken in each. False when a folder could not be watched.
  bool watch(const std::string& host) {
    if (fd_ < 0 || host.empty() || host[0] != '/') return false;
    std::size_t from = 0;
    for (;;) {
      const std::size_t slash = host.find('/', from + 1);
      const std::string folder = from == 0 ? std::string("/") : host.substr(0, from);
      const std::size_t name_end = slash == std::string::npos ? host.size() : slash;
      const std::string name = host.substr(from + 1, name_end - from - 1);
      // A folder above matters only when it is itself moved or deleted
      // (which its own watch reports, and nothing else there: the other
      // work in a folder like /tmp costs nothing); the picture's own
      // folder by its entries and what is written to them.
      const std::uint32_t need = slash == std::string::npos ? kContents : kSelf;
      Watched& w = folders_[folder];
      if ((w.mask & need) != need) {
        const int wd = inotify_add_watch(fd_, folder.c_str(), need | IN_MASK_ADD | IN_ONLYDIR);
        if (wd < 0) {
          if (w.mask == 0) folders_.erase(folder);
          return false;
        }
        w.wd = wd;
        w.mask |= need;
      }
      const int wd = w.wd;
      if (!name.empty() && need == kContents) names_[wd].insert(lower(name));
      if (slash == std::string::npos) return true;
      from = slash;
    }
  }

 private:
  static std::string lower(const char* s) { return lower(std::string(s)); }
  static std::string lower(std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  }
  void forget_watch(int wd) {
    names_.erase(wd);
    for (auto it = folders_.begin(); it != folders_.end(); ++it)
      if (it->second.wd == wd) {
        folders_.erase(it);
        break;
      }
  }

  static constexpr std::uint32_t kSelf = IN_DELETE_SELF | IN_MOVE_SELF;
  static constexpr std::uint32_t kContents =
      kSelf | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE;
  struct Watched {
    int wd = -1;
    std::uint32_t mask = 0;
  };

  int fd_ = -1;
  std::unordered_map<std::string, Watched> folders_;               // folder -> its watch
  std::unordered_map<int, std::unordered_set<std::string>> names_;  // watch -> names on the ways, lower case
};

// What a load learnt of a game path: the cache entry it found, and the
// file's identity then.
struct Learnt {
  std::string key;
  FileIdentity file;
};

struct LoadMemo {
  FolderWatch watch;
  std::string program;  // the program path the paths were resolved against
  std::unordered_map<std::string, Learnt> paths;  // flags ":" game path -> what was learnt
};

// Never destroyed, like the cache.
LoadMemo& load_memo() {
  static LoadMemo* memo = new LoadMemo;
  return *memo;
}

// The memo with everything it learnt forgotten when a watched way changed
// or the program folder moved.
LoadMemo& memo_current() {
  LoadMemo& m = load_memo();
  const std::string& program = platform::program_path();
  if (!m.watch.quiet() || m.program != program) {
    m.paths.clear();
    m.program = program;
  }
  return m;
}

// The kept picture at the game path, when the file is the one it was
// decoded from; null otherwise. `key` and `file` receive what a store after
// a fresh decode needs (key empty: the file is not there).
std::shared_ptr<const kvCPicture> cache_find(const char* path, int flags, std::string& key, FileIdentity& file) {
  key.clear();
  PictureCache& cache = picture_cache();
  LoadMemo& memo = memo_current();
  std::string game_key = std::to_string(flags) + ":" + (path ? path : "");
  if (auto learnt = memo.paths.find(game_key); learnt != memo.paths.end()) {
    auto it = cache.pictures.find(learnt->second.key);
    if (it != cache.pictures.end() && it->second.file == learnt->second.file) {
      key = learnt->second.key;
      file = learnt->second.file;
      it->second.used = ++cache.uses;
      return it->second.picture;
    }
    memo.paths.erase(learnt);
  }
  const platform::ResolvedPath r = platform::resolve_path(path);
  // The ways are watched before the file is looked at, so that a change
  // after the look is queued.
  const bool watched = memo.watch.available() && memo.watch.watch(r.host);
  if (!r.exists || !file_identity(r.host, file)) return nullptr;
  key = cache_key(r.host, flags);
  auto it = cache.pictures.find(key);
  if (it == cache.pictures.end()) return nullptr;
  if (it->second.file == file) {
    if (watched && !is_link(r.host)) memo.paths[game_key] = Learnt{key, file};
    it->second.used = ++cache.uses;
    return it->second.picture;
  }
  cache.pixels -= it->second.pixels;
  cache.pictures.erase(it);
  return nullptr;
}

// The decoded picture kept, when its file had settled and it is not too
// large; null when not kept.
bool cache_keeps(const std::string& key, const FileIdentity& file, std::int64_t pixels) {
  return !key.empty() && file.settled() && pixels > 0 && pixels <= kCacheMaxPicture;
}

std::shared_ptr<const kvCPicture> cache_store(const std::string& key, const FileIdentity& file, HBITMAP decoded) {
  if (!decoded) return nullptr;
  const SIZE s = bitmap_size(decoded);
  const std::int64_t pixels = static_cast<std::int64_t>(s.cx) * s.cy;
  if (!cache_keeps(key, file, pixels)) return nullptr;
  PictureCache& cache = picture_cache();
  cache.make_room(pixels);
  auto kept = std::make_shared<const kvCPicture>(decoded);
  cache.pictures[key] = CachedPicture{file, kept, pixels, ++cache.uses};
  cache.pixels += pixels;
  return kept;
}

}  // namespace

void picture_cache_clear() { picture_cache().clear(); }

kvCPicture::~kvCPicture() {
  if (handle_) ::DeleteObject(handle_);
}
SIZE kvCPicture::GetSize() const { return bitmap_size(handle_); }
std::size_t picture_cache_count() { return picture_cache().pictures.size(); }

// ---- kvCRect -------------------------------------------------------------------

bool kvCRect::Contains(POINT p) const {
  return std::min(left, right) <= p.x && p.x <= std::max(left, right) && std::min(top, bottom) <= p.y &&
         p.y <= std::max(top, bottom);
}

// ---- kvCBitmap -------------------------------------------------------------------

kvCBitmap::kvCBitmap(const char* path) { Load(path, 0); }

kvCBitmap::kvCBitmap(HDC dc, int width, int height) { CreateCompatible(dc, width, height); }

kvCBitmap::kvCBitmap(HBITMAP take) { object_.SetHandle(take); }

kvCBitmap::kvCBitmap(const char* path, const kvCRect& part) { LoadPart(path, part, 0); }

SIZE kvCBitmap::GetSize() const {
  BITMAP bm{};
  if (!object_.IsValid() || !GetObjectA(object_.GetHandle(), sizeof(bm), &bm)) return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

void kvCBitmap::CreateCompatible(HDC dc, int width, int height) {
  object_.Free();
  object_.SetHandle(CreateCompatibleBitmap(dc, width, height));
}

namespace {

// The header and colour table of a bitmap file read from the file's current
// start, as ReadPackedDIB gives them, with the file left at the first row
// of its bits; empty for a header that is not drawn.
std::vector<BYTE> read_dib_head(kvCFile& file) {
  BYTE fh[sizeof(BITMAPFILEHEADER)];
  read_whole(file, fh, sizeof(fh));
  std::uint32_t bits_offset = 0;
  if (fh[0] == 'B' && fh[1] == 'M') {
    bits_offset = rd32(fh + 10);
  } else {
    // A bare information header from the start of the file.
    file.Seek(0, FILE_BEGIN);
  }
  BYTE size_field[4];
  read_whole(file, size_field, 4);
  std::uint32_t size = rd32(size_field);
  BITMAPINFOHEADER h{};
  std::size_t entry = sizeof(RGBQUAD);
  if (size == sizeof(BITMAPINFOHEADER)) {
    BYTE rest[sizeof(BITMAPINFOHEADER) - 4];
    read_whole(file, rest, sizeof(rest));
    std::memcpy(reinterpret_cast<BYTE*>(&h) + 4, rest, sizeof(rest));
    h.biSize = size;
  } else if (size == sizeof(BITMAPCOREHEADER)) {
    BYTE rest[sizeof(BITMAPCOREHEADER) - 4];
    read_whole(file, rest, sizeof(rest));
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = rd16(rest);
    h.biHeight = rd16(rest + 2);
    h.biPlanes = rd16(rest + 4);
    h.biBitCount = rd16(rest + 6);
    h.biClrUsed = static_cast<DWORD>(colour_count(h));
    entry = 3;
  } else {
    return {};  // a header the converter does not draw: no picture, no error
  }
  // Sizes that no picture has are refused before anything is allocated.
  std::int64_t height = h.biHeight < 0 ? -static_cast<std::int64_t>(h.biHeight) : h.biHeight;
  if (h.biWidth <= 0 || h.biWidth > kMaxSide || height <= 0 || height > kMaxSide || h.biClrUsed > 256 ||
      (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 16 && h.biBitCount != 24 &&
       h.biBitCount != 32))
    throw_create();
  std::size_t colours = colour_count(h);
  std::size_t masks = h.biCompression == BI_BITFIELDS && entry == 4 ? 12 : 0;
  // The image size is what the rows need, whatever the header claims, so the
  // converter never reads past the block.
  std::size_t image = row_bytes(h) * static_cast<std::size_t>(height);
  h.biSizeImage = static_cast<DWORD>(image);
  std::vector<BYTE> packed(sizeof(BITMAPINFOHEADER) + table_bytes(h), 0);
  std::memcpy(packed.data(), &h, sizeof(h));
  BYTE* at = packed.data() + sizeof(h);
  if (masks) {
    read_whole(file, at, masks);
    at += masks;
  }
  if (entry == 4) {
    read_whole(file, at, colours * 4);
  } else {
    std::vector<BYTE> triples(colours * 3);
    read_whole(file, triples.data(), triples.size());
    for (std::size_t i = 0; i < colours; ++i) {
      at[i * 4] = triples[i * 3];
      at[i * 4 + 1] = triples[i * 3 + 1];
      at[i * 4 + 2] = triples[i * 3 + 2];
      at[i * 4 + 3] = 0;
    }
  }
  if (bits_offset) {
    if (bits_offset >= file.GetSize()) throw_create();
    file.Seek(static_cast<LONG>(bits_offset), FILE_BEGIN);
  }
  return packed;
}

// The scanlines of one read of a picture decoded as it is read: some
// 256 KiB of the file's bits.
constexpr std::size_t kStripBytes = 256 * 1024;

// The bits of the picture whose header and table are `head` (the file at
// its first row), read a strip of rows at a time and drawn into `to` at
// (0, 0): the whole file's bits are never held at once.
void decode_rows(kvCFile& file, const std::vector<BYTE>& head, HDC to) {
  const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(head.data());
  const bool top_down = h->biHeight < 0;
  const int width = h->biWidth;
  const int height = top_down ? -h->biHeight : h->biHeight;
  const std::size_t stride = row_bytes(*h);
  const int strip_rows = static_cast<int>(std::clamp<std::size_t>(kStripBytes / stride, 1, static_cast<std::size_t>(height)));
  std::vector<BYTE> strip_head(head);
  auto* sh = reinterpret_cast<BITMAPINFOHEADER*>(strip_head.data());
  std::vector<BYTE> bits(stride * static_cast<std::size_t>(strip_rows));
  HBITMAP strip = CreateCompatibleBitmap(to, width, strip_rows);
  HDC from = CreateCompatibleDC(to);
  if (!strip || !from) {
    if (strip) DeleteObject(strip);
    if (from) DeleteDC(from);
    throw_create();
  }
  HGDIOBJ old = SelectObject(from, strip);
  try {
    for (int scan = 0; scan < height; scan += strip_rows) {
      const int rows = std::min(strip_rows, height - scan);
      read_whole(file, bits.data(), stride * static_cast<std::size_t>(rows));
      sh->biHeight = top_down ? -rows : rows;
      sh->biSizeImage = static_cast<DWORD>(stride * static_cast<std::size_t>(rows));
      // The strip's rows are the picture's from `top` down: a bottom-up
      // picture's scanlines climb from its last row.
      const int top = top_down ? scan : height - scan - rows;
      SelectObject(from, old);
      SetDIBits(from, strip, 0, static_cast<UINT>(rows), bits.data(), reinterpret_cast<const BITMAPINFO*>(sh),
                DIB_RGB_COLORS);
      SelectObject(from, strip);
      BitBlt(to, 0, top, width, rows, from, 0, 0, SRCCOPY);
    }
  } catch (...) {
    SelectObject(from, old);
    DeleteDC(from);
    DeleteObject(strip);
    throw;
  }
  SelectObject(from, old);
  DeleteDC(from);
  DeleteObject(strip);
}

}  // namespace

std::vector<BYTE> kvCBitmap::ReadPackedDIB(kvCFile& file) {
  std::vector<BYTE> packed = read_dib_head(file);
  if (packed.empty()) return packed;
  const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(packed.data());
  const std::size_t image = h->biSizeImage;
  packed.resize(packed.size() + image);
  read_whole(file, packed.data() + packed.size() - image, image);
  return packed;
}

HBITMAP kvCBitmap::CreateFromDIB(std::vector<BYTE>& packed, UINT usage, int flags, COLORREF tint, COLORREF key,
                                 double scale) {
  if (packed.size() < sizeof(BITMAPINFOHEADER)) return nullptr;
  auto* h = reinterpret_cast<BITMAPINFOHEADER*>(packed.data());
  const std::size_t table = table_bytes(*h);
  std::int64_t height = h->biHeight < 0 ? -static_cast<std::int64_t>(h->biHeight) : h->biHeight;
  const std::size_t stride = row_bytes(*h);
  if (packed.size() < sizeof(BITMAPINFOHEADER) + table + stride * static_cast<std::size_t>(height)) throw_create();
  // 1. The image size when the header leaves it 0.
  if (h->biSizeImage == 0) h->biSizeImage = static_cast<DWORD>(stride * static_cast<std::size_t>(height));
  // 2. Tint every colour-table entry that is not the key colour.
  if (tint != key) {
    auto* colours = reinterpret_cast<RGBQUAD*>(packed.data() + sizeof(BITMAPINFOHEADER));
    std::size_t n = colour_count(*h);
    for (std::size_t i = 0; i < n; ++i) {
      RGBQUAD& c = colours[i];
      if (RGB(c.rgbRed, c.rgbGreen, c.rgbBlue) == (key & 0xFFFFFF)) continue;
      c.rgbRed = static_cast<BYTE>(c.rgbRed * GetRValue(tint) / 255);
      c.rgbGreen = static_cast<BYTE>(c.rgbGreen * GetGValue(tint) / 255);
      c.rgbBlue = static_cast<BYTE>(c.rgbBlue * GetBValue(tint) / 255);
    }
  }
  // 3. The hooks.
  Hook0(h);
  Hook1(h);
  // 4. Mirrored or resampled copies.
  const BYTE* bits = packed.data() + sizeof(BITMAPINFOHEADER) + table;
  std::vector<BYTE> work;
  std::vector<BYTE> header_copy(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(sizeof(BITMAPINFOHEADER) + table));
  auto* out_h = reinterpret_cast<BITMAPINFOHEADER*>(header_copy.data());
  if (flags != 0 || scale != 1.0) {
    const int w = h->biWidth;
    const int hh = static_cast<int>(height);
    work.assign(bits, bits + stride * static_cast<std::size_t>(hh));
    // The bytes of one pixel. (The padded row length divided by the width
    // overstates it whenever rows are padded, and would tear the picture
    // and write past the rows.) Pictures of less than a byte per pixel are
    // not mirrored or resampled.
    const std::size_t bpp_bytes = h->biBitCount >= 8 ? h->biBitCount / 8u : 0;
    if (flags & 2) {
      for (int y = 0; y < hh / 2; ++y)
        std::swap_ranges(work.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride),
                         work.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * stride),
                         work.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(hh - 1 - y) * stride));
    }
    if ((flags & 1) && bpp_bytes > 0) {
      for (int y = 0; y < hh; ++y) {
        BYTE* row = work.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < w / 2; ++x)
          std::swap_ranges(row + static_cast<std::size_t>(x) * bpp_bytes, row + static_cast<std::size_t>(x + 1) * bpp_bytes,
                           row + static_cast<std::size_t>(w - 1 - x) * bpp_bytes);
      }
    }
    if (scale != 1.0 && scale > 0 && bpp_bytes > 0) {
      // Nearest pixel: source index trunc((scale / 2 + i) / scale), clamped.
      const int nw = std::max(1, static_cast<int>(scale * w)), nh = std::max(1, static_cast<int>(scale * hh));
      if (nw > kMaxSide || nh > kMaxSide) throw_create();
      BITMAPINFOHEADER nhd = *out_h;
      nhd.biWidth = nw;
      nhd.biHeight = h->biHeight < 0 ? -nh : nh;
      const std::size_t nstride = row_bytes(nhd);
      nhd.biSizeImage = static_cast<DWORD>(nstride * static_cast<std::size_t>(nh));
      std::vector<BYTE> scaled(nstride * static_cast<std::size_t>(nh), 0);
      const bool blend = (flags & 4) && (h->biBitCount == 24 || h->biBitCount == 32);
      auto src_px = [&](int sx, int sy) {
        return work.data() + static_cast<std::size_t>(sy) * stride + static_cast<std::size_t>(sx) * bpp_bytes;
      };
      auto is_key = [&](const BYTE* px) { return RGB(px[2], px[1], px[0]) == (key & 0xFFFFFF); };
      for (int y = 0; y < nh; ++y) {
        int sy = std::min(hh - 1, static_cast<int>((scale / 2 + y) / scale));
        for (int x = 0; x < nw; ++x) {
          int sx = std::min(w - 1, static_cast<int>((scale / 2 + x) / scale));
          BYTE* out = scaled.data() + static_cast<std::size_t>(y) * nstride + static_cast<std::size_t>(x) * bpp_bytes;
          std::memcpy(out, src_px(sx, sy), bpp_bytes);
          if (!blend) continue;
          // Bilinear between the four pixels around x / scale, y / scale,
          // unless one of them is the key colour.
          const double fx = std::min(static_cast<double>(w - 1), x / scale);
          const double fy = std::min(static_cast<double>(hh - 1), y / scale);
          const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
          const int x1 = std::min(w - 1, x0 + 1), y1 = std::min(hh - 1, y0 + 1);
          const double tx = fx - x0, ty = fy - y0;
          const BYTE* q[4] = {src_px(x0, y0), src_px(x1, y0), src_px(x0, y1), src_px(x1, y1)};
          if (is_key(q[0]) || is_key(q[1]) || is_key(q[2]) || is_key(q[3])) continue;
          for (int c = 0; c < 3; ++c) {
            double top = q[0][c] * (1 - tx) + q[1][c] * tx;
            double bottom = q[2][c] * (1 - tx) + q[3][c] * tx;
            out[c] = static_cast<BYTE>(top * (1 - ty) + bottom * ty + 0.5);
          }
        }
      }
      *out_h = nhd;
      work.swap(scaled);
    }
    bits = work.data();
  }
  // 5. The device bitmap, compatible with the screen.
  HDC screen = GetDC(nullptr);
  HBITMAP made = CreateDIBitmap(screen, out_h, CBM_INIT, bits, reinterpret_cast<const BITMAPINFO*>(out_h), usage);
  ReleaseDC(nullptr, screen);
  if (!made) throw_create();
  return made;
}

std::shared_ptr<const kvCPicture> kvCBitmap::Fetch(const char* path, int flags, HBITMAP& fresh, const Target* target) {
  fresh = nullptr;
  std::string key;
  FileIdentity identity;
  if (auto kept = cache_find(path, flags, key, identity)) return kept;
  kvCFile file(path, kvCFile::kModeRead);
  std::vector<BYTE> head = read_dib_head(file);
  if (head.empty()) return nullptr;
  HBITMAP decoded = nullptr;
  if (flags != 0) {
    // Mirrored pictures are turned whole.
    const std::size_t image = reinterpret_cast<const BITMAPINFOHEADER*>(head.data())->biSizeImage;
    head.resize(head.size() + image);
    read_whole(file, head.data() + head.size() - image, image);
    decoded = CreateFromDIB(head, DIB_RGB_COLORS, flags, 0x2000000, 0x2000000, 1.0);
  } else {
    // Decoded as the file is read, into a bitmap of its own or, for a
    // picture the cache would not keep, into the caller's.
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(head.data());
    Hook0(h);
    Hook1(h);
    const int width = h->biWidth;
    const int height = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    if (target && !cache_keeps(key, identity, static_cast<std::int64_t>(width) * height)) {
      decode_rows(file, head, (*target)(width, height));
      return nullptr;
    }
    HDC screen = GetDC(nullptr);
    decoded = CreateCompatibleBitmap(screen, width, height);
    HDC to = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (!decoded || !to) {
      if (decoded) DeleteObject(decoded);
      if (to) DeleteDC(to);
      throw_create();
    }
    HGDIOBJ old = SelectObject(to, decoded);
    try {
      decode_rows(file, head, to);
    } catch (...) {
      SelectObject(to, old);
      DeleteDC(to);
      DeleteObject(decoded);
      throw;
    }
    SelectObject(to, old);
    DeleteDC(to);
  }
  if (auto kept = cache_store(key, identity, decoded)) return kept;
  fresh = decoded;
  return nullptr;
}

void kvCBitmap::LoadInto(const char* path, int flags, const Target& target) {
  HBITMAP fresh = nullptr;
  const auto kept = Fetch(path, flags, fresh, &target);
  const std::unique_ptr<const kvCPicture> own(fresh ? new kvCPicture(fresh) : nullptr);
  const kvCPicture* picture = kept ? kept.get() : own.get();
  if (!picture) return;
  const SIZE size = picture->GetSize();
  HDC to = target(size.cx, size.cy);
  HDC src = CreateCompatibleDC(to);
  HGDIOBJ old = SelectObject(src, picture->GetHandle());
  BitBlt(to, 0, 0, size.cx, size.cy, src, 0, 0, SRCCOPY);
  SelectObject(src, old);
  DeleteDC(src);
}

void kvCBitmap::Load(const char* path, int flags) {
  HBITMAP fresh = nullptr;
  const auto kept = Fetch(path, flags, fresh, nullptr);
  if (kept) {
    fresh = copy_whole(kept->GetHandle());
    if (!fresh) throw_create();
  }
  if (fresh) object_.SetHandle(fresh);
}

std::shared_ptr<const kvCPicture> kvCBitmap::LoadShared(const char* path, int flags) {
  HBITMAP fresh = nullptr;
  auto kept = Fetch(path, flags, fresh, nullptr);
  if (fresh) return std::make_shared<const kvCPicture>(fresh);
  return kept;
}

HBITMAP kvCBitmap::Copy(const kvCPicture& picture) {
  HBITMAP h = copy_whole(picture.GetHandle());
  if (!h) throw_create();
  return h;
}

void kvCBitmap::LoadPart(const char* path, const kvCRect& part, int flags) {
  const auto whole = LoadShared(path, flags);
  if (!whole) return;
  SIZE size = whole->GetSize();
  // A mirrored picture has the part at its mirrored place.
  kvCRect src = part;
  if (flags & 1) src = kvCRect(size.cx - part.right, src.top, size.cx - part.left, src.bottom);
  if (flags & 2) src = kvCRect(src.left, size.cy - part.bottom, src.right, size.cy - part.top);
  HDC screen = GetDC(nullptr);
  CreateCompatible(screen, part.Width(), part.Height());
  ReleaseDC(nullptr, screen);
  if (IsValid()) Paste(0, 0, whole->GetHandle(), src);
}

void kvCBitmap::CreateFromMemory(const BYTE* file_image, COLORREF tint, COLORREF key) {
  const BYTE* info = file_image + sizeof(BITMAPFILEHEADER);
  BITMAPINFOHEADER h;
  std::memcpy(&h, info, sizeof(h));
  std::int64_t height = h.biHeight < 0 ? -static_cast<std::int64_t>(h.biHeight) : h.biHeight;
  if (h.biSize != sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biWidth > kMaxSide || height <= 0 ||
      height > kMaxSide || h.biClrUsed > 256)
    throw_create();
  std::size_t n = sizeof(h) + table_bytes(h) + row_bytes(h) * static_cast<std::size_t>(height);
  std::vector<BYTE> packed(info, info + n);
  object_.Free();
  object_.SetHandle(CreateFromDIB(packed, DIB_RGB_COLORS, 0, tint, key, 1.0));
}

void kvCBitmap::Paste(int x, int y, HBITMAP source, const kvCRect& source_rect) {
  kvCMemDC dc(nullptr);
  HGDIOBJ old = dc.SelectObject(GetHandle());
  dc.DrawBitmap(x, y, source, source_rect);
  dc.SelectObject(old);
}

void kvCBitmap::PasteTransparent(int x, int y, HBITMAP source, const kvCRect& source_rect, COLORREF key) {
  kvCMemDC dc(nullptr);
  HGDIOBJ old = dc.SelectObject(GetHandle());
  dc.DrawBitmapTransparent(x, y, source, source_rect, key);
  dc.SelectObject(old);
}

// ---- kvCDC -----------------------------------------------------------------------

BOOL kvCDC::DrawBitmap(int x, int y, HBITMAP bitmap, const kvCRect& src) {
  kvCMemDC mem(dc_);
  HGDIOBJ old = mem.SelectObject(bitmap);
  BOOL ok = ::BitBlt(dc_, x, y, src.Width(), src.Height(), mem, src.left, src.top, SRCCOPY);
  mem.SelectObject(old);
  return ok;
}

BOOL kvCDC::StretchBitmap(const kvCRect& dst, HBITMAP bitmap, const kvCRect& src) {
  kvCMemDC mem(dc_);
  HGDIOBJ old = mem.SelectObject(bitmap);
  BOOL ok = ::StretchBlt(dc_, dst.left, dst.top, dst.Width(), dst.Height(), mem, src.left, src.top, src.Width(),
                         src.Height(), SRCCOPY);
  mem.SelectObject(old);
  return ok;
}

namespace {
// The bitmap's size and whether it holds colour pixels; false for a handle
// that is no bitmap.
bool colour_bitmap(HGDIOBJ bitmap, SIZE& size) {
  BITMAP bm{};
  if (bitmap == nullptr || GetObjectA(bitmap, sizeof bm, &bm) == 0) return false;
  size = SIZE{bm.bmWidth, bm.bmHeight};
  return bm.bmBitsPixel > 1;
}
// A window's or the screen's context is in the screen's colours; a memory
// context in those of the bitmap it holds.
bool colour_context(HDC dc) {
  if (GetObjectType(dc) == OBJ_DC) return true;
  SIZE unused{};
  return colour_bitmap(GetCurrentObject(dc, OBJ_BITMAP), unused);
}
}  // namespace

BOOL kvCDC::DrawBitmapTransparent(int x, int y, HBITMAP bitmap, const kvCRect& src, COLORREF key) {
  const int w = src.Width(), h = src.Height();
  // Colour onto colour, the source rectangle inside its picture: the masks
  // below leave the destination where the source is the key and take the
  // source everywhere else, which is what the keyed copy does in one pass.
  // Only where the source rectangle leaves its picture (the masks turn that
  // part black) or a picture is monochrome (its pixels take the context's
  // colours) do the masks run.
  SIZE from{};
  if (w > 0 && h > 0 && colour_bitmap(bitmap, from) && colour_context(dc_) &&
      src.left >= 0 && src.top >= 0 && src.right <= from.cx && src.bottom <= from.cy) {
    kvCMemDC image(dc_);
    HGDIOBJ old_image = image.SelectObject(bitmap);
    const BOOL ok = ::TransparentBlt(dc_, x, y, w, h, image, src.left, src.top, w, h, key);
    image.SelectObject(old_image);
    return ok;
  }
  HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
  if (!mask) return FALSE;
  kvCMemDC image(dc_), mono(dc_);
  HGDIOBJ old_image = image.SelectObject(bitmap);
  HGDIOBJ old_mono = mono.SelectObject(mask);
  // The mask's 1 bits (key pixels) must turn white on the destination and its
  // 0 bits black, whatever background colour the destination had: white is
  // set for the blits and put back afterwards.
  COLORREF old_text = SetTextColor(dc_, 0x2000000);
  COLORREF old_bk = SetBkColor(dc_, RGB(255, 255, 255));
  COLORREF old_image_bk = SetBkColor(image, key);
  ::BitBlt(mono, 0, 0, w, h, image, src.left, src.top, SRCCOPY);
  BOOL ok;
  if (key == 0x2000000) {
    ok = ::BitBlt(dc_, x, y, w, h, mono, 0, 0, SRCAND) && ::BitBlt(dc_, x, y, w, h, image, src.left, src.top, SRCPAINT);
  } else {
    ok = ::BitBlt(dc_, x, y, w, h, image, src.left, src.top, SRCINVERT) && ::BitBlt(dc_, x, y, w, h, mono, 0, 0, SRCAND) &&
         ::BitBlt(dc_, x, y, w, h, image, src.left, src.top, SRCINVERT);
  }
  SetBkColor(image, old_image_bk);
  SetBkColor(dc_, old_bk);
  SetTextColor(dc_, old_text);
  image.SelectObject(old_image);
  mono.SelectObject(old_mono);
  ::DeleteObject(mask);
  return ok;
}

BOOL kvCDC::DrawEdgeRaised(const kvCRect& r) {
  RECT rc = r;
  return ::DrawEdge(dc_, &rc, EDGE_RAISED, BF_RECT);
}

BOOL kvCDC::DrawEdgeSunken(const kvCRect& r) {
  RECT rc = r;
  return ::DrawEdge(dc_, &rc, EDGE_SUNKEN, BF_RECT);
}

BOOL kvCDC::Line(int x1, int y1, int x2, int y2, COLORREF colour, HPEN pen) {
  HPEN own = pen ? nullptr : CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = ::SelectObject(dc_, pen ? pen : own);
  POINT pts[2] = {{x1, y1}, {x2, y2}};
  BOOL ok = ::Polyline(dc_, pts, 2);
  ::SetPixel(dc_, x2, y2, colour);
  ::SelectObject(dc_, old);
  if (own) ::DeleteObject(own);
  return ok;
}

namespace {
// `paint` (FrameRect or FillRect) of the box, right and bottom included,
// with a solid brush of the colour made for the call.
int solid_box(HDC dc, int left, int top, int right, int bottom, COLORREF colour,
              int (*paint)(HDC, const RECT*, HBRUSH)) {
  HBRUSH b = CreateSolidBrush(colour);
  RECT r{left, top, right + 1, bottom + 1};
  int ok = paint(dc, &r, b);
  ::DeleteObject(b);
  return ok;
}
}  // namespace

int kvCDC::FrameBox(int left, int top, int right, int bottom, COLORREF colour) {
  return solid_box(dc_, left, top, right, bottom, colour, ::FrameRect);
}

int kvCDC::FillBox(int left, int top, int right, int bottom, COLORREF colour) {
  return solid_box(dc_, left, top, right, bottom, colour, ::FillRect);
}

HFONT kvCDC::DrawString(int x, int y, const char* text, COLORREF colour, HFONT font) {
  HFONT old_font = static_cast<HFONT>(font ? ::SelectObject(dc_, font) : GetCurrentObject(dc_, OBJ_FONT));
  COLORREF old_colour = SetTextColor(dc_, colour);
  int old_mode = ::SetBkMode(dc_, TRANSPARENT);
  TextOutA(dc_, x, y, text, static_cast<int>(std::strlen(text)));
  ::SetBkMode(dc_, old_mode);
  SetTextColor(dc_, old_colour);
  if (font) ::SelectObject(dc_, old_font);
  return old_font;
}

kvCPaintDC::kvCPaintDC(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd, &ps_); }
kvCPaintDC::~kvCPaintDC() {
  if (dc_) EndPaint(hwnd_, &ps_);
}

kvCClientDC::kvCClientDC(HWND hwnd) : hwnd_(hwnd) { dc_ = GetDC(hwnd); }
kvCClientDC::~kvCClientDC() {
  if (dc_) ReleaseDC(hwnd_, dc_);
}

kvCMemDC::kvCMemDC(HDC compatible) { dc_ = CreateCompatibleDC(compatible); }
kvCMemDC::~kvCMemDC() {
  if (dc_) DeleteDC(dc_);
}

BOOL dc_draw_whole_bitmap(HDC dc, int x, int y, HBITMAP bitmap) {
  if (bitmap == nullptr) return FALSE;
  BITMAP bm{};
  GetObjectA(bitmap, sizeof bm, &bm);
  kvCMemDC mem(dc);
  HGDIOBJ old = mem.SelectObject(bitmap);
  const BOOL ok = ::BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
  mem.SelectObject(old);
  return ok;
}

// ---- kvCFont ---------------------------------------------------------------------

HFONT kvCFont::Create(int height, int weight, const char* face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfPitchAndFamily = FF_MODERN | FIXED_PITCH;
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  SetHandle(CreateFontIndirectA(&lf));
  return GetFont();
}
