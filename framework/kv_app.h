// The application object: one instance for the whole run.
#pragma once

#include <string>

#include "platform/win32.h"

class kvCApp {
 public:
  // Creates the named mutex "KRZ_MUT_GETWIN" that guards window lookups.
  kvCApp();
  ~kvCApp();
  kvCApp(const kvCApp&) = delete;
  kvCApp& operator=(const kvCApp&) = delete;

  // The folder of the program's file: drive and folder with a trailing '\'.
  static void GetModuleDir(std::string& out);

  HINSTANCE GetInstance() const { return instance_; }
  HANDLE GetWindowMutex() const { return window_mutex_; }

 private:
  HINSTANCE instance_ = nullptr;  // null: the program's own module
  HANDLE window_mutex_ = nullptr;
};

// The one application object, made on first use.
kvCApp& kv_app();
