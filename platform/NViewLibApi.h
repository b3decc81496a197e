// What the program expects of its image library, the run-time module
// "NViewLib.Dll" beside the executable.  The module is loaded with dlopen and
// looked up by the exported names below, so only plain C types cross it.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// A decoded picture at its own size: Height rows of Width pixels, top row
// first, BytesPerLine bytes a row, 4 bytes a pixel in the order blue, green,
// red, alpha (alpha 255 is opaque, not premultiplied).
struct NViewBitmap {
  int Width;
  int Height;
  int BytesPerLine;
  unsigned char* Bits;
};

// A handle to a decoded picture; 0 means that nothing was decoded.
typedef struct NViewBitmap* NViewBitmapHandle;

// Decodes the picture file FileName (a zero-terminated name in the program's
// ANSI code page).  Flags is reserved and 0.  Returns 0 when the file is
// missing, unreadable, of an unsupported format or too large to decode.
typedef NViewBitmapHandle (*NViewLibLoadProc)(const char* fileName, int flags);
// Releases a handle returned by NViewLibLoad; 0 is allowed and ignored.
typedef void (*NViewLibFreeProc)(NViewBitmapHandle bitmap);

#define NVIEWLIB_LOAD_NAME "NViewLibLoad"
#define NVIEWLIB_FREE_NAME "NViewLibFree"

#ifdef __cplusplus
}
#endif
