/*
 * Walks SVG text one markup at a time and returns the first reason to refuse it. SvgScan::run
 * passes the text between markups to checkText, and start tags pass their decoded attribute values
 * to checkAttribute. Data embedded in an href is decoded and scanned by a nested SvgScan, one
 * level deeper, which adds to the same pixel total as its parents. A refusal travels up through
 * all levels at once, while text that does not parse sets stopped_ and ends only that scan,
 * without a refusal.
 */
#include "core/files/SvgReferences.h"

#include "core/Utf8Characters.h"
#include "core/pattern/PictureLimits.h"
#include "core/sentences/Catalogue.h"

#include <algorithm>
#include <cstdint>

namespace led {

namespace {

// The longest reference quoted in a message, in characters.
constexpr std::size_t kLongestQuotedReference = 60;
constexpr std::string_view kWhitespace = " \t\r\n";

bool isSpace(char c) { return kWhitespace.find(c) != std::string_view::npos; }

std::string_view trimmed(std::string_view text)
{
    // Text of nothing but white space has no first character to keep and gives an empty view.
    // Otherwise " #a " has its first at 1 and its last at 2, so 2 - 1 + 1 = 2 characters remain.
    const std::size_t first = text.find_first_not_of(kWhitespace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

// Changes ASCII letters only, whatever the locale, so the bytes of a UTF-8 character pass through
// as they are.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    // The size is tested first because std::equal reads as many characters of text as prefix has.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) { return lower(a) == lower(b); });
}

std::size_t findNoCase(std::string_view text, std::string_view what, std::size_t from)
{
    // Written as a sum because text.size() - what.size() would wrap round when text is the shorter
    // one.
    for (std::size_t at = from; at + what.size() <= text.size(); ++at) {
        if (startsWithNoCase(text.substr(at), what)) return at;
    }
    return std::string_view::npos;
}

// The name after its namespace prefix: "xlink:href" is an href.
std::string_view localName(std::string_view name)
{
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool isInternal(std::string_view reference)
{
    // An empty reference is neither form, so it counts as leading outside.
    const std::string_view shown = trimmed(reference);
    return shown.starts_with('#') || startsWithNoCase(shown, "data:");
}

// The character an XML reference stands for ("amp", "#38", "#x26"), if it is
// one the XML parser itself knows.
std::optional<char32_t> referencedCharacter(std::string_view name)
{
    if (name == "amp") return '&';
    if (name == "lt") return '<';
    if (name == "gt") return '>';
    if (name == "quot") return '"';
    if (name == "apos") return '\'';
    if (!name.starts_with('#') || name.size() < 2) return std::nullopt;
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    // Eight digits fit the 32 bits of value in either base: the largest is FFFFFFFF. Whether the
    // number is a character at all is left to appendUtf8 in decodedText.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        const char d = lower(c);
        // A letter in a decimal reference gives -1 just as punctuation does, so "#2f" is no
        // reference while "#x2f" is 2 * 16 + 15 = 47, a slash.
        const int digit = d >= '0' && d <= '9' ? d - '0' : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// Text with its character references replaced, as the renderer reads it:
// "&#104;ttp:" is "http:" to it.
std::string decodedText(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    // One pass, whose output is not decoded again: "&amp;#35;" becomes the text "&#35;" and not
    // "#", as in XML.
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t end = text[at] == '&' ? text.find(';', at) : std::string_view::npos;
        const std::optional<char32_t> c =
            end == std::string_view::npos ? std::nullopt : referencedCharacter(text.substr(at + 1, end - at - 1));
        // A reference to a surrogate or past U+10FFFF is no character: kept
        // as written.
        if (c && appendUtf8(decoded, *c)) {
            // Stops on the semicolon, which the loop's own step then passes.
            at = end;
        } else {
            decoded += text[at];
        }
    }
    return decoded;
}

// The reference as a message quotes it: its first characters, "..." past them.
std::string quoted(std::string_view reference)
{
    const std::string_view shown = trimmed(reference);
    std::size_t characters = 0;
    std::size_t cut = 0;
    while (cut < shown.size() && characters < kLongestQuotedReference) {
        // Takes a lead byte and then its continuation bytes (10xxxxxx), so the cut falls between
        // UTF-8 characters and a two-byte letter counts as one of the sixty.
        ++cut;
        while (cut < shown.size() && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) ++cut;
        ++characters;
    }
    return "\"" + std::string(shown.substr(0, cut)) + (cut < shown.size() ? "...\"" : "\"");
}

// The refusal holds its own copy of the quoted text, so it may outlive the decoded string that
// reference points into.
SvgRefusal refersOutside(std::string_view reference) { return {SvgRefusal::Kind::RefersOutside, quoted(reference)}; }

// The first url(...) in a style or attribute text that leads outside, if any.
std::optional<SvgRefusal> outsideUrlIn(std::string_view text)
{
    for (std::size_t at = findNoCase(text, "url(", 0); at != std::string_view::npos;
         at = findNoCase(text, "url(", at + 4)) {
        const std::size_t end = text.find(')', at);
        // An unclosed url( is judged by all the text that follows it instead of being passed over.
        std::string_view inside =
            trimmed(end == std::string_view::npos ? text.substr(at + 4) : text.substr(at + 4, end - at - 4));
        // For a lone quotation mark size() - 2 wraps to a huge count, which substr cuts to what is
        // there: an empty text, refused as no internal reference.
        if (inside.starts_with('"') || inside.starts_with('\'')) inside = inside.substr(1, inside.size() - 2);
        if (!isInternal(inside)) return refersOutside(inside);
    }
    return std::nullopt;
}

int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    // The URL-safe alphabet writes '-' and '_' where the usual one has '+' and '/'; both are read,
    // even mixed.
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

// Base64 as browsers and Qt read it: other characters are skipped, "=" ends it.
std::string fromBase64(std::string_view text)
{
    std::string bytes;
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') break;
        const int value = base64Value(c);
        if (value < 0) continue;
        // Only the lowest count bits are still to be written; older ones move up and fall off the
        // unsigned value. For "TWFu", T (19) and W (22) make 19 * 64 + 22 = 1238 with count 12,
        // and 1238 >> 4 = 77 is the first byte, 'M'. Bits left over at the end, fewer than eight,
        // are dropped.
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>(bits >> count & 0xFF);
        }
    }
    return bytes;
}

int hexValue(char c)
{
    const char d = lower(c);
    if (d >= '0' && d <= '9') return d - '0';
    if (d >= 'a' && d <= 'f') return d - 'a' + 10;
    return -1;
}

std::string fromPercentEncoding(std::string_view text)
{
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A '%' without two hex digits after it stays as written. "%41" gives 4 * 16 + 1 = 65, the
        // letter A.
        if (text[at] == '%' && at + 2 < text.size() && hexValue(text[at + 1]) >= 0 && hexValue(text[at + 2]) >= 0) {
            bytes += static_cast<char>(hexValue(text[at + 1]) * 16 + hexValue(text[at + 2]));
            at += 2;
        } else {
            bytes += text[at];
        }
    }
    return bytes;
}

// The bytes of a "data:...;base64,..." address (or of its plain text).
std::string dataOf(std::string_view address)
{
    const std::size_t comma = address.find(',');
    // An address without a comma has no payload; checkEmbedded takes the empty result as nothing
    // to scan.
    if (comma == std::string_view::npos) return {};
    const std::string_view payload = address.substr(comma + 1);
    // Only the part before the comma is searched, so a payload that contains ";base64" does not
    // change how it is decoded.
    const bool base64 = findNoCase(address.substr(0, comma), ";base64", 0) != std::string_view::npos;
    return base64 ? fromBase64(payload) : fromPercentEncoding(payload);
}

// One scan of an SVG's text, and of the SVGs it embeds in turn.
class SvgScan {
public:
    // Keeps views and references only: the text, the total and sizeOf must outlive the scan.
    SvgScan(std::string_view text, int depth, std::int64_t& embeddedPixels, const EmbeddedPictureSize& sizeOf)
        : text_(text), depth_(depth), embeddedPixels_(embeddedPixels), sizeOf_(sizeOf)
    {
    }

    // Markup by markup, until a refusal, the end, or text that is no XML.
    std::optional<SvgRefusal> run()
    {
        while (at_ < text_.size() && !stopped_) {
            const std::size_t open = text_.find('<', at_);
            // Without a further '<', open - at_ is still a huge count and substr takes all that is
            // left. Character references are replaced before the check, since the renderer would
            // see "&#117;rl(" as "url(".
            if (auto refusal = checkText(decodedText(text_.substr(at_, open - at_)))) return refusal;
            if (open == std::string_view::npos) break;
            at_ = open;
            if (auto refusal = markup()) return refusal;
        }
        return std::nullopt;
    }

private:
    std::string_view rest() const { return text_.substr(at_); }

    // Past the end of what starts here, or the scan ends when it never ends.
    std::string_view takeUntil(std::string_view end)
    {
        const std::size_t found = text_.find(end, at_);
        if (found == std::string_view::npos) {
            // at_ stays where it was, and the empty result looks like an empty match, so a caller
            // that must tell them apart has to look at stopped_.
            stopped_ = true;
            return {};
        }
        const std::string_view taken = text_.substr(at_, found - at_);
        at_ = found + end.size();
        return taken;
    }

    std::optional<SvgRefusal> markup()
    {
        // Comments and CDATA sections also begin with "<!", so both are tested before the document
        // type.
        if (rest().starts_with("<!--")) {
            takeUntil("-->");
            return std::nullopt;
        }
        if (rest().starts_with("<![CDATA[")) {
            at_ += 9;
            // Not decoded, unlike the text between tags: XML leaves "&#117;" inside CDATA as those
            // six characters.
            return checkText(takeUntil("]]>"));
        }
        if (rest().starts_with("<!")) return documentType();
        if (rest().starts_with("<?")) {
            // Past the "<?" first: in "<?>" its own '?' would seem to close it.
            at_ += 2;
            const std::string_view instruction = takeUntil("?>");
            // The target is compared as a whole word, up to the first white space, so
            // "xml-stylesheet-x" is another instruction and passes.
            const std::string_view target = instruction.substr(0, instruction.find_first_of(kWhitespace));
            if (target == "xml-stylesheet") return SvgRefusal{SvgRefusal::Kind::NamesStyleSheet, {}};
            return std::nullopt;
        }
        if (rest().starts_with("</")) {
            takeUntil(">");
            return std::nullopt;
        }
        return startTag();
    }

    // <!DOCTYPE ...>, with its internal subset in [...] and quoted texts.
    std::optional<SvgRefusal> documentType()
    {
        const std::size_t start = at_;
        int brackets = 0;
        char quote = 0;
        // A '>' inside quotes or inside the [...] subset does not end the declaration: in
        // <!DOCTYPE svg [<!ELEMENT a ANY>]> only the last one does.
        for (++at_; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                break;
            }
        }
        const std::string_view declaration = text_.substr(start, at_ - start);
        // Past the '>'. An unclosed declaration leaves at_ one beyond the size, where substr would
        // throw; run tests at_ against the size before it reads on.
        ++at_;
        // The words are searched for in the whole declaration, its quoted texts included. Declared
        // entities are refused outright because decodedText knows only XML's own five and could
        // not tell what the others expand to.
        if (declaration.find("<!ENTITY") != std::string_view::npos || declaration.find("SYSTEM") != std::string_view::npos ||
            declaration.find("PUBLIC") != std::string_view::npos) {
            return SvgRefusal{SvgRefusal::Kind::DeclaresEntities, {}};
        }
        return std::nullopt;
    }

    std::string_view name()
    {
        // May give an empty name, when a delimiter stands at at_; startTag takes an empty
        // attribute name as broken markup.
        const std::size_t end = text_.find_first_of(" \t\r\n/>=", at_);
        const std::string_view taken = text_.substr(at_, end - at_);
        at_ = end == std::string_view::npos ? text_.size() : end;
        return taken;
    }

    void skipSpace()
    {
        while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
    }

    std::optional<SvgRefusal> startTag()
    {
        ++at_;
        const std::string_view element = name();
        // Only the first element decides this. Its prefix is ignored, so "svg:svg" is a root as
        // well.
        if (!seenRoot_ && localName(element) != "svg") { // not an SVG
            stopped_ = true;
            return std::nullopt;
        }
        seenRoot_ = true;
        for (;;) {
            skipSpace();
            if (at_ >= text_.size()) break;
            if (text_[at_] == '>' || rest().starts_with("/>")) {
                at_ += text_[at_] == '>' ? 1 : 2;
                return std::nullopt;
            }
            const std::string_view attribute = name();
            skipSpace();
            // Leaving on an empty name also keeps the loop from standing still, for instance at a
            // '/' that no '>' follows.
            if (attribute.empty() || at_ >= text_.size() || text_[at_] != '=') break;
            ++at_;
            skipSpace();
            if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) break;
            // A string of one character, as takeUntil looks for a string. The value ends at the
            // same kind of quote that opened it, so "it's" in double quotes is one value.
            const char quote[] = {text_[at_++], '\0'};
            const std::string_view raw = takeUntil(quote);
            if (stopped_) break;
            // Decoded only after the closing quote is found, so an "&quot;" within the value does
            // not end it.
            if (auto refusal = checkAttribute(localName(attribute), decodedText(raw))) return refusal;
        }
        stopped_ = true; // no XML the renderer would read
        return std::nullopt;
    }

    // The value is a view of a temporary string that lives only for this call; nothing that is
    // returned may point into it.
    std::optional<SvgRefusal> checkAttribute(std::string_view attribute, std::string_view value)
    {
        if (attribute == "href") {
            if (!isInternal(value)) return refersOutside(value);
            if (auto refusal = checkEmbedded(trimmed(value))) return refusal;
        }
        return outsideUrlIn(value);
    }

    static std::optional<SvgRefusal> checkText(std::string_view text)
    {
        // Comes before the @import test, so an @import url(...) that leads outside is reported
        // with the reference it names. Text is checked whichever element holds it, not in <style>
        // alone.
        if (auto refusal = outsideUrlIn(text)) return refusal; // <style> text
        if (text.find("@import") != std::string_view::npos) return SvgRefusal{SvgRefusal::Kind::ImportsStyleSheet, {}};
        return std::nullopt;
    }

    // An embedded picture counts its pixels against the limit of one
    // picture, and an embedded SVG is scanned as the file is.
    std::optional<SvgRefusal> checkEmbedded(std::string_view address)
    {
        const std::string data = dataOf(address);
        if (data.empty()) return std::nullopt;
        // The file has depth 0, so with a limit of 4 the scans run at depths 0 to 4, and any data
        // embedded at depth 4 is refused, a plain picture too.
        if (depth_ >= kDeepestSvgEmbedding) {
            return SvgRefusal{SvgRefusal::Kind::EmbedsTooDeep, std::to_string(kDeepestSvgEmbedding)};
        }
        // Run on any embedded bytes, without asking for their type first: data that is no SVG ends
        // the scan at its first element not named svg, or at its end. The data string stays alive
        // here while the nested scan views it.
        if (auto refusal = SvgScan(data, depth_ + 1, embeddedPixels_, sizeOf_).run()) return refusal;
        // Added to the total of the whole file, so many small pictures, or pictures spread over
        // several levels, reach the limit together. Data of unknown size adds nothing.
        if (const std::optional<PictureHeader> size = sizeOf_(data)) embeddedPixels_ += size->width * size->height;
        if (embeddedPixels_ > kMaxPicturePixels) {
            return SvgRefusal{SvgRefusal::Kind::EmbedsTooManyPixels, std::to_string(kMaxPicturePixels)};
        }
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    bool seenRoot_ = false;
    // Set when the text cannot be read further or is no SVG; run then ends without a refusal.
    bool stopped_ = false;
    int depth_;
    // Owned by svgTextRefusal and shared by the scans of all levels.
    std::int64_t& embeddedPixels_;
    const EmbeddedPictureSize& sizeOf_;
};

SentenceKey keyOf(SvgRefusal::Kind kind)
{
    using K = SvgRefusal::Kind;
    // Without a default case, a compiler that warns of unhandled enumerators points here when a
    // kind is added. The return below serves values outside the enumeration.
    switch (kind) {
    case K::RefersOutside: return SentenceKey::SvgRefersOutside;
    case K::EmbedsTooDeep: return SentenceKey::SvgEmbedsTooDeep;
    case K::EmbedsTooManyPixels: return SentenceKey::SvgEmbedsTooManyPixels;
    case K::DeclaresEntities: return SentenceKey::SvgDeclaresEntities;
    case K::NamesStyleSheet: return SentenceKey::SvgNamesStyleSheet;
    case K::ImportsStyleSheet: return SentenceKey::SvgImportsStyleSheet;
    }
    return SentenceKey::SvgRefersOutside;
}

} // namespace

std::optional<SvgRefusal> svgTextRefusal(std::string_view text, const EmbeddedPictureSize& sizeOf)
{
    // Starts at zero for each call, so the limit holds for one file and not across files. An empty
    // sizeOf would throw std::bad_function_call at the first embedded data it is asked about.
    std::int64_t embeddedPixels = 0;
    return SvgScan(text, 0, embeddedPixels, sizeOf).run();
}

std::string svgRefusalText(const SvgRefusal& refusal, Language language)
{
    // The figure is passed for all kinds; it is empty for those whose refusal carries none.
    return sentence(keyOf(refusal.kind), language, {refusal.figure});
}

} // namespace led
