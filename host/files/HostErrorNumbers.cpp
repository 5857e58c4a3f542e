/*
 * Translates errno values through a single switch that keeps no state. Several values share one
 * number, so the result cannot be turned back into the cause; OutputFile therefore hands
 * EInOutError the errno as well.
 */
#include "host/files/HostErrorNumbers.h"

#include <cerrno>

namespace led {

namespace {

// Win32 error numbers (winerror.h).
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kNotEnoughMemory = 8;
constexpr int kWriteFault = 29;
constexpr int kGeneralFailure = 31;
constexpr int kSharingViolation = 32;
constexpr int kDiskFull = 112;
constexpr int kFileTooLarge = 223;

} // namespace

int win32ErrorNumber(int hostErrno)
{
    switch (hostErrno) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return kPathNotFound;
    case EMFILE:
    case ENFILE:
        return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return kAccessDenied;
    case ENOMEM:
        return kNotEnoughMemory;
    // On Linux EAGAIN has this same value, so a second case for it would not compile.
    case EWOULDBLOCK:
        return kSharingViolation;
    case ENOSPC:
    case EDQUOT:
        return kDiskFull;
    case EFBIG:
        return kFileTooLarge;
    case EIO:
        return kWriteFault;
    // An errno of 0 also ends here and gives 31, so call this only after a failure.
    default:
        return kGeneralFailure;
    }
}

} // namespace led
