/*
 * Provides the application object, which owns a named mutex for its lifetime, and finds the
 * program's folder.
 */
#include "kv_app.h"

#include <cstring>

kvCApp::kvCApp() { window_mutex_ = CreateMutexA(nullptr, FALSE, "KRZ_MUT_GETWIN"); }

kvCApp::~kvCApp() {
  if (window_mutex_) CloseHandle(window_mutex_);
}

void kvCApp::GetModuleDir(std::string& out) {
  char buf[259] = {};
  GetModuleFileNameA(nullptr, buf, sizeof buf);
  // Drive ("C:") and folder up to the last separator, joined.
  std::string path = buf;
  std::string drive;
  // "C:\app\x.exe" splits into "C:" and "\app\x.exe", giving "C:\app\"; without a separator only
  // the drive remains.
  if (path.size() >= 2 && path[1] == ':') {
    drive = path.substr(0, 2);
    path = path.substr(2);
  }
  std::size_t cut = path.find_last_of("\\/");
  out = drive + (cut == std::string::npos ? std::string() : path.substr(0, cut + 1));
}

kvCApp& kv_app() {
  static kvCApp app;
  return app;
}
