/*
 * Converts between text and Extended in both directions. Reading is one left-to-right pass over a
 * shared position: each step consumes what it recognises, and the digits are scaled by a power of
 * ten only once the whole text is used up. Writing sets the sign aside, rounds the magnitude to
 * decimal digits with an exponent, and lets that rounded exponent choose the notation.
 */
#include "core/numbers/NumberText.h"

#include "core/Errors.h"
#include "core/numbers/DecimalDigits.h"
#include "core/numbers/PowersOfTen.h"

namespace led {

namespace {

constexpr char kSpace = ' ';

// Exponent digits are taken only while the exponent is below this; a digit
// left over after it makes the text invalid (so 1e5000 is refused, not read
// as an overflow).
constexpr int kExponentDigitLimit = 500;

// formatNumber first rounds to this many significant digits to nearest...
constexpr int kRoundingDigits = 18;
// ...and then rounds those half up to the digits it shows.
constexpr int kShownDigits = 15;
// Decimal exponents (value = 0.d1d2... x 10^E) written in fixed notation.
constexpr int kFixedNotationLowestExponent = -3;
constexpr int kFixedNotationHighestExponent = 15;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c) { return c - '0'; }

// Reads text by the grammar in the header, one step a function.
class NumberReader {
public:
    // Keeps only a view of text, so the caller's characters must outlive the reader.
    NumberReader(std::string_view text, const DecimalSeparator& separator)
        : text_(text), separator_(separator.text()) {}

    Extended read()
    {
        skipSpaces();
        const bool negative = readSign();
        readMantissa();
        const long long exponent = readExponent();
        skipSpaces();
        if (pos_ != text_.size()) fail();
        // The separator was skipped while the digits accumulated, so its place is made up here:
        // 1.25E3 gives 125 with exponent 3 - 2 = 1, hence 1250.
        const Extended magnitude = scaled(exponent - fractionDigits_);
        return negative ? -magnitude : magnitude;
    }

private:
    [[noreturn]] void fail() const { throw notAFloatError(std::string(text_)); }

    bool atDigit() const { return pos_ < text_.size() && isDigit(text_[pos_]); }

    bool accept(char c)
    {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void skipSpaces()
    {
        while (accept(kSpace)) {}
    }

    // True for "-"; a "+" or no sign gives false.
    bool readSign()
    {
        if (accept('-')) return true;
        accept('+');
        return false;
    }

    void readMantissaDigits(long long* digitCount)
    {
        while (atDigit()) {
            mantissa_ = mantissa_ * 10 + digitValue(text_[pos_++]);
            if (digitCount) ++*digitCount;
        }
    }

    void readMantissa()
    {
        const std::size_t start = pos_;
        readMantissaDigits(nullptr);
        if (text_.substr(pos_).starts_with(separator_)) {
            pos_ += separator_.size();
            readMantissaDigits(&fractionDigits_);
        }
        // An unmoved position means neither a digit nor a separator was found; a separator alone
        // passes and reads as zero.
        if (pos_ == start) fail();
    }

    // An E without digits after it counts as exponent 0, so 1E reads as 1.
    long long readExponent()
    {
        if (!accept('E') && !accept('e')) return 0;
        const bool negative = readSign();
        int exponent = 0;
        // The limit is tested before each digit: 499 still takes a fourth, giving 4999, while 500
        // stops and leaves the last 0 of 5000 for read to refuse.
        while (atDigit() && exponent < kExponentDigitLimit) {
            exponent = exponent * 10 + digitValue(text_[pos_++]);
        }
        return negative ? -exponent : exponent;
    }

    Extended scaled(long long power) const
    {
        const Extended factor = powerOfTen(power < 0 ? -power : power);
        // Must come before the division, where an infinite factor would quietly give zero.
        if (isInfinite(factor)) fail();
        const Extended value = power < 0 ? mantissa_ / factor : mantissa_ * factor;
        // A very long run of digits can make mantissa_ itself infinite; it stays so through the
        // scaling and is caught here.
        if (isInfinite(value) || isNaN(value)) fail();
        return value;
    }

    std::string_view text_;
    std::string_view separator_;
    std::size_t pos_ = 0;
    Extended mantissa_ = 0;
    long long fractionDigits_ = 0;
};

// The significant digits of a nonzero finite magnitude and its exponent E,
// so that the magnitude is 0.digits x 10^E.
struct ShownDigits {
    std::string digits;
    int exponent = 0;
};

ShownDigits shownDigits(Extended magnitude)
{
    auto [digits, exponent] = roundedDecimalDigits(partsOf(magnitude), kRoundingDigits);
    // Index 15 is the sixteenth digit, which alone decides rounding half up.
    const bool roundUp = digits[kShownDigits] >= '5';
    digits.resize(kShownDigits);
    if (roundUp) {
        int i = kShownDigits - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            // All fifteen digits were nines: 999999999999999.5 becomes 1 followed by zeros with
            // exponent 16 instead of 15, which formatNumber then writes as 1E15.
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    return {digits, exponent};
}

std::string fixedNotation(const ShownDigits& shown, std::string_view separator)
{
    const auto& [digits, exponent] = shown;
    if (exponent <= 0) {
        // Digits 125 with exponent -2 give 0.00125.
        return "0" + std::string(separator) + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
    }
    const auto wholeDigits = static_cast<std::size_t>(exponent);
    // Puts back zeros that shownDigits trimmed: digits 12 with exponent 4 give 1200.
    if (digits.size() <= wholeDigits) return digits + std::string(wholeDigits - digits.size(), '0');
    return digits.substr(0, wholeDigits) + std::string(separator) + digits.substr(wholeDigits);
}

std::string scientificNotation(const ShownDigits& shown, std::string_view separator)
{
    const auto& [digits, exponent] = shown;
    std::string text(1, digits[0]);
    if (digits.size() > 1) text += std::string(separator) + digits.substr(1);
    // The exponent counts from before the first digit, but here one digit precedes the separator,
    // hence one less.
    return text + "E" + std::to_string(exponent - 1);
}

} // namespace

Extended parseNumber(std::string_view text, const DecimalSeparator& separator)
{
    return NumberReader(text, separator).read();
}

std::string formatNumber(Extended value, const DecimalSeparator& separator)
{
    if (isNaN(value)) return "NAN";
    if (isInfinite(value)) return value < 0 ? "-INF" : "INF";
    // Also catches negative zero, and keeps zero from shownDigits, which needs a nonzero leading
    // digit.
    if (value == 0) return "0";

    const ShownDigits shown = shownDigits(absolute(value));
    const bool fixed = shown.exponent >= kFixedNotationLowestExponent
                       && shown.exponent <= kFixedNotationHighestExponent;
    const std::string magnitude = fixed ? fixedNotation(shown, separator.text())
                                        : scientificNotation(shown, separator.text());
    return value < 0 ? "-" + magnitude : magnitude;
}

} // namespace led
