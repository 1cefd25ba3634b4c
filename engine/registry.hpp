#pragma once
// Component types register themselves once, in their own .cpp, with the fields a template may
// set and the methods a button may call:
//
//   ENG_COMPONENT(MyLobby,
//       eng::Field("Txt_Coins", &MyLobby::Txt_Coins).required(),
//       eng::Field("Caption", &MyLobby::Caption),
//       eng::Method("BTN_Play16", &MyLobby::BTN_Play16));
//
// Templates then name the type and its fields; an unknown type, field or object is an error
// that names the file, the object and the field, and so is a required field the template
// leaves out or sets to null. The code may then use a required field without a null check.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/object.hpp"

namespace eng {

class Texture;
class AudioClip;

/// A template (a resource path to another template) wired into a field.
struct TemplateRef {
  std::string path;
  explicit operator bool() const { return !path.empty(); }
};

/// Raised while loading a template; the message names file, object and field.
struct TemplateError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// What a field reader may ask while a template is instantiated.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  /// Runs `resolve` once the whole tree exists, so a field may name an object defined later
  /// in the file.
  virtual void Defer(std::function<void()> resolve) = 0;
  /// Object by name: the template's own tree first, then the live scene; nullptr when none.
  virtual GameObject* FindObject(const std::string& name) = 0;
  /// Builds a template this one refers to (a ball, a lamp made later in play) without waking
  /// it, and fails here if that template is broken.
  virtual void CheckTemplate(const std::string& path) = 0;
  /// Throws TemplateError with `what` after the file, object and field being read.
  [[noreturn]] virtual void Fail(const std::string& what) = 0;
};

// Field readers for every type a template can set. Add an overload for a new field type. A
// value of the wrong shape fails through ctx.Fail.
void ReadField(int& out, const nlohmann::json& j, LoadContext& ctx);
void ReadField(float& out, const nlohmann::json& j, LoadContext& ctx);
void ReadField(bool& out, const nlohmann::json& j, LoadContext& ctx);
void ReadField(std::string& out, const nlohmann::json& j, LoadContext& ctx);
void ReadField(Color& out, const nlohmann::json& j, LoadContext& ctx);
void ReadField(Vec2& out, const nlohmann::json& j, LoadContext& ctx);
void ReadField(Vec3& out, const nlohmann::json& j, LoadContext& ctx);
void ReadField(ObjectRef& out, const nlohmann::json& j, LoadContext& ctx);
void ReadField(TemplateRef& out, const nlohmann::json& j, LoadContext& ctx);
void ReadField(std::shared_ptr<Texture>& out, const nlohmann::json& j, LoadContext& ctx);
void ReadField(std::shared_ptr<AudioClip>& out, const nlohmann::json& j, LoadContext& ctx);

// What the field templates below need of a JSON value, out of line so that this header does not
// pull the whole JSON library into every component's file.
/// The object name a reference field holds; fails unless `j` is a string.
std::string ReadObjectName(const nlohmann::json& j, LoadContext& ctx);
/// The number of items of an array field; fails unless `j` is an array of at most `most` items.
size_t ReadArraySize(const nlohmann::json& j, LoadContext& ctx, size_t most = SIZE_MAX);
/// Item `i` of an array whose size ReadArraySize gave.
const nlohmann::json& ArrayItem(const nlohmann::json& j, size_t i);

/// A component reference is named as "Object" (first component of the type there).
template <class T>
void ReadField(Ref<T>& out, const nlohmann::json& j, LoadContext& ctx) {
  std::string name = ReadObjectName(j, ctx);
  Ref<T>* target = &out;
  LoadContext* c = &ctx;
  ctx.Defer([target, name, c] {
    GameObject* obj = c->FindObject(name);
    if (!obj) c->Fail("names no object '" + name + "'");
    T* comp = obj->GetComponent<T>();
    if (!comp) c->Fail("object '" + name + "' has no component of the wanted type");
    *target = Ref<T>(comp);
  });
}

template <class T>
void ReadField(std::vector<T>& out, const nlohmann::json& j, LoadContext& ctx) {
  size_t n = ReadArraySize(j, ctx);
  out.clear();
  out.reserve(n);  // deferred readers keep pointers into the vector
  for (size_t i = 0; i < n; ++i) {
    out.emplace_back();
    ReadField(out.back(), ArrayItem(j, i), ctx);
  }
}

template <class T, size_t N>
void ReadField(std::array<T, N>& out, const nlohmann::json& j, LoadContext& ctx) {
  size_t n = ReadArraySize(j, ctx, N);
  for (size_t i = 0; i < n; ++i) ReadField(out[i], ArrayItem(j, i), ctx);
}

using FieldSetter = std::function<void(Component&, const nlohmann::json&, LoadContext&)>;
using MethodCall = std::function<void(Component&)>;

struct FieldSpec {
  std::string name;
  FieldSetter set;
  bool mustSet = false;
  /// A template that builds the component has to set this field; code that adds the
  /// component (AddComponent) wires it itself and is not checked.
  FieldSpec required() && {
    mustSet = true;
    return std::move(*this);
  }
};
struct MethodSpec {
  std::string name;
  MethodCall call;
};

template <class C, class F>
FieldSpec Field(std::string name, F C::*member) {
  return {std::move(name), [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            ReadField(static_cast<C&>(c).*member, j, ctx);
          }};
}

template <class C>
MethodSpec Method(std::string name, void (C::*method)()) {
  return {std::move(name), [method](Component& c) { (static_cast<C&>(c).*method)(); }};
}

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> make;
  std::map<std::string, FieldSetter> fields;
  std::map<std::string, MethodCall> methods;
  std::vector<std::string> required;  // fields a template must set, in registration order
  /// nullptr when the type has no field (method) of that name.
  const FieldSetter* FindField(const std::string& f) const;
  const MethodCall* FindMethod(const std::string& m) const;
  /// The fields a template must set, in registration order.
  std::vector<std::string> RequiredFields() const;
};

class Registry {
 public:
  /// Once per name and per type (a second registration asserts). The registry owns the entry.
  static ComponentType& Add(const std::string& name, std::type_index type,
                            std::function<std::unique_ptr<Component>()> make);
  /// nullptr for a name (type) nothing registered.
  static const ComponentType* Find(const std::string& name);
  static const ComponentType* Find(std::type_index type);
  static std::vector<std::string> Names();
};

/// Registers T (default-constructible) under `name` with its fields and methods.
template <class T, class... Specs>
bool RegisterComponent(const std::string& name, Specs... specs) {
  ComponentType& t = Registry::Add(name, typeid(T), [] { return Component::Make<T>(); });
  [[maybe_unused]] auto add = [&t](auto spec) {
    if constexpr (std::is_same_v<decltype(spec), FieldSpec>) {
      if (spec.mustSet) t.required.push_back(spec.name);
      t.fields[spec.name] = spec.set;
    } else
      t.methods[spec.name] = spec.call;
  };
  (add(specs), ...);
  return true;
}

template <class T>
const std::string& ComponentTypeName() {
  static const std::string unregistered = typeid(T).name();
  const ComponentType* t = Registry::Find(typeid(T));
  return t ? t->name : unregistered;
}

}  // namespace eng

#define ENG_CONCAT_INNER(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_INNER(a, b)
/// Registers a component class under its own name at program start.
#define ENG_COMPONENT(Type, ...)                                        \
  [[maybe_unused]] static const bool ENG_CONCAT(eng_registered_, __LINE__) = \
      ::eng::RegisterComponent<Type>(#Type __VA_OPT__(, ) __VA_ARGS__)
