#pragma once
// What the picture decoder program (imagefile/PictureDecoderProgram.cpp) and
// the run that starts it (host/process/PictureDecoderRun.h) send each other:
//
//   argument:         the name that stands for the file in messages
//   standard input:   the picture file's bytes
//   standard output:  on success, "LEDGREY <width> <height> <cut short: 0 or 1>\n",
//                     then for each pixel, row by row from the top, its grey
//                     and alpha bytes; exit status 0.
//                     On a refusal, one line "ERROR <message>\n"; when an
//                     allocation failed, "MEMORY\n"; exit status 1 for both.
//
// Both sides make and read the answer only through this header.

#include "core/pattern/GreyImage.h"
#include "core/pattern/PictureLimits.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace led {

struct DecodedPicture {
    GreyImage image;
    bool cutShort = false; // the file ends early; image holds the part it has
};

// The decoder's exit statuses.
inline constexpr int kPictureDecoded = 0;
inline constexpr int kPictureRefused = 1;

// The answer when an allocation failed.
inline constexpr std::string_view kOutOfMemoryAnswer = "MEMORY\n";

// The largest answer: a header line and 2 bytes a pixel of a picture whose
// long side is at most kWorkingSize; anything longer is no answer.
inline constexpr std::size_t kLongestAnswerHeader = 64;
inline constexpr std::size_t kLargestPictureAnswer =
    kLongestAnswerHeader + std::size_t{2} * kWorkingSize * kWorkingSize;

// The decoder's side.
std::string pictureAnswer(const GreyImage& image, bool cutShort);
std::string refusalAnswer(std::string_view message);

// The caller's side: the picture in an answer, checked against its header
// and the largest side; nothing when answer is not a whole picture.
std::optional<DecodedPicture> pictureInAnswer(std::string_view answer);
// The message of a refusal; nothing when answer is not one.
std::optional<std::string> refusalInAnswer(std::string_view answer);

} // namespace led
