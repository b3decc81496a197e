#include "Jpeg.h"

#include "Streams.h"
#include "SysUtils.h"

#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

namespace glimmerand {

namespace {

std::function<void(const TJpegDecodeInfo&)>& Observer() {
  static std::function<void(const TJpegDecodeInfo&)> observer;
  return observer;
}

// The most scans a progressive file may have.  Ordinary files have about
// ten.
constexpr int MaxScans = 500;

// The work of a decode, counted in blocks passed over by the scans of the
// file.  A scan is a pass over the blocks of its components, and a scan of
// nothing but empty blocks costs a few bytes whatever their number, so a
// small file of many scans over a huge picture would keep the program busy
// for minutes; the file's size must justify the work.  A refinement scan
// looks at every coefficient of its band in every block it passes, which
// counts as one more block for each eight coefficients.  Every file may do the
// floor's work, far more than any ordinary file of its size needs (about five
// passes over its blocks); beyond it, so many blocks per byte of the file.
constexpr std::int64_t WorkFloor = std::int64_t{1} << 24;
constexpr std::int64_t WorkPerByte = 16;

std::int64_t WorkBudget(std::int64_t fileBytes) {
  return std::max(WorkFloor, std::min(fileBytes, std::int64_t{1} << 40) * WorkPerByte);
}

// libjpeg reports errors through these; they return to the setjmp point of the
// job that runs, so that no C++ exception ever crosses the C library.
struct ErrorManager {
  jpeg_error_mgr Pub;
  std::jmp_buf Jump;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->Jump, 1);
}

// Warnings are recovered from by libjpeg, except that the data ended early
// (the file, or the picture data before a marker): a truncated file is an
// error, not a picture with a grey lower part.
void EmitMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;
  if (cinfo->err->msg_code == JWRN_JPEG_EOF || cinfo->err->msg_code == JWRN_HIT_MARKER)
    ErrorExit(cinfo);
  cinfo->err->num_warnings++;
}

void OutputMessage(j_common_ptr) {}  // nothing is ever printed

void InstallErrorManager(jpeg_compress_struct* c, jpeg_decompress_struct* d, ErrorManager& err) {
  jpeg_error_mgr* pub = jpeg_std_error(&err.Pub);
  pub->error_exit = ErrorExit;
  pub->emit_message = EmitMessage;
  pub->output_message = OutputMessage;
  if (c) c->err = pub;
  if (d) d->err = pub;
}

// Reads the file in blocks, so that no copy of the whole file is held.
struct FileSource {
  jpeg_source_mgr Pub;
  TFileStream* Stream;
  JOCTET Buffer[64 * 1024];
};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr cinfo) {
  auto* src = reinterpret_cast<FileSource*>(cinfo->src);
  std::int64_t n = src->Stream->Read(src->Buffer, sizeof src->Buffer);
  if (n <= 0) {
    WARNMS(cinfo, JWRN_JPEG_EOF);
    src->Buffer[0] = 0xFF;
    src->Buffer[1] = JPEG_EOI;
    n = 2;
  }
  src->Pub.next_input_byte = src->Buffer;
  src->Pub.bytes_in_buffer = static_cast<std::size_t>(n);
  return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
  jpeg_source_mgr* src = cinfo->src;
  if (count <= 0) return;
  while (count > static_cast<long>(src->bytes_in_buffer)) {
    count -= static_cast<long>(src->bytes_in_buffer);
    FillInputBuffer(cinfo);
  }
  src->next_input_byte += count;
  src->bytes_in_buffer -= static_cast<std::size_t>(count);
}

// Counts the work of each scan as it starts, before its data is decoded, and
// ends the decode when the file's work budget or the scan limit is passed.
struct WorkMonitor {
  jpeg_progress_mgr Pub;
  std::int64_t Budget = 0;
  std::int64_t Done = 0;
  int CountedScan = 0;
};

void LimitWork(j_common_ptr common) {
  auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
  auto* monitor = reinterpret_cast<WorkMonitor*>(cinfo->progress);
  if (cinfo->input_scan_number > MaxScans) ERREXIT(cinfo, JERR_BAD_PROGRESSION);
  if (cinfo->input_scan_number == monitor->CountedScan || cinfo->comps_in_scan <= 0) return;
  monitor->CountedScan = cinfo->input_scan_number;
  std::int64_t blocks = 0;
  if (cinfo->comps_in_scan == 1) {
    const jpeg_component_info* component = cinfo->cur_comp_info[0];
    blocks = static_cast<std::int64_t>(component->width_in_blocks) * component->height_in_blocks;
  } else {
    blocks = static_cast<std::int64_t>(cinfo->MCUs_per_row) * cinfo->MCU_rows_in_scan *
             cinfo->blocks_in_MCU;
  }
  const std::int64_t perBlock =
      cinfo->progressive_mode && cinfo->Ah != 0 ? 1 + (cinfo->Se - cinfo->Ss + 1) / 8 : 1;
  monitor->Done += blocks * perBlock;
  if (monitor->Done > monitor->Budget) ERREXIT(cinfo, JERR_BAD_PROGRESSION);
}

// The memory that libjpeg keeps for the coefficients of every block until
// the last scan, in a file of several scans (JPEG_MAX_DIMENSION keeps the
// product far from overflowing): 64 coefficients of 2 bytes a block.
std::int64_t CoefficientBytes(j_decompress_ptr cinfo) {
  if (!cinfo->progressive_mode && cinfo->comps_in_scan >= cinfo->num_components) return 0;
  std::int64_t blocks = 0;
  for (int c = 0; c < cinfo->num_components; ++c) {
    const jpeg_component_info& component = cinfo->comp_info[c];
    const std::int64_t h = component.h_samp_factor, v = component.v_samp_factor;
    blocks += (component.width_in_blocks + h - 1) / h * h *
              ((component.height_in_blocks + v - 1) / v * v);
  }
  return blocks * static_cast<std::int64_t>(sizeof(JBLOCK));
}

// Everything one decode needs lives here, in memory owned by the caller, so
// that a jump back from an error skips no destructor.
struct DecodeJob {
  jpeg_decompress_struct Info;
  ErrorManager Error;
  FileSource Source;
  WorkMonitor Progress{};
  int CoverWidth = 0;
  int CoverHeight = 0;
  std::int64_t MaxImagePixels = 0;  // the most pixels of the picture itself, whatever the scale
  std::int64_t PixelBudget = 0;     // the most pixels decoded, from the file's size
  std::int64_t MemoryBudget = 0;    // all the memory of the decode, from the file's size
  QImage* Output = nullptr;
  int ErrorCode = 0;
};

void CmykToRgb32(const JSAMPLE* cmyk, uchar* rgb32, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb32 += 4) {
    int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    rgb32[0] = static_cast<uchar>(y * k / 255);
    rgb32[1] = static_cast<uchar>(m * k / 255);
    rgb32[2] = static_cast<uchar>(c * k / 255);
    rgb32[3] = 0xFF;
  }
}

// Returns false with job.ErrorCode set when libjpeg (or the size check) fails.
bool RunDecode(DecodeJob& job) {
  jpeg_decompress_struct* cinfo = &job.Info;
  InstallErrorManager(nullptr, cinfo, job.Error);
  if (setjmp(job.Error.Jump)) {
    job.ErrorCode = job.Error.Pub.msg_code;
    jpeg_destroy_decompress(cinfo);
    return false;
  }
  jpeg_create_decompress(cinfo);
  job.Source.Pub.init_source = InitSource;
  job.Source.Pub.fill_input_buffer = FillInputBuffer;
  job.Source.Pub.skip_input_data = SkipInputData;
  job.Source.Pub.resync_to_restart = jpeg_resync_to_restart;
  job.Source.Pub.term_source = TermSource;
  job.Source.Pub.bytes_in_buffer = 0;
  job.Source.Pub.next_input_byte = nullptr;
  cinfo->src = &job.Source.Pub;
  job.Progress.Pub.progress_monitor = LimitWork;
  cinfo->progress = &job.Progress.Pub;

  jpeg_read_header(cinfo, TRUE);
  if (static_cast<std::int64_t>(cinfo->image_width) * cinfo->image_height > job.MaxImagePixels)
    ERREXIT1(cinfo, JERR_IMAGE_TOO_BIG, 0);
  const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
  cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  cinfo->scale_denom = 8;
  cinfo->scale_num = 8;
  if (job.CoverWidth > 0 && job.CoverHeight > 0) {
    for (unsigned num = 1; num <= 8; ++num) {
      cinfo->scale_num = num;
      jpeg_calc_output_dimensions(cinfo);
      if (cinfo->output_width >= static_cast<JDIMENSION>(job.CoverWidth) &&
          cinfo->output_height >= static_cast<JDIMENSION>(job.CoverHeight))
        break;
    }
  }
  jpeg_calc_output_dimensions(cinfo);
  const std::int64_t pixels = static_cast<std::int64_t>(cinfo->output_width) * cinfo->output_height;
  if (pixels <= 0 || pixels > job.PixelBudget) ERREXIT1(cinfo, JERR_IMAGE_TOO_BIG, 0);
  // The picture made here and libjpeg's own memory, its coefficients above
  // all, share the decode's memory budget.
  const std::int64_t pictureBytes = pixels * 4;
  if (pictureBytes + CoefficientBytes(cinfo) > job.MemoryBudget)
    ERREXIT1(cinfo, JERR_IMAGE_TOO_BIG, 0);
  cinfo->mem->max_memory_to_use = static_cast<long>(job.MemoryBudget - pictureBytes);
  *job.Output = QImage(static_cast<int>(cinfo->output_width),
                       static_cast<int>(cinfo->output_height), QImage::Format_RGB32);
  if (job.Output->isNull()) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);

  jpeg_start_decompress(cinfo);
  JSAMPARRAY cmykRow = cmyk ? (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo),
                                                          JPOOL_IMAGE, cinfo->output_width * 4, 1)
                            : nullptr;
  while (cinfo->output_scanline < cinfo->output_height) {
    uchar* line = job.Output->scanLine(static_cast<int>(cinfo->output_scanline));
    if (cmyk) {
      jpeg_read_scanlines(cinfo, cmykRow, 1);
      CmykToRgb32(cmykRow[0], line, cinfo->output_width, cinfo->saw_Adobe_marker);
    } else {
      JSAMPROW row = line;
      jpeg_read_scanlines(cinfo, &row, 1);
    }
  }
  jpeg_finish_decompress(cinfo);
  jpeg_destroy_decompress(cinfo);
  return true;
}

QImage Decode(const std::string& fileName, int coverWidth, int coverHeight,
              std::int64_t maxPixels) {
  TFileStream stream(fileName, TFileStream::fmOpenRead);
  auto job = std::make_unique<DecodeJob>();
  QImage image;
  job->Source.Stream = &stream;
  job->CoverWidth = coverWidth;
  job->CoverHeight = coverHeight;
  job->MaxImagePixels = maxPixels;
  job->PixelBudget = PixelBudget(JpegPixelBudget, stream.Size());
  job->MemoryBudget = DecodeMemoryBudget(stream.Size());
  job->Progress.Budget = WorkBudget(stream.Size());
  job->Output = &image;
  if (!RunDecode(*job)) throw EJPEG(msg::JpegError(job->ErrorCode));
  if (const auto& observer = Observer()) {
    TJpegDecodeInfo info;
    info.FileName = fileName;
    info.ImageWidth = static_cast<int>(job->Info.image_width);
    info.ImageHeight = static_cast<int>(job->Info.image_height);
    info.OutputWidth = image.width();
    info.OutputHeight = image.height();
    observer(info);
  }
  return image;
}

// Collects the encoded bytes in a growing malloc'ed block that the job owns
// whatever happens, so that an error can never free it twice.
struct MemoryDestination {
  jpeg_destination_mgr Pub;
  unsigned char* Data;
  std::size_t Capacity;
  std::size_t Size;
};

void InitDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
  dest->Capacity = 64 * 1024;
  dest->Data = static_cast<unsigned char*>(std::malloc(dest->Capacity));
  if (!dest->Data) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
  dest->Pub.next_output_byte = dest->Data;
  dest->Pub.free_in_buffer = dest->Capacity;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
  std::size_t used = dest->Capacity;
  auto* grown = static_cast<unsigned char*>(std::realloc(dest->Data, used * 2));
  if (!grown) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
  dest->Data = grown;
  dest->Capacity = used * 2;
  dest->Pub.next_output_byte = dest->Data + used;
  dest->Pub.free_in_buffer = dest->Capacity - used;
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
  dest->Size = dest->Capacity - dest->Pub.free_in_buffer;
}

struct EncodeJob {
  jpeg_compress_struct Info;
  ErrorManager Error;
  MemoryDestination Destination{};
  const QImage* Input = nullptr;
  int Quality = 90;
  int ErrorCode = 0;
};

bool RunEncode(EncodeJob& job) {
  jpeg_compress_struct* cinfo = &job.Info;
  InstallErrorManager(cinfo, nullptr, job.Error);
  if (setjmp(job.Error.Jump)) {
    job.ErrorCode = job.Error.Pub.msg_code;
    jpeg_destroy_compress(cinfo);
    return false;
  }
  jpeg_create_compress(cinfo);
  job.Destination.Pub.init_destination = InitDestination;
  job.Destination.Pub.empty_output_buffer = EmptyOutputBuffer;
  job.Destination.Pub.term_destination = TermDestination;
  cinfo->dest = &job.Destination.Pub;
  cinfo->image_width = static_cast<JDIMENSION>(job.Input->width());
  cinfo->image_height = static_cast<JDIMENSION>(job.Input->height());
  cinfo->input_components = 4;
  cinfo->in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, job.Quality, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  while (cinfo->next_scanline < cinfo->image_height) {
    JSAMPROW row =
        const_cast<JSAMPLE*>(job.Input->constScanLine(static_cast<int>(cinfo->next_scanline)));
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  jpeg_destroy_compress(cinfo);
  return true;
}

}  // namespace

void SetJpegDecodeObserver(std::function<void(const TJpegDecodeInfo&)> observer) {
  Observer() = std::move(observer);
}

QImage DecodeJpegFile(const std::string& fileName, std::int64_t maxPixels) {
  return Decode(fileName, 0, 0, maxPixels);
}

QImage DecodeJpegFileToCover(const std::string& fileName, int coverWidth, int coverHeight) {
  // Only the reduced picture counts against the pixel budget.
  return Decode(fileName, coverWidth, coverHeight, std::numeric_limits<std::int64_t>::max());
}

std::string EncodeJpeg(const QImage& image, int quality) {
  if (image.isNull() || image.width() <= 0 || image.height() <= 0)
    throw EJPEG(msg::JpegError(JERR_EMPTY_IMAGE));
  const QImage input = image.convertToFormat(QImage::Format_RGB32);
  auto job = std::make_unique<EncodeJob>();
  job->Input = &input;
  job->Quality = quality;
  const bool encoded = RunEncode(*job);
  std::unique_ptr<unsigned char, decltype(&std::free)> buffer(job->Destination.Data, &std::free);
  if (!encoded) throw EJPEG(msg::JpegError(job->ErrorCode));
  return std::string(reinterpret_cast<const char*>(buffer.get()), job->Destination.Size);
}

void WriteJpegFile(const std::string& fileName, const std::string& bytes) {
  TFileStream stream(fileName, TFileStream::fmCreate, TFileStream::TLinkAtName::Replace);
  const auto size = static_cast<std::int64_t>(bytes.size());
  if (stream.Write(bytes.data(), size) != size || !stream.Close())
    throw EWriteError(msg::StreamWrite);
}

void EncodeJpegFile(const QImage& image, const std::string& fileName, int quality) {
  // The file is created only once the picture is encoded.
  WriteJpegFile(fileName, EncodeJpeg(image, quality));
}

// TJPEGImage

std::unique_ptr<TGraphic> TJPEGImage::Clone() const {
  auto copy = std::make_unique<TJPEGImage>();
  copy->Image = Image;
  copy->CompressionQuality = CompressionQuality;
  return copy;
}

void TJPEGImage::LoadFromFile(const std::string& fileName, std::int64_t maxPixels) {
  Image = DecodeJpegFile(fileName, maxPixels);
  Changed();
}

void TJPEGImage::LoadFromFileToCover(const std::string& fileName, int width, int height) {
  Image = DecodeJpegFileToCover(fileName, width, height);
  Changed();
}

void TJPEGImage::SaveToFile(const std::string& fileName) const {
  EncodeJpegFile(Image, fileName, CompressionQuality);
}

void TJPEGImage::Assign(const TGraphic& source) {
  Image = source.Pixels();
  Changed();
}

}  // namespace glimmerand
