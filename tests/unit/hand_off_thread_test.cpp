// The second thread the symbol index is filled on: batches done in the
// order handed, a failure of the work brought back to the producer, and an
// end that neither hangs nor loses what was handed before finish().
#include "dictionary/HandOffThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <thread>
#include <vector>

using dict::HandOffThread;

TEST(HandOffThread, DoesEveryBatchInTheOrderHanded)
{
    std::vector<int> done; // written by the worker only, read after finish()
    HandOffThread<std::vector<int>> worker(
        [&](std::vector<int>& batch) { done.insert(done.end(), batch.begin(), batch.end()); }, 2);
    std::vector<int> expected;
    for (int b = 0; b < 200; ++b) {
        std::vector<int> batch = worker.recycled();
        batch.clear();
        for (int i = 0; i < 1 + b % 7; ++i) {
            batch.push_back(b * 10 + i);
            expected.push_back(b * 10 + i);
        }
        worker.hand(std::move(batch));
    }
    worker.finish();
    EXPECT_EQ(done, expected);
}

TEST(HandOffThread, DrainWaitsUntilAllIsDone)
{
    std::atomic<int> done{0};
    HandOffThread<int> worker([&](int& n) {
        std::this_thread::sleep_for(std::chrono::milliseconds(n));
        ++done;
    }, 4);
    for (int i = 0; i < 6; ++i)
        worker.hand(3);
    worker.drain();
    EXPECT_EQ(done.load(), 6);
    worker.hand(1);
    worker.finish();
    EXPECT_EQ(done.load(), 7);
}

// Running out of memory on the worker's side ends the build with the error,
// wherever the producer is: handing more, draining or finishing.
TEST(HandOffThread, AFailureOfTheWorkComesBackToTheProducer)
{
    enum class Then { Hand, Drain, Finish };
    for (Then then : {Then::Hand, Then::Drain, Then::Finish}) {
        HandOffThread<int> worker([](int& n) {
            if (n == 3)
                throw std::bad_alloc();
        }, 1);
        for (int i = 0; i <= 3; ++i) // the last one fails
            worker.hand(int(i));
        if (then == Then::Hand)
            EXPECT_THROW({ for (int i = 0; i < 100; ++i) worker.hand(0); }, std::bad_alloc);
        else if (then == Then::Drain)
            EXPECT_THROW(worker.drain(), std::bad_alloc);
        else
            EXPECT_THROW(worker.finish(), std::bad_alloc);
    }
}

TEST(HandOffThread, EndsWithBatchesStillWaiting)
{
    std::atomic<int> done{0};
    {
        HandOffThread<int> worker([&](int&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++done;
        }, 8);
        for (int i = 0; i < 8; ++i)
            worker.hand(0);
    } // a cancelled build: what waits is dropped
    EXPECT_LT(done.load(), 8);
}
