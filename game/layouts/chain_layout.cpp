/*
 * Builds hanging chains of spring-jointed pieces from layout data, each with a lock and a goal
 * controller. For each chain PlanChain gives the distances along it, HangChain turns them into
 * positions and angles on a sagging curve, and the copies are placed there. Only then does
 * SetJoints connect neighbours, because the anchors are computed from the final positions.
 * PlaceChains links waiting chains last, once all of them have been built.
 */
#include "game/layouts/chain_layout.h"

#include "engine/core/log.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "engine/scene/game_object.h"
#include "game/layouts/additional_goal_obstacle_controller.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

// Distance along the chain from the previous piece to an odd-numbered link; even-numbered links
// and the closing piece use kEvenSpacing.
constexpr float kOddSpacing = 0.2f;
constexpr float kEvenSpacing = 0.25f;
// The hanging curve is walked in this many straight steps.
constexpr int kCurveSteps = 256;

// The sagging curve from `from` to `to`, `sag` below the middle of the straight line.
Vector2 CurvePoint(Vector2 from, Vector2 to, float sag, float t) {
  // The factor 4t(1 - t) is 0 at both ends and 1 in the middle: with a sag of 2 the curve drops
  // 1.5 at t = 0.25 and 2 at t = 0.5.
  return Vector2::Lerp(from, to, t) - Vector2(0, sag * 4 * t * (1 - t));
}

float CurveLength(Vector2 from, Vector2 to, float sag) {
  float length = 0;
  Vector2 last = from;
  for (int i = 1; i <= kCurveSteps; ++i) {
    const Vector2 p = CurvePoint(from, to, sag, static_cast<float>(i) / kCurveSteps);
    length += Vector2::Distance(last, p);
    last = p;
  }
  return length;
}

// The sag that gives the curve `length`, by halving: the length grows with the sag.
float SagFor(Vector2 from, Vector2 to, float length) {
  // A chain no longer than the gap cannot sag, so it runs straight.
  if (length <= Vector2::Distance(from, to)) return 0;
  // `length` is a sufficient upper bound: a curve that dips by s and comes back is at least 2s
  // long.
  float low = 0, high = length;
  // Forty halvings narrow the range beyond what a float can resolve.
  for (int i = 0; i < 40; ++i) {
    const float mid = (low + high) / 2;
    (CurveLength(from, to, mid) < length ? low : high) = mid;
  }
  return (low + high) / 2;
}

engine::Rigidbody2D* BodyOf(GameObject& piece) { return piece.GetComponent<engine::Rigidbody2D>(); }

// Joins `own` to `other` by `joint` between the points a quarter of the way from each towards
// the other: joined off their centres, the pieces turn with the chain.
void Connect(engine::SpringJoint2D* joint, GameObject& own, GameObject& other) {
  if (!joint) return;
  const engine::Vector3 a = own.transform().position(), b = other.transform().position();
  joint->SetConnectedBody(BodyOf(other));
  // Anchors are in each piece's local space, so both pieces must already be in place. For pieces
  // at x = 0 and x = 0.2 the two world points are 0.05 and 0.15.
  joint->SetAnchor(own.transform().InverseTransformPoint(a + (b - a) * 0.25f).xy());
  joint->SetConnectedAnchor(other.transform().InverseTransformPoint(b + (a - b) * 0.25f).xy());
}

GameObject* Copy(const GameObject* original, GameObject& parent, const ChainPose& pose) {
  GameObject* copy = GameObject::Instantiate(*original, &parent);
  copy->transform().SetPosition(pose.position);
  copy->transform().SetEulerAngles({0, 0, pose.angle});
  return copy;
}

// Exactly two link templates are needed because PlanChain picks them by index 0 or 1.
bool Complete(const ChainTemplates& templates) {
  return templates._firstChainPrefab && templates._lastChainPrefab && templates._goalLockPrefab &&
         templates._chainPrefabs.size() == 2 && templates._chainPrefabs[0] &&
         templates._chainPrefabs[1];
}

AdditionalGoalObstacleController* PlaceChain(const LayoutChain& chain, GameObject& layoutRoot,
                                             const ChainTemplates& templates) {
  GameObject* root = GameObject::Create("ChainsPartWithLock", &layoutRoot);
  GameObject* pieces = GameObject::Create("Chain", root);
  const ChainPlan plan = PlanChain(chain.chainCount);
  const std::vector<ChainPose> poses = HangChain(chain.from, chain.to, plan.along);

  GameObject* firstChain = Copy(templates._firstChainPrefab.get(), *pieces, poses.front());
  std::vector<GameObject*> chainParts;
  for (std::size_t i = 0; i < plan.linkTemplates.size(); ++i) {
    const GameObject* link =
        templates._chainPrefabs[static_cast<std::size_t>(plan.linkTemplates[i])];
    // Pose 0 belongs to the first piece, so link i takes pose i + 1 and the last pose is left for
    // the closing piece.
    chainParts.push_back(Copy(link, *pieces, poses[i + 1]));
  }
  GameObject* lastChain = Copy(templates._lastChainPrefab.get(), *pieces, poses.back());
  SetJoints(*firstChain, chainParts, *lastChain);

  // The lock hangs straight down from its link, whichever way the chain runs there.
  GameObject* hanger = chainParts[static_cast<std::size_t>(plan.lockLink)];
  // The lock goes under the root, not under the pieces, so BreakChain's walk over the children of
  // `chainParent` does not meet it.
  GameObject* lock = GameObject::Instantiate(*templates._goalLockPrefab.get(), root);
  lock->transform().SetPosition(hanger->transform().position() - engine::Vector3(0, kLockDrop));
  if (auto* hinge = lock->GetComponent<engine::HingeJoint2D>()) {
    hinge->SetConnectedBody(BodyOf(*hanger));
  }

  auto* controller = root->AddComponent<AdditionalGoalObstacleController>();
  controller->Goal = chain.goal;
  controller->_chainGoalPossibility = chain.chainGoalPossibility;
  controller->chainParent = &pieces->transform();
  controller->chainLock = &lock->transform();
  return controller;
}

}  // namespace

// `chainCount` includes both end pieces. For 5 the distances are 0, 0.2, 0.45, 0.65 and 0.9, the
// three links use templates 1, 0 and 1, and the lock hangs from link 1, the middle one.
ChainPlan PlanChain(int chainCount) {
  ChainPlan plan;
  plan.along.push_back(0);
  for (int i = 1; i <= chainCount - 2; ++i) {
    plan.along.push_back(plan.along.back() + (i % 2 == 1 ? kOddSpacing : kEvenSpacing));
    plan.linkTemplates.push_back(i % 2);
  }
  plan.along.push_back(plan.along.back() + kEvenSpacing);
  // With an even number of links this is the later of the two middle ones: index 2 of 4.
  plan.lockLink = static_cast<int>(plan.linkTemplates.size()) / 2;
  return plan;
}

// Expects `along` in ascending order, because the search for the matching curve step only moves
// forward from one piece to the next.
std::vector<ChainPose> HangChain(Vector2 from, Vector2 to, const std::vector<float>& along) {
  const float length = along.empty() ? 0 : along.back();
  const float sag = SagFor(from, to, length);
  // The curve as a walk of short steps, and how far along the chain each step ends.
  std::vector<Vector2> points{from};
  std::vector<float> reach{0};
  for (int i = 1; i <= kCurveSteps; ++i) {
    points.push_back(CurvePoint(from, to, sag, static_cast<float>(i) / kCurveSteps));
    reach.push_back(reach.back() + Vector2::Distance(points[points.size() - 2], points.back()));
  }
  // A curve a little shorter than the chain (the halving's rest) stretches to it.
  const float stretch = reach.back() > 0 ? length / reach.back() : 1;
  std::vector<ChainPose> poses;
  // Starts at 1 because each step is read together with the point before it.
  std::size_t step = 1;
  for (float at : along) {
    while (step < reach.size() - 1 && reach[step] * stretch < at) ++step;
    const Vector2 a = points[step - 1], b = points[step];
    const float span = (reach[step] - reach[step - 1]) * stretch;
    // A step of no length would divide by zero, so its start point is used; the clamp keeps
    // rounding from pushing a piece past the step.
    const float t = span > 0 ? std::clamp((at - reach[step - 1] * stretch) / span, 0.0f, 1.0f) : 0;
    const Vector2 direction = b - a;
    poses.push_back(
        {Vector2::Lerp(a, b, t), std::atan2(direction.y, direction.x) * engine::kRad2Deg});
  }
  return poses;
}

// Each link's first spring goes to the piece before it and its second to the piece after it, while
// the end pieces use one spring each. Neighbours are therefore joined from both sides, and a link
// with fewer than two springs adds none of its own.
void SetJoints(GameObject& firstChain, const std::vector<GameObject*>& chainParts,
               GameObject& lastChain) {
  if (chainParts.empty()) return;
  Connect(firstChain.GetComponent<engine::SpringJoint2D>(), firstChain, *chainParts.front());
  for (std::size_t k = 0; k < chainParts.size(); ++k) {
    GameObject& link = *chainParts[k];
    const std::vector<engine::SpringJoint2D*> springs = link.GetComponents<engine::SpringJoint2D>();
    if (springs.size() < 2) continue;
    Connect(springs[0], link, k == 0 ? firstChain : *chainParts[k - 1]);
    Connect(springs[1], link, k + 1 == chainParts.size() ? lastChain : *chainParts[k + 1]);
  }
  Connect(lastChain.GetComponent<engine::SpringJoint2D>(), lastChain, *chainParts.back());
}

std::vector<AdditionalGoalObstacleController*> PlaceChains(const std::vector<LayoutChain>& chains,
                                                           GameObject& layoutRoot,
                                                           const ChainTemplates* templates) {
  std::vector<AdditionalGoalObstacleController*> placed;
  if (chains.empty()) return placed;
  if (!templates || !Complete(*templates)) {
    engine::Log::Error("PlaceChains: the chain templates are not wired; the layout's " +
                       std::to_string(chains.size()) + " chains are left out");
    return placed;
  }
  for (const LayoutChain& chain : chains) {
    if (chain.chainCount < kMinChainCount) {
      engine::Log::Error("PlaceChains: a chain of " + std::to_string(chain.chainCount) +
                         " pieces has no middle link to hang its lock from; it is left out");
      // The empty place keeps `placed` index for index with `chains`, which `waitsFor` relies on.
      placed.push_back(nullptr);
      continue;
    }
    placed.push_back(PlaceChain(chain, layoutRoot, *templates));
  }
  // A second pass lets a chain wait for one listed after it. A number below 0 or past the end sets
  // no wait, and waiting for a chain that was left out stores nullptr.
  for (std::size_t i = 0; i < chains.size(); ++i) {
    const int waitsFor = chains[i].waitsFor;
    if (placed[i] && waitsFor >= 0 && waitsFor < static_cast<int>(placed.size())) {
      placed[i]->WaitUntillAdditional = placed[static_cast<std::size_t>(waitsFor)];
    }
  }
  return placed;
}

}  // namespace game
