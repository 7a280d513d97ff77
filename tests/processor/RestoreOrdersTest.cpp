// A plug-in validator's state-restoration check, run in-process on every parameter: read the state
// once, then for each parameter read its value, set a random one, restore the state and expect the
// value read before. The message loop runs between every step, and the copy's own timer lands at
// random points in between, so that nothing the copy does on its own time can decide the result.

#include "StateFixture.h"

#include <string>

namespace
{
/** Runs the message loop until a message posted now has run: every message posted before it
    (the copy's 4 Hz timer when it is due, the parameter state's flushes) has run too. */
void runPostedMessages()
{
    // One message at a time: a loop that runs for a set while would make 16,000 turns slow.
    auto reached = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([reached] { *reached = true; });
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 60000.0;
    while (! *reached && juce::Time::getMillisecondCounterHiRes() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
    ASSERT_TRUE (*reached) << "the message loop did not reach a message posted a minute ago";
}

enum class Order
{
    earlierValuesSettled, // an earlier check left values between steps, and the timer ran since
    fuzzThenRestore,      // the validator's fuzz of every parameter, and the state read at once
};

struct Case
{
    Order order;
    int seed;
};

std::string nameOf (const ::testing::TestParamInfo<Case>& info)
{
    return std::string (info.param.order == Order::earlierValuesSettled ? "EarlierValues" : "FuzzThenRestore") +
           "Seed" + std::to_string (info.param.seed);
}

class RestoreOrders : public vlm::test::StateFixture, public ::testing::WithParamInterface<Case>
{
protected:
    /** One turn between two steps of the host: the copy's timer callback, now and then, and
        the real message loop. */
    void turn()
    {
        if (random.nextInt (3) == 0)
            p().runTimerTick();
        runPostedMessages();
    }

    /** Random values for every parameter, as a validator's fuzz sets them: mostly between steps. */
    void fuzz (bool withTurns)
    {
        for (auto* parameter : p().getParameters())
        {
            parameter->setValueNotifyingHost (random.nextFloat());
            if (withTurns && random.nextInt (64) == 0)
                turn();
        }
    }

    juce::Random random { GetParam().seed };
};
} // namespace

TEST_P (RestoreOrders, EveryParameterReadsAfterARestoreWhatItReadBefore)
{
    if (GetParam().order == Order::earlierValuesSettled)
    {
        fuzz (true);
        for (int i = 0; i < 8; ++i)
            turn();
    }
    else
    {
        fuzz (false);
    }

    juce::MemoryBlock state;
    p().getStateInformation (state);

    int failures = 0;
    const auto& parameters = p().getParameters();
    for (auto* parameter : parameters)
    {
        turn();
        const auto before = parameter->getValue();
        turn();
        parameter->setValueNotifyingHost (random.nextFloat());
        turn();
        p().setStateInformation (state.getData(), (int) state.getSize());
        turn();
        const auto after = parameter->getValue();
        if (std::abs (after - before) > 0.1f && ++failures <= 5)
            ADD_FAILURE() << parameter->getName (100) << " not restored: expected " << before << ", actual " << after;
    }
    EXPECT_EQ (failures, 0) << "of " << parameters.size() << " parameters";
}

INSTANTIATE_TEST_SUITE_P (Seeds, RestoreOrders,
                          ::testing::Values (Case { Order::earlierValuesSettled, 1 },
                                             Case { Order::earlierValuesSettled, 39 },
                                             Case { Order::earlierValuesSettled, 4098 },
                                             Case { Order::fuzzThenRestore, 7 }, Case { Order::fuzzThenRestore, 153 }),
                          nameOf);
