// The close request a window manager sends: WM_DELETE_WINDOW to a top-level
// window.  Kept apart because Xlib's macros clash with Qt and GoogleTest.
#pragma once

#include <string>

namespace glimmerand::e2e {

bool SendCloseRequest(const std::string& display, unsigned long window);

}  // namespace glimmerand::e2e
