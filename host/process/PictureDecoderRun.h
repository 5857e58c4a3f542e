#pragma once
// Picture files are decoded by a program of their own,
// ledcodegen-picture-decoder, run under limits: a file that passes every
// size check may still declare a decoding that takes gigabytes or minutes
// (an SVG of embedded pictures, a JPEG of thousands of scans), or hang in a
// reader. In a process of its own the decoding can be bounded, stopped and
// cancelled, and the program that asked stays responsive and whole.

#include "core/files/FileLimits.h"
#include "core/files/PictureDecoderProtocol.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace led {

// Room in the decoder's address space for Qt's libraries, its font
// database and the heap's own use, measured with a 4 × 4 picture (about
// 80 MiB), with room to spare.
inline constexpr std::uint64_t kDecoderProgramBytes = std::uint64_t{96} * 1024 * 1024;
// Room for the working copy (1024² pixels at 8 bytes) and the answer.
inline constexpr std::uint64_t kDecoderWorkingBytes = std::uint64_t{32} * 1024 * 1024;

// The decoder's bounds, given to the process runner (ProcessRun.h).
struct PictureDecodeLimits {
    // Address space of the decoder (RLIMIT_AS), such that every file within
    // the file limit (kPictureFileLimit, held whole while it is decoded)
    // whose picture is within the pixel limit decodes: the program, the
    // file, the largest picture decoded (kMaxPicturePixels at 8 bytes a
    // pixel, 16-bit RGBA) and its working copy. 320 MiB.
    std::uint64_t memoryBytes = kDecoderProgramBytes + kPictureFileLimit +
                                static_cast<std::uint64_t>(kMaxPicturePixels) * kLargestDecodedPixelBytes +
                                kDecoderWorkingBytes;
    // Processor time (RLIMIT_CPU), the bound on work whatever the file asks.
    int processorSeconds = 5;
    // Time on the clock, for a decoder that waits instead of working.
    int clockSeconds = 15;
};

// The default limits, as the messages state them.
inline constexpr PictureDecodeLimits kPictureDecodeLimits{};

// Thrown by decodePictureInProgram when cancel was set.
class PictureDecodeCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "picture decoding cancelled"; }
};

// The decoder program: the one the environment variable
// LEDCODEGEN_PICTURE_DECODER names, else the one beside the running
// program's executable (as in the build), else where the package installs it
// (libexec/ledcodegen/ beside the programs' bin folder).
std::filesystem::path pictureDecoderProgram();

// Runs program on bytes (a whole picture file) under limits and returns the
// picture it decoded. Throws led::Exception "Cannot read SOURCE as a
// picture: REASON": the decoder's own reason (an unknown format, a picture
// too large, an SVG that refers outside itself), or the limit it went past:
// "decoding it needs more than 320 MiB of memory, the limit", "... more than
// 5 s of processor time, the limit", "... took longer than 15 s, the
// limit". A decoder that cannot be started or ends otherwise is an Exception
// too. When cancel is given and becomes true, the decoder is ended and
// PictureDecodeCancelled thrown. Safe to call from any thread.
DecodedPicture decodePictureInProgram(std::string_view bytes, const std::string& sourceName,
                                      const PictureDecodeLimits& limits = kPictureDecodeLimits,
                                      const std::atomic<bool>* cancel = nullptr,
                                      const std::filesystem::path& program = pictureDecoderProgram());

} // namespace led
