/*
 * Finds a shared library beside the executable, binds its entry points and forwards calls to them.
 * The path search feeds one static record, filled at the first forwarded call that needs it and
 * shared by the later ones. An entry point that could not be bound stays null, and the wrappers
 * then return a failure value or do nothing.
 */
#include "NViewLib.h"

#include "SysUtils.h"

#include <dirent.h>
#include <dlfcn.h>
#include <strings.h>
#include <sys/stat.h>

namespace glimmerand {

namespace {

// stat follows symbolic links, so a link to a regular file counts as a file.
bool IsFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

struct Module {
  void* Handle = nullptr;
  NViewLibLoadProc Load = nullptr;
  NViewLibFreeProc Free = nullptr;
  NViewLibMostBesideProc MostBeside = nullptr;
  NViewLibPictureSizeProc PictureSize = nullptr;
};

// The module is never unloaded: bitmaps made by it may outlive every caller.
const Module& TheModule() {
  // Initialised once even if several threads arrive together; a failed load is kept too, so it is
  // not tried again in this process.
  static const Module module = [] {
    Module m;
    std::string path = NViewLibPath();
    if (path.empty()) return m;
    m.Handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m.Handle) return m;
    m.Load = reinterpret_cast<NViewLibLoadProc>(::dlsym(m.Handle, NVIEWLIB_LOAD_NAME));
    m.Free = reinterpret_cast<NViewLibFreeProc>(::dlsym(m.Handle, NVIEWLIB_FREE_NAME));
    // The two count only as a pair, since a bitmap that cannot be released must not be made.
    if (!m.Load || !m.Free) m.Load = nullptr, m.Free = nullptr;
    if (m.Load) {
      m.MostBeside =
          reinterpret_cast<NViewLibMostBesideProc>(::dlsym(m.Handle, NVIEWLIB_MOST_BESIDE_NAME));
      m.PictureSize =
          reinterpret_cast<NViewLibPictureSizeProc>(::dlsym(m.Handle, NVIEWLIB_PICTURE_SIZE_NAME));
    }
    return m;
  }();
  return module;
}

}  // namespace

std::string NViewLibPath() { return NViewLibPathIn(ExeDirectoryNative()); }

std::string NViewLibPathIn(std::string dir) {
  if (dir.empty()) return std::string();
  if (dir.back() != '/') dir += '/';
  // The exact spelling wins; otherwise the first match in directory order, which is unspecified,
  // is taken.
  if (IsFile(dir + NViewLibFileName)) return dir + NViewLibFileName;
  std::string found;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* entry = ::readdir(d)) {
      if (::strcasecmp(entry->d_name, NViewLibFileName) == 0 && IsFile(dir + entry->d_name)) {
        found = dir + entry->d_name;
        break;
      }
    }
    ::closedir(d);
  }
  return found;
}

NViewBitmapHandle NViewLibLoad(const std::string& fileName, int flags) {
  const Module& module = TheModule();
  return module.Load ? module.Load(fileName.c_str(), flags) : nullptr;
}

void NViewLibFree(NViewBitmapHandle bitmap) {
  if (!bitmap) return;
  const Module& module = TheModule();
  if (module.Free) module.Free(bitmap);
}

bool NViewLibPictureSize(const std::string& fileName, int& width, int& height) {
  const Module& module = TheModule();
  // Locals keep the caller's width and height unchanged on failure.
  int w = 0, h = 0;
  if (!module.PictureSize || !module.PictureSize(fileName.c_str(), &w, &h)) return false;
  width = w;
  height = h;
  return true;
}

int NViewLibMostBeside() {
  const Module& module = TheModule();
  return module.MostBeside ? module.MostBeside() : -1;
}

}  // namespace glimmerand
