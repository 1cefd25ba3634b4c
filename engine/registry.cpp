/*
 * Holds the process-wide tables of component types and converts template JSON into typed field
 * values. Registration fills both tables, so a lookup by name or by C++ type reaches the same
 * ComponentType, whose field setters call the ReadField overloads. A reader checks the JSON's
 * shape before using it and relies on ctx.Fail throwing, since the code after a check assumes it
 * passed. References to objects and templates are finished through ctx.Defer, so the context must
 * outlive those callbacks.
 */
#include "engine/registry.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/audio.hpp"
#include "engine/render.hpp"
#include "engine/resources.hpp"

namespace eng {
namespace {

struct Tables {
  std::map<std::string, std::unique_ptr<ComponentType>> byName;
  // Borrowed pointers into the entries byName owns; each entry sits on the heap, so its address
  // holds as the maps grow.
  std::map<std::type_index, ComponentType*> byType;
};

Tables& T() {
  // Built on first use, because registrations run from static initialisers in other .cpp files,
  // whose order is not fixed.
  static Tables t;
  return t;
}

float Number(const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expects a number");
  double d = j.get<double>();
  // The test is negated so that NaN fails too. The range is checked before the cast, as a double
  // such as 1e39 has no float value.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
    ctx.Fail("expects a number within float range");
  return static_cast<float>(d);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

const FieldSetter* ComponentType::FindField(const std::string& f) const {
  auto it = fields.find(f);
  return it == fields.end() ? nullptr : &it->second;
}

const MethodCall* ComponentType::FindMethod(const std::string& m) const {
  auto it = methods.find(m);
  return it == methods.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentType::RequiredFields() const { return required; }

ComponentType& Registry::Add(const std::string& name, std::type_index type,
                             std::function<std::unique_ptr<Component>()> make) {
  // Indexing creates an empty slot for a new name, so a null slot means the name is free.
  auto& slot = T().byName[name];
  // A second type under one name would make every template build whichever came last.
  assert(!slot && !T().byType.count(type) && "component type registered twice");
  // Where asserts are compiled out, a repeated name reuses its entry: pointers already handed out
  // stay valid, and fields added earlier remain.
  if (!slot) slot = std::make_unique<ComponentType>();
  slot->name = name;
  slot->make = std::move(make);
  T().byType[type] = slot.get();
  return *slot;
}

const ComponentType* Registry::Find(const std::string& name) {
  auto it = T().byName.find(name);
  return it == T().byName.end() ? nullptr : it->second.get();
}

const ComponentType* Registry::Find(std::type_index type) {
  auto it = T().byType.find(type);
  return it == T().byType.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::Names() {
  std::vector<std::string> out;
  // The map iterates in key order, so names come out sorted, whatever order they registered in.
  for (auto& [name, t] : T().byName) out.push_back(name);
  return out;
}

std::string ReadObjectName(const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_string()) ctx.Fail("expects an object name");
  return j.get<std::string>();
}

size_t ReadArraySize(const nlohmann::json& j, LoadContext& ctx, size_t most) {
  if (!j.is_array()) ctx.Fail("expects an array");
  if (j.size() > most) ctx.Fail("expects an array of at most " + std::to_string(most));
  return j.size();
}

// No bounds check here: the caller must keep `i` below the size from ReadArraySize.
const nlohmann::json& ArrayItem(const nlohmann::json& j, size_t i) { return j[i]; }

void ReadField(int& out, const nlohmann::json& j, LoadContext& ctx) {
  // A number written as 3.0 is floating point to the parser and is refused.
  if (!j.is_number_integer()) ctx.Fail("expects an integer");
  // Large unsigned values are compared unsigned: 18446744073709551615 read as int64_t would become
  // -1 and seem to fit.
  bool fits = j.is_number_unsigned()
                  ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                  : j.get<int64_t>() >= std::numeric_limits<int>::min() &&
                        j.get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) ctx.Fail("expects an integer within 32 bits");
  out = static_cast<int>(j.get<int64_t>());
}

void ReadField(float& out, const nlohmann::json& j, LoadContext& ctx) { out = Number(j, ctx); }

void ReadField(bool& out, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_boolean()) ctx.Fail("expects true or false");
  out = j.get<bool>();
}

void ReadField(std::string& out, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_string()) ctx.Fail("expects a string");
  out = j.get<std::string>();
}

void ReadField(Color& out, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_string()) {  // "#rrggbb" or "#rrggbbaa"
    std::string s = j.get<std::string>();
    bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
               std::all_of(s.begin() + 1, s.end(), [](char c) { return HexDigit(c) >= 0; });
    if (!hex) ctx.Fail("expects #rrggbb[aa]");
    // Takes the digit pair at `i`: in "#ff8000", byte(3) reads "80", 8 * 16 + 0 = 128, giving
    // about 0.502.
    auto byte = [&](size_t i) {
      return static_cast<float>(HexDigit(s[i]) * 16 + HexDigit(s[i + 1])) / 255.0f;
    };
    out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail("expects [r, g, b, a]");
  // Array channels are used as given, neither divided by 255 nor clamped here; a missing alpha
  // means opaque.
  out = {Number(j[0], ctx), Number(j[1], ctx), Number(j[2], ctx),
         j.size() == 4 ? Number(j[3], ctx) : 1.0f};
}

void ReadField(Vec2& out, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_array() || j.size() != 2) ctx.Fail("expects [x, y]");
  out = {Number(j[0], ctx), Number(j[1], ctx)};
}

void ReadField(Vec3& out, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_array() || (j.size() != 2 && j.size() != 3)) ctx.Fail("expects [x, y, z]");
  out = {Number(j[0], ctx), Number(j[1], ctx), j.size() == 3 ? Number(j[2], ctx) : 0.0f};
}

void ReadField(ObjectRef& out, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    out = {};
    return;
  }
  if (!j.is_string()) ctx.Fail("expects an object name");
  std::string name = j.get<std::string>();
  // The callback writes through this address, so the field must not move before it runs; the
  // vector reader reserves its space for this reason.
  ObjectRef* target = &out;
  ctx.Defer([target, name, &ctx] {
    GameObject* obj = ctx.FindObject(name);
    if (!obj) ctx.Fail("names no object '" + name + "'");
    *target = obj;
  });
}

void ReadField(TemplateRef& out, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_string()) ctx.Fail("expects a template path");
  out.path = j.get<std::string>();
  if (!Resources::Exists(out.path, ".json")) ctx.Fail("names no template '" + out.path + "'");
  // Checked once the owner's tree exists, as it will when the template is instantiated.
  std::string path = out.path;
  // The callback owns a copy of the path, so it does not depend on the field itself.
  ctx.Defer([path, &ctx] { ctx.CheckTemplate(path); });
}

void ReadField(std::shared_ptr<Texture>& out, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  if (!j.is_string()) ctx.Fail("expects a texture path");
  out = Texture::Load(j.get<std::string>());  // a missing file logs and gives an empty texture
}

void ReadField(std::shared_ptr<AudioClip>& out, const nlohmann::json& j, LoadContext& ctx) {
  // Null is refused here, whereas a texture field accepts it as "no texture".
  if (!j.is_string()) ctx.Fail("expects a clip path");
  out = AudioClip::Load(j.get<std::string>());
}

}  // namespace eng
