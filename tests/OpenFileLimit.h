#pragma once
// Test fixture: leaves this process no free file descriptor, so that the next
// open fails with EMFILE, by lowering the soft limit on open files
// (RLIMIT_NOFILE) to the lowest free descriptor. A limit fails for root too.

#include <sys/resource.h>

// Lowers the limit and returns the one to put back.
rlimit useUpFileDescriptors();
void restoreOpenFileLimit(const rlimit& saved);
