#include "NumberTextGenerator.h"

#include <QStringList>

namespace {

// Texts at the edges of the grammar and of the number ranges, with "." and
// "," alike: which of the two is the separator depends on the locale the
// session runs under.
QString edgeCaseText(SessionRandom& random)
{
    static const QStringList kEdgeCases = {
        // empty and blank, spaces around and inside
        "", " ", "   ", " 1500 ", "  50", "1500  ", "1 500",
        // signs and zero of either sign
        "0", "-0", "+0", "0.0", "-0,0", "-0e0", "+0E-7", "--1500", "+-1", "-", "+", "-+0",
        // lone and doubled separators
        ".", ",", "-.", "+,", "5.", ".5", "5,", ",5", "1.2.3", "1,2,3", "1.5", "1,5", "62,5", "62.5",
        // exponents: empty, signs, near and past the limit of 500
        "1e", "1E", "1e+", "1e-", "E5", "e", "1e3", "1E+3", "1e499", "1e500", "1e501", "1e-499", "1e-500",
        "1e-501", "9e499", "0.1e500", "1e4931", "1e4932", "1e4933", "1e4999", "1e5000", "1e-4950",
        "1e-4951", "1e-5000", "1e0000000000003", "1e3.5", "1,5e3", "1.5e3", "1e5e5",
        // the limits of a double and past them
        "1e308", "1.7976931348623157e308", "1.8e308", "-1.8e308", "1e-308", "2.2250738585072014e-308",
        "4.9e-324", "1e-324", "1e-330", "1e-400", "-1e-400", "1e400", "1e-20", "1e-10", "3e-13",
        // where the fixed notation of the labels turns scientific
        "1e15", "999999999999999.9", "1234567890123456", "0.0001", "0.00001", "99999999999999999999",
        // no numbers
        "abc", "12abc", "0x10", "inf", "-inf", "INF", "nan", "NaN", "1500rpm",
        // outside ASCII: letters, a minus sign, a no-break space, other digits and separators, an emoji
        "сто", "\u22121500", "1500\u00a0", "\u00a01500", "1\u00a0500", "\u0661\u0665\u0660\u0660",
        "\uff11\uff15\uff10\uff10", "1\u066b5", "\U0001F600", "1500\U0001F600", "\u00e9",
        // tabs, which only come into a field by pasting
        "\t1500", "1500\t", "1\t5",
    };
    return kEdgeCases[random.below(static_cast<int>(kEdgeCases.size()))];
}

// Long digit runs: many digits before the separator, or many zeros after it
// with an exponent that brings the value back into range.
QString longDigitText(SessionRandom& random)
{
    const int count = random.between(20, 400);
    switch (random.below(3)) {
    case 0: return QString(count, u'9');
    case 1: return QStringLiteral("1") + QString(count, u'0');
    default:
        return QStringLiteral("0") + random.pick({u'.', u','}) + QString(count, u'0') + QStringLiteral("1e")
               + QString::number(random.between(count - 20, 500));
    }
}

QString digits(SessionRandom& random, int low, int high)
{
    QString text;
    const int count = random.between(low, high);
    for (int i = 0; i < count; ++i) text += QChar(u'0' + random.below(10));
    return text;
}

// A number such as a user would type: mostly a speed or radius of the usual
// size, now and then one with a large exponent either way.
QString plainNumberText(SessionRandom& random)
{
    QString text;
    if (random.percent(10)) text += random.pick({u'-', u'+'});
    text += digits(random, 1, 5);
    if (random.percent(40)) text += random.pick({u'.', u','}) + digits(random, 0, 4);
    if (random.percent(20)) {
        text += random.pick({u'e', u'E'});
        if (random.percent(50)) text += random.pick({u'-', u'+'});
        text += QString::number(random.between(0, 330));
    }
    return text;
}

// A few pieces of number text in any order.
QString tokenSoupText(SessionRandom& random)
{
    static const QStringList kTokens = {
        "0", "1", "7", "42", "500", "499", "00", ".", ",", "+", "-", "e", "E", " ", "  ",
        "x", "\u00a0", "\u2212", "\u066b", "ж", "\U0001F600",
    };
    QString text;
    const int count = random.between(1, 6);
    for (int i = 0; i < count; ++i) text += kTokens[random.below(static_cast<int>(kTokens.size()))];
    return text;
}

} // namespace

QString randomNumberText(SessionRandom& random)
{
    const int draw = random.below(100);
    if (draw < 50) return plainNumberText(random);
    if (draw < 75) return edgeCaseText(random);
    if (draw < 83) return longDigitText(random);
    return tokenSoupText(random);
}
