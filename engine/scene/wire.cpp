/*
 * Links wires to their component, reports unwired fields by readable name, and retargets wires
 * once their tree is copied.
 */
#include "engine/scene/wire.h"

#include "engine/core/log.h"

#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <typeinfo>

namespace engine::detail {

namespace {

/// The class name without its namespaces ("game::CircleSlotManager" -> "CircleSlotManager").
std::string ClassName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  // The search starts at the first '<', so "game::Slot<ui::Image>" gives "Slot<ui::Image>" and a
  // "::" among template arguments is ignored.
  const std::size_t cut = name.rfind("::", name.find('<'));
  return cut == std::string::npos ? name : name.substr(cut + 2);
}

}  // namespace

// Pushes the wire onto the front of the owner's linked list, so the list runs from the last
// constructed to the first.
WireBase::WireBase(Component* owner, const char* name) : _owner(owner), _name(name) {
  if (!owner) return;
  _next = owner->_wires;
  owner->_wires = this;
}

void TargetWire::ReportMissing() const {
  if (_reported) return;
  _reported = true;
  const Component* component = owner();
  if (!component) {
    Log::Error(std::string(fieldName()) + " is not wired");
    return;
  }
  const GameObject* object = component->gameObject();
  Log::Error((object ? object->name() : std::string("(no object)")) + ": " + ClassName(*component) +
             "." + fieldName() + " is not wired");
}

void TargetWire::Remap(const CloneMap& map) {
  void* target = Live();
  if (!target) return;
  // Target and life token change together, or the wire would expire with the original instead of
  // the copy.
  if (const CloneMap::Copy* copy = map.Find(target)) Set(copy->object, copy->life);
}

}  // namespace engine::detail
