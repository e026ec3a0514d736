#pragma once
// Content types: components, assets, plain records and enumerations register their content name and fields
// once, next to their definition, so that templates, scenes and configuration files can be read and checked.
//
//   REFLECT_COMPONENT(Rigidbody, "Rigidbody") {
//       type.Field("mass", &Rigidbody::mass, FieldRange::Positive()).Field("drag", &Rigidbody::drag);
//   }
//   REFLECT_ENUM(Currency, "Currency") { type.Enumerator("Cash", Currency::Cash).Enumerator("Brick", Currency::Brick); }
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/ContentError.h"
#include "engine/core/FieldRange.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {

// Maps the objects of a copied hierarchy to their copies, to rewire references.
struct RefRemap {
    std::unordered_map<const Object*, Object*> map;
    Object* Find(const Object* original) const {
        auto it = map.find(original);
        return it == map.end() ? nullptr : it->second;
    }
};

// Where a reader is in a file, for messages; collects references that resolve once the hierarchy exists.
class ReadContext {
public:
    explicit ReadContext(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }
    std::string path() const;
    [[noreturn]] void Fail(const std::string& problem) const;

    class Scope {
    public:
        explicit Scope(ReadContext& context) : context_(context) {}
        ~Scope() { context_.segments_.pop_back(); }
        Scope(const Scope&) = delete;

    private:
        ReadContext& context_;
    };
    [[nodiscard]] Scope Key(std::string_view key);
    [[nodiscard]] Scope Index(std::size_t index);

    // A reference to an object of the same hierarchy, by its path from the root ("" is the root itself).
    struct Deferred {
        std::string where;
        std::string objectPath;
        std::function<void(GameObject&, const ReadContext&)> bind;
    };
    void Defer(std::string objectPath, std::function<void(GameObject&, const ReadContext&)> bind);
    std::vector<Deferred>& deferred() { return deferred_; }

    // A check that runs once the deferred references are bound (that a required reference is set).
    void AfterBinding(std::function<void()> check) { afterBinding_.push_back(std::move(check)); }
    std::vector<std::function<void()>>& afterBinding() { return afterBinding_; }

private:
    std::string file_;
    std::vector<std::string> segments_;
    std::vector<Deferred> deferred_;
    std::vector<std::function<void()>> afterBinding_;
};

template <class T, class Enable = void>
struct Codec;

enum class TypeKind { Component, Asset, Struct, Enum };

struct FieldInfo {
    std::string name;
    std::function<void(void*, const Value&, ReadContext&)> read;
    std::function<Value(const void*)> write;
    std::function<void(void*, const RefRemap&)> remap;  // empty when the field holds no references
    // Whether the field names something (references and assets only; empty for other fields).
    std::function<bool(const void*)> isSet;
    // Content must set it: a template, scene or asset that leaves it empty does not load.
    bool required = false;
};

struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    TypeKind kind = TypeKind::Struct;
    std::vector<FieldInfo> ownFields;
    struct BaseLink {
        std::type_index type;
        void* (*upcast)(void*);
    };
    std::vector<BaseLink> bases;
    std::vector<std::pair<std::string, std::int64_t>> enumValues;

    std::function<std::unique_ptr<Component>()> makeComponent;
    std::function<std::unique_ptr<Component>(const Component&)> cloneComponent;
    std::function<void*(Component*)> fromComponent;
    std::function<std::unique_ptr<Asset>()> makeAsset;
    std::function<void*(Asset*)> fromAsset;
    std::function<bool(const Object*)> isInstance;

    // Own fields after those of the bases, resolved on first use.
    const std::vector<FieldInfo>& fields() const;
    const FieldInfo* field(std::string_view fieldName) const;

private:
    mutable bool resolved_ = false;
    mutable std::vector<FieldInfo> allFields_;
};

class Registry {
public:
    static Registry& Instance();
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    // The registered type of a live component (its most derived registered type).
    const TypeInfo* FindFor(const Component& component) const { return Find(std::type_index(typeid(component))); }
    std::vector<const TypeInfo*> All() const;
    TypeInfo& Add(std::string name, std::type_index type, TypeKind kind);

    // A name for messages: the registered name, else the C++ one.
    template <class T>
    std::string NameOf() const {
        const TypeInfo* info = Find<T>();
        return info ? info->name : std::string(typeid(T).name());
    }

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

namespace detail {
// A number read for a field with a range, checked against it.
void CheckRange(double value, const FieldRange& range, const ReadContext& context);

template <class N>
void CheckRange(const N& value, const FieldRange& range, const ReadContext& context) {
    static_assert(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>, "a range is for numbers");
    CheckRange(static_cast<double>(value), range, context);
}

template <class N>
void CheckRange(const std::vector<N>& values, const FieldRange& range, ReadContext& context) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto scope = context.Index(i);
        CheckRange(values[i], range, context);
    }
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo field;
        field.name = std::move(name);
        field.read = [member](void* object, const Value& value, ReadContext& context) {
            Codec<M>::Read(value, static_cast<T*>(object)->*member, context);
        };
        field.write = [member](const void* object) { return Codec<M>::Write(static_cast<const T*>(object)->*member); };
        if constexpr (Codec<M>::kHasRefs) {
            field.remap = [member](void* object, const RefRemap& remap) {
                Codec<M>::Remap(static_cast<T*>(object)->*member, remap);
            };
        }
        if constexpr (requires(const M& value) { Codec<M>::IsSet(value); }) {
            field.isSet = [member](const void* object) {
                return Codec<M>::IsSet(static_cast<const T*>(object)->*member);
            };
        }
        info_.ownFields.push_back(std::move(field));
        return *this;
    }

    // The field just added (a reference or an asset) must be set by content: `.Field("Button", &T::Button).Required()`.
    // Code that reads it then needs no check of its own.
    TypeBuilder& Required() {
        if (info_.ownFields.empty() || !info_.ownFields.back().isSet) {
            throw std::logic_error(info_.name + ": only a reference or asset field can be required");
        }
        info_.ownFields.back().required = true;
        return *this;
    }

    // A number (or a list of numbers) that must lie in a range: a value outside stops the load naming the
    // field.
    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member, FieldRange range) {
        Field(std::move(name), member);
        FieldInfo& field = info_.ownFields.back();
        field.read = [member, range](void* object, const Value& value, ReadContext& context) {
            M& read = static_cast<T*>(object)->*member;
            Codec<M>::Read(value, read, context);
            detail::CheckRange(read, range, context);
        };
        return *this;
    }

    // A field whose value content must pass `check(value, context)`, which stops the load with
    // `context.Fail(problem)` (the file and the field are named): a list that may not be empty, entries that must
    // agree with each other.
    template <class M, class C, class Check>
        requires std::is_invocable_v<Check, const M&, ReadContext&>
    TypeBuilder& Field(std::string name, M C::*member, Check check) {
        Field(std::move(name), member);
        FieldInfo& field = info_.ownFields.back();
        field.read = [member, check](void* object, const Value& value, ReadContext& context) {
            M& read = static_cast<T*>(object)->*member;
            Codec<M>::Read(value, read, context);
            check(static_cast<const M&>(read), context);
        };
        return *this;
    }

    // A value read and written through accessors.
    template <class V>
    TypeBuilder& Property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set) {
        FieldInfo field;
        field.name = std::move(name);
        field.read = [set](void* object, const Value& value, ReadContext& context) {
            V v{};
            Codec<V>::Read(value, v, context);
            set(*static_cast<T*>(object), std::move(v));
        };
        field.write = [get](const void* object) { return Codec<V>::Write(get(*static_cast<const T*>(object))); };
        info_.ownFields.push_back(std::move(field));
        return *this;
    }

    // Inherits the fields of a registered base type.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.bases.push_back({std::type_index(typeid(B)), [](void* p) -> void* {
                                   return static_cast<B*>(static_cast<T*>(p));
                               }});
        return *this;
    }

    template <class E>
    TypeBuilder& Enumerator(std::string name, E value) {
        info_.enumValues.emplace_back(std::move(name), static_cast<std::int64_t>(value));
        return *this;
    }

private:
    TypeInfo& info_;
};

namespace detail {

template <class T>
bool AddComponentType(const char* name, void (*reflect)(TypeBuilder<T>&)) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = Registry::Instance().Add(name, typeid(T), TypeKind::Component);
    if constexpr (!std::is_abstract_v<T>) {
        static_assert(std::is_copy_constructible_v<T>, "components are copied when templates are instantiated");
        info.makeComponent = [] { return std::unique_ptr<Component>(new T()); };
        info.cloneComponent = [](const Component& original) {
            return std::unique_ptr<Component>(new T(static_cast<const T&>(original)));
        };
    }
    info.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
    info.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
    TypeBuilder<T> builder(info);
    reflect(builder);
    return true;
}

template <class T>
bool AddAssetType(const char* name, void (*reflect)(TypeBuilder<T>&)) {
    static_assert(std::is_base_of_v<Asset, T>);
    TypeInfo& info = Registry::Instance().Add(name, typeid(T), TypeKind::Asset);
    if constexpr (!std::is_abstract_v<T>) info.makeAsset = [] { return std::unique_ptr<Asset>(new T()); };
    info.fromAsset = [](Asset* a) -> void* { return static_cast<T*>(a); };
    info.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
    TypeBuilder<T> builder(info);
    reflect(builder);
    return true;
}

template <class T>
bool AddStructType(const char* name, void (*reflect)(TypeBuilder<T>&)) {
    TypeInfo& info = Registry::Instance().Add(name, typeid(T), TypeKind::Struct);
    TypeBuilder<T> builder(info);
    reflect(builder);
    return true;
}

template <class T>
bool AddEnumType(const char* name, void (*reflect)(TypeBuilder<T>&)) {
    static_assert(std::is_enum_v<T>);
    TypeInfo& info = Registry::Instance().Add(name, typeid(T), TypeKind::Enum);
    TypeBuilder<T> builder(info);
    reflect(builder);
    return true;
}

// Implemented in Reflection.cpp: the non-template halves of the codecs.
GameObject* TemplateRoot(const std::string& resourcePath, const ReadContext& context);
Asset* LoadAssetForField(const std::string& resourcePath, std::type_index type, const ReadContext& context);
Component* FindComponentByTypeName(GameObject& object, const std::string& typeName, const ReadContext& context);
std::string PathOfPrototype(const GameObject& object);
void ReadStruct(const TypeInfo& info, void* object, const Value& value, ReadContext& context);
Value WriteStruct(const TypeInfo& info, const void* object);
void RemapStruct(const TypeInfo& info, void* object, const RefRemap& remap);
const TypeInfo& RequireStruct(std::type_index type, const char* cppName);
std::int64_t ReadEnum(std::type_index type, const Value& value, ReadContext& context);
Value WriteEnum(std::type_index type, std::int64_t value);
GameObject* ObjectOf(Object* object);

template <class T>
T* Pick(GameObject& object, const std::string& componentType, const ReadContext& context) {
    if constexpr (std::is_same_v<T, GameObject>) {
        (void)componentType;
        (void)context;
        return &object;
    } else {
        T* typed = componentType.empty() ? object.GetComponent<T>()
                                         : dynamic_cast<T*>(FindComponentByTypeName(object, componentType, context));
        if (!typed) {
            context.Fail("object '" + object.name + "' has no component of type " +
                         (componentType.empty() ? Registry::Instance().NameOf<T>() : componentType));
        }
        return typed;
    }
}

}  // namespace detail

// ---- Codecs: how each field type reads from and writes to content ----

template <class T>
struct Codec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr bool kHasRefs = false;
    static void Read(const Value& v, T& out, ReadContext& context) {
        if (!v.isNumber()) context.Fail(std::string("expected a number, found ") + std::string(v.kindName()));
        if constexpr (std::is_integral_v<T>) {
            if (!v.isInteger() && v.asNumber() != static_cast<double>(static_cast<std::int64_t>(v.asNumber()))) {
                context.Fail("expected a whole number, found " + std::to_string(v.asNumber()));
            }
            out = static_cast<T>(v.asInteger());
        } else {
            out = static_cast<T>(v.asNumber());
        }
    }
    static Value Write(const T& v) {
        if constexpr (std::is_integral_v<T>) return Value(static_cast<std::int64_t>(v));
        else return Value(static_cast<double>(v));
    }
    static void Remap(T&, const RefRemap&) {}
};

template <>
struct Codec<bool> {
    static constexpr bool kHasRefs = false;
    static void Read(const Value& v, bool& out, ReadContext& context) {
        if (!v.isBool()) context.Fail(std::string("expected true or false, found ") + std::string(v.kindName()));
        out = v.asBool();
    }
    static Value Write(const bool& v) { return Value(v); }
    static void Remap(bool&, const RefRemap&) {}
};

template <>
struct Codec<std::string> {
    static constexpr bool kHasRefs = false;
    static void Read(const Value& v, std::string& out, ReadContext& context) {
        if (!v.isString()) context.Fail(std::string("expected a string, found ") + std::string(v.kindName()));
        out = v.asString();
    }
    static Value Write(const std::string& v) { return Value(v); }
    static void Remap(std::string&, const RefRemap&) {}
};

namespace detail {
void ReadFloats(const Value& v, float* out, std::size_t minCount, std::size_t maxCount, ReadContext& context);
}

template <>
struct Codec<Vector2> {
    static constexpr bool kHasRefs = false;
    static void Read(const Value& v, Vector2& out, ReadContext& c) { detail::ReadFloats(v, &out.x, 2, 2, c); }
    static Value Write(const Vector2& v);
    static void Remap(Vector2&, const RefRemap&) {}
};
template <>
struct Codec<Vector3> {
    static constexpr bool kHasRefs = false;
    static void Read(const Value& v, Vector3& out, ReadContext& c) { detail::ReadFloats(v, &out.x, 3, 3, c); }
    static Value Write(const Vector3& v);
    static void Remap(Vector3&, const RefRemap&) {}
};
template <>
struct Codec<Vector4> {
    static constexpr bool kHasRefs = false;
    static void Read(const Value& v, Vector4& out, ReadContext& c) { detail::ReadFloats(v, &out.x, 4, 4, c); }
    static Value Write(const Vector4& v);
    static void Remap(Vector4&, const RefRemap&) {}
};
// Rotations are written as Euler angles in degrees [x, y, z]; four numbers are a quaternion x, y, z, w.
template <>
struct Codec<Quaternion> {
    static constexpr bool kHasRefs = false;
    static void Read(const Value& v, Quaternion& out, ReadContext& c);
    static Value Write(const Quaternion& v);
    static void Remap(Quaternion&, const RefRemap&) {}
};
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
template <>
struct Codec<Color> {
    static constexpr bool kHasRefs = false;
    static void Read(const Value& v, Color& out, ReadContext& c);
    static Value Write(const Color& v);
    static void Remap(Color&, const RefRemap&) {}
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr bool kHasRefs = false;
    static void Read(const Value& v, T& out, ReadContext& context) {
        out = static_cast<T>(detail::ReadEnum(typeid(T), v, context));
    }
    static Value Write(const T& v) { return detail::WriteEnum(typeid(T), static_cast<std::int64_t>(v)); }
    static void Remap(T&, const RefRemap&) {}
};

template <class T>
struct Codec<std::vector<T>> {
    static constexpr bool kHasRefs = Codec<T>::kHasRefs;
    static void Read(const Value& v, std::vector<T>& out, ReadContext& context) {
        if (!v.isArray()) context.Fail(std::string("expected an array, found ") + std::string(v.kindName()));
        out.clear();
        out.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            auto scope = context.Index(i);
            Codec<T>::Read(v[i], out[i], context);
        }
    }
    static Value Write(const std::vector<T>& items) {
        Value array = Value::MakeArray();
        for (const T& item : items) array.push_back(Codec<T>::Write(item));
        return array;
    }
    static void Remap(std::vector<T>& items, const RefRemap& remap) {
        for (T& item : items) Codec<T>::Remap(item, remap);
    }
};

// A reference to an object or component: "Path/To/Object" within the same template or scene,
// {"ref": "Path", "component": "Type"} to name the component, or {"template": "Resource/Path"} for a template's
// root.
template <class T>
struct Codec<Ref<T>> {
    static constexpr bool kHasRefs = true;
    static void Read(const Value& v, Ref<T>& out, ReadContext& context) {
        out.reset();
        if (v.isNull()) return;
        std::string objectPath, componentType;
        if (v.isString()) {
            objectPath = v.asString();
        } else if (v.isObject()) {
            if (const Value* resource = v.find("template")) {
                if (!resource->isString()) context.Fail("\"template\" must be a resource path");
                GameObject* root = detail::TemplateRoot(resource->asString(), context);
                out = detail::Pick<T>(*root, "", context);
                return;
            }
            const Value* ref = v.find("ref");
            if (!ref || !ref->isString()) context.Fail("a reference needs \"ref\" (an object path) or \"template\"");
            objectPath = ref->asString();
            if (const Value* component = v.find("component")) {
                if (!component->isString()) context.Fail("\"component\" must be a type name");
                componentType = component->asString();
            }
        } else {
            context.Fail(std::string("expected a reference, found ") + std::string(v.kindName()));
        }
        context.Defer(objectPath, [&out, componentType](GameObject& object, const ReadContext& at) {
            out = detail::Pick<T>(object, componentType, at);
        });
    }
    static Value Write(const Ref<T>& ref) {
        T* target = ref.get();
        if (!target) return Value();
        GameObject* object = detail::ObjectOf(target);
        std::string resource = object ? detail::PathOfPrototype(*object) : std::string();
        if (resource.empty()) return Value();
        Value v = Value::MakeObject();
        v.set("template", resource);
        return v;
    }
    static bool IsSet(const Ref<T>& ref) { return ref.get() != nullptr; }
    static void Remap(Ref<T>& ref, const RefRemap& remap) {
        if (T* original = ref.unchecked()) {
            if (Object* copy = remap.Find(original)) ref = dynamic_cast<T*>(copy);
        }
    }
};

// An asset by resource path.
template <class T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static constexpr bool kHasRefs = false;
    static void Read(const Value& v, T*& out, ReadContext& context) {
        out = nullptr;
        if (v.isNull()) return;
        if (!v.isString()) context.Fail(std::string("expected a resource path, found ") + std::string(v.kindName()));
        out = static_cast<T*>(detail::LoadAssetForField(v.asString(), typeid(T), context));
    }
    static Value Write(T* const& asset) { return asset ? Value(asset->path) : Value(); }
    static bool IsSet(T* const& asset) { return asset != nullptr; }
    static void Remap(T*&, const RefRemap&) {}
};

// Any other type must be a registered plain record.
template <class T, class Enable>
struct Codec {
    static constexpr bool kHasRefs = true;  // decided at run time by the record's fields
    static void Read(const Value& v, T& out, ReadContext& context) {
        detail::ReadStruct(detail::RequireStruct(typeid(T), typeid(T).name()), &out, v, context);
    }
    static Value Write(const T& v) {
        return detail::WriteStruct(detail::RequireStruct(typeid(T), typeid(T).name()), &v);
    }
    static void Remap(T& v, const RefRemap& remap) {
        detail::RemapStruct(detail::RequireStruct(typeid(T), typeid(T).name()), &v, remap);
    }
};

// Reads a whole registered record or asset from a JSON object, checking every member.
void ReadFields(const TypeInfo& info, void* object, const Value& value, ReadContext& context,
                std::initializer_list<std::string_view> reservedKeys = {});
Value WriteFields(const TypeInfo& info, const void* object);
// Throws ContentError (the file, `where` followed by the field's name) for the first required field left empty.
// `owner` names the object in the message ("" for an asset).
void CheckRequiredFields(const TypeInfo& info, const void* object, const std::string& file, const std::string& where,
                         const std::string& owner);

}  // namespace engine

#define ENGINE_DETAIL_CAT2(a, b) a##b
#define ENGINE_DETAIL_CAT(a, b) ENGINE_DETAIL_CAT2(a, b)
#define ENGINE_DETAIL_REFLECT(adder, Type, Name, id)                                                     \
    static void ENGINE_DETAIL_CAT(engineReflect_, id)(::engine::TypeBuilder<Type> & type);              \
    [[maybe_unused]] static const bool ENGINE_DETAIL_CAT(engineReflected_, id) =                          \
        ::engine::detail::adder<Type>(Name, &ENGINE_DETAIL_CAT(engineReflect_, id));                     \
    static void ENGINE_DETAIL_CAT(engineReflect_, id)([[maybe_unused]] ::engine::TypeBuilder<Type> & type)

#define REFLECT_COMPONENT(Type, Name) ENGINE_DETAIL_REFLECT(AddComponentType, Type, Name, __COUNTER__)
#define REFLECT_ASSET(Type, Name) ENGINE_DETAIL_REFLECT(AddAssetType, Type, Name, __COUNTER__)
#define REFLECT_STRUCT(Type, Name) ENGINE_DETAIL_REFLECT(AddStructType, Type, Name, __COUNTER__)
#define REFLECT_ENUM(Type, Name) ENGINE_DETAIL_REFLECT(AddEnumType, Type, Name, __COUNTER__)
