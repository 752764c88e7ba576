// Pose listeners: told of every change to a watched transform's world pose, and of nothing else.
#include <functional>
#include <string>

#include "hook_recorder.h"

namespace sky::testing {
namespace {

// Counts calls instead of keeping a flag, so a test can ask for exactly one call as well as for at
// least one.
struct CountingListener : PoseListener {
    void PoseMayHaveChanged() override { ++heard; }
    int heard = 0;
};

class PoseListenerTest : public CoreTest {
  protected:
    // Builds Root > Parent > Child with Sibling also under Root, and leaves Other on its own. The
    // listener is added last, so it hears none of this wiring and each test starts from a count of
    // zero.
    PoseListenerTest() {
        parent.SetParent(&root);
        child.SetParent(&parent);
        sibling.SetParent(&root);
        child.transform().AddListener(listener);
    }
    // The listener is a member of this fixture and dies before the engine in the base fixture
    // does, so it must be off the child's list by then. Every test therefore has to end with it
    // registered.
    ~PoseListenerTest() override { child.transform().RemoveListener(listener); }

    GameObject& root = GameObject::Create("Root");
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child");
    GameObject& sibling = GameObject::Create("Sibling");
    GameObject& other = GameObject::Create("Other");
    CountingListener listener;
};

// Tries each write on each object, 9 by 5. Poses are not reset between writes; only the count is.
TEST_F(PoseListenerTest, EveryWriteAtOrAboveTheWatchedTransformIsHeardAndNoOtherIs) {
    using Write = std::function<void(Transform&)>;
    const Write writes[] = {
        [](Transform& t) {
            t.SetLocalPosition({1, 2, 3});
        },
        [](Transform& t) {
            t.SetLocalRotation(Quat::Euler({0, 30, 0}));
        },
        [](Transform& t) {
            t.SetLocalScale({2, 2, 2});
        },
        [](Transform& t) {
            t.SetLocalEulerAngles({10, 0, 0});
        },
        [](Transform& t) {
            t.SetPosition({4, 5, 6});
        },
        [](Transform& t) {
            t.SetRotation(Quat::Euler({0, 0, 45}));
        },
        [](Transform& t) {
            t.SetEulerAngles({0, 90, 0});
        },
        [](Transform& t) {
            t.Rotate({0, 15, 0});
        },
        [](Transform& t) {
            t.LookAt({10, 0, 10});
        },
    };
    struct Target {
        GameObject* object;
        bool heard;
    };
    // The watched child and its two ancestors must be heard. Sibling shares Root with the child's
    // chain but is not above the child, and Other has no link to it.
    const Target targets[] = {
        {&child, true}, {&parent, true}, {&root, true}, {&sibling, false}, {&other, false}};
    for (std::size_t w = 0; w < std::size(writes); ++w) {
        for (const Target& target : targets) {
            listener.heard = 0;
            writes[w](target.object->transform());
            // Compares yes or no, so a write that is announced several times passes as well.
            EXPECT_EQ(listener.heard > 0, target.heard)
                << "write " << w << " on " << target.object->name;
        }
    }
}

TEST_F(PoseListenerTest, ReparentingIsHeardAndTheNewChainIsWatched) {
    // Parent and Root drop out of the child's chain here, and Other becomes its only ancestor.
    child.SetParent(&other);
    EXPECT_GT(listener.heard, 0) << "the chain above changed";

    listener.heard = 0;
    parent.transform().SetLocalPosition({0, 9, 0});
    EXPECT_EQ(listener.heard, 0) << "no longer above the watched transform";
    other.transform().SetLocalPosition({0, 9, 0});
    EXPECT_GT(listener.heard, 0);

    // A whole subtree moved in keeps its listeners watched from its new ancestors.
    listener.heard = 0;
    // The chain is now Root > Sibling > Other > Child. The child itself was not reparented, yet
    // its listener must hear this move.
    other.SetParent(&sibling, true);
    EXPECT_GT(listener.heard, 0);
    listener.heard = 0;
    // Root was cut off from the child by the first move and reaches it again only through Sibling
    // and Other.
    root.transform().SetLocalPosition({1, 0, 0});
    EXPECT_GT(listener.heard, 0);
}

TEST_F(PoseListenerTest, ARemovedListenerHearsNothingAndOthersStillHear) {
    CountingListener second;
    child.transform().AddListener(second);
    child.transform().RemoveListener(listener);
    root.transform().SetLocalPosition({3, 0, 0});
    EXPECT_EQ(listener.heard, 0);
    // One write to Root, two levels up, makes exactly one call, even with another listener just
    // taken off the same transform.
    EXPECT_EQ(second.heard, 1);
    child.transform().RemoveListener(second);
    child.transform().AddListener(listener);  // the fixture removes it again
    second.heard = 0;
    root.transform().SetLocalPosition({4, 0, 0});
    EXPECT_EQ(second.heard, 0);
    EXPECT_EQ(listener.heard, 1);
}

}  // namespace
}  // namespace sky::testing
