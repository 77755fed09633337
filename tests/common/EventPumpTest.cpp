#include "prompts/EventPump.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <gtest/gtest.h>

using namespace kavra;

TEST(EventPump, RunsQueuedEventsAtMostEveryFewMilliseconds)
{
    QObject receiver;
    int delivered = 0;
    const auto post = [&] { QMetaObject::invokeMethod(&receiver, [&] { ++delivered; }, Qt::QueuedConnection); };
    EventPump pump;
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    post();
    pump.Pump();
    EXPECT_EQ(delivered, 1); // the first call lets them run

    post();
    pump.Pump();
    // Only a machine too busy to come back within the interval would run it.
    if (sinceFirst.elapsed() < EventPump::kIntervalMilliseconds) {
        EXPECT_EQ(delivered, 1);
    }

    QThread::msleep(EventPump::kIntervalMilliseconds + 5);
    pump.Pump();
    EXPECT_EQ(delivered, 2);
}
