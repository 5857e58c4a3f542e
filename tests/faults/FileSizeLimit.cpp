/*
 * The constructor ignores SIGXFSZ before it lowers the limit, and the destructor raises the limit
 * before it restores the old action, so that action never meets the lowered limit.
 */
#include "FileSizeLimit.h"

#include <gtest/gtest.h>

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    EXPECT_EQ(::sigaction(SIGXFSZ, &ignore, &savedAction_), 0);
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved_), 0);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes; // only the soft limit, so it can be raised back
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
}

FileSizeLimit::~FileSizeLimit()
{
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &saved_), 0);
    EXPECT_EQ(::sigaction(SIGXFSZ, &savedAction_, nullptr), 0);
}
