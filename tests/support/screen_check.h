// The gallery and the layout test of every dialog as drawn, in the tests:
// a test opens a dialog in a typical state and calls screens::look() once
// it has painted (or adds screens::shoot() as the dialog's responder). The
// picture goes into the build's gallery/ folder (MORVEL_GALLERY_OUT names
// another), and every layout fault of support/screen_layout.h that is not
// awaited fails the test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <string>

#include "platform/dialog_responders.h"
#include "support/screen_layout.h"

namespace screens {

inline std::string gallery_dir() {
  const char* env = getenv("MORVEL_GALLERY_OUT");
  if (env && *env) return env;
  return ::morvel_test::build_path("gallery");
}

inline void look(HWND dialog, const std::string& what) {
  std::string error;
  EXPECT_FALSE(write_picture(gallery_dir(), dialog, what, &error).empty()) << error;
  for (const std::string& f : unawaited_faults(dialog, what)) ADD_FAILURE() << f;
}

// A responder that sets dialog `template_id` up with `before` (clicks, a
// selection), looks at it as `what` once it has painted and ends it with
// `result`.
inline platform::DialogResponder shoot(int template_id, const std::string& what,
                                       std::function<void(HWND)> before = {}, INT_PTR result = IDCANCEL) {
  platform::DialogResponder r;
  r.template_id = template_id;
  r.on_shown = [what, before](HWND h) {
    if (before) before(h);
    look(h, what);
  };
  r.steps.push_back({platform::DialogStep::Kind::End, static_cast<int>(result)});
  return r;
}

// The same for a message box, by its caption.
inline platform::DialogResponder shoot_box(const std::string& caption, const std::string& what) {
  platform::DialogResponder r;
  r.caption = caption;
  r.on_shown = [what](HWND h) { look(h, what); };
  r.steps.push_back({platform::DialogStep::Kind::Click, IDOK});
  return r;
}

}  // namespace screens
