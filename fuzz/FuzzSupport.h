// What every fuzz target shares: one offscreen application object, made once,
// and a private temporary directory for the files that the readers open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace glimmerand::fuzz {

// Makes the application object (offscreen) and the temporary directory; for
// LLVMFuzzerInitialize.
void Initialize(int* argc, char*** argv);

// The path of name in the temporary directory (native, which is ANSI here:
// the names used are plain ASCII).
std::string TempFile(const std::string& name);

// Writes the bytes to path, replacing what was there; aborts when it cannot,
// since a fuzz run that cannot write its input tests nothing.
void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size);

}  // namespace glimmerand::fuzz
