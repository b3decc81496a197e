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
// ANSI code page).  Flags is 0 or NVIEWLIB_BESIDE_OTHERS.  Returns 0 when the
// file is missing, unreadable, of an unsupported format or too large to
// decode.
typedef NViewBitmapHandle (*NViewLibLoadProc)(const char* fileName, int flags);
// Releases a handle returned by NViewLibLoad; 0 is allowed and ignored.
typedef void (*NViewLibFreeProc)(NViewBitmapHandle bitmap);

// Flags of NViewLibLoad.  0: the decode runs alone, with the file's limits as
// the decoder's own (any number of threads may call, one decode at a time).
// NVIEWLIB_BESIDE_OTHERS: the decode runs at the same time as other such
// decodes, within the same limits for each file; it may refuse a picture that
// a call with 0 decodes (the caller then makes that call), never the reverse,
// and what it decodes is the same bitmap as that call's.
#define NVIEWLIB_BESIDE_OTHERS 1

// The most decodes with NVIEWLIB_BESIDE_OTHERS that were under way at the
// same time since the module was loaded.  Optional: a module without it is
// used all the same.
typedef int (*NViewLibMostBesideProc)(void);

// The size of the picture that NViewLibLoad decodes from FileName, read from
// the file's header without decoding it: 1 with *Width and *Height set, 0 when
// the header does not tell it (a missing file, no supported format, a header
// beyond the file's first bytes).  The picture decoded may be smaller (a GIF's
// first image on a larger screen), never larger: a decode with
// NVIEWLIB_BESIDE_OTHERS refuses a larger one, and one whose size the header
// does not tell.  Optional, as NViewLibMostBeside.
typedef int (*NViewLibPictureSizeProc)(const char* fileName, int* width, int* height);

#define NVIEWLIB_LOAD_NAME "NViewLibLoad"
#define NVIEWLIB_FREE_NAME "NViewLibFree"
#define NVIEWLIB_MOST_BESIDE_NAME "NViewLibMostBeside"
#define NVIEWLIB_PICTURE_SIZE_NAME "NViewLibPictureSize"

#ifdef __cplusplus
}
#endif
