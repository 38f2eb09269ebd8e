/*
 * Builds, copies, moves and switches the object tree, and leaves lifecycle steps and destruction
 * to the Runtime. A parent owns its children and a scene owns its roots, so moving an object means
 * moving its unique_ptr between lists while every descendant's _scene is kept in step. Activity is
 * stored per object as its own flag and the combined _activeInHierarchy, which is recomputed for a
 * whole branch before any component hears of it. Changes below an object raise its structure
 * version, so a reader can tell whether a subtree is still as it was.
 */
#include "engine/scene/game_object.h"

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {
// Shared by all objects and only counted up, so no two changes get the same version, even on
// different objects.
std::uint64_t gLastStructureVersion = 0;
std::uint64_t gHierarchyEpoch = 0;

// Stops the program when no runtime is current, so callers get a reference and need no null check.
Runtime& Need() {
  Runtime* runtime = EngineContext::Current().runtime();
  if (!runtime) {
    Log::Error("a GameObject was made with no engine running");
    std::abort();
  }
  return *runtime;
}

}  // namespace

GameObject::GameObject(std::string name, Scene* scene)
    : _name(std::move(name)), _structureVersion(++gLastStructureVersion), _scene(scene) {}

std::uint64_t GameObject::hierarchyEpoch() { return gHierarchyEpoch; }

void GameObject::AdvanceHierarchyEpoch() { ++gHierarchyEpoch; }

void GameObject::TouchStructure() {
  const std::uint64_t version = ++gLastStructureVersion;
  // With C under B under A, touching B gives B and A the same new version and leaves C as it was.
  for (GameObject* o = this; o; o = o->_parent) o->_structureVersion = version;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  Runtime& runtime = Need();
  Scene* scene = parent ? parent->_scene : runtime.activeScene();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
  GameObject* object = owned.get();
  if (parent) {
    object->_parent = parent;
    // Under an inactive parent the object starts inactive, and components added to it wait for
    // their Awake.
    object->_activeInHierarchy = parent->_activeInHierarchy;
    parent->_children.push_back(std::move(owned));
    parent->TouchStructure();
  } else {
    scene->_roots.push_back(std::move(owned));
  }
  return object;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->_gameObject = this;
  _components.push_back(std::move(component));
  TouchStructure();
  Runtime& runtime = Need();
  // The back pointer must be set by now, since Activate reads it. Registering first gives this
  // component its sequence number before its Awake can add others, so its Start comes before
  // theirs.
  runtime.Register(c);
  if (_activeInHierarchy) runtime.Activate(c);
}

GameObject* GameObject::CopyTree(const GameObject& original, GameObject* parent, CloneMap& map,
                                 std::vector<Component*>& copies) {
  GameObject* copy = GameObject::Create(original.name(), parent);
  copy->SetTag(original.tag());
  copy->SetLayer(original.layer());
  copy->transform().CopyLocalFrom(original.transform());
  // The map pairs originals with copies; RemapWires uses it once the whole tree has been copied.
  map.Add(&original, copy, copy->LifeToken());
  map.Add(&original.transform(), &copy->transform(), copy->LifeToken());
  for (int i = 0; i < original.componentCount(); ++i) {
    const Component* c = original.GetComponentAt(i);
    if (c->gameObject()->destroyPending()) continue;
    Component* made = copy->CopyComponent(*c);
    if (!made) continue;
    map.Add(c, made, made->LifeToken());
    copies.push_back(made);
  }
  for (int i = 0; i < original.childCount(); ++i) {
    CopyTree(*original.GetChild(i), copy, map, copies);
  }
  // Inactive children of the copy are made inactive last, so the copy is complete first.
  if (!original.activeSelf()) copy->SetActive(false);
  return copy;
}

Component* GameObject::CopyComponent(const Component& original) {
  if (!original._cloner) {
    Log::Error("cannot copy a component of object '" + original.gameObject()->name() +
               "': its type has no copy constructor; the copy goes without it");
    return nullptr;
  }
  std::unique_ptr<Component> copy = original._cloner(original);
  // Component's copy constructor starts the engine state afresh, so the cloner and phases are
  // carried over here. The phases must be set before AttachComponent, because Register sorts the
  // component into the per-frame lists by them.
  copy->_cloner = original._cloner;
  copy->_phases = original._phases;
  copy->AdoptWiresOf(original);
  Component* c = copy.get();
  AttachComponent(std::move(copy));
  return c;
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
  Runtime& runtime = Need();
  runtime.DeferAwake();
  CloneMap map;
  std::vector<Component*> copies;
  GameObject* copy = CopyTree(original, parent, map, copies);
  // Wires are remapped only when every copy exists, as one may point to an object copied later,
  // and before any Awake can use them.
  for (Component* c : copies) c->RemapWires(map);
  runtime.ResumeAwake();
  // Deferral is a count, so it nests: inside a scene builder it is still above zero here, and
  // DoLoad wakes the copy with the rest of the scene.
  if (!runtime.awakeningDeferred()) runtime.WakeTree(copy);
  return copy;
}

void GameObject::Destroy(GameObject* object) {
  if (!object || object->_destroyPending) return;
  Need().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
  if (!component || component->_destroyPending) return;
  Need().QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->_parent) {
    Log::Warning("DontDestroyOnLoad works on root objects only; '" + object->_name +
                 "' has a parent and stays with its scene");
    return;
  }
  Runtime& runtime = Need();
  Scene* kept = runtime.persistentScene();
  if (object->_scene == kept) return;
  auto& roots = object->_scene->_roots;
  auto it =
      std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == object; });
  // Ownership passes to the persistent scene, which DoLoad doesn't empty. The erase then removes
  // just the empty slot.
  kept->_roots.push_back(std::move(*it));
  roots.erase(it);
  auto setScene = [&](auto&& self, GameObject* o) -> void {
    o->_scene = kept;
    for (auto& child : o->_children) self(self, child.get());
  };
  setScene(setScene, object);
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActiveInHierarchy();
}

// Updates the flags of the whole branch first and runs callbacks second, so a callback sees
// consistent state throughout the tree.
void GameObject::RefreshActiveInHierarchy() {
  std::vector<GameObject*> changed;
  CollectActivationChanges(_parent ? _parent->_activeInHierarchy : true, changed);
  Runtime* runtime = EngineContext::Current().runtime();
  if (!runtime) return;
  // Systems are told about the top object only, before its components wake, and only when it
  // became active.
  if (!changed.empty() && _activeInHierarchy) runtime->NotifyActivated(this);
  for (GameObject* o : changed) {
    // A callback may have flipped the object again, or destroyed a component (at once, outside
    // a frame); act on the object's state now, on the components it had when it changed.
    const bool nowActive = o->_activeInHierarchy;
    std::vector<Ref<Component>> components;
    components.reserve(o->_components.size());
    for (const auto& c : o->_components) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
      // If a callback flipped the object, the nested call has already handled its components, so
      // the rest of this round is dropped.
      if (o->_activeInHierarchy != nowActive) break;
      Component* c = ref.get();
      if (!c) continue;
      if (nowActive) {
        runtime->Activate(c);
      } else {
        runtime->Deactivate(c);
      }
    }
  }
}

void GameObject::CollectActivationChanges(bool parentActive, std::vector<GameObject*>& changed) {
  const bool now = parentActive && _activeSelf;
  // An unchanged object ends the descent, because children depend on it only through this value.
  // Switching on a parent therefore leaves out a child whose own flag is off, and everything below
  // that child.
  if (now == _activeInHierarchy) return;  // nothing below changes either
  _activeInHierarchy = now;
  changed.push_back(this);
  for (auto& child : _children) child->CollectActivationChanges(now, changed);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // Walks up from the new parent; meeting this object would mean a cycle, in which the branch
  // would own itself.
  for (GameObject* p = parent; p; p = p->_parent) {
    if (p == this) {
      Log::Error("cannot parent '" + _name + "' under its own descendant '" + parent->_name + "'");
      return;
    }
  }
  // The world pose must be read before the move, while the old parent still determines it.
  const Vector3 position = _transform.position();
  const Quaternion rotation = _transform.rotation();
  const Vector3 scale = _transform.lossyScale();

  auto& from = _parent ? _parent->_children : _scene->_roots;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
  // Holds the object between the two lists; erasing the slot without this would free it.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  // The old ancestors are touched while _parent still leads to them; TouchStructure below reaches
  // the new ones.
  if (_parent) _parent->TouchStructure();
  AdvanceHierarchyEpoch();

  // Without a parent the object becomes a root of the scene it is already in.
  Scene* scene = parent ? parent->_scene : _scene;
  _parent = parent;
  (parent ? parent->_children : scene->_roots).push_back(std::move(self));
  if (scene != _scene) {
    auto setScene = [&](auto&& rec, GameObject* o) -> void {
      o->_scene = scene;
      for (auto& child : o->_children) rec(rec, child.get());
    };
    setScene(setScene, this);
  }
  TouchStructure();

  if (worldPositionStays) {
    _transform.SetPosition(position);
    _transform.SetRotation(rotation);
    const Vector3 parentScale = parent ? parent->_transform.lossyScale() : Vector3::One();
    // A world scale of 6 under a parent scale of 2 gives a local scale of 3. A zero parent scale
    // leaves the value undivided.
    auto div = [](float v, float s) { return s != 0 ? v / s : v; };
    _transform.SetLocalScale(
        {div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)});
  }
  // Comes last, so callbacks caused by the new parent's activity see the final place and pose.
  RefreshActiveInHierarchy();
}

int GameObject::GetSiblingIndex() const {
  const auto& list = _parent ? _parent->_children : _scene->_roots;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = _parent ? _parent->_children : _scene->_roots;
  const int from = GetSiblingIndex();
  // The index is the final position: moving A to 2 in A, B, C, D gives B, C, A, D. Values out of
  // range go to the nearest end, so 9 becomes 3 here.
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  std::unique_ptr<GameObject> self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(self));
  if (_parent) _parent->TouchStructure();
}

// Looks at direct children only and returns the first match, whether active or not.
GameObject* GameObject::Find(const std::string& name) const {
  for (const auto& child : _children) {
    if (child->_name == name && !child->_destroyPending) return child.get();
  }
  return nullptr;
}

}  // namespace engine
