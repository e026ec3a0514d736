/*
 * Turns Value trees into C++ objects and back by walking the field tables that types register at
 * start-up. ReadFields matches each key to a FieldInfo and calls its read closure, which may
 * recurse through ReadStruct for nested records. The ReadContext passed along holds the current
 * position, so a failure at any depth names the file and field. References to objects of the same
 * hierarchy are queued during reading and bound later, so CheckRequiredFields has to run after
 * that binding. Type lookups go through the one Registry, by content name or by C++ type.
 */
#include "engine/core/Reflection.h"

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"

namespace engine {

// Joins the segments with dots, except that an index attaches directly: "waves", "[2]", "count"
// gives "waves[2].count".
std::string ReadContext::path() const {
    std::string text;
    for (const std::string& segment : segments_) {
        if (!text.empty() && segment.front() != '[') text += '.';
        text += segment;
    }
    return text;
}

void ReadContext::Fail(const std::string& problem) const { throw ContentError(file_, path(), problem); }

namespace detail {
void CheckRange(double value, const FieldRange& range, const ReadContext& context) {
    if (!range.Contains(value)) context.Fail(Str("must be ", range.Describe(), ", not ", value));
}
}  // namespace detail

// The returned Scope pops the segment when it is destroyed, so the caller must hold it in a named
// variable for as long as the segment applies. Scopes must end in reverse order of creation,
// because each one pops whatever is last.
ReadContext::Scope ReadContext::Key(std::string_view key) {
    segments_.emplace_back(key);
    return Scope(*this);
}

ReadContext::Scope ReadContext::Index(std::size_t index) {
    segments_.push_back("[" + std::to_string(index) + "]");
    return Scope(*this);
}

// The path is stored as text now because the scopes that make it up will have popped their
// segments by the time the reference is bound.
void ReadContext::Defer(std::string objectPath, std::function<void(GameObject&, const ReadContext&)> bind) {
    deferred_.push_back({path(), std::move(objectPath), std::move(bind)});
}

// Builds the list once and caches it. A base that is not registered at that moment contributes
// nothing, and neither it nor later additions to ownFields would show up afterwards, so the first
// call must come after registration is complete.
const std::vector<FieldInfo>& TypeInfo::fields() const {
    if (resolved_) return allFields_;
    std::vector<FieldInfo> all;
    for (const BaseLink& base : bases) {
        const TypeInfo* baseInfo = Registry::Instance().Find(base.type);
        if (!baseInfo) continue;
        for (const FieldInfo& field : baseInfo->fields()) {
            FieldInfo inherited = field;
            auto upcast = base.upcast;
            // The base's closure casts its void* straight to the base type, while callers pass a
            // pointer to the derived object. upcast converts between them, which changes the
            // address when the base is not at offset zero, as can happen with multiple
            // inheritance.
            inherited.read = [upcast, read = field.read](void* object, const Value& value, ReadContext& context) {
                read(upcast(object), value, context);
            };
            inherited.write = [upcast, write = field.write](const void* object) {
                // upcast takes a plain void*, hence the const_cast; it just converts the pointer,
                // and the result goes back to a const parameter.
                return write(upcast(const_cast<void*>(object)));
            };
            // isSet and remap are wrapped only when present: callers test them for emptiness, and
            // a wrapper around an empty function would pass that test and then throw when called.
            if (field.isSet) {
                inherited.isSet = [upcast, isSet = field.isSet](const void* object) {
                    return isSet(upcast(const_cast<void*>(object)));
                };
            }
            if (field.remap) {
                inherited.remap = [upcast, remap = field.remap](void* object, const RefRemap& map) {
                    remap(upcast(object), map);
                };
            }
            all.push_back(std::move(inherited));
        }
    }
    for (const FieldInfo& field : ownFields) {
        // A field of the same name in the derived type replaces the base's.
        all.erase(std::remove_if(all.begin(), all.end(), [&](const FieldInfo& f) { return f.name == field.name; }),
                  all.end());
        // A replacing field goes to the end of the list and does not take the position of the one
        // it replaces.
        all.push_back(field);
    }
    allFields_ = std::move(all);
    resolved_ = true;
    return allFields_;
}

// Returns the first match, so if two bases supply the same name, the one added first wins. The
// pointer refers into the cached list, which does not change once resolved.
const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields()) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

// The local static is constructed on first use, so the REFLECT_ macros' static initialisers can
// register from any translation unit, whatever order those run in.
Registry& Registry::Instance() {
    static Registry registry;
    return registry;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, info] : byName_) all.push_back(info.get());
    // The map's iteration order is unspecified; sorting by name makes the result repeatable.
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return all;
}

TypeInfo& Registry::Add(std::string name, std::type_index type, TypeKind kind) {
    if (byName_.count(name)) throw std::logic_error("content type registered twice: " + name);
    // Each TypeInfo has its own heap allocation, so the pointers in byType_ and the returned
    // reference stay valid when the maps rehash.
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    info->kind = kind;
    TypeInfo& added = *info;
    byType_[type] = &added;
    byName_[name] = std::move(info);
    return added;
}

namespace detail {

// Returns the template's own root, not a new instance of it.
GameObject* TemplateRoot(const std::string& resourcePath, const ReadContext& context) {
    Template* found = Resources::LoadTemplate(resourcePath);
    if (!found) context.Fail("no template at '" + resourcePath + "'");
    return &found->root();
}

// Codec<T*> applies a static_cast to the result, so each branch must yield an asset that really is
// of the requested type.
Asset* LoadAssetForField(const std::string& resourcePath, std::type_index type, const ReadContext& context) {
    Asset* asset = nullptr;
    if (type == std::type_index(typeid(Template))) {
        asset = Resources::LoadTemplate(resourcePath);
    } else if (type == std::type_index(typeid(TextAsset))) {
        asset = Resources::LoadText(resourcePath);
    } else {
        asset = Resources::LoadAsset(resourcePath, type);
    }
    if (!asset) context.Fail("no resource at '" + resourcePath + "'");
    return asset;
}

Component* FindComponentByTypeName(GameObject& object, const std::string& typeName, const ReadContext& context) {
    const TypeInfo* info = Registry::Instance().Find(typeName);
    // The kind is tested before isInstance is used, because struct and enum types leave that
    // function empty. Fail does not return, so info is non-null below.
    if (!info || info->kind != TypeKind::Component) context.Fail("unknown component type '" + typeName + "'");
    for (const auto& component : object.components()) {
        // isInstance is a dynamic_cast, so a component derived from the named type matches too;
        // the first in the object's order is taken.
        if (info->isInstance(component.get())) return component.get();
    }
    context.Fail("object '" + object.name + "' has no " + typeName);
}

std::string PathOfPrototype(const GameObject& object) { return Template::PathOfRoot(object); }

// Gives null for a null pointer or for an object that is neither kind, such as an asset;
// Codec<Ref<T>>::Write then writes a null value.
GameObject* ObjectOf(Object* object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) return gameObject;
    if (auto* component = dynamic_cast<Component*>(object)) return &component->gameObject();
    return nullptr;
}

const TypeInfo& RequireStruct(std::type_index type, const char* cppName) {
    const TypeInfo* info = Registry::Instance().Find(type);
    // A logic_error and not a ContentError: the missing registration is in the program, and no
    // change to the content would cure it.
    if (!info) throw std::logic_error(std::string("content record type not registered: ") + cppName);
    return *info;
}

void ReadStruct(const TypeInfo& info, void* object, const Value& value, ReadContext& context) {
    ReadFields(info, object, value, context);
}

Value WriteStruct(const TypeInfo& info, const void* object) { return WriteFields(info, object); }

// Nested records are handled by recursion, since the remap closure of a record field leads back
// here through its Codec.
void RemapStruct(const TypeInfo& info, void* object, const RefRemap& remap) {
    for (const FieldInfo& field : info.fields()) {
        if (field.remap) field.remap(object, remap);
    }
}

std::int64_t ReadEnum(std::type_index type, const Value& value, ReadContext& context) {
    const TypeInfo* info = Registry::Instance().Find(type);
    // An integer is accepted as it stands, without comparison with the enumerators, and even when
    // the enum is not registered. Names need a registered enum and must match exactly, including
    // case.
    if (value.isInteger()) return value.asInteger();
    if (value.isString() && info) {
        for (const auto& [name, number] : info->enumValues) {
            if (name == value.asString()) return number;
        }
        std::string known;
        for (const auto& entry : info->enumValues) known += (known.empty() ? "" : ", ") + entry.first;
        context.Fail("'" + value.asString() + "' is not a " + info->name + " (one of: " + known + ")");
    }
    context.Fail(std::string("expected ") + (info ? "a " + info->name + " name or number" : std::string("a number")) +
                 ", found " + std::string(value.kindName()));
}

// Where several names share a number, the first registered is written. A number without a name is
// written as an integer, which ReadEnum accepts back.
Value WriteEnum(std::type_index type, std::int64_t value) {
    if (const TypeInfo* info = Registry::Instance().Find(type)) {
        for (const auto& [name, number] : info->enumValues) {
            if (number == value) return Value(name);
        }
    }
    return Value(value);
}

// `out` must have room for maxCount floats. Entries beyond v.size() are left untouched, so callers
// preset the defaults for optional trailing numbers.
void ReadFloats(const Value& v, float* out, std::size_t minCount, std::size_t maxCount, ReadContext& context) {
    if (!v.isArray() || v.size() < minCount || v.size() > maxCount) {
        context.Fail("expected an array of " + std::to_string(minCount) + " numbers, found " +
                     (v.isArray() ? std::to_string(v.size()) + " items" : std::string(v.kindName())));
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].isNumber()) {
            // Adds the index to the path just for the failure message; the scope needs a name to
            // stay alive until Fail throws.
            auto scope = context.Index(i);
            context.Fail(std::string("expected a number, found ") + std::string(v[i].kindName()));
        }
        out[i] = static_cast<float>(v[i].asNumber());
    }
}

}  // namespace detail

namespace {
Value Floats(std::initializer_list<float> values) {
    Value array = Value::MakeArray();
    for (float f : values) array.push_back(Value(static_cast<double>(f)));
    return array;
}
}  // namespace

Value Codec<Vector2>::Write(const Vector2& v) { return Floats({v.x, v.y}); }
Value Codec<Vector3>::Write(const Vector3& v) { return Floats({v.x, v.y, v.z}); }
Value Codec<Vector4>::Write(const Vector4& v) { return Floats({v.x, v.y, v.z, v.w}); }

void Codec<Quaternion>::Read(const Value& v, Quaternion& out, ReadContext& context) {
    float values[4] = {0, 0, 0, 1};
    detail::ReadFloats(v, values, 3, 4, context);
    // Four numbers are normalized, so content need not supply a unit quaternion.
    out = v.size() == 3 ? Quaternion::Euler(values[0], values[1], values[2])
                        : Quaternion{values[0], values[1], values[2], values[3]}.normalized();
}

Value Codec<Quaternion>::Write(const Quaternion& q) {
    // Three angles are written, so reading them back takes the Euler branch of Read.
    Vector3 e = q.eulerAngles();
    return Floats({e.x, e.y, e.z});
}

void Codec<Color>::Read(const Value& v, Color& out, ReadContext& context) {
    if (v.isString()) {
        if (!Color::TryParseHex(v.asString().c_str(), out)) {
            context.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + v.asString() + "\"");
        }
        return;
    }
    // The preset 1 makes a three-number colour opaque. Array components are not clamped here,
    // whereas Write limits them to 0..1.
    float values[4] = {0, 0, 0, 1};
    detail::ReadFloats(v, values, 3, 4, context);
    out = {values[0], values[1], values[2], values[3]};
}

Value Codec<Color>::Write(const Color& c) {
    // Rounds to the nearest step: 0.5 * 255 = 127.5 becomes 128, written as 80. Clamping keeps
    // each channel to two digits, so "#" plus eight digits and the terminator exactly fill
    // text[10].
    auto byte = [](float f) { return static_cast<int>(std::lround(Mathf::Clamp01(f) * 255.0f)); };
    char text[10];
    std::snprintf(text, sizeof(text), "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return Value(std::string(text, 9));
}

// Goes by the keys present, so a field the content omits keeps the value the object already had.
// Fields read before a failure stay modified.
void ReadFields(const TypeInfo& info, void* object, const Value& value, ReadContext& context,
                std::initializer_list<std::string_view> reservedKeys) {
    if (!value.isObject()) context.Fail("expected an object of " + info.name + ", found " + std::string(value.kindName()));
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string& key = value.keys()[i];
        // Reserved keys are left to the caller; without this skip they would be rejected as
        // unknown fields.
        if (std::find(reservedKeys.begin(), reservedKeys.end(), key) != reservedKeys.end()) continue;
        auto scope = context.Key(key);
        const FieldInfo* field = info.field(key);
        if (!field) context.Fail("unknown field '" + key + "' of " + info.name);
        field->read(object, value.items()[i], context);
    }
}

void CheckRequiredFields(const TypeInfo& info, const void* object, const std::string& file, const std::string& where,
                         const std::string& owner) {
    for (const FieldInfo& field : info.fields()) {
        // Required() refuses a field without isSet, so the function can be called here without an
        // emptiness test.
        if (!field.required || field.isSet(object)) continue;
        const std::string of = owner.empty() ? info.name : info.name + " on '" + owner + "'";
        throw ContentError(file, where.empty() ? field.name : where + "." + field.name,
                           of + " needs '" + field.name + "' set: the game cannot do without it");
    }
}

// Writes every field, including those still at their defaults.
Value WriteFields(const TypeInfo& info, const void* object) {
    Value out = Value::MakeObject();
    for (const FieldInfo& field : info.fields()) out.set(field.name, field.write(object));
    return out;
}

}  // namespace engine
