/*
 * Checks the tree of game objects: component queries up and down it, world transforms, copying and
 * re-parenting. Tests build small trees by passing a parent to Create and then read back values,
 * pointers or the journal. They work between frames, where a destroy takes effect at once, so the
 * lines right after it can already count on the result.
 */
#include "engine/scene/wire.h"
#include "tests/support/engine_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;

struct Marker : engine::Component {
  int value = 0;
};

struct Holder : engine::Component {
  int count = 3;
  std::string label = "x";
  // Which of the two references is remapped depends on where its target lives when the copy is
  // made, not on how it is declared; both are declared alike.
  engine::Required<Marker> own{this, "own"};          // inside the copied tree: remapped
  engine::Required<Marker> outside{this, "outside"};  // outside it: kept
  // A plain pointer, copied as it is: the copy writes to the same journal as the original.
  std::vector<std::string>* journal = nullptr;
  // Stays false on the original, which wakes inside AddComponent before `own` is assigned. A true
  // value on the copy therefore comes from its own Awake, run once the references were in place.
  bool ownExistedAtAwake = false;

  void Awake() override {
    ownExistedAtAwake = own && own->gameObject() != nullptr;
    if (journal) journal->push_back("Awake " + gameObject()->name());
  }
};

// Gives the lookup test a base type to ask for that differs from the type of the component on the
// object.
struct Base : engine::Component {};
struct Leaf final : Base {};

class HierarchyTest : public test::EngineTest {};

TEST_F(HierarchyTest, QueriesWalkTheTreeInHierarchyOrderAndSkipInactive) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root);
  GameObject* a1 = GameObject::Create("a1", a);
  GameObject* b = GameObject::Create("b", root);
  root->AddComponent<Marker>()->value = 0;
  // Added before its parent's marker, so the expected 0, 1, 11, 2 can only come from walking the
  // tree, not from the order in which components were added.
  a1->AddComponent<Marker>()->value = 11;
  a->AddComponent<Marker>()->value = 1;
  b->AddComponent<Marker>()->value = 2;
  // a1 keeps its own active flag but counts as inactive through its parent, so both drop out of
  // the default queries.
  a->SetActive(false);

  auto values = [](const std::vector<Marker*>& ms) {
    std::vector<int> v;
    for (auto* m : ms) v.push_back(m->value);
    return v;
  };
  EXPECT_THAT(values(root->GetComponentsInChildren<Marker>()), ::testing::ElementsAre(0, 2));
  EXPECT_THAT(values(root->GetComponentsInChildren<Marker>(true)),
              ::testing::ElementsAre(0, 1, 11, 2));
  EXPECT_EQ(b->GetComponentInChildren<Marker>()->value, 2);
  // The object asked is held to the same rule: `a` is inactive, so its own marker is not returned.
  EXPECT_EQ(a->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<Marker>(true)->value, 1);

  // In parent: self first, then the nearest ancestor; inactive ones skipped unless asked.
  EXPECT_EQ(a1->GetComponentInParent<Marker>(true)->value, 11);
  GameObject::Destroy(a1->GetComponent<Marker>());
  EXPECT_EQ(a1->GetComponentInParent<Marker>(true)->value, 1);
  EXPECT_EQ(a1->GetComponentInParent<Marker>()->value, 0);  // a1 and a are inactive: skipped
}

TEST_F(HierarchyTest, AFinalComponentTypeIsFoundByItsOwnTypeAndByItsBases) {
  GameObject* o = GameObject::Create("o");
  o->AddComponent<Marker>();
  Leaf* leaf = o->AddComponent<Leaf>();
  Leaf* second = o->AddComponent<Leaf>();
  // With two of a type on one object, the one added first is returned; once it is destroyed, the
  // other takes its place.
  EXPECT_EQ(o->GetComponent<Leaf>(), leaf);
  EXPECT_EQ(o->GetComponent<Base>(), leaf);
  EXPECT_EQ(o->GetComponents<Leaf>().size(), 2u);
  EXPECT_EQ(GameObject::Create("p")->AddComponent<Marker>()->gameObject()->GetComponent<Leaf>(),
            nullptr);
  GameObject::Destroy(leaf);
  EXPECT_EQ(o->GetComponent<Leaf>(), second);
}

TEST_F(HierarchyTest, WorldTransformComposesThroughParents) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("child", parent);
  child->transform().SetLocalPosition({1, 0, 0});

  // Scale, then turn, then move: (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
  const Vector3 p = child->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(child->transform().eulerAngles().z, 90, 1e-3);
  EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-6);

  child->transform().SetPosition({0, 0, 0});
  // The same steps undone: (0, 0) minus (10, 0) is (-10, 0), turned back by 90 degrees (0, 10),
  // halved (0, 5).
  EXPECT_NEAR(child->transform().localPosition().y, 5, 1e-5);

  // Re-parenting keeps the world pose by default.
  child->SetParent(nullptr);
  EXPECT_NEAR(child->transform().position().x, 0, 1e-5);
  // The parent's factor of 2 moves into the child's local scale, since no parent supplies it any
  // more.
  EXPECT_NEAR(child->transform().localScale().x, 2, 1e-6);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->FindRoot("child"), child);
}

TEST_F(HierarchyTest, CopyIsAnIndependentTreeWithRemappedReferences) {
  GameObject* outsideObject = GameObject::Create("outside");
  Marker* outside = outsideObject->AddComponent<Marker>();

  GameObject* original = GameObject::Create("piece");
  original->SetTag("Piece");
  original->SetLayer(3);
  original->transform().SetLocalScale({0.5f, 0.5f, 1});
  GameObject* part = GameObject::Create("part", original);
  Marker* partMarker = part->AddComponent<Marker>();
  partMarker->value = 7;
  GameObject* hidden = GameObject::Create("hidden", original);
  hidden->SetActive(false);
  Holder* holder = original->AddComponent<Holder>();
  holder->count = 9;
  holder->label = "ring";
  holder->own = partMarker;
  holder->outside = outside;
  holder->journal = &journal;
  journal.clear();

  GameObject* copy = GameObject::Instantiate(*original);
  auto* copied = copy->GetComponent<Holder>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->count, 9);
  EXPECT_EQ(copied->label, "ring");
  EXPECT_EQ(copy->tag(), "Piece");
  EXPECT_EQ(copy->layer(), 3);
  EXPECT_EQ(copy->transform().localScale().x, 0.5f);
  EXPECT_EQ(copied->outside.get(), outside);
  ASSERT_NE(copied->own.get(), partMarker);
  // The new reference points into the copied tree, not merely at some other marker.
  EXPECT_EQ(copied->own->gameObject()->parent(), copy);
  EXPECT_EQ(copied->own->value, 7);
  EXPECT_TRUE(copied->ownExistedAtAwake);
  // One line only: the original woke before it had a journal, and copying does not wake it again.
  EXPECT_THAT(journal, ::testing::ElementsAre("Awake piece"));
  EXPECT_FALSE(copy->Find("hidden")->activeSelf());

  // Independent: changing or destroying the copy leaves the original alone.
  copied->own->value = 1;
  GameObject::Destroy(copy);
  EXPECT_EQ(partMarker->value, 7);
  EXPECT_EQ(original->childCount(), 2);
}

TEST_F(HierarchyTest, ReparentingUnderAnInactiveParentDeactivates) {
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  GameObject* item = GameObject::Create("item");
  item->AddComponent<test::Recorder>(&journal);
  journal.clear();
  item->SetParent(off);
  EXPECT_FALSE(item->activeInHierarchy());
  // Losing an active parent chain disables the component but does not destroy it.
  EXPECT_THAT(journal, ::testing::ElementsAre("item.OnDisable"));
  // A cycle is refused.
  off->SetParent(item);
  EXPECT_EQ(off->parent(), nullptr);
}

}  // namespace
