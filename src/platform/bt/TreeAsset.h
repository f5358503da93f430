#pragma once
// A parsed tree asset: immutable, shared by every tree component that runs it. Also the value types that
// only tree assets produce: tree references, asset references and curves.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/TaskStatus.h"

namespace bt {

class Task;
class TaskTypeEntry;
class BuildContext;
class TreeAsset;

// Applies one decoded field value to a freshly built task.
using TaskSetter = std::function<void(Task&, BuildContext&)>;

struct TreeNodeSpec {
  const TaskTypeEntry* type = nullptr;
  int id = -1;
  std::string comment;
  AbortType abort = AbortType::None;
  int parent = -1;
  int slot = -1;  // index among the parent's children
  int last = 0;   // last pre-order index of the subtree
  std::vector<int> children;
  std::vector<TaskSetter> fields;
};

struct TreeVariableSpec {
  std::string name;
  std::shared_ptr<const SharedVariable> prototype;
};

class TreeAsset {
 public:
  // The file stem of the asset path.
  const std::string& Name() const { return m_Name; }
  const std::string& Path() const { return m_Path; }
  bool RestartOnComplete() const { return m_RestartOnComplete; }
  const std::vector<TreeVariableSpec>& Variables() const { return m_Variables; }
  // Pre-order; the root is node 0.
  const std::vector<TreeNodeSpec>& Nodes() const { return m_Nodes; }

 private:
  friend class TreeAssetParser;
  std::string m_Name;
  std::string m_Path;
  bool m_RestartOnComplete = false;
  std::vector<TreeVariableSpec> m_Variables;
  std::vector<TreeNodeSpec> m_Nodes;
};

using TreeAssetPtr = std::shared_ptr<const TreeAsset>;

// A tree named by an asset ({"tree": name}). Resolved on first use through the process-wide resolver,
// so a tree that names another is never loaded recursively and every name maps to one cached asset.
class TreeRef {
 public:
  using Resolver = std::function<TreeAssetPtr(const std::string& name)>;

  TreeRef() = default;
  explicit TreeRef(std::string name) : m_Name(std::move(name)) {}
  TreeRef(TreeAssetPtr asset);  // NOLINT: set directly, already resolved

  const std::string& Name() const { return m_Name; }
  // Null when unnamed, when no resolver is set or when it found nothing.
  const TreeAssetPtr& Get() const;
  explicit operator bool() const { return Get() != nullptr; }

  static void SetResolver(Resolver resolver);
  static void ResetResolver() { SetResolver(nullptr); }

 private:
  std::string m_Name;
  mutable TreeAssetPtr m_Asset;
  mutable bool m_Resolved = false;
};

// An asset named by path ({"asset": path}); loading it is the resource component's business.
struct AssetRef {
  std::string path;
  friend bool operator==(const AssetRef&, const AssetRef&) = default;
};

// A curve of Hermite keys ({"keys": [[time, value, inTangent, outTangent], ...]}).
struct Curve {
  struct Key {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
  };
  std::vector<Key> keys;

  // Clamped to the first and last key outside their range; 0 without keys.
  float Evaluate(float time) const;
};

}  // namespace bt
