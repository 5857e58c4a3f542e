#include "core/files/SvgSize.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace led {

namespace {

// Qt's SVG reader counts 90 dots an inch, as SVG 1.1's user agents did.
constexpr double kDotsPerInch = 90;
constexpr double kMillimetresPerInch = 25.4;
constexpr std::string_view kSpace = " \t\r\n";

// The root element's start tag: past the XML declaration, comments and the
// document type.
std::string_view rootTag(std::string_view text)
{
    std::size_t at = 0;
    for (;;) {
        at = text.find('<', at);
        if (at == std::string_view::npos) return {};
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<?")) {
            at = text.find("?>", at);
        } else if (rest.starts_with("<!--")) {
            at = text.find("-->", at);
        } else if (rest.starts_with("<!")) {
            const std::size_t subset = text.find('[', at);
            const std::size_t close = text.find('>', at);
            at = subset < close ? text.find("]>", subset) : close;
        } else {
            break;
        }
        if (at == std::string_view::npos) return {};
        ++at;
    }
    char quote = 0;
    for (std::size_t end = at + 1; end < text.size(); ++end) {
        if (quote) {
            if (text[end] == quote) quote = 0;
        } else if (text[end] == '"' || text[end] == '\'') {
            quote = text[end];
        } else if (text[end] == '>') {
            return text.substr(at + 1, end - at - 1);
        }
    }
    return {};
}

bool isSvgRoot(std::string_view tag)
{
    const std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
    return name == "svg" || name.ends_with(":svg");
}

// The value of the attribute called name (without a namespace) in tag.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name)
{
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || kSpace.find(tag[at - 1]) == std::string_view::npos) continue;
        std::size_t equals = tag.find_first_not_of(kSpace, at + name.size());
        if (equals == std::string_view::npos || tag[equals] != '=') continue;
        const std::size_t open = tag.find_first_not_of(kSpace, equals + 1);
        if (open == std::string_view::npos || (tag[open] != '"' && tag[open] != '\'')) return std::nullopt;
        const std::size_t close = tag.find(tag[open], open + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(open + 1, close - open - 1);
    }
    return std::nullopt;
}

struct Length {
    double value;
    std::string_view unit;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number at the start of text, as SVG writes it ("12", "-1.5", ".5",
// "1e3"), and where it ends; nothing when text starts with none.
std::optional<double> numberAt(std::string_view text, std::size_t& at)
{
    std::size_t i = at;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    double value = 0;
    bool digits = false;
    for (; i < text.size() && isDigit(text[i]); ++i, digits = true) value = value * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 1;
        for (++i; i < text.size() && isDigit(text[i]); ++i, digits = true) value += (text[i] - '0') * (scale /= 10);
    }
    if (!digits) return std::nullopt;
    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E') &&
        (isDigit(text[i + 1]) || ((text[i + 1] == '-' || text[i + 1] == '+') && i + 2 < text.size() && isDigit(text[i + 2])))) {
        ++i;
        const bool negativeExponent = text[i] == '-';
        if (text[i] == '-' || text[i] == '+') ++i;
        int exponent = 0;
        for (; i < text.size() && isDigit(text[i]); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), 400);
        value *= std::pow(10.0, negativeExponent ? -exponent : exponent);
    }
    at = i;
    return negative ? -value : value;
}

std::optional<Length> lengthOf(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
    std::size_t end = 0;
    const std::optional<double> value = numberAt(text, end);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return Length{*value, text.substr(end)};
}

// A length in pixels; a percentage of whole (the viewBox's side, if any).
// Qt's reader converts the lengths of the physical world and takes any other
// unit's number (pt and pc among them) as pixels.
std::optional<double> pixelsOf(const Length& length, std::optional<double> whole)
{
    const std::string_view unit = length.unit;
    if (unit == "%") return whole ? std::optional<double>(*whole * length.value / 100) : std::nullopt;
    if (unit == "in") return length.value * kDotsPerInch;
    if (unit == "mm") return length.value * kDotsPerInch / kMillimetresPerInch;
    if (unit == "cm") return length.value * 10 * kDotsPerInch / kMillimetresPerInch;
    return length.value;
}

// The viewBox's width and height: its third and fourth numbers.
std::optional<std::pair<double, double>> viewBoxSize(std::string_view tag)
{
    const std::optional<std::string_view> box = attribute(tag, "viewBox");
    if (!box) return std::nullopt;
    double values[4] = {};
    std::size_t at = 0;
    for (double& value : values) {
        while (at < box->size() && (kSpace.find((*box)[at]) != std::string_view::npos || (*box)[at] == ',')) ++at;
        const std::optional<double> number = numberAt(*box, at);
        if (!number) return std::nullopt;
        value = *number;
    }
    return std::make_pair(values[2], values[3]);
}

std::optional<double> sideOf(std::string_view tag, std::string_view name, std::optional<double> viewBoxSide)
{
    const std::optional<std::string_view> text = attribute(tag, name);
    const std::optional<Length> length = text ? lengthOf(*text) : std::nullopt;
    return length ? pixelsOf(*length, viewBoxSide) : std::nullopt;
}

} // namespace

std::optional<PictureHeader> svgDefaultSize(std::string_view text)
{
    const std::string_view tag = rootTag(text);
    if (tag.empty() || !isSvgRoot(tag)) return std::nullopt;
    const auto box = viewBoxSize(tag);
    std::optional<double> width = sideOf(tag, "width", box ? std::optional<double>(box->first) : std::nullopt);
    std::optional<double> height = sideOf(tag, "height", box ? std::optional<double>(box->second) : std::nullopt);
    // Without both sides the reader takes the viewBox's size whole, rounded.
    if ((!width || !height) && box) {
        if (!(box->first >= 1) || !(box->second >= 1) || box->first > 1e9 || box->second > 1e9) return std::nullopt;
        return PictureHeader{std::llround(box->first), std::llround(box->second)};
    }
    if (!width || !height || !(*width >= 1) || !(*height >= 1) || *width > 1e9 || *height > 1e9) return std::nullopt;
    // The root's own size keeps whole pixels, the fraction cut off.
    return PictureHeader{static_cast<std::int64_t>(*width), static_cast<std::int64_t>(*height)};
}

} // namespace led
