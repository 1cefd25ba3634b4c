// Building object trees from JSON templates.
//
//   { "name": "Lamp", "position": [x, y, z], "angle": 0, "active": true,
//     "components": [ { "type": "Sprite", "texture": "Textures/Machine/small_lamp" } ],
//     "children": [ ... ],
//     "template": "Prefabs/Other" }       // optional: this node is a copy of another template,
//                                         // with its own name / position / active on top
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "engine/internal/systems.hpp"
#include "engine/json.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/world.hpp"

namespace eng {
namespace {

using json = nlohmann::json;

// An error line must stay one line in the log, whatever a designer typed into a name.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c == 0x7f) out += '?';
    else out += ch;
  }
  return out;
}

[[noreturn]] void Throw(const std::string& message) { throw TemplateError(OneLine(message)); }

// The parser reports how many bytes it had read; a designer looks for a line and a column
// (of the last byte read, counted in bytes from 1).
std::string Position(const std::string& text, size_t bytesRead) {
  size_t last = bytesRead > 0 ? bytesRead - 1 : 0;
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < std::min(last, text.size()); ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return "line " + std::to_string(line) + ", column " + std::to_string(last - lineStart + 1);
}

json Parse(const std::string& path, const std::string& text) {
  JsonDocument doc = ParseJson(text);
  if (doc.ok()) return std::move(doc.value);
  if (doc.byte == 0) Throw("TEMPLATE: " + path + ": " + doc.error);
  Throw("TEMPLATE: " + path + ": " + Position(text, doc.byte) + ": " + doc.error);
}

// NOLINTNEXTLINE(bugprone-exception-escape): json's destructor may assert, never throws
struct Document {
  std::string path;
  json root;
};

// Keyed by file, not resource path: tests point the assets folder elsewhere. Objects keep
// the document they were made of alive on their own.
std::map<std::string, std::shared_ptr<Document>>& Documents() {
  static std::map<std::string, std::shared_ptr<Document>> cache;
  return cache;
}

std::shared_ptr<Document> LoadDocument(const std::string& path) {
  auto& cache = Documents();
  std::string file = Resources::File(path, ".json");
  if (auto it = cache.find(file); !file.empty() && it != cache.end()) return it->second;
  FileRead read = Resources::ReadFile(path, ".json", FileKind::Template);
  if (!read.problem.empty()) Throw("TEMPLATE: " + path + ": " + read.problem);
  if (!read.bytes) Throw("TEMPLATE: no template '" + path + "' (" + file + ")");
  auto doc = std::make_shared<Document>();
  doc->path = path;
  doc->root = Parse(path, *read.bytes);
  if (!doc->root.is_object()) Throw("TEMPLATE: " + path + ": the top level is not a JSON object");
  cache[file] = doc;
  return doc;
}

std::string Quoted(const std::string& name) { return "'" + name + "'"; }

// A node and the document that owns it, kept alive by the objects made from it.
struct NodeData {
  std::shared_ptr<Document> doc;
  const json* node;
};

GameObject* BuildTree(const std::string& file, const NodeData& data, GameObject* parent,
                      const std::function<void(GameObject*)>& adjust, bool trial = false);

// The object keys a template node may carry besides its components' own fields.
constexpr const char* kObjectKeys[] = {"name",       "position", "angle",   "active",
                                       "components", "children", "template"};

class Loader : public LoadContext {
 public:
  explicit Loader(std::string file) : file_(std::move(file)) { including_.push_back(file_); }

  // `where` names the node in errors until its own name has been read.
  GameObject* Build(const NodeData& data, GameObject* parent, int depth,
                    const std::string& where) {
    const json& node = *data.node;
    At(where, "");
    if (depth > 32) Fail("templates nest too deep");
    if (node.contains("template")) return BuildInclude(data, parent, depth);
    std::string name = "Object";
    if (auto it = node.find("name"); it != node.end()) ReadKey(name, "name", *it);
    GameObject* obj = World::Create(name, parent);
    if (!root_) root_ = obj;
    At(Quoted(name), "");
    internal::Access::SetTemplate(*obj, data.doc, data.node);
    ApplyTransform(obj, node);
    if (auto it = node.find("components"); it != node.end()) {
      field_ = "components";
      if (!it->is_array()) Fail("expects an array of components");
      for (const json& c : *it) AddComponent(obj, c);
    }
    if (auto it = node.find("children"); it != node.end()) {
      field_ = "children";
      if (!it->is_array()) Fail("expects an array of objects");
      for (size_t i = 0; i < it->size(); ++i) {
        const json& child = (*it)[i];
        At(Quoted(name), "children");
        if (!child.is_object()) Fail("child " + std::to_string(i) + " is not a JSON object");
        Build({data.doc, &child}, obj, depth + 1,
              "child " + std::to_string(i) + " of " + Quoted(name));
      }
    }
    return obj;
  }

  void ApplyTransform(GameObject* obj, const json& node) {
    for (auto& [key, v] : node.items())
      if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys)) {
        field_ = key;
        Fail("unknown object key");
      }
    if (auto it = node.find("position"); it != node.end()) {
      Vec3 p;
      ReadKey(p, "position", *it);
      obj->SetLocalPosition(p);
    }
    if (auto it = node.find("angle"); it != node.end()) {
      float a = 0;
      ReadKey(a, "angle", *it);
      obj->SetLocalAngle(a);
    }
    if (auto it = node.find("active"); it != node.end()) {
      bool active = true;
      ReadKey(active, "active", *it);
      obj->SetActive(active);  // nothing is awake yet, so no callbacks fire
    }
    field_.clear();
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
    deferred_.push_back([this, resolve = std::move(resolve), o = object_, c = component_,
                         f = field_] {
      object_ = o;
      component_ = c;
      field_ = f;
      resolve();
    });
  }

  void CheckTemplate(const std::string& path) override {
    // Built once, never woken, and dropped again: a template that fails here would otherwise
    // fail in the middle of play. A template that names itself is checked by its outer build.
    static std::set<std::string> checking;
    std::string file = Resources::File(path, ".json");
    if (!checking.insert(file).second) return;
    try {
      auto doc = LoadDocument(path);
      GameObject* trial = BuildTree(doc->path, {doc, &doc->root}, nullptr, nullptr, true);
      internal::DropNow(trial);
    } catch (const TemplateError& e) {
      checking.erase(file);
      std::string inner = e.what();
      if (inner.rfind("TEMPLATE: ", 0) == 0) inner.erase(0, 10);
      Fail("names a broken template: " + inner);
    }
    checking.erase(file);
  }

  [[noreturn]] void Fail(const std::string& what) override {
    std::string where = "TEMPLATE: " + file_ + ": object " + object_;
    if (!component_.empty()) where += " component '" + component_ + "'";
    if (!field_.empty()) where += " field '" + field_ + "'";
    Throw(where + ": " + what);
  }

  GameObject* root() const { return root_; }
  GameObject* root_ = nullptr;

 private:
  void At(const std::string& object, const std::string& field) {
    object_ = object;
    component_.clear();
    field_ = field;
  }

  template <class T>
  void ReadKey(T& out, const char* key, const json& value) {
    field_ = key;
    ReadField(out, value, *this);
    field_.clear();
  }

  GameObject* BuildInclude(const NodeData& data, GameObject* parent, int depth) {
    const json& node = *data.node;
    std::string path;
    ReadKey(path, "template", node["template"]);
    if (node.contains("components") || node.contains("children"))
      Fail("an included template cannot add components or children");
    if (!Resources::Exists(path, ".json")) {
      field_ = "template";
      Fail("names no template '" + path + "'");
    }
    CheckNoCycle(path);
    auto doc = LoadDocument(path);
    std::string outerFile = file_;
    file_ = doc->path;
    including_.push_back(path);
    GameObject* obj = Build({doc, &doc->root}, parent, depth + 1, "at the top");
    including_.pop_back();
    file_ = outerFile;
    At(Quoted(obj->name()), "");
    if (auto it = node.find("name"); it != node.end()) {
      std::string name;
      ReadKey(name, "name", *it);
      obj->SetName(name);
      At(Quoted(name), "");
    }
    ApplyTransform(obj, node);
    return obj;
  }

  // A template that includes itself, over any number of others, would nest until the depth
  // runs out, wherever in the loop that is; the designer needs the loop itself.
  void CheckNoCycle(const std::string& path) {
    auto same = [&path](const std::string& p) { return SameTemplate(p, path); };
    auto start = std::find_if(including_.begin(), including_.end(), same);
    if (start == including_.end()) return;
    std::string loop;
    for (auto it = start; it != including_.end(); ++it) loop += *it + " -> ";
    Throw("TEMPLATE: cycle " + loop + path);
  }

  static bool SameTemplate(const std::string& a, const std::string& b) {
    return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
  }

  void AddComponent(GameObject* obj, const json& c) {
    field_ = "components";
    if (!c.is_object() || !c.contains("type")) Fail("a component is an object with a \"type\"");
    std::string typeName;
    ReadKey(typeName, "type", c["type"]);
    component_ = typeName;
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
    for (const std::string& name : type->RequiredFields()) {
      field_ = name;
      auto it = c.find(name);
      if (it == c.end()) Fail("required, but not set");
      if (it->is_null()) Fail("required, cannot be null");
    }
    field_.clear();
    component_.clear();
  }

  std::string file_;
  std::string object_;
  std::string component_;
  std::string field_;
  std::vector<std::function<void()>> deferred_;
  std::vector<std::string> including_;  // the templates being built, outermost first
};

// A trial build is checked and wired like any other but never woken: the caller drops it.
GameObject* BuildTree(const std::string& file, const NodeData& data, GameObject* parent,
                      const std::function<void(GameObject*)>& adjust, bool trial) {
  Loader loader(file);
  bool outer = internal::g_loadingTemplate;
  internal::g_loadingTemplate = true;
  try {
    GameObject* obj = loader.Build(data, parent, 0, "at the top");
    if (adjust) adjust(obj);
    loader.Resolve();
  } catch (...) {
    internal::g_loadingTemplate = outer;
    if (loader.root()) internal::DropNow(loader.root());
    throw;
  }
  internal::g_loadingTemplate = outer;
  if (!outer && !trial) internal::WakeTree(loader.root());
  return loader.root();
}

// The strings of a template's components that name an image, through the templates it
// includes. A node that is not what Build expects is passed over: Build says what is wrong.
void CollectTextures(const json& node, int depth, std::vector<std::string>& out) {
  if (!node.is_object() || depth > 32) return;
  if (auto it = node.find("template"); it != node.end()) {
    if (!it->is_string() || !Resources::Exists(it->get<std::string>(), ".json")) return;
    return CollectTextures(LoadDocument(it->get<std::string>())->root, depth + 1, out);
  }
  if (auto it = node.find("components"); it != node.end() && it->is_array())
    for (const json& c : *it) {
      if (!c.is_object()) continue;
      for (const auto& [key, value] : c.items()) {
        if (key == "type" || !value.is_string()) continue;
        const std::string& path = value.get_ref<const std::string&>();
        bool image = Resources::Exists(path, ".png") || Resources::Exists(path, ".webp");
        if (image && std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
      }
    }
  if (auto it = node.find("children"); it != node.end() && it->is_array())
    for (const json& child : *it) CollectTextures(child, depth + 1, out);
}

}  // namespace

void internal::ForgetTemplates() { Documents().clear(); }

size_t internal::ReleaseUnusedTemplates() {
  size_t released = 0;
  auto& docs = Documents();
  for (auto it = docs.begin(); it != docs.end();) {
    if (it->second.use_count() == 1) {  // no object made of it is left
      it = docs.erase(it);
      ++released;
    } else {
      ++it;
    }
  }
  return released;
}

GameObject* World::Instantiate(const std::string& templatePath, GameObject* parent) {
  auto doc = LoadDocument(templatePath);
  return BuildTree(doc->path, {doc, &doc->root}, parent, nullptr);
}

std::vector<std::string> World::TexturesOf(const std::string& templatePath) {
  std::vector<std::string> paths;
  try {
    CollectTextures(LoadDocument(templatePath)->root, 0, paths);
  } catch (const TemplateError&) {
    // Instantiate reports the broken template.
  }
  return paths;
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
