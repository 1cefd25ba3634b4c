// Building object trees from JSON templates.
//
//   { "name": "Lamp", "position": [x, y, z], "angle": 0, "active": true,
//     "components": [ { "type": "Sprite", "texture": "Textures/Machine/small_lamp" } ],
//     "children": [ ... ],
//     "template": "Prefabs/Other" }       // optional: this node is a copy of another template,
//                                         // with its own name / position / active on top
#include <map>
#include <nlohmann/json.hpp>

#include "engine/internal/systems.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/world.hpp"

namespace eng {
namespace {

using json = nlohmann::json;

struct Document {
  std::string path;
  json root;
};

std::shared_ptr<Document> LoadDocument(const std::string& path) {
  static std::map<std::string, std::shared_ptr<Document>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto text = Resources::ReadFile(path, ".json");
  if (!text) throw TemplateError("TEMPLATE: no template '" + path + "' (" +
                                 Resources::File(path, ".json") + ")");
  auto doc = std::make_shared<Document>();
  doc->path = path;
  doc->root = json::parse(*text, nullptr, false);
  if (doc->root.is_discarded() || !doc->root.is_object())
    throw TemplateError("TEMPLATE: " + path + ": not a JSON object");
  cache[path] = doc;
  return doc;
}

// A node and the document that owns it, kept alive by the objects made from it.
struct NodeData {
  std::shared_ptr<Document> doc;
  const json* node;
};

class Loader : public LoadContext {
 public:
  explicit Loader(std::string file) : file_(std::move(file)) {}

  GameObject* Build(const NodeData& data, GameObject* parent, int depth) {
    const json& node = *data.node;
    if (depth > 32) Fail("templates nest too deep (a template including itself?)");
    if (node.contains("template")) return BuildInclude(data, parent, depth);
    std::string name = node.value("name", std::string("Object"));
    GameObject* obj = World::Create(name, parent);
    if (!root_) root_ = obj;
    objectPath_ = name;
    internal::Access::SetTemplate(*obj, data.doc, data.node);
    ApplyTransform(obj, node);
    if (auto it = node.find("components"); it != node.end()) {
      if (!it->is_array()) Fail("'components' must be an array");
      for (const json& c : *it) AddComponent(obj, c);
    }
    if (auto it = node.find("children"); it != node.end()) {
      if (!it->is_array()) Fail("'children' must be an array");
      for (const json& ch : *it) Build({data.doc, &ch}, obj, depth + 1);
    }
    return obj;
  }

  void ApplyTransform(GameObject* obj, const json& node) {
    static const char* known[] = {"name", "position", "angle", "active",
                                  "components", "children", "template"};
    for (auto& [key, v] : node.items())
      if (std::find(std::begin(known), std::end(known), key) == std::end(known))
        Fail("unknown object key '" + key + "'");
    if (node.contains("position")) {
      Vec3 p;
      ReadField(p, node["position"], *this);
      obj->SetLocalPosition(p);
    }
    if (node.contains("angle")) {
      float a = 0;
      ReadField(a, node["angle"], *this);
      obj->SetLocalAngle(a);
    }
    if (node.contains("active")) {
      bool active = true;
      ReadField(active, node["active"], *this);
      obj->SetActive(active);  // nothing is awake yet, so no callbacks fire
    }
  }

  void Resolve() {
    // Deferred readers may add more deferred work (a reference inside an array).
    for (size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
  }

  GameObject* FindObject(const std::string& name) override {
    if (root_)
      if (GameObject* o = root_->FindInTree(name)) return o;
    if (GameObject* o = World::Find(name)) return o;
    auto all = World::FindAll(name);
    return all.empty() ? nullptr : all.front();
  }

  void Defer(std::function<void()> resolve) override {
    // Resolved later: keep where the field was, so an error still names it.
    deferred_.push_back([this, resolve = std::move(resolve), o = objectPath_, c = component_,
                         f = field_] {
      objectPath_ = o;
      component_ = c;
      field_ = f;
      resolve();
    });
  }

  [[noreturn]] void Fail(const std::string& what) override {
    std::string where = "TEMPLATE: " + file_ + ": object '" + objectPath_ + "'";
    if (!component_.empty()) where += " component '" + component_ + "'";
    if (!field_.empty()) where += " field '" + field_ + "'";
    throw TemplateError(where + ": " + what);
  }

  GameObject* root() const { return root_; }
  GameObject* root_ = nullptr;

 private:
  GameObject* BuildInclude(const NodeData& data, GameObject* parent, int depth) {
    const json& node = *data.node;
    auto doc = LoadDocument(node["template"].get<std::string>());
    std::string outerFile = file_;
    file_ = doc->path;
    GameObject* obj = Build({doc, &doc->root}, parent, depth + 1);
    file_ = outerFile;
    objectPath_ = obj->name();
    if (node.contains("name")) obj->SetName(node["name"].get<std::string>());
    if (node.contains("components") || node.contains("children"))
      Fail("an included template cannot add components or children");
    ApplyTransform(obj, node);
    return obj;
  }

  void AddComponent(GameObject* obj, const json& c) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      Fail("a component needs a \"type\"");
    component_ = c["type"].get<std::string>();
    const ComponentType* type = Registry::Find(component_);
    if (!type) Fail("unknown component type");
    Component* comp = internal::Access::Attach(*obj, type->make(), type->name);
    for (auto& [key, value] : c.items()) {
      if (key == "type") continue;
      field_ = key;
      const FieldSetter* set = type->FindField(key);
      if (!set) Fail("unknown field");
      (*set)(*comp, value, *this);
    }
    field_.clear();
    component_.clear();
  }

  std::string file_;
  std::string objectPath_;
  std::string component_;
  std::string field_;
  std::vector<std::function<void()>> deferred_;
};

GameObject* BuildTree(const std::string& file, const NodeData& data, GameObject* parent,
                      const std::function<void(GameObject*)>& adjust) {
  Loader loader(file);
  bool outer = internal::g_loadingTemplate;
  internal::g_loadingTemplate = true;
  try {
    GameObject* obj = loader.Build(data, parent, 0);
    if (adjust) adjust(obj);
    loader.Resolve();
  } catch (...) {
    internal::g_loadingTemplate = outer;
    if (loader.root()) internal::DropNow(loader.root());
    throw;
  }
  internal::g_loadingTemplate = outer;
  if (!outer) internal::WakeTree(loader.root());
  return loader.root();
}

}  // namespace

GameObject* World::Instantiate(const std::string& templatePath, GameObject* parent) {
  auto doc = LoadDocument(templatePath);
  return BuildTree(doc->path, {doc, &doc->root}, parent, nullptr);
}

GameObject* World::Instantiate(GameObject& original, GameObject* parent) {
  auto doc = std::static_pointer_cast<const Document>(internal::Access::TemplateDoc(original));
  if (!doc) {
    LogError("TEMPLATE: cannot copy '" + original.name() +
             "': it was made by code, not from a template");
    return Create(original.name(), parent);
  }
  NodeData data{std::const_pointer_cast<Document>(doc),
                static_cast<const json*>(original.templateNode())};
  Vec3 world = original.position();
  bool active = original.activeSelf();
  std::string name = original.name();
  return BuildTree(doc->path, data, parent ? parent : original.parent(), [&](GameObject* o) {
    o->SetName(name);
    o->SetPosition(world);
    o->SetActive(active);
  });
}

}  // namespace eng
