// The floor of making JPEG thumbnails: decoding alone, at 1/8 of the size,
// in this one process.
//
//   bench_decode_floor WORKERS FILE...
//
// Each file is read into memory and decoded by libjpeg with scale 1/8 (the
// smallest the decoder gives), the pixels thrown away.  WORKERS threads take
// the files in turn (1: one core).  One line: "files seconds cpu-seconds".
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct ErrorManager {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
};

void OnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->Jump, 1);
}

// Decodes at 1/8; false when the file is not a JPEG libjpeg can read.
bool Decode(const std::string& bytes) {
  jpeg_decompress_struct info;
  ErrorManager error;
  info.err = jpeg_std_error(&error.Base);
  error.Base.error_exit = OnError;
  std::vector<JSAMPLE> row;
  if (setjmp(error.Jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&info, TRUE);
  info.scale_num = 1;
  info.scale_denom = 8;
  jpeg_start_decompress(&info);
  row.resize(static_cast<std::size_t>(info.output_width) * info.output_components);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

double CpuSeconds() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_decode_floor WORKERS FILE...\n");
    return 2;
  }
  const int workers = std::max(1, std::atoi(argv[1]));
  const std::vector<std::string> files(argv + 2, argv + argc);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  const double cpuStart = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  auto work = [&] {
    for (std::size_t i = next++; i < files.size(); i = next++) {
      // One read of the whole file: reading it a character at a time cost
      // a fifth of a decode and made the floor slower than the program.
      std::ifstream in(files[i], std::ios::binary | std::ios::ate);
      std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
      in.seekg(0);
      if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) failed = true;
      if (!Decode(bytes)) failed = true;
    }
  };
  std::vector<std::thread> threads;
  for (int w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (failed) {
    std::fprintf(stderr, "a file did not decode\n");
    return 1;
  }
  std::printf("%zu %.3f %.3f\n", files.size(), seconds, CpuSeconds() - cpuStart);
  return 0;
}
