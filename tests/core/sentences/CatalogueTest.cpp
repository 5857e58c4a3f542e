// The catalogue's places and its completeness: every key is worded in both
// languages, and a sentence's figures land where its places are.

#include "core/sentences/Catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using led::Language;
using led::SentenceKey;

namespace {

struct PlaceCase {
    std::string name;
    std::string text;
    std::string expected;
};

class Places : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Places, TakeTheirFiguresByNumber)
{
    const PlaceCase& c = GetParam();
    EXPECT_EQ(led::fillPlaces(c.text, {"A", "B", "{1}"}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Places,
    ::testing::Values(PlaceCase{"InOrder", "{1} and {2}", "A and B"},
                      PlaceCase{"OutOfOrderAndTwice", "{2}, {1}, {2}", "B, A, B"},
                      // A figure is written as it is, never read for places.
                      PlaceCase{"FigureWithBracesStaysAsItIs", "<{3}>", "<{1}>"},
                      // A place with no figure shows, so a missing figure is seen.
                      PlaceCase{"PlaceWithoutFigureStays", "{4} {0}", "{4} {0}"},
                      PlaceCase{"NotAPlace", "{x} {12 {", "{x} {12 {"},
                      PlaceCase{"BraceAtTheEnd", "{1", "{1"},
                      PlaceCase{"CyrillicAround", "«{1}» мкс", "«A» мкс"}),
    [](const auto& info) { return info.param.name; });

// The places {1} ... {9} a text uses, as a bit set.
unsigned placesOf(std::string_view text)
{
    unsigned places = 0;
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        if (text[i] == '{' && text[i + 2] == '}' && text[i + 1] >= '1' && text[i + 1] <= '9') {
            places |= 1U << (text[i + 1] - '1');
        }
    }
    return places;
}

TEST(Catalogue, WordsEveryKeyInBothLanguages)
{
    for (int k = 0; k <= static_cast<int>(led::kLastSentenceKey); ++k) {
        const auto key = static_cast<SentenceKey>(k);
        const std::string_view english = led::sentenceTemplate(key, Language::English);
        const std::string_view russian = led::sentenceTemplate(key, Language::Russian);
        EXPECT_FALSE(english.empty()) << "key " << k;
        EXPECT_FALSE(russian.empty()) << "key " << k;
        EXPECT_NE(english, russian) << "key " << k;
    }
}

// Where both languages quote the same facts, a figure one of them names and
// the other leaves out would be a fact lost in translation. The note on a
// text that did not fit quotes by language on purpose: the command line
// names the start column, the dialog what is left to the edge.
TEST(Catalogue, BothLanguagesQuoteTheSameFigures)
{
    for (int k = 0; k <= static_cast<int>(led::kLastSentenceKey); ++k) {
        const auto key = static_cast<SentenceKey>(k);
        if (key == SentenceKey::TextWiderThanGrid) continue;
        EXPECT_EQ(placesOf(led::sentenceTemplate(key, Language::English)),
                  placesOf(led::sentenceTemplate(key, Language::Russian)))
            << "key " << k << ": " << led::sentenceTemplate(key, Language::English);
    }
}

TEST(Catalogue, FillsASentenceInTheLanguageAsked)
{
    EXPECT_EQ(led::sentence(SentenceKey::UnitMilliseconds, Language::Russian, {"47,181"}), "47,181 мс");
    EXPECT_EQ(led::sentence(SentenceKey::UnitPercent, Language::English, {"101.9"}), "101.9%");
    EXPECT_EQ(led::sentence(SentenceKey::UnitPercent, Language::Russian, {"101,9"}), "101,9 %");
}

} // namespace
