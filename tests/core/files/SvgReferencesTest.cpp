// The SVG reference rule on texts made here: what leads outside the picture
// is refused however the XML writes it, what stays inside passes.

#include "core/files/SvgReferences.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Kind = led::SvgRefusal::Kind;

// Declares the xlink prefix but no other, so the case that writes other:href uses an undeclared
// prefix and must still be refused.
std::string svgHolding(const std::string& inside)
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">)" + inside +
           "</svg>";
}

// A 1 × 1 PNG's signature and header, base64: enough for its size.
const std::string kTinyPng = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJ";
// The same header stating 5000 × 4000 pixels.
const std::string kLargePng = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAE4gAAA+gCAYAAAAfFcSJ";

// No refusal means the text passes. The figure is the detail the refusal quotes: the reference in
// double quotes for RefersOutside, the limit for EmbedsTooManyPixels, and empty for the other
// kinds.
struct RuleCase {
    std::string name;
    std::string text;
    std::optional<Kind> refusal;
    std::string figure;
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of the
// whole struct.
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class SvgReferenceRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SvgReferenceRule, RefusesWhatLeadsOutside)
{
    const std::optional<led::SvgRefusal> refusal = led::svgTextRefusal(GetParam().text);
    // An assertion, not an expectation: a mismatch ends the test here, before either optional is
    // read without a value.
    ASSERT_EQ(refusal.has_value(), GetParam().refusal.has_value());
    // Both are empty by now, so the text passed as expected and there is no kind or figure to
    // compare.
    if (!refusal) return;
    EXPECT_EQ(refusal->kind, *GetParam().refusal);
    EXPECT_EQ(refusal->figure, GetParam().figure);
}

// LongReferenceCutShort holds 101 characters, of which the figure keeps the first 60, the slash
// and 59 letters, before the dots. The large PNG states 5000 × 4000 = 20,000,000 pixels, and the
// figure gives the limit of 16,777,216 rather than that count. References are quoted as decoded,
// without the spaces and quotes around them in url(). The x in some raw strings is needed because
// their text holds a bracket followed by a quote, which would end a plain raw string early.
// Unfinished instructions and a text without an svg element give no refusal.
INSTANTIATE_TEST_SUITE_P(
    Texts, SvgReferenceRule,
    ::testing::Values(
        RuleCase{"ShapesOnly", svgHolding(R"x(<rect width="4" height="4" fill="url(#g)"/>)x"), std::nullopt, ""},
        RuleCase{"EmbeddedPicture", svgHolding(R"(<image xlink:href=")" + kTinyPng + R"("/>)"), std::nullopt, ""},
        RuleCase{"HrefInAnyNamespace", svgHolding(R"(<use other:href="/etc/passwd"/>)"), Kind::RefersOutside,
                 "\"/etc/passwd\""},
        RuleCase{"HrefWrittenAsCharacterReferences", svgHolding(R"(<image href="&#x66;ile:///x"/>)"),
                 Kind::RefersOutside, "\"file:///x\""},
        RuleCase{"SingleQuotedHref", svgHolding("<image href='http://example.com/a.png'/>"), Kind::RefersOutside,
                 "\"http://example.com/a.png\""},
        RuleCase{"LongReferenceCutShort", svgHolding(R"(<image href="/)" + std::string(100, 'a') + R"("/>)"),
                 Kind::RefersOutside, "\"/" + std::string(59, 'a') + "...\""},
        RuleCase{"UrlInAStyleAttribute", svgHolding(R"x(<rect style="fill: url( 'paint.svg#p' )"/>)x"),
                 Kind::RefersOutside, "\"paint.svg#p\""},
        RuleCase{"UrlInCdataStyle", svgHolding("<style><![CDATA[rect { fill: URL(x.svg) }]]></style>"),
                 Kind::RefersOutside, "\"x.svg\""},
        RuleCase{"ImportInAStyle", svgHolding("<style>@import 'x.css';</style>"), Kind::ImportsStyleSheet, ""},
        RuleCase{"StyleSheetInstruction", "<?xml-stylesheet href=\"x.css\"?>" + svgHolding(""),
                 Kind::NamesStyleSheet, ""},
        RuleCase{"ExternalDocumentType",
                 "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/svg11.dtd\">" + svgHolding(""),
                 Kind::DeclaresEntities, ""},
        RuleCase{"EntityDeclared", "<!DOCTYPE svg [<!ENTITY x \"y\">]>" + svgHolding("&x;"), Kind::DeclaresEntities,
                 ""},
        RuleCase{"ReferenceInAComment", svgHolding(R"(<!-- <image href="/etc/passwd"/> -->)"), std::nullopt, ""},
        RuleCase{"EmbeddedSvgReferringOutside",
                 svgHolding(R"(<image href="data:image/svg+xml,%3Csvg%3E%3Cimage href='/x'/%3E%3C/svg%3E"/>)"),
                 Kind::RefersOutside, "\"/x\""},
        RuleCase{"EmbeddedPicturesPastThePixelLimit",
                 svgHolding(R"(<image href=")" + kLargePng + R"("/>)"), Kind::EmbedsTooManyPixels, "16777216"},
        RuleCase{"NoSvg", R"(<html><img src="/etc/passwd"></html>)", std::nullopt, ""},
        // Instructions that never end stop the scan; they must not read past the text.
        RuleCase{"InstructionNeverEnds", svgHolding("") + "<?", std::nullopt, ""},
        RuleCase{"InstructionClosedByItsOwnMark", "<?>" + svgHolding(""), std::nullopt, ""},
        RuleCase{"StyleSheetInstructionNeverEnds", svgHolding("") + "<?xml-stylesheet href=\"x.css\"", std::nullopt,
                 ""}),
    [](const auto& info) { return info.param.name; });

} // namespace
