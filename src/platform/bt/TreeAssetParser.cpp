/*
 * Turns the JSON text of a tree asset into an immutable TreeAsset, gathering problems in a shared
 * ParseContext instead of stopping at the first. Parse reads the document in a set order: format,
 * variables, then the task tree through the recursive ParseNode, which fills one pre-order node
 * list. Passes over the finished list then compute subtree ends and child slots and check
 * references between tasks, since those need the whole tree. An error withholds the asset, a
 * warning does not; Load is Parse plus logging.
 */
#include "platform/bt/TreeAssetParser.h"

#include <filesystem>
#include <map>

#include "platform/bt/StandardTasks.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/JsonReader.h"

namespace bt {
namespace {

// State of one parse. nodes points at the asset's own list, so finished nodes need no copying; ids
// holds accepted ids only, which makes the first task with an id its owner.
struct Parser {
  ParseContext ctx;
  std::shared_ptr<TreeAsset> asset;
  std::vector<TreeNodeSpec>* nodes = nullptr;
  std::map<int, int> ids;  // id -> node index

  int ParseNode(const json& j, const std::string& ptr, int parent);
  // A conditional, or an Inverter over one: what a composite's abort watches.
  bool IsWatchable(int node) const;
  void WarnAboutAborts(int index, const std::string& ptr, const std::vector<std::pair<std::size_t, int>>& placed,
                       std::size_t childCount);
};

const char* KindNoun(TaskKind kind) {
  switch (kind) {
    case TaskKind::Composite: return "composite";
    case TaskKind::Decorator: return "decorator";
    default: return "leaf";
  }
}

// Adds one task and, by recursion, its subtree. Returns its index, or -1 when the JSON is not an
// object and no node was added. A node with other errors is kept, so its children can still be
// checked in the same parse.
int Parser::ParseNode(const json& j, const std::string& ptr, int parent) {
  if (!j.is_object()) {
    ctx.Error(ptr, "expected a task object");
    return -1;
  }
  // The index is taken before the children are parsed, which is what gives pre-order: a root with
  // children A and B, where A has a child C, yields root 0, A 1, C 2, B 3. The recursion below
  // grows the vector and may move it, so the code goes through index each time rather than holding
  // a reference to the node.
  const int index = static_cast<int>(nodes->size());
  nodes->emplace_back();
  (*nodes)[static_cast<std::size_t>(index)].parent = parent;

  const TaskTypeEntry* type = nullptr;
  std::string typeName;
  if (!j.contains("type") || !j["type"].is_string()) {
    ctx.Error(PointerAppend(ptr, "type"), "missing task type");
  } else {
    typeName = j["type"].get<std::string>();
    // The type is settled ahead of the key loop because abort and fields are checked against it,
    // whatever order the keys come in. An abstract type counts as unknown.
    type = TaskFactory::Find(typeName);
    if (type == nullptr || type->IsAbstract()) {
      ctx.Error(PointerAppend(ptr, "type"), "unknown task type \"" + typeName + "\"");
      type = nullptr;
    }
  }
  (*nodes)[static_cast<std::size_t>(index)].type = type;

  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const json& v = it.value();
    const std::string at = PointerAppend(ptr, key);
    if (key == "type" || key == "children") continue;
    if (key == "id") {
      const auto id = detail::ReadInt32(v);
      if (!id || *id < 0) {
        // A rejected or duplicate id leaves this node at -1, and the map entry stays with the
        // earlier task.
        ctx.Error(at, "expected a non-negative integer id");
      } else if (ids.count(*id) != 0) {
        ctx.Error(at, "duplicate id " + std::to_string(*id));
      } else {
        ids[*id] = index;
        (*nodes)[static_cast<std::size_t>(index)].id = *id;
      }
    } else if (key == "comment") {
      if (!v.is_string()) {
        ctx.Error(at, "expected a string");
      } else {
        (*nodes)[static_cast<std::size_t>(index)].comment = v.get<std::string>();
      }
    } else if (key == "abort") {
      AbortType abort = AbortType::None;
      bool known = false;
      if (v.is_string())
        for (const auto& [name, value] : EnumNames<AbortType>::values)
          if (name == v.get<std::string>()) {
            abort = value;
            known = true;
          }
      // With an unknown type the abort is stored without the placement check; the type error has
      // already made the parse fail.
      if (!known) {
        ctx.Error(at, "expected None, Self, LowerPriority or Both");
      } else if (type != nullptr &&
                 (type->Kind() != TaskKind::Composite || !static_cast<const Composite*>(type->Probe())->IsSequential())) {
        ctx.Error(at, "abort is only allowed on Sequence and Selector, not on " + typeName);
      } else {
        (*nodes)[static_cast<std::size_t>(index)].abort = abort;
      }
    } else if (key == "fields") {
      if (!v.is_object()) {
        ctx.Error(at, "expected an object");
        continue;
      }
      if (type == nullptr) continue;
      for (auto f = v.begin(); f != v.end(); ++f) {
        const std::string fieldAt = PointerAppend(at, f.key());
        const TaskTypeEntry::FieldSpec* spec = type->FindField(f.key());
        if (spec == nullptr) {
          ctx.Warning(fieldAt, "unknown field \"" + f.key() + "\" of " + typeName + ", skipped");
          continue;
        }
        auto set = spec->parse(f.value(), ctx, fieldAt);
        if (set) (*nodes)[static_cast<std::size_t>(index)].fields.push_back(std::move(*set));
      }
    } else {
      ctx.Warning(at, "unknown key \"" + key + "\" of " + (typeName.empty() ? std::string("a task") : typeName) +
                          ", skipped");
    }
  }

  const std::string childrenAt = PointerAppend(ptr, "children");
  // Stands in for a missing list. It must be a named local, because children is a reference to it.
  const json empty = json::array();
  const json& children = j.contains("children") ? j["children"] : empty;
  if (!children.is_array()) {
    ctx.Error(childrenAt, "expected a list of tasks");
    return index;
  }
  // Counts come from the JSON list, not from the children that parsed, so a broken child does not
  // also cause a wrong count error.
  if (type != nullptr) {
    const std::size_t n = children.size();
    if (type->Kind() == TaskKind::Composite && n < 1) {
      ctx.Error(childrenAt, typeName + " is a composite and needs at least 1 child");
    } else if (type->Kind() == TaskKind::Decorator && n != 1) {
      ctx.Error(childrenAt, typeName + " is a decorator and needs exactly 1 child, not " + std::to_string(n));
    } else if ((type->Kind() == TaskKind::Action || type->Kind() == TaskKind::Conditional) && n != 0) {
      ctx.Error(childrenAt, typeName + " is a " + KindNoun(type->Kind()) + " and takes no children");
    }
  }
  // A child that is not an object gets no node, so positions can drift: if entry 0 is broken,
  // entry 1 becomes child 0, yet its warnings must still point at /children/1.
  std::vector<std::pair<std::size_t, int>> placed;  // JSON position and node of each parsed child
  for (std::size_t i = 0; i < children.size(); ++i) {
    const int child = ParseNode(children[i], PointerAppend(childrenAt, i), index);
    if (child >= 0) {
      (*nodes)[static_cast<std::size_t>(index)].children.push_back(child);
      placed.emplace_back(i, child);
    }
  }
  // Runs after the children so that their types and aborts are known.
  if (type != nullptr) WarnAboutAborts(index, ptr, placed, children.size());
  return index;
}

// Kind cannot tell an Inverter from other decorators, so the task from Probe is tested instead.
// The child count is checked before children[0] is read. One level of Inverter is looked through,
// as in TreeComponent::Build.
bool Parser::IsWatchable(int node) const {
  const TreeNodeSpec& spec = (*nodes)[static_cast<std::size_t>(node)];
  if (spec.type == nullptr) return false;
  if (spec.type->Kind() == TaskKind::Conditional) return true;
  return dynamic_cast<const Inverter*>(spec.type->Probe()) != nullptr && spec.children.size() == 1 &&
         (*nodes)[static_cast<std::size_t>(spec.children[0])].type != nullptr &&
         (*nodes)[static_cast<std::size_t>(spec.children[0])].type->Kind() == TaskKind::Conditional;
}

// An abort the runtime can never fire is most likely a mistake in the tree, so it is reported, not refused.
void Parser::WarnAboutAborts(int index, const std::string& ptr, const std::vector<std::pair<std::size_t, int>>& placed,
                             std::size_t childCount) {
  const TreeNodeSpec& node = (*nodes)[static_cast<std::size_t>(index)];
  const std::string& name = node.type->Name();
  if (node.abort != AbortType::None) {
    bool watches = false;
    for (const int child : node.children) watches = watches || IsWatchable(child);
    if (!watches)
      ctx.Warning(PointerAppend(ptr, "abort"),
                  "the abort of this " + name +
                      " can never fire: it has no conditional child to watch (directly or inside an Inverter)");
  }
  // Both gets no such warning, because its Self half can still fire at the root.
  if (node.abort == AbortType::LowerPriority && node.parent < 0)
    ctx.Warning(PointerAppend(ptr, "abort"),
                "LowerPriority abort on the root can never fire: no task of lower priority runs after the root");
  // A child's placement is judged from its parent, which knows its own kind and the number of
  // siblings.
  for (const auto& [slot, child] : placed) {
    const TreeNodeSpec& spec = (*nodes)[static_cast<std::size_t>(child)];
    if (spec.abort == AbortType::LowerPriority) {
      const std::string at = PointerAppend(PointerAppend(PointerAppend(ptr, "children"), slot), "abort");
      const Composite* parent = node.type->Kind() == TaskKind::Composite
                                    ? static_cast<const Composite*>(node.type->Probe())
                                    : nullptr;
      if (node.type->Kind() == TaskKind::Decorator) {
        ctx.Warning(at, "LowerPriority abort under the decorator " + name +
                            " can never fire: only a Sequence or Selector parent runs lower-priority tasks after it");
      } else if (parent != nullptr && !parent->IsSequential()) {
        ctx.Warning(at, "LowerPriority abort under the " + name +
                            " can never fire: its siblings run beside it, not after it");
      } else if (slot + 1 == childCount) {
        ctx.Warning(at, "LowerPriority abort on the last child of a " + name +
                            " can never fire: no task of lower priority runs after it");
      }
    }
  }
}

// An issue with an empty pointer concerns the whole text, such as invalid JSON.
std::string Describe(const std::string& path, const ParseContext::Issue& issue) {
  return "Tree asset " + path + " at " + (issue.pointer.empty() ? std::string("(document)") : issue.pointer) + ": " +
         issue.reason;
}

}  // namespace

// Later stages go on after a bad format or variable, so one call can report problems from several
// parts. Unreadable JSON or a document that is not an object skips them all.
TreeAssetParser::Result TreeAssetParser::Parse(std::string_view text, const std::string& assetPath) {
  Result result;
  Parser p;
  p.asset = std::make_shared<TreeAsset>();
  p.asset->m_Path = assetPath;
  p.asset->m_Name = std::filesystem::path(assetPath).stem().string();
  // The asset lives on the heap and is held by p, so this pointer stays valid throughout the
  // parse.
  p.nodes = &p.asset->m_Nodes;

  // The reader's depth cap also bounds ParseNode's recursion over "children".
  engine::JsonReadResult read = engine::JsonReader::Parse(text);
  if (!read.ok()) p.ctx.Error("", "invalid JSON: " + read.error);
  for (const engine::JsonWarning& warning : read.warnings) p.ctx.Warning(warning.pointer, warning.message);
  const json& doc = read.value;
  if (p.ctx.errors.empty() && !doc.is_object()) p.ctx.Error("", "expected a JSON object");

  if (p.ctx.errors.empty()) {
    if (!doc.contains("format")) {
      p.ctx.Error("/format", "missing format, expected \"" + std::string(kFormat) + "\"");
    } else if (!doc["format"].is_string() || doc["format"].get<std::string>() != kFormat) {
      p.ctx.Error("/format", "unsupported format " + engine::JsonReader::Excerpt(doc["format"]) + ", expected \"" + std::string(kFormat) + "\"");
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "format" && it.key() != "restartOnComplete" && it.key() != "variables" && it.key() != "root")
        p.ctx.Warning(PointerAppend("", it.key()), "unknown key, skipped");

    if (doc.contains("restartOnComplete")) {
      if (!doc["restartOnComplete"].is_boolean()) {
        p.ctx.Error("/restartOnComplete", "expected true or false");
      } else {
        p.asset->m_RestartOnComplete = doc["restartOnComplete"].get<bool>();
      }
    }

    if (doc.contains("variables")) {
      const json& vars = doc["variables"];
      if (!vars.is_array()) p.ctx.Error("/variables", "expected a list of variables");
      for (std::size_t i = 0; vars.is_array() && i < vars.size(); ++i) {
        const std::string at = PointerAppend("/variables", i);
        const json& v = vars[i];
        if (!v.is_object() || !v.contains("name") || !v["name"].is_string() || v["name"].get<std::string>().empty()) {
          p.ctx.Error(at, "expected {\"name\": n, \"type\": t, \"value\": v}");
          continue;
        }
        const std::string name = v["name"].get<std::string>();
        // Names are declared at the end of the loop body, so a variable dropped for a bad type or
        // value does not make a later one of the same name a duplicate.
        if (p.ctx.Variable(name) != nullptr) {
          p.ctx.Error(PointerAppend(at, "name"), "duplicate variable \"" + name + "\"");
          continue;
        }
        const VariableType* type =
            v.contains("type") && v["type"].is_string() ? VariableTypes::Find(v["type"].get<std::string>()) : nullptr;
        if (type == nullptr) {
          p.ctx.Error(PointerAppend(at, "type"), v.contains("type") ? "unknown variable type " + engine::JsonReader::Excerpt(v["type"])
                                                                     : std::string("missing variable type"));
          continue;
        }
        std::shared_ptr<SharedVariable> proto = type->make();
        if (v.contains("value")) {
          auto parsed = detail::ParseVariableValue(*type, v["value"], p.ctx, PointerAppend(at, "value"));
          if (!parsed) continue;
          proto = std::move(*parsed);
        }
        for (auto it = v.begin(); it != v.end(); ++it)
          if (it.key() != "name" && it.key() != "type" && it.key() != "value")
            p.ctx.Warning(PointerAppend(at, it.key()), "unknown key, skipped");
        // Identity is set after the value, since a parsed value replaces the whole object.
        proto->SetIdentity(name, true);
        // Declared before the root is parsed, because the field parsers receive this same context.
        p.ctx.Declare(name, type->name, type->type);
        p.asset->m_Variables.push_back({name, std::move(proto)});
      }
    }

    if (!doc.contains("root")) {
      p.ctx.Error("/root", "missing root");
    } else {
      p.ParseNode(doc["root"], "/root", -1);
    }

    std::vector<TreeNodeSpec>& nodes = *p.nodes;
    // Children have higher indices than their parent, so walking backwards finds each child's last
    // already final. With root 0, its children 1 and 3, and 2 under 1: node 3 gets 3, node 2 gets
    // 2, node 1 takes 2 from node 2, and node 0 takes 3 from node 3. The root keeps slot -1.
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
      TreeNodeSpec& node = nodes[static_cast<std::size_t>(i)];
      node.last = node.children.empty() ? i : nodes[static_cast<std::size_t>(node.children.back())].last;
      for (std::size_t s = 0; s < node.children.size(); ++s)
        nodes[static_cast<std::size_t>(node.children[s])].slot = static_cast<int>(s);
    }

    // Task references are checked here because a field may name an id that appears later in the
    // tree.
    for (const ParseContext::TaskRequirement& req : p.ctx.requirements) {
      auto it = p.ids.find(req.id);
      if (it == p.ids.end()) {
        p.ctx.Error(req.pointer, "no task with id " + std::to_string(req.id));
        continue;
      }
      const TaskTypeEntry* target = (*p.nodes)[static_cast<std::size_t>(it->second)].type;
      if (target == nullptr) continue;  // already reported
      const Task* probe = target->Probe();
      if (probe == nullptr || !req.accepts(*probe)) {
        const TaskTypeEntry* wanted = TaskFactory::Find(req.wanted);
        p.ctx.Error(req.pointer, "task " + std::to_string(req.id) + " is a " + target->Name() + ", not a " +
                                     (wanted && !wanted->Name().empty() ? wanted->Name() : std::string("task of the field's class")));
      }
    }
  }

  for (const auto& issue : p.ctx.errors) result.errors.push_back(Describe(assetPath, issue));
  for (const auto& issue : p.ctx.warnings) result.warnings.push_back(Describe(assetPath, issue));
  // A null asset is the sign of failure; the nodes parsed so far go away with p.
  if (result.errors.empty()) result.asset = std::move(p.asset);
  return result;
}

TreeAssetPtr TreeAssetParser::Load(std::string_view text, const std::string& assetPath) {
  Result result = Parse(text, assetPath);
  for (const std::string& w : result.warnings) engine::Debug::LogWarning(w);
  for (const std::string& e : result.errors) engine::Debug::LogError(e);
  return result.asset;
}

}  // namespace bt
