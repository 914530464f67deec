// Named mutexes. Within the process a name maps to one object shared by all
// its handles. Across processes the name is an abstract local socket: the
// first process to bind it holds the name, a second sees it taken, and the
// kernel drops it when the holding process ends, however it ends.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/handle_table.h"
#include "platform/win_kernel.h"
#include "kernel_internal.h"

namespace platform {

namespace {

struct MutexObject {
  std::string name;
  int socket_fd = -1;  // holds the name for other processes
  int handles = 0;
  int owner_count = 0;  // recursive ownership by the one thread
};

struct MutexHandle {
  std::shared_ptr<MutexObject> object;
};

HandleTable<MutexHandle>& handles() {
  static HandleTable<MutexHandle> t(HandleKind::Mutex);
  return t;
}

std::map<std::string, std::weak_ptr<MutexObject>>& named() {
  static std::map<std::string, std::weak_ptr<MutexObject>> m;
  return m;
}

std::string& scope() {
  static std::string s;
  return s;
}

// The socket address of a mutex name, per user (and per scope, when one is
// set): "\0morvel4-mutex-<uid>-[<scope>-]<name>". Long names are shortened
// to a hash so the address always fits.
sockaddr_un address_of(const std::string& name, socklen_t& len) {
  sockaddr_un a;
  std::memset(&a, 0, sizeof a);
  a.sun_family = AF_UNIX;
  std::string tag = "morvel4-mutex-" + std::to_string(getuid()) + "-";
  if (!scope().empty()) tag += scope() + "-";
  std::string key = name;
  if (tag.size() + key.size() > sizeof(a.sun_path) - 2) {
    // Appended rather than concatenated: GCC 12 at -O3 reports a false
    // overlap of "h" + a temporary string (-Wrestrict).
    key.assign(1, 'h');
    key.append(std::to_string(std::hash<std::string>{}(name)));
  }
  std::string full = tag + key;
  std::memcpy(a.sun_path + 1, full.data(), full.size());
  len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + full.size());
  return a;
}

// Binds the name: the socket on success, -1 when another process holds it.
int bind_name(const std::string& name) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -2;
  socklen_t len;
  sockaddr_un a = address_of(name, len);
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0) {
    int e = errno;
    close(fd);
    return e == EADDRINUSE ? -1 : -2;
  }
  return fd;
}

HANDLE add_handle(std::shared_ptr<MutexObject> obj) {
  obj->handles++;
  auto h = std::make_unique<MutexHandle>();
  h->object = std::move(obj);
  return reinterpret_cast<HANDLE>(handles().add(std::move(h)));
}

MutexObject* mutex_of(HANDLE h) {
  MutexHandle* mh = handles().get(reinterpret_cast<std::uintptr_t>(h));
  return mh ? mh->object.get() : nullptr;
}

}  // namespace

void set_mutex_scope(const std::string& s) { scope() = s; }

int close_mutex_handle(HANDLE h) {
  std::unique_ptr<MutexHandle> mh = handles().remove(reinterpret_cast<std::uintptr_t>(h));
  if (!mh) return -1;
  MutexObject& o = *mh->object;
  if (--o.handles == 0) {
    if (o.socket_fd >= 0) close(o.socket_fd);
    o.socket_fd = -1;
    if (!o.name.empty()) named().erase(o.name);
  }
  return 1;
}

}  // namespace platform

using namespace platform;

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initial_owner, LPCSTR name) {
  std::string n = name ? name : "";
  if (!n.empty()) {
    auto it = named().find(n);
    if (it != named().end()) {
      if (auto existing = it->second.lock()) {
        HANDLE h = add_handle(existing);
        SetLastError(ERROR_ALREADY_EXISTS);
        return h;
      }
    }
  }
  auto obj = std::make_shared<MutexObject>();
  obj->name = n;
  bool exists_elsewhere = false;
  if (!n.empty()) {
    int fd = bind_name(n);
    if (fd == -1) exists_elsewhere = true;
    obj->socket_fd = fd >= 0 ? fd : -1;
    named()[n] = obj;
  }
  // An existing mutex is opened, never taken over: the owner flag only
  // applies to a new one.
  if (initial_owner && !exists_elsewhere) obj->owner_count = 1;
  HANDLE h = add_handle(obj);
  SetLastError(exists_elsewhere ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

HANDLE OpenMutexA(DWORD, BOOL, LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto it = named().find(name);
  if (it != named().end()) {
    if (auto existing = it->second.lock()) return add_handle(existing);
  }
  int fd = bind_name(name);
  if (fd >= 0) {
    // Nobody holds the name: there is no such mutex.
    close(fd);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  if (fd == -2) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  auto obj = std::make_shared<MutexObject>();
  obj->name = name;
  named()[name] = obj;
  return add_handle(obj);
}

BOOL ReleaseMutex(HANDLE mutex) {
  MutexObject* o = mutex_of(mutex);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (o->owner_count == 0) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  o->owner_count--;
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE object, DWORD) {
  // One thread: a mutex is always free for it (ownership is recursive).
  MutexObject* o = mutex_of(object);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  o->owner_count++;
  return WAIT_OBJECT_0;
}
