/*
 * Exercises the two-transformer limit of TransformerPool with a creator that counts its calls and
 * can be told to fail. The creator writes to built, seenWindow and failNext, and the tests compare
 * these with what acquire() and release() hand over, from one thread and then from three.
 */
#include "lumora/pipeline/transformer_pool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

using tqlu::qlm::Transformer;
using tqlu::qlm::TransformSettings;

class TransformerPoolTest : public testing::Test {
protected:
    TransformerPool pool{[this](TransformSettings& settings) {
        // Counted before the failure check, so built includes failed attempts while createdCount()
        // does not.
        ++built;
        seenWindow = settings.autoCameraPeriod;
        if (failNext) {
            failNext = false;
            throw std::runtime_error("host failed");
        }
        return std::make_shared<Transformer>();
    }};
    int built = 0;
    int seenWindow = 0;
    bool failNext = false;
};

TEST_F(TransformerPoolTest, AThirdUserWaitsUntilOneReturnsAndThenGetsThatOne) {
    auto first = pool.acquire();
    auto second = pool.acquire();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(seenWindow, 1);

    for (int frame = 0; frame < 3; ++frame)
        EXPECT_FALSE(pool.acquire());
    Transformer* returned = first.get();
    pool.release(std::move(first));
    EXPECT_EQ(pool.acquire().get(), returned);
    EXPECT_EQ(built, 2);
}

TEST_F(TransformerPoolTest, TheLastReturnedIsHandedOutFirstAndNoneIsEverBuiltAgain) {
    auto a = pool.acquire();
    auto b = pool.acquire();
    Transformer* rawA = a.get();
    Transformer* rawB = b.get();
    // Released a then b, so b is on top and comes back first, as from a stack.
    pool.release(std::move(a));
    pool.release(std::move(b));
    auto firstBack = pool.acquire();
    auto secondBack = pool.acquire();
    EXPECT_EQ(firstBack.get(), rawB);
    EXPECT_EQ(secondBack.get(), rawA);

    for (int round = 0; round < 5; ++round) {
        pool.release(std::move(firstBack));
        firstBack = pool.acquire();
    }
    EXPECT_EQ(built, 2);
    EXPECT_EQ(pool.createdCount(), 2);
}

TEST_F(TransformerPoolTest, AFailedCreationPropagatesAndDoesNotCount) {
    failNext = true;
    EXPECT_THROW(pool.acquire(), std::runtime_error);
    EXPECT_EQ(pool.createdCount(), 0);
    // The mutex was released: the pool still hands out both transformers.
    EXPECT_TRUE(pool.acquire());
    EXPECT_TRUE(pool.acquire());
    EXPECT_FALSE(pool.acquire());
}

TEST_F(TransformerPoolTest, ConcurrentUsersNeverSeeMoreThanTwo) {
    std::atomic<int> held{0};
    std::atomic<int> most{0};
    auto user = [&] {
        for (int i = 0; i < 200; ++i) {
            auto transformer = pool.acquire();
            if (!transformer)
                continue;
            const int now = ++held;
            int seen = most.load();
            // Raises most to now unless another thread already stored as much; a failed exchange
            // reloads seen, and the loop ends once seen is at least now.
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            // Lowered before the release: the other way round, another user could take the
            // returned transformer and push held to 3 with two in use.
            --held;
            pool.release(std::move(transformer));
        }
    };
    std::thread one(user), two(user), three(user);
    one.join();
    two.join();
    three.join();
    EXPECT_LE(most.load(), 2);
    EXPECT_LE(pool.createdCount(), 2);
    EXPECT_LE(built, 2);
}

} // namespace
