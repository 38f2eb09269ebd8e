/*
 * Builds a layout's obstacles in three passes. The first copies a template for each entry and
 * gives it its trigger radius, motion and centre of mass; the second sets up which colliders
 * ignore each other; the third activates the copies. The list of placed copies runs parallel to
 * the input, with null for an entry left out, so an index means the same obstacle in every pass.
 */
#include "game/layouts/obstacle_layout.h"

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/wire.h"
#include "game/layouts/center_of_mass_controller.h"
#include "game/layouts/circular_motion_handler.h"
#include "game/layouts/pendulum_motion_handler.h"
#include "game/layouts/prevent_collision_rigidbodies.h"
#include "game/pieces/fixed_obstacle_handler.h"
#include "game/pieces/level_editor_handler.h"

#include <cmath>
#include <string>

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A swinging obstacle: heavy enough that a piece landing on it moves it without flinging it,
// and damped so that it comes to rest within a few swings.
constexpr float kPendulumMass = 3;
constexpr float kPendulumDrag = 0.3f;
constexpr float kPendulumAngularDrag = 0.8f;

// The circling path's ring goes with its obstacle.
class PathHint final : public engine::Component {
 public:
  engine::Optional<GameObject> obstacle{this, "obstacle"};

  // Covers a destroyed obstacle as well as a switched-off one; nothing here shows the ring again
  // afterwards.
  void LateUpdate() override {
    if (!obstacle || !obstacle->activeInHierarchy()) gameObject()->SetActive(false);
  }
};

// Kinds other than Rock and Box all get the ice template.
const engine::Ref<GameObject>& TemplateOf(const ObstacleTemplates& templates, ObjectType kind) {
  switch (kind) {
    case ObjectType::Rock:
      return templates.rock;
    case ObjectType::Box:
      return templates.box;
    default:
      return templates.ice;
  }
}

GameObject* Marker(const char* name, GameObject* parent, Vector2 worldAt) {
  GameObject* marker = GameObject::Create(name, parent);
  marker->transform().SetPosition({worldAt.x, worldAt.y, 0});
  return marker;
}

void AddCircling(GameObject& copy, GameObject& holder, const ObstacleMotion& motion,
                 const ObstacleTemplates& templates) {
  copy.GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* mover = copy.AddComponent<CircularMotionHandler>();
  // The marker hangs under the holder and not under the obstacle, so that the centre does not move
  // along with the body circling it.
  mover->center = &Marker("Circle Centre", &holder, motion.center)->transform();
  mover->radius = motion.radius;
  mover->angularSpeed = motion.angularSpeed;
  if (const GameObject* path = templates.path.get()) {
    GameObject* hint = GameObject::Instantiate(*path, &holder);
    hint->transform().SetPosition({motion.center.x, motion.center.y, 0});
    // The ring is one unit across, so its scale is the circle's diameter: radius 5 gives 10.
    hint->transform().SetLocalScale(Vector3(2 * motion.radius, 2 * motion.radius, 1));
    hint->AddComponent<PathHint>()->obstacle = &copy;
    // The obstacle is still inactive here; a LateUpdate before the last loop of
    // PlaceLayoutObstacles would make the ring hide itself.
    hint->SetActive(true);
  }
}

void AddSwinging(GameObject& copy, GameObject& holder, const ObstacleMotion& motion,
                 const ObstacleTemplates& templates) {
  auto* body = copy.GetComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::RigidbodyType2D::Dynamic);
  body->SetMass(kPendulumMass);
  body->SetDrag(kPendulumDrag);
  body->SetAngularDrag(kPendulumAngularDrag);
  // The pivot in the copy's own frame, so the copy must already have its position and rotation. An
  // unturned, unscaled copy at (0, 0) with its pivot at (0, 4) gets the anchor (0, 4).
  const Vector2 anchor =
      copy.transform().InverseTransformPoint({motion.pivot.x, motion.pivot.y, 0}).xy();
  auto* hinge = copy.AddComponent<engine::HingeJoint2D>();
  hinge->SetAnchor(anchor);
  auto* swing = copy.AddComponent<PendulumMotionHandler>();
  swing->pivot = &Marker("Pivot", &holder, motion.pivot)->transform();
  swing->hinge = hinge;
  // Rod and bolt turn with the body, whose turning keeps the pivot in place.
  if (const GameObject* rod = templates.rod.get()) {
    GameObject* bar = GameObject::Instantiate(*rod, &copy);
    bar->transform().SetLocalPosition(Vector3(anchor * 0.5f));
    // The rod template stands upright, hence the 90 taken off: an anchor at (0, 4) gives 0
    // degrees, one at (3, 0) gives -90. Centred halfway and stretched to the anchor's distance,
    // the rod reaches from the body's origin to the pivot.
    const float degrees = std::atan2(anchor.y, anchor.x) * engine::kRad2Deg - 90;
    bar->transform().SetLocalRotation(engine::Quaternion::AngleAxis(degrees, {0, 0, 1}));
    bar->transform().SetLocalScale({1, anchor.Magnitude(), 1});
    bar->SetActive(true);
  }
  if (const GameObject* pivot = templates.pivot.get()) {
    GameObject* bolt = GameObject::Instantiate(*pivot, &copy);
    bolt->transform().SetLocalPosition(Vector3(anchor));
    bolt->SetActive(true);
  }
}

void IgnoreCollisions(GameObject& copy, engine::Collider2D* other) {
  // One component for each ignored collider, since it holds a single `Body2D`: two walls and one
  // other obstacle make three.
  auto* apart = copy.AddComponent<PreventCollisionRigidbodies>();
  apart->Joints2D.push_back(copy.GetComponent<engine::Collider2D>());
  apart->Body2D = other;
}

}  // namespace

void PlaceLayoutObstacles(GameObject& root, const std::vector<LayoutObstacle>& obstacles,
                          const ObstacleTemplates& templates) {
  if (obstacles.empty()) return;
  GameObject* holder = GameObject::Create(LevelEditorHandler::kObstaclesChild, &root);
  std::vector<GameObject*> placed;
  for (const LayoutObstacle& o : obstacles) {
    const GameObject* original = TemplateOf(templates, o.objectType).get();
    if (!original) {
      engine::Log::Error("PlaceLayoutObstacles: no template for " +
                         std::string(ToString(o.objectType)) + " obstacles; one is left out");
      placed.push_back(nullptr);
      continue;
    }
    // The copy stays inactive until every obstacle is set up: its components wake with their
    // values, and the ignored colliders of later obstacles exist.
    GameObject* copy = GameObject::Instantiate(*original, holder);
    copy->transform().SetPosition({o.position.x, o.position.y, 0});
    copy->transform().SetRotation(engine::Quaternion::AngleAxis(o.rotation, {0, 0, 1}));
    auto* handler = copy->GetComponent<FixedObstacleHandler>();
    handler->_isDefaultRadius = o.isDefaultRadius;
    const float scale = o.objectType == ObjectType::Box ? templates.boxScale : 1.0f;
    // The trigger area counts in the template's own units, so the authored radius is divided by
    // the scale: with boxScale 2 a radius of 3 is stored as 1.5.
    handler->_triggerRadius = o.triggerRadius / scale;
    if (o.motion.kind == ObstacleMotion::Kind::Circle)
      AddCircling(*copy, *holder, o.motion, templates);
    if (o.motion.kind == ObstacleMotion::Kind::Pendulum)
      AddSwinging(*copy, *holder, o.motion, templates);
    if (o.centerOfMass) {
      GameObject* marker = GameObject::Create("Center Of Mass", copy);
      // Divided as the radius is, because the marker is a child and its local offset is multiplied
      // by the copy's scale.
      marker->transform().SetLocalPosition(Vector3(*o.centerOfMass / scale));
      copy->AddComponent<CenterOfMassController>()->_centerOfMassLocal = &marker->transform();
    }
    placed.push_back(copy);
  }
  for (std::size_t i = 0; i < obstacles.size(); ++i) {
    if (!placed[i]) continue;
    if (obstacles[i].ignoresWalls) {
      for (const engine::Ref<engine::Collider2D>& wall : templates.walls) {
        if (wall) IgnoreCollisions(*placed[i], wall.get());
      }
    }
    // These are indexes into `obstacles` and must be in range; an obstacle that was left out is
    // skipped.
    for (int other : obstacles[i].ignores) {
      GameObject* target = placed[static_cast<std::size_t>(other)];
      if (target) IgnoreCollisions(*placed[i], target->GetComponent<engine::Collider2D>());
    }
  }
  for (GameObject* copy : placed) {
    if (copy) copy->SetActive(true);
  }
}

}  // namespace game
