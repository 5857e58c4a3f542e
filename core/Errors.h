#pragma once
// The error kinds of the program. Every failure is raised as one of these and
// caught only by the front end, which shows its message to the user.
//
//   Exception
//   ├── EConvertError   a text is not a number
//   ├── EInOutError     a file operation failed (carries the error number)
//   └── EMathError
//       ├── EZeroDivide   division by zero
//       ├── EOverflow     result beyond the range of a double
//       └── EInvalidOp    invalid floating-point operation

#include <stdexcept>
#include <string>

namespace led {

class Exception : public std::exception {
public:
    explicit Exception(std::string message);
    const char* what() const noexcept override;
    const std::string& message() const noexcept;

private:
    std::string message_;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EInOutError : public Exception {
public:
    // errorNumber uses the Win32 numbering the messages were written for;
    // HostErrorNumbers.h maps the host's errno values onto it. The host's
    // own number, when known, is kept for a front end that words the
    // failure more closely than the message does (0 when unknown).
    explicit EInOutError(int errorNumber, int hostErrorNumber = 0);
    int errorNumber() const noexcept;
    int hostErrorNumber() const noexcept;

private:
    int errorNumber_;
    int hostErrorNumber_;
};

class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide();
};

class EOverflow : public EMathError {
public:
    EOverflow();
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp();
};

// "'<text>' is not a valid floating point value", with the text as typed.
EConvertError notAFloatError(const std::string& text);

// The message shown for a file error number: "File access denied" for 5,
// "I/O error <n>" for numbers without a message of their own.
std::string inOutErrorMessage(int errorNumber);

} // namespace led
