#include "tests/engine/physics/PhysicsFixture.h"

using namespace physics_test;

namespace {

// Remembers where each collision record it is handed lives, and checks at every hook that the
// record it kept from the step before still reads as it did.
class RecordWatcher : public Component {
public:
    std::vector<const Collision*> seen;
    const Collision* kept = nullptr;
    std::string keptName;
    int contactsOfKept = 0;
    int stillIntact = 0;
    void OnCollisionEnter(const Collision& c) override { Note(c); }
    void OnCollisionStay(const Collision& c) override { Note(c); }

private:
    void Note(const Collision& c) {
        if (kept && kept != &c && kept->GetGameObject() && kept->GetGameObject()->Name() == keptName &&
            kept->ContactCount() == contactsOfKept)
            ++stillIntact;
        seen.push_back(&c);
        kept = &c;
        keptName = c.GetGameObject() ? c.GetGameObject()->Name() : "";
        contactsOfKept = c.ContactCount();
    }
};

class CollisionRecordTest : public PhysicsTest {
protected:
    RecordWatcher* ball = nullptr;
    RecordWatcher* floor = nullptr;
    void Drop() {
        floor = &Box("floor", {0, -0.5f, 0}, {10, 1, 10}).AddComponent<RecordWatcher>();
        ball = &Ball("ball", {0, 0.49f, 0}, 0.5f).AddComponent<RecordWatcher>();
        Steps(6);
    }
    static int Distinct(const std::vector<const Collision*>& list) {
        std::vector<const Collision*> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        return int(std::unique(sorted.begin(), sorted.end()) - sorted.begin());
    }
};

TEST_F(CollisionRecordTest, ReusedRecordsAreOnePerSideOfAPairForAsLongAsItTouches) {
    World().reuseCollisionCallbacks = true;
    Drop();
    ASSERT_EQ(ball->seen.size(), 6u); // an enter, then a stay every step
    EXPECT_EQ(Distinct(ball->seen), 1);
    EXPECT_EQ(Distinct(floor->seen), 1);
    EXPECT_NE(ball->seen.front(), floor->seen.front());
    EXPECT_EQ(ball->kept->GetGameObject()->Name(), "floor");
    EXPECT_GT(ball->kept->ContactCount(), 0);

    // A pair that parts gives its records to the next pair that meets.
    const Collision* old = ball->seen.front();
    ball->GetTransform().SetPosition({0, 5, 0});
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    Steps(2);
    auto& other = Ball("other", {3, 0.49f, 0}, 0.5f).AddComponent<RecordWatcher>();
    Steps(2);
    ASSERT_FALSE(other.seen.empty());
    EXPECT_TRUE(other.seen.front() == old || floor->seen.back() == old);
}

TEST_F(CollisionRecordTest, FreshRecordsAreNewEachStepAndLastStepsStayReadable) {
    ASSERT_FALSE(World().reuseCollisionCallbacks); // the engine's default
    Drop();
    ASSERT_EQ(ball->seen.size(), 6u);
    // Each step's record is another object than the last, which still reads as it did.
    for (size_t i = 1; i < ball->seen.size(); ++i)
        EXPECT_NE(ball->seen[i], ball->seen[i - 1]);
    EXPECT_EQ(ball->stillIntact, 5);
    EXPECT_EQ(floor->stillIntact, 5);
}

} // namespace
