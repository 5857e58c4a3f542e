#include "core/ErrorText.h"

namespace led {

namespace {

// The sentence end: only characters coded above it get one appended.
constexpr unsigned char kPeriod = '.';

} // namespace

std::string messageForDisplay(const std::string& message)
{
    if (message.empty() || static_cast<unsigned char>(message.back()) <= kPeriod) return message;
    return message + static_cast<char>(kPeriod);
}

} // namespace led
