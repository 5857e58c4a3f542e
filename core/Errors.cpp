/*
 * Holds the fixed wordings of the error kinds and hands them to the base class, which stores the
 * one message that what() and message() both read. For file errors the wording is looked up from
 * the error number while the exception is built.
 */
#include "core/Errors.h"

#include <utility>

namespace led {

Exception::Exception(std::string message) : message_(std::move(message)) {}

// The pointer refers to the exception's own string and must not be used after the exception is
// gone.
const char* Exception::what() const noexcept { return message_.c_str(); }

const std::string& Exception::message() const noexcept { return message_; }

// Only errorNumber chooses the message; hostErrorNumber is stored beside it and never changes the
// text.
EInOutError::EInOutError(int errorNumber, int hostErrorNumber)
    : Exception(inOutErrorMessage(errorNumber)), errorNumber_(errorNumber), hostErrorNumber_(hostErrorNumber) {}

int EInOutError::errorNumber() const noexcept { return errorNumber_; }

int EInOutError::hostErrorNumber() const noexcept { return hostErrorNumber_; }

EZeroDivide::EZeroDivide() : EMathError("Floating point division by zero") {}

EOverflow::EOverflow() : EMathError("Floating point overflow") {}

EInvalidOp::EInvalidOp() : EMathError("Invalid floating point operation") {}

// Returns the exception without throwing it; the throw is left to the caller.
EConvertError notAFloatError(const std::string& text)
{
    return EConvertError("'" + text + "' is not a valid floating point value");
}

std::string inOutErrorMessage(int errorNumber)
{
    switch (errorNumber) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    // A number without a case still gives a usable message: 32 becomes "I/O error 32".
    default: return "I/O error " + std::to_string(errorNumber);
    }
}

} // namespace led
