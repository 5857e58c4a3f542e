/*
 * Passes field and quoting questions from the page to the core, answering in plain strings.
 */
#include "web/binding/Fields.h"

#include "web/binding/Results.h"

#include "core/EchoText.h"
#include "core/numbers/DecimalSeparator.h"
#include "core/sentences/Catalogue.h"

namespace web {

std::string fieldTooLongNotice(const std::string& label, int longestText)
{
    return led::sentence(led::SentenceKey::FieldTooLong, kLanguage, {label, std::to_string(longestText)});
}

std::string echoText(const std::string& text) { return led::echoText(text); }

std::string decimalSeparatorFor(const std::string& localeText)
{
    // Copied into a string of its own, since the separator is a temporary that ends with this
    // statement.
    return std::string(led::DecimalSeparator::ofLocale(localeText).text());
}

} // namespace web
