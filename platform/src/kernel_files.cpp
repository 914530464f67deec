// Files and file search over POSIX. Handles are checked table entries; the
// sharing rules of CreateFileA hold between the handles of this process.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/handle_table.h"
#include "platform/host.h"
#include "platform/win_kernel.h"
#include "kernel_internal.h"

namespace platform {

namespace {

// Carries out the Win32 file and search calls with POSIX descriptors and directory reads.
// CreateFileA turns a path into a FileObject in a handle table; the read, write, seek and size
// calls look it up there, and close_file_handle takes it out and closes the descriptor. A search
// is read whole by FindFirstFileA into a FindObject, from which FindNextFileA hands out entries.
// Failures go to the caller through SetLastError, with errno translated by error_from_errno.
// Scripted faults, armed one for each kind of operation, let a call fail without touching the
// file.
struct FileObject {
  int fd = -1;
  DWORD access = 0;
  DWORD share = 0;
  // Device and inode identify the file whatever name opened it, so two hard links to one file meet
  // in the sharing check.
  dev_t dev = 0;
  ino_t ino = 0;
};

// A finished listing: files that come or go after FindFirstFileA do not change what the search
// returns.
struct FindObject {
  std::vector<WIN32_FIND_DATAA> entries;
  std::size_t next = 0;
};

HandleTable<FileObject>& files() {
  static HandleTable<FileObject> t(HandleKind::File);
  return t;
}

HandleTable<FindObject>& finds() {
  static HandleTable<FindObject> t(HandleKind::Find);
  return t;
}

// Holds at most one fault for each operation: arming a second one before the first fires replaces
// its error code.
std::map<FileOp, DWORD>& faults() {
  static std::map<FileOp, DWORD> f;
  return f;
}

// A fault armed for `op` fires once: it sets the error and reports true.
bool take_fault(FileOp op) {
  auto it = faults().find(op);
  if (it == faults().end()) return false;
  SetLastError(it->second);
  faults().erase(it);
  return true;
}

// ENOENT becomes "file not found" here; the callers tell a missing folder apart beforehand through
// parent_exists. Codes not listed read as access denied.
DWORD error_from_errno(int e) {
  switch (e) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_INVALID_NAME;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_ACCESS_DENIED;
  }
}

// Two opens of one file are compatible when each allows what the other does.
bool share_conflict(const FileObject& a, DWORD access, DWORD share) {
  // `a` is the handle already open, `access` and `share` are the new request, and each side is
  // tested against the other. If `a` reads and shares reading alone, a request to write fails the
  // second test; a request to read that shares nothing fails the third.
  if ((access & GENERIC_READ) && !(a.share & FILE_SHARE_READ)) return true;
  if ((access & GENERIC_WRITE) && !(a.share & FILE_SHARE_WRITE)) return true;
  if ((a.access & GENERIC_READ) && !(share & FILE_SHARE_READ)) return true;
  if ((a.access & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE)) return true;
  return false;
}

FILETIME to_filetime(const struct timespec& ts) {
  // 100 ns intervals since 1601-01-01.
  const std::uint64_t epoch_diff = 11644473600ull;
  // One second and 500 ns after 1970 gives 11644473601 * 10000000 + 5 = 116444736010000005, which
  // the return splits into two 32-bit halves. A time before 1970 wraps when cast, and adding the
  // difference wraps it back.
  std::uint64_t v = (static_cast<std::uint64_t>(ts.tv_sec) + epoch_diff) * 10000000ull +
                    static_cast<std::uint64_t>(ts.tv_nsec) / 100;
  return FILETIME{static_cast<DWORD>(v & 0xFFFFFFFFu), static_cast<DWORD>(v >> 32)};
}

DWORD attributes_of(const struct stat& st) {
  DWORD a = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  // Read-only means that nobody has a write bit, not that this process may not write.
  if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) a |= FILE_ATTRIBUTE_READONLY;
  return a;
}

void fill_find_data(WIN32_FIND_DATAA& d, const std::string& name, const struct stat& st) {
  // Clears the fields not set below as well, so no stack bytes reach the caller through the
  // struct.
  std::memset(&d, 0, sizeof d);
  d.dwFileAttributes = attributes_of(st);
  // st_ctim is the time of the last status change, the nearest value struct stat has to a creation
  // time.
  d.ftCreationTime = to_filetime(st.st_ctim);
  d.ftLastAccessTime = to_filetime(st.st_atim);
  d.ftLastWriteTime = to_filetime(st.st_mtim);
  std::uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::uint64_t>(st.st_size);
  d.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  d.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  // A name longer than cFileName is cut, and the terminator is kept.
  std::snprintf(d.cFileName, sizeof d.cFileName, "%s", name.c_str());
}

// Sets the error itself, so callers just return their own failure value. The table keeps ownership
// of the object.
FileObject* file_of(HANDLE h) {
  FileObject* f = files().get(reinterpret_cast<std::uintptr_t>(h));
  if (!f) SetLastError(ERROR_INVALID_HANDLE);
  return f;
}

// Counts the folder syncs that succeeded in MoveFileExA.
std::uint64_t g_folder_syncs = 0;

}  // namespace

void fail_next_file_op(FileOp op, DWORD error) { faults()[op] = error; }
void clear_file_faults() { faults().clear(); }
std::uint64_t folder_sync_count() { return g_folder_syncs; }

int close_file_handle(HANDLE h) {
  auto v = reinterpret_cast<std::uintptr_t>(h);
  // Returns before taking a fault or setting an error, since CloseHandle goes on to try the value
  // as a mutex.
  if (!files().get(v)) return -1;
  if (take_fault(FileOp::Close)) return 0;  // the handle stays open
  // The handle leaves the table before the descriptor is closed, so it is gone even if ::close
  // reports an error. FileObject has no destructor, which is why the descriptor is closed by hand.
  std::unique_ptr<FileObject> obj = files().remove(v);
  // An interrupted close counts as closed: Linux has released the descriptor by then, and a second
  // close could hit one reused elsewhere.
  if (::close(obj->fd) != 0 && errno != EINTR) {
    SetLastError(error_from_errno(errno));
    return 0;
  }
  return 1;
}

bool is_file_handle(HANDLE h) { return files().get(reinterpret_cast<std::uintptr_t>(h)) != nullptr; }

}  // namespace platform

namespace platform {
namespace {
std::function<void(const char*, DWORD, bool)> g_open_hook;
}  // namespace
void set_file_open_hook(std::function<void(const char* game_path, DWORD access, bool opened)> hook) {
  g_open_hook = std::move(hook);
}
}  // namespace platform

using namespace platform;

namespace {
HANDLE create_file(LPCSTR name, DWORD access, DWORD share, DWORD disposition);
}  // namespace

// The security attributes, flags and template handle have no effect. The work is in create_file,
// so that the hook sees the outcome of each of its many returns.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES, DWORD disposition,
                   DWORD, HANDLE) {
  HANDLE h = create_file(name, access, share, disposition);
  if (g_open_hook) {
    // The hook may itself make calls that set the last error; the caller must still see the one
    // from the open.
    const DWORD error = GetLastError();
    g_open_hook(name ? name : "", access, h != INVALID_HANDLE_VALUE);
    SetLastError(error);
  }
  return h;
}

namespace {
// Checks run from the arguments to the path, the disposition and the sharing rules, and the host
// file is opened, created or cut short after all of them have passed.
HANDLE create_file(LPCSTR name, DWORD access, DWORD share, DWORD disposition) {
  if (!name || !*name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // Taken after the argument checks, so a malformed call does not use up an armed fault.
  if (take_fault(FileOp::Open)) return INVALID_HANDLE_VALUE;
  struct stat st;
  ResolvedPath rp = resolve_path_stat(name, st);
  if (!rp.exists && !rp.parent_exists) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // `st` is valid just when this is true. The value from before the open also decides below
  // whether a listing is stale and which code a success leaves.
  const bool existed = rp.exists;
  if (existed && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  if (!existed && (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (existed && disposition == CREATE_NEW) {
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
  }
  if (existed) {
    bool conflict = false;
    // Looks at handles in this table alone; what other processes hold open is not seen.
    files().for_each([&](std::uintptr_t, const FileObject& f) {
      if (f.dev == st.st_dev && f.ino == st.st_ino && share_conflict(f, access, share)) conflict = true;
    });
    if (conflict) {
      SetLastError(ERROR_SHARING_VIOLATION);
      return INVALID_HANDLE_VALUE;
    }
  }

  int flags = O_CLOEXEC;
  bool rd = access & GENERIC_READ, wr = access & GENERIC_WRITE;
  // A request for neither read nor write still needs a descriptor and gets a read-only one;
  // transfer refuses it later because `access` was stored without either bit.
  flags |= (rd && wr) ? O_RDWR : wr ? O_WRONLY : O_RDONLY;
  if (disposition == CREATE_ALWAYS || disposition == CREATE_NEW || disposition == OPEN_ALWAYS) flags |= O_CREAT;
  // O_EXCL lets the system refuse the open if the file has appeared since the check above.
  if (disposition == CREATE_NEW) flags |= O_EXCL;
  if ((disposition == CREATE_ALWAYS && existed) || disposition == TRUNCATE_EXISTING) flags |= O_TRUNC;
  // POSIX leaves O_TRUNC with a read-only descriptor undefined, so it is refused here.
  // CREATE_ALWAYS without write access therefore works for a new file but not for an existing one.
  if (flags & O_TRUNC && !wr) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  int fd = ::open(rp.host.c_str(), flags, 0644);
  if (fd < 0) {
    SetLastError(error_from_errno(errno));
    return INVALID_HANDLE_VALUE;
  }
  // A new name makes a remembered listing of its folder out of date.
  if (!existed) forget_folder_listing(rp.host);
  // The identity is read from the descriptor because `st` is undefined for a file that was just
  // created.
  struct stat fst;
  fstat(fd, &fst);
  auto obj = std::make_unique<FileObject>();
  obj->fd = fd;
  obj->access = access;
  obj->share = share;
  obj->dev = fst.st_dev;
  obj->ino = fst.st_ino;
  std::uintptr_t h = files().add(std::move(obj));
  // The object has been moved away, so the descriptor is closed through the local copy.
  if (!h) {
    ::close(fd);
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return INVALID_HANDLE_VALUE;
  }
  // The handle is valid in both cases: ERROR_ALREADY_EXISTS only tells the caller that the file
  // was there before, so success is judged by the handle.
  SetLastError(existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                       : ERROR_SUCCESS);
  return reinterpret_cast<HANDLE>(h);
}
}  // namespace

namespace {
// The body both transfer calls share: the handle and its access checked, a
// scripted fault taken, then `move` (::read or ::write) repeated until the
// whole count has passed, end of file or an error; `moved` is what passed.
// A read stops at end of file (a zero return); a write never returns zero.
template <class Buffer, class Move>
BOOL transfer(HANDLE file, DWORD access, FileOp op, Buffer* buffer, DWORD count, LPDWORD moved, Move move) {
  // Cleared before the first check, so a caller that ignores the result does not read an old
  // count.
  if (moved) *moved = 0;
  FileObject* f = file_of(file);
  if (!f) return FALSE;
  if (!(f->access & access)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (take_fault(op)) return FALSE;
  DWORD done = 0;
  // POSIX may pass less than asked: for 100 bytes that come as 60 and 40, the second round starts
  // at buffer + 60. A count of zero succeeds without a system call.
  while (done < count) {
    ssize_t n = move(f->fd, buffer + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetLastError(error_from_errno(errno));
      // The bytes that passed before the error are still reported, and the file position has moved
      // past them.
      if (moved) *moved = done;
      return FALSE;
    }
    // End of file is a success with a smaller count, so callers must compare `moved` with what
    // they asked for.
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  if (moved) *moved = done;
  return TRUE;
}
}  // namespace

// The overlapped argument is ignored: the transfer blocks and starts at the descriptor's current
// position.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD to_read, LPDWORD read, LPOVERLAPPED) {
  return transfer(file, GENERIC_READ, FileOp::Read, static_cast<char*>(buffer), to_read, read,
                  [](int fd, char* p, DWORD n) { return ::read(fd, p, n); });
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD to_write, LPDWORD written, LPOVERLAPPED) {
  return transfer(file, GENERIC_WRITE, FileOp::Write, static_cast<const char*>(buffer), to_write, written,
                  [](int fd, const char* p, DWORD n) { return ::write(fd, p, n); });
}

BOOL FlushFileBuffers(HANDLE file) {
  FileObject* f = file_of(file);
  if (!f) return FALSE;
  if (::fsync(f->fd) != 0) {
    SetLastError(error_from_errno(errno));
    return FALSE;
  }
  return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distance_high, DWORD method) {
  FileObject* f = file_of(file);
  if (!f) return INVALID_SET_FILE_POINTER;
  if (method > FILE_END) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (take_fault(FileOp::Seek)) return INVALID_SET_FILE_POINTER;
  // With a high part the two halves form one signed 64-bit distance: high 1 and low 0 is
  // 4294967296, high -1 and low -1 is -1. The low half goes through an unsigned type, or its sign
  // would overwrite the high half. Without a high part, `distance` is signed by itself.
  std::int64_t dist = distance_high
                          ? static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(*distance_high)) << 32) |
                                                      static_cast<std::uint32_t>(distance))
                          : static_cast<std::int64_t>(distance);
  int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : SEEK_END;
  // Kept because finding the end below moves the descriptor's position, and a refused seek must
  // put it back.
  off_t cur = lseek(f->fd, 0, SEEK_CUR);
  off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? cur : lseek(f->fd, 0, SEEK_END);
  if (base + dist < 0) {
    lseek(f->fd, cur, SEEK_SET);
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  off_t pos = lseek(f->fd, static_cast<off_t>(base + dist), SEEK_SET);
  if (pos < 0) {
    SetLastError(error_from_errno(errno));
    return INVALID_SET_FILE_POINTER;
  }
  if (distance_high) *distance_high = static_cast<LONG>(static_cast<std::uint64_t>(pos) >> 32);
  // A low half of 0xFFFFFFFF equals INVALID_SET_FILE_POINTER, so callers need the cleared error to
  // tell a position from a failure.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(static_cast<std::uint64_t>(pos) & 0xFFFFFFFFu);
}

DWORD GetFileSize(HANDLE file, LPDWORD size_high) {
  FileObject* f = file_of(file);
  if (!f) return INVALID_FILE_SIZE;
  if (take_fault(FileOp::Size)) return INVALID_FILE_SIZE;
  struct stat st;
  if (fstat(f->fd, &st) != 0) {
    SetLastError(error_from_errno(errno));
    return INVALID_FILE_SIZE;
  }
  std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  if (size_high) *size_high = static_cast<DWORD>(size >> 32);
  // Cleared for the same reason: a size whose low half is 0xFFFFFFFF looks like INVALID_FILE_SIZE.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

BOOL DeleteFileA(LPCSTR name) {
  ResolvedPath rp = resolve_path(name);
  if (!rp.exists) {
    SetLastError(rp.parent_exists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  // unlink refuses a folder, with EISDIR or EPERM by platform; both become access denied.
  if (::unlink(rp.host.c_str()) != 0) {
    SetLastError(error_from_errno(errno));
    return FALSE;
  }
  forget_folder_listing(rp.host);
  return TRUE;
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  ResolvedPath a = resolve_path(from);
  ResolvedPath b = resolve_path(to);
  if (!a.exists) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (!b.parent_exists) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  // rename replaces an existing target without asking, so the missing flag has to be caught here.
  if (b.exists && !(flags & MOVEFILE_REPLACE_EXISTING)) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (::rename(a.host.c_str(), b.host.c_str()) != 0) {
    SetLastError(error_from_errno(errno));
    return FALSE;
  }
  // The name left one folder and entered another, so both listings are stale.
  forget_folder_listing(a.host);
  forget_folder_listing(b.host);
  if (flags & MOVEFILE_WRITE_THROUGH) {
    // The new name lives in the folder's own data: without this a power
    // loss may leave the old name.
    const std::size_t slash = b.host.rfind('/');
    // For "save/a.dat" this is "save/"; a name without a slash lies in the current folder.
    const std::string dir = slash == std::string::npos ? std::string(".") : b.host.substr(0, slash + 1);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    // Saved before ::close, which may overwrite errno.
    const int err = errno;
    if (fd >= 0) ::close(fd);
    // The rename has already happened here: FALSE then means that its durability is unknown, not
    // that the old name is still there.
    if (!synced) {
      SetLastError(error_from_errno(err));
      return FALSE;
    }
    ++g_folder_syncs;
  }
  return TRUE;
}

BOOL CreateDirectoryA(LPCSTR name, LPSECURITY_ATTRIBUTES) {
  ResolvedPath rp = resolve_path(name);
  if (rp.exists) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (!rp.parent_exists) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (::mkdir(rp.host.c_str(), 0755) != 0) {
    SetLastError(error_from_errno(errno));
    return FALSE;
  }
  forget_folder_listing(rp.host);
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR name) {
  ResolvedPath rp = resolve_path(name);
  struct stat st;
  // The second stat also covers a file that vanished after its path was resolved.
  if (!rp.exists || stat(rp.host.c_str(), &st) != 0) {
    SetLastError(rp.parent_exists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  return attributes_of(st);
}

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string p = pattern;
  // The folder part resolves like any path; the last component is the pattern.
  std::size_t cut = std::string::npos;
  // Finds the last separator while stepping over double-byte characters. In code page 932 the
  // second byte may be 0x5C, the backslash: in the pair 0x83 0x5C it belongs to the character and
  // must not cut the path.
  for (std::size_t i = 0; i < p.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      ++i;
      continue;
    }
    if (c == '\\' || c == '/') cut = i;
  }
  // "data\*.dat" splits into "data\" and "*.dat"; a pattern with no separator is searched in the
  // program's folder.
  std::string dir_part = cut == std::string::npos ? std::string() : p.substr(0, cut + 1);
  std::string name_part = cut == std::string::npos ? p : p.substr(cut + 1);
  std::string host_dir;
  if (dir_part.empty()) {
    host_dir = program_dir();
  } else {
    ResolvedPath rd = resolve_path(dir_part.c_str());
    struct stat st;
    if (!rd.exists || stat(rd.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return INVALID_HANDLE_VALUE;
    }
    host_dir = rd.host;
    // Names are appended directly to host_dir for stat, so it has to end in a slash.
    if (host_dir.back() != '/') host_dir += '/';
  }
  if (name_part.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::vector<std::string> names;
  // A folder that cannot be read leaves the list empty, and the call ends as "file not found".
  if (DIR* d = opendir(host_dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (cp932_wildcard_match(name_part, n)) names.push_back(n);
    }
    closedir(d);
  }
  // Dot entries first, then names in byte order: the same listing every run.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    bool da = a == "." || a == "..", db = b == "." || b == "..";
    if (da != db) return da;
    return a < b;
  });
  auto obj = std::make_unique<FindObject>();
  for (const std::string& n : names) {
    struct stat st;
    // An entry that cannot be examined, such as a dangling link or a file deleted since the
    // listing, is left out.
    if (stat((host_dir + n).c_str(), &st) != 0) continue;
    WIN32_FIND_DATAA fd;
    fill_find_data(fd, n, st);
    obj->entries.push_back(fd);
  }
  if (obj->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  *data = obj->entries[0];
  // Entry 0 has just been given to the caller, so FindNextFileA goes on with entry 1.
  obj->next = 1;
  std::uintptr_t h = finds().add(std::move(obj));
  SetLastError(ERROR_SUCCESS);
  return reinterpret_cast<HANDLE>(h);
}

BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data) {
  FindObject* f = finds().get(reinterpret_cast<std::uintptr_t>(find));
  if (!f || !data) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The normal end of a search; the handle stays open until FindClose.
  if (f->next >= f->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *data = f->entries[f->next++];
  return TRUE;
}

BOOL FindClose(HANDLE find) {
  // remove hands back the owning pointer, which is dropped at once and frees the listing.
  if (!finds().remove(reinterpret_cast<std::uintptr_t>(find))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
