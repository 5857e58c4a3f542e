#pragma once
// An SVG picture must read nothing but itself. A renderer that follows an
// <image> to any file it names would put a picture from elsewhere on the
// disk into the pattern, the code and the clipboard, and a FIFO or a device
// would hang the import. So the XML is scanned before it is rendered, the
// same way by every front end (the desktop's decoder, which inflates an SVGZ
// first, and the web page), and a picture that refers outside itself is
// refused.

#include "core/files/PictureHeaderSize.h"
#include "core/sentences/Language.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace led {

// The most bytes a compressed SVG (SVGZ) is inflated to for the scan; the
// renderer reads the same text, so a picture larger than this is refused.
inline constexpr std::size_t kLargestInflatedSvg = 16 * 1024 * 1024;

// An embedded SVG within an embedded SVG within ... is scanned this deep.
inline constexpr int kDeepestSvgEmbedding = 4;

// Why an SVG is refused, to be worded in a language (svgRefusalText).
struct SvgRefusal {
    enum class Kind {
        RefersOutside,      // figure: the reference, quoted and cut short
        EmbedsTooDeep,      // figure: kDeepestSvgEmbedding
        EmbedsTooManyPixels, // figure: kMaxPicturePixels
        DeclaresEntities,
        NamesStyleSheet,
        ImportsStyleSheet,
    };
    Kind kind;
    std::string figure;
};

// The size an embedded picture's bytes state; nothing when they do not tell.
using EmbeddedPictureSize = std::function<std::optional<PictureHeader>(std::string_view bytes)>;

// For text that is an SVG (XML with an <svg> root): why it is refused, or
// nothing when it refers to nothing outside itself. Allowed are references
// within the picture ("#id") and embedded data ("data:..."), whose pictures
// count their pixels (as sizeOf tells them) together against
// kMaxPicturePixels, the limit of one picture; an embedded SVG is scanned in
// turn, at most kDeepestSvgEmbedding deep. Refused: any other href (in any
// namespace), a url(...) to anything but "#id" in an attribute or a style,
// an entity or external document type, an XML style sheet and a CSS @import.
// For text that is no SVG, nothing; the scan ends at text that is no XML,
// which the renderer refuses itself.
std::optional<SvgRefusal> svgTextRefusal(std::string_view text, const EmbeddedPictureSize& sizeOf = pictureHeaderSize);

// The reason in language, to follow "Cannot read NAME as a picture: ".
std::string svgRefusalText(const SvgRefusal& refusal, Language language);

} // namespace led
