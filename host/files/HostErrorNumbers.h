#pragma once
// File error numbers as the messages know them. The messages of EInOutError
// are keyed by Win32 error numbers; this maps the host's errno onto them.
//
//   errno                                   number  shown as
//   ENOENT, ENOTDIR, ENAMETOOLONG, ELOOP         3  Invalid filename
//   EMFILE, ENFILE                               4  Too many open files
//   EACCES, EPERM, EROFS, EISDIR, ETXTBSY        5  File access denied
//   ENOMEM                                       8  I/O error 8
//   EWOULDBLOCK (EAGAIN): another run holds     32  I/O error 32 (sharing
//     the code file's lock (OutputFile.h), or           violation: Windows'
//     a lease holder must first let go                  error for a file
//                                                       another program has
//                                                       open for writing)
//   ENOSPC, EDQUOT                             112  I/O error 112 (disk full)
//   EFBIG (file size limit reached)            223  I/O error 223
//   EIO                                         29  I/O error 29 (write fault)
//   any other                                   31  I/O error 31 (device failure),
//     such as ENXIO, a FIFO without a reader
//     opened without waiting

namespace led {

int win32ErrorNumber(int hostErrno);

} // namespace led
