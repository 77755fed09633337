#pragma once

#include <QTest>
#include <gtest/gtest.h>

// Waits, with the event loop running, until `expr` holds, and fails the test
// when it does not within `ms`. (QtTest's own QTRY_ macros report to QtTest's
// log only, which a googletest test never reads: they cannot fail it.)
#define KAVRA_WAIT_FOR(expr, ms)                                                                                       \
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(expr); }, ms)) << "waited " << (ms) << " ms for " #expr

// The same for a value: waits until `expr` equals `expected`, then compares them.
#define KAVRA_WAIT_EQ(expr, expected, ms)                                                                              \
    do {                                                                                                               \
        (void)QTest::qWaitFor([&] { return (expr) == (expected); }, ms);                                                \
        ASSERT_EQ(expr, expected) << "after waiting " << (ms) << " ms";                                                \
    } while (false)
