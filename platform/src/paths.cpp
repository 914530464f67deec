// Game paths on the host file system. The game writes Windows paths: '\' or
// '/' between components, letters in any case, relative to its own folder.
// Each component is matched against the folder's entries case-insensitively,
// the exact spelling winning where several entries fold to the same name.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/file_identity.h"
#include "platform/host.h"
#include "kernel_internal.h"

namespace platform {

namespace {

std::string g_program_path;

bool is_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

unsigned char fold(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

// Splits a CP932 path at '\' and '/', never at the second byte of a
// double-byte character (which may be 0x5C).
std::vector<std::string> split_components(const std::string& path) {
  std::vector<std::string> out;
  std::string cur;
  for (std::size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (is_lead_byte(c) && i + 1 < path.size()) {
      cur += path[i];
      cur += path[++i];
      continue;
    }
    if (c == '\\' || c == '/') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += path[i];
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

std::string executable_path() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "/morvel4";
  buf[n] = 0;
  return buf;
}

bool is_dir(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

// Folder listings kept between resolutions, by host folder path ('/' at the
// end). A listing serves while the folder keeps its identity and its
// modification time; the layer's own create, delete, rename and folder
// creation drop their folder's listing at once. A folder changed in the last
// seconds is listed afresh every time and not kept: a second change within
// one tick of the file system's clock would leave its time as it was.
struct Listing {
  dev_t dev = 0;
  ino_t ino = 0;
  struct timespec mtime {};
  std::vector<std::string> names;  // in byte order
};

constexpr std::time_t kSettleSeconds = 2;

std::mutex& listings_mutex() {
  static std::mutex m;
  return m;
}

std::unordered_map<std::string, Listing>& listings() {
  static std::unordered_map<std::string, Listing> l;
  return l;
}

bool same_folder(const Listing& l, const struct stat& st) {
  return l.dev == st.st_dev && l.ino == st.st_ino && l.mtime.tv_sec == st.st_mtim.tv_sec &&
         l.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

bool read_listing(const std::string& dir, std::vector<std::string>& names) {
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  names.clear();
  while (dirent* e = readdir(d)) names.emplace_back(e->d_name);
  closedir(d);
  std::sort(names.begin(), names.end());
  return true;
}

// The entry of `dir` that names `comp`: the exact spelling, else the first
// case-insensitive match in byte order, else empty.
std::string match_entry(const std::string& dir, const std::string& comp) {
  if (comp == "." || comp == "..") return comp;
  if (exists(dir + comp)) return comp;
  struct stat st;
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  auto first_match = [&comp](const std::vector<std::string>& names) -> std::string {
    for (const std::string& n : names)
      if (cp932_iequal(n, comp)) return n;
    return {};
  };
  std::lock_guard<std::mutex> lock(listings_mutex());
  auto& all = listings();
  auto it = all.find(dir);
  if (it != all.end() && same_folder(it->second, st)) return first_match(it->second.names);
  Listing fresh;
  if (!read_listing(dir, fresh.names)) {
    if (it != all.end()) all.erase(it);
    return {};
  }
  std::string hit = first_match(fresh.names);
  if (std::time(nullptr) - st.st_mtim.tv_sec > kSettleSeconds) {
    fresh.dev = st.st_dev;
    fresh.ino = st.st_ino;
    fresh.mtime = st.st_mtim;
    all[dir] = std::move(fresh);
  } else if (it != all.end()) {
    all.erase(it);
  }
  return hit;
}

}  // namespace

void set_program_path(const std::string& host_path) { g_program_path = host_path; }

void forget_folder_listing(const std::string& host_path) {
  std::size_t slash = host_path.rfind('/');
  if (slash == std::string::npos) return;
  std::lock_guard<std::mutex> lock(listings_mutex());
  listings().erase(host_path.substr(0, slash + 1));
}

std::size_t folder_listings_kept() {
  std::lock_guard<std::mutex> lock(listings_mutex());
  return listings().size();
}

const std::string& program_path() {
  if (g_program_path.empty()) g_program_path = executable_path();
  return g_program_path;
}

std::string program_dir() {
  const std::string& p = program_path();
  std::size_t slash = p.rfind('/');
  if (slash == std::string::npos) return "/";
  return p.substr(0, slash + 1);
}

std::string to_game_path(const std::string& host_path) {
  std::string out = host_path;
  std::replace(out.begin(), out.end(), '/', '\\');
  return out;
}

bool cp932_iequal(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char ca = static_cast<unsigned char>(a[i]);
    unsigned char cb = static_cast<unsigned char>(b[i]);
    if (is_lead_byte(ca)) {
      if (ca != cb || i + 1 >= a.size() || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (fold(ca) != fold(cb)) return false;
  }
  return true;
}

namespace {

// One character of a CP932 text starting at i: its length in bytes.
std::size_t char_len(const std::string& s, std::size_t i) {
  return (is_lead_byte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

bool wild(const std::string& p, std::size_t pi, const std::string& n, std::size_t ni) {
  while (pi < p.size()) {
    char pc = p[pi];
    if (pc == '*') {
      while (pi < p.size() && p[pi] == '*') ++pi;
      if (pi == p.size()) return true;
      for (std::size_t k = ni;; k += char_len(n, k)) {
        if (wild(p, pi, n, k)) return true;
        if (k >= n.size()) return false;
      }
    }
    if (ni >= n.size()) return false;
    std::size_t pl = char_len(p, pi), nl = char_len(n, ni);
    if (pc != '?') {
      if (pl != nl || !cp932_iequal(p.substr(pi, pl), n.substr(ni, nl))) return false;
    }
    pi += pl;
    ni += nl;
  }
  return ni == n.size();
}

}  // namespace

bool cp932_wildcard_match(const std::string& pattern, const std::string& name) {
  // "*.*" is the old spelling of "every name", dots or not.
  if (pattern == "*.*") return true;
  return wild(pattern, 0, name, 0);
}

ResolvedPath resolve_path(const char* game_path) {
  struct stat st;
  return resolve_path_stat(game_path, st);
}

ResolvedPath resolve_path_stat(const char* game_path, struct stat& st) {
  ResolvedPath r;
  std::string path = game_path ? game_path : "";
  // A drive prefix ("C:") carries no meaning here: the path is absolute.
  bool absolute = false;
  if (path.size() >= 2 && path[1] == ':' && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z')) {
    path = path.substr(2);
    absolute = true;
  }
  if (!path.empty() && (path[0] == '\\' || path[0] == '/')) absolute = true;
  std::string base = absolute ? "/" : program_dir();
  std::vector<std::string> comps = split_components(path);

  // The usual case first: the path exists as written, which one look-up
  // shows (every folder on the way then exists in that spelling too).
  if (!comps.empty()) {
    std::string exact = base;
    for (std::size_t i = 0; i < comps.size(); ++i) {
      if (i > 0) exact += '/';
      exact += comps[i];
    }
    if (stat(exact.c_str(), &st) == 0) {
      r.host = std::move(exact);
      r.exists = true;
      r.parent_exists = true;
      return r;
    }
  }

  std::string cur = base;
  bool ok = is_dir(cur);
  for (std::size_t i = 0; i < comps.size(); ++i) {
    bool last = i + 1 == comps.size();
    std::string name = comps[i];
    if (ok) {
      std::string m = match_entry(cur, name);
      if (!m.empty()) {
        name = m;
      } else {
        ok = false;
      }
    }
    if (last) {
      r.parent_exists = is_dir(cur);
      cur += name;
    } else {
      cur += name;
      cur += '/';
      if (ok && !is_dir(cur)) ok = false;
    }
  }
  if (comps.empty()) {
    r.parent_exists = ok;
    r.exists = ok && stat(cur.c_str(), &st) == 0;
    r.host = cur;
    return r;
  }
  r.exists = ok && stat(cur.c_str(), &st) == 0;
  r.host = cur;
  return r;
}

bool file_identity(const std::string& host_path, FileIdentity& out) {
  struct stat st;
  if (stat(host_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out.dev = static_cast<std::uint64_t>(st.st_dev);
  out.ino = static_cast<std::uint64_t>(st.st_ino);
  out.size = static_cast<std::int64_t>(st.st_size);
  out.mtime_sec = static_cast<std::int64_t>(st.st_mtim.tv_sec);
  out.mtime_nsec = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
  out.ctime_sec = static_cast<std::int64_t>(st.st_ctim.tv_sec);
  out.ctime_nsec = static_cast<std::int64_t>(st.st_ctim.tv_nsec);
  return true;
}

bool FileIdentity::settled() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) - mtime_sec >= 3;
}

}  // namespace platform
