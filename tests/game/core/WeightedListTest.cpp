// The weighted list: what each draw lands on, the last item's share, zero weights and seeded
// repeatability.
#include "game/core/WeightedList.h"
#include "engine/core/Random.h"
#include "tests/support/TestEngine.h"
#include <map>
#include <string>

using game::WeightedList;

namespace {

class WeightedListTest : public testing_support::EngineTest {};

TEST_F(WeightedListTest, ADrawLandsOnTheFirstItemWhoseRunningSumReachesIt) {
    struct Case {
        const char* what;
        std::vector<float> weights;
        float draw;
        char expected;
    };
    // Weights 0.5, 0.3, 0.9 become the sums 0.5, 0.8 and 1, the last being set to 1 whatever its
    // weight. A draw of 0.5 is reached by 'a', 0.51 by 'b' at 0.8, and 0.81 is left for 'c'. With
    // 0.6 and 0.6 the second sum is 1.2, so even a draw of 1 stops at 'b'.
    const Case cases[] = {
        {"within the first share", {0.5f, 0.3f, 0.9f}, 0.2f, 'a'},
        {"on a boundary: the earlier item", {0.5f, 0.3f, 0.9f}, 0.5f, 'a'},
        {"just past it", {0.5f, 0.3f, 0.9f}, 0.51f, 'b'},
        {"the last takes what is left, whatever its weight", {0.5f, 0.3f, 0.9f}, 0.81f, 'c'},
        {"a draw of 1", {0.5f, 0.3f, 0.9f}, 1, 'c'},
        {"a draw of 0 skips a zero weight", {0, 0.5f, 0}, 0, 'b'},
        {"zero weights leave it all to the last", {0, 0, 0}, 0, 'c'},
        {"zero weights leave it all to the last", {0, 0, 0}, 0.7f, 'c'},
        {"sums past 1 starve the last", {0.6f, 0.6f, 1}, 1, 'b'},
        {"a negative weight counts as none", {-0.4f, 0.5f, 0}, 0.3f, 'b'},
        {"so does one that is not a number", {std::nanf(""), 0.5f, 0}, 0.3f, 'b'},
        {"one item is always drawn", {0}, 0.9f, 'a'},
    };
    for (const Case& c : cases) {
        // A new list for each case, since initialising replaces the weights with their sums. Init
        // is not called here, so Pick has to work from a list just filled.
        WeightedList<char> list;
        for (size_t i = 0; i < c.weights.size(); ++i)
            list.items.push_back({char('a' + i), c.weights[i]});
        EXPECT_EQ(list.Pick(c.draw), c.expected) << c.what;
    }
}

TEST_F(WeightedListTest, InitTurnsWeightsIntoRunningSumsOnceAndAnEmptyListDrawsNothing) {
    WeightedList<int> list{{1, 0.5f}, {2, 0.3f}, {3, 0.9f}};
    list.Init();
    // Summing a second time would turn 0.5 and 0.8 into 0.5 and 1.3.
    list.Init();
    ASSERT_TRUE(list.initialized);
    EXPECT_FLOAT_EQ(list.items[0].weight, 0.5f);
    EXPECT_FLOAT_EQ(list.items[1].weight, 0.8f);
    EXPECT_FLOAT_EQ(list.items[2].weight, 1);

    std::vector<std::string> logged;
    const int listener =
        E().GetLog().AddListener([&](engine::LogLevel, std::string_view l) { logged.emplace_back(l); });
    WeightedList<int> empty;
    // The result is empty rather than a default value, and one line is logged; a caller has to
    // check it before dereferencing.
    EXPECT_FALSE(empty.GetRandom());
    EXPECT_EQ(logged.size(), 1u);
    // The listener writes to a local vector through a reference, so it has to go before that
    // vector does.
    E().GetLog().RemoveListener(listener);
}

TEST_F(WeightedListTest, DrawsFollowTheSharesAndRepeatForASeed) {
    WeightedList<char> list{{'a', 0.5f}, {'b', 0.3f}, {'c', 0.9f}};
    engine::Random random(11);
    std::map<char, int> drawn;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i)
        ++drawn[*list.GetRandom(random)];
    // The spread of such a share over 20000 draws is about 0.0035, so 0.02 leaves wide room for
    // chance. 'c' gets the 0.2 left over, not its weight of 0.9.
    EXPECT_NEAR(drawn['a'] / double(kDraws), 0.5, 0.02);
    EXPECT_NEAR(drawn['b'] / double(kDraws), 0.3, 0.02);
    EXPECT_NEAR(drawn['c'] / double(kDraws), 0.2, 0.02);

    WeightedList<char> starved{{'a', 0.6f}, {'b', 0.6f}, {'c', 1}};
    for (int i = 0; i < 2000; ++i)
        EXPECT_NE(*starved.GetRandom(random), 'c');

    // Each call starts its own generator, so the earlier draws have no influence on the sequence.
    auto sequence = [&](std::uint64_t seed) {
        engine::Random r(seed);
        std::string s;
        for (int i = 0; i < 40; ++i)
            s += *list.GetRandom(r);
        return s;
    };
    EXPECT_EQ(sequence(5), sequence(5));
    EXPECT_NE(sequence(5), sequence(6));
    // The engine's own generator, seeded by the run.
    const char first = *list.GetRandom();
    // The list is a local and outlives the restart with its sums; the engine's generator alone
    // begins again.
    RestartEngine();
    EXPECT_EQ(*list.GetRandom(), first);
}

} // namespace
