#pragma once
// Whether a picture file ends before its format says it does. Qt's readers
// take many such files without an error: BMP leaves the missing rows, JPEG
// and GIF only warn, and the picture would be imported with made-up rows.
// So the end is checked on the bytes, the same way for every format.

#include <string_view>

namespace led {

// True when bytes are a PNG, JPEG, GIF or BMP file that lacks its end:
// - PNG: no IEND chunk after the last IDAT chunk;
// - JPEG: no end-of-image marker (FF D9) after the last start-of-scan (FF DA);
// - GIF: the blocks run out before the trailer (3B);
// - BMP: fewer bytes than the file size its header states (when it states one).
// False for a whole file and for any other format, which its reader judges.
bool isCutShort(std::string_view bytes);

} // namespace led
