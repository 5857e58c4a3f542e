#include "OpenFileLimit.h"

#include <gtest/gtest.h>

#include <unistd.h>

rlimit useUpFileDescriptors()
{
    rlimit saved{};
    EXPECT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowestFree = ::dup(0);
    EXPECT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit lowered = saved;
    lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
    EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    return saved;
}

void restoreOpenFileLimit(const rlimit& saved) { EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0); }
