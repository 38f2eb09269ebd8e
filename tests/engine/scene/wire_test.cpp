#include "engine/scene/wire.h"

#include "engine/core/log.h"
#include "tests/support/engine_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

std::vector<std::string> gWireLines;
void CaptureWireLog(engine::LogLevel, std::string_view line) { gWireLines.emplace_back(line); }

struct Ring : engine::Component {
  int value = 0;
};

/// A slot with every kind of wire; its copies use the implicit copy constructor.
struct Slot : engine::Component {
  engine::Required<Ring> ring{this, "ring"};
  engine::Optional<Ring> spare{this, "spare"};
  engine::Required<engine::Transform> anchor{this, "anchor"};
  engine::WireList<Ring> rings{this, "rings"};
};

/// Copies its wire in a hand-written copy constructor.
struct CopyingSlot : engine::Component {
  CopyingSlot() = default;
  CopyingSlot(const CopyingSlot& other) : Component(other), ring(other.ring) {}
  engine::Required<Ring> ring{this, "ring"};
};

/// Its hand-written copy constructor leaves the wire to its initializer: the copy starts unwired.
struct FreshSlot : engine::Component {
  FreshSlot() = default;
  FreshSlot(const FreshSlot& other) : Component(other) {}
  engine::Required<Ring> ring{this, "ring"};
};

class WireTest : public test::EngineTest {
 protected:
  WireTest() {
    gWireLines.clear();
    engine::Log::SetSink(&CaptureWireLog);
  }
  ~WireTest() override { engine::Log::SetSink(nullptr); }

  /// A piece with a ring on a child and a slot of type S on the piece, wired to that ring.
  template <class S>
  S* Piece(const std::string& name) {
    GameObject* piece = GameObject::Create(name);
    Ring* ring = GameObject::Create("ring", piece)->AddComponent<Ring>();
    S* slot = piece->AddComponent<S>();
    slot->ring = ring;
    return slot;
  }
};

TEST_F(WireTest, ReadsNullOnceTheTargetIsDeleted) {
  Slot* slot = Piece<Slot>("board");
  GameObject* marker = GameObject::Create("marker");
  slot->anchor = &marker->transform();
  ASSERT_TRUE(slot->ring);
  ASSERT_TRUE(slot->anchor);

  GameObject::Destroy(slot->ring->gameObject());
  GameObject::Destroy(marker);
  driver.RunFrame();
  EXPECT_FALSE(slot->ring);
  EXPECT_FALSE(slot->anchor);
  EXPECT_TRUE(slot->ring == nullptr);
}

TEST_F(WireTest, TheFirstUseOfAMissingRequiredWireLogsOneLineNamingIt) {
  Slot* slot = GameObject::Create("Board")->AddComponent<Slot>();

  // Testing is no use: nothing is logged.
  EXPECT_FALSE(slot->ring);
  EXPECT_TRUE(slot->ring == nullptr);
  EXPECT_EQ(slot->spare.get(), nullptr);  // an optional wire may stay empty
  EXPECT_THAT(gWireLines, ::testing::IsEmpty());

  EXPECT_EQ(slot->ring.get(), nullptr);
  EXPECT_EQ(slot->ring.get(), nullptr);
  EXPECT_EQ(slot->anchor.get(), nullptr);
  EXPECT_THAT(gWireLines, ::testing::ElementsAre("Board: Slot.ring is not wired",
                                                 "Board: Slot.anchor is not wired"));
  EXPECT_STREQ(slot->ring.fieldName(), "ring");
}

TEST_F(WireTest, ACopyPointsIntoTheCopiedTreeAndKeepsWhatLiesOutside) {
  Slot* slot = Piece<Slot>("piece");
  GameObject* piece = slot->gameObject();
  Ring* inside = slot->ring.get();
  Ring* outside = GameObject::Create("outside")->AddComponent<Ring>();
  slot->spare = outside;
  slot->anchor = &inside->transform();
  slot->rings = {inside, outside};

  GameObject* copy = GameObject::Instantiate(*piece);
  Slot* copied = copy->GetComponent<Slot>();
  Ring* copiedInside = copy->GetChild(0)->GetComponent<Ring>();
  EXPECT_EQ(copied->ring.get(), copiedInside);
  EXPECT_EQ(copied->anchor.get(), &copiedInside->transform());
  EXPECT_EQ(copied->spare.get(), outside);
  EXPECT_THAT(copied->rings, ::testing::ElementsAre(copiedInside, outside));
  // The original is untouched.
  EXPECT_EQ(slot->ring.get(), inside);
  EXPECT_THAT(slot->rings, ::testing::ElementsAre(inside, outside));

  // The copy's wires follow the copy's targets, not the original's.
  GameObject::Destroy(copy->GetChild(0));
  driver.RunFrame();
  EXPECT_FALSE(copied->ring);
  EXPECT_EQ(slot->ring.get(), inside);
}

TEST_F(WireTest, ACopyOfACopyIsWiredToItsOwnTree) {
  Slot* slot = Piece<Slot>("piece");
  GameObject* first = GameObject::Instantiate(*slot->gameObject());
  GameObject* second = GameObject::Instantiate(*first);
  EXPECT_EQ(second->GetComponent<Slot>()->ring.get(), second->GetChild(0)->GetComponent<Ring>());
  EXPECT_EQ(first->GetComponent<Slot>()->ring.get(), first->GetChild(0)->GetComponent<Ring>());
}

TEST_F(WireTest, ACopyWithAHandWrittenCopyConstructorIsWiredToItsOwnTree) {
  CopyingSlot* copying = Piece<CopyingSlot>("copying");
  FreshSlot* fresh = Piece<FreshSlot>("fresh");

  GameObject* copy = GameObject::Instantiate(*copying->gameObject());
  EXPECT_EQ(copy->GetComponent<CopyingSlot>()->ring.get(), copy->GetChild(0)->GetComponent<Ring>());

  // Registered once, with the copy: reading it names the copy's object.
  GameObject* freshCopy = GameObject::Instantiate(*fresh->gameObject());
  freshCopy->SetName("fresh copy");
  FreshSlot* unwired = freshCopy->GetComponent<FreshSlot>();
  EXPECT_EQ(unwired->ring.get(), nullptr);
  EXPECT_EQ(unwired->ring.owner(), unwired);
  EXPECT_THAT(gWireLines, ::testing::ElementsAre("fresh copy: FreshSlot.ring is not wired"));
}

TEST_F(WireTest, ACopiedMissingWireIsReportedByTheCopyAsWell) {
  Slot* slot = GameObject::Create("original")->AddComponent<Slot>();
  EXPECT_EQ(slot->ring.get(), nullptr);
  GameObject* copy = GameObject::Instantiate(*slot->gameObject());
  copy->SetName("copy");
  EXPECT_EQ(copy->GetComponent<Slot>()->ring.get(), nullptr);
  EXPECT_EQ(copy->GetComponent<Slot>()->ring.owner(), copy->GetComponent<Slot>());
  EXPECT_THAT(gWireLines, ::testing::ElementsAre("original: Slot.ring is not wired",
                                                 "copy: Slot.ring is not wired"));
}

TEST_F(WireTest, ATargetDeletedBeforeTheCopyStaysMissingInTheCopy) {
  Slot* slot = Piece<Slot>("piece");
  GameObject::Destroy(slot->gameObject()->GetChild(0));
  driver.RunFrame();
  // A new ring in the tree may reuse the deleted one's address; the copy must not find it.
  GameObject::Create("ring", slot->gameObject())->AddComponent<Ring>();
  GameObject* copy = GameObject::Instantiate(*slot->gameObject());
  EXPECT_FALSE(copy->GetComponent<Slot>()->ring);
}

}  // namespace
