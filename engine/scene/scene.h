#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A loaded scene: its build index and its root objects, which it owns.
class Scene {
 public:
  Scene(int buildIndex, std::string name) : _buildIndex(buildIndex), _name(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  int buildIndex() const { return _buildIndex; }
  const std::string& name() const { return _name; }
  int rootCount() const { return static_cast<int>(_roots.size()); }
  GameObject* GetRoot(int index) const { return _roots.at(index).get(); }
  /// The first root with that name, or nullptr.
  GameObject* FindRoot(const std::string& name) const;

 private:
  friend class GameObject;
  friend class Runtime;

  int _buildIndex;
  std::string _name;
  std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
