/*
 * Builds game object hierarchies from JSON and copies them. Both jobs take two passes, because a
 * reference may point to an object that doesn't exist yet. Reading first creates the nodes,
 * components and plain fields while the context collects references, then ResolveReferences binds
 * these and runs the checks for required fields. Copying first clones the objects while noting
 * which copy stands for which original, then redirects the cloned fields. A map shared by the
 * templates remembers the resource path of each template's root.
 */
#include "engine/core/Template.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Value.h"

namespace engine {
namespace {

// Keyed by address, so an entry must go when its root does; otherwise a new object at the same
// address would be taken for a template root. The Template destructor sees to that.
std::unordered_map<const GameObject*, std::string>& RootPaths() {
    static std::unordered_map<const GameObject*, std::string> paths;
    return paths;
}

// Must match the branches of ReadNodeInto. "template" has no branch there, because ReadNode has
// dealt with it, but it must be listed to be accepted.
constexpr std::string_view kNodeKeys[] = {"name", "tag", "layer", "active", "transform", "components", "children",
                                          "template"};

// Sets just the parts that are present, so an instance of a template keeps the template's values
// for the rest.
void ReadTransform(const Value& value, Transform& transform, ReadContext& context) {
    if (!value.isObject()) context.Fail("expected an object with position, rotation and scale");
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string& key = value.keys()[i];
        auto scope = context.Key(key);
        if (key == "position") {
            Vector3 p;
            Codec<Vector3>::Read(value.items()[i], p, context);
            transform.SetLocalPosition(p);
        } else if (key == "rotation") {
            Quaternion q;
            Codec<Quaternion>::Read(value.items()[i], q, context);
            transform.SetLocalRotation(q);
        } else if (key == "scale") {
            Vector3 s;
            // A single number scales the axes alike: 2 gives (2, 2, 2).
            if (value.items()[i].isNumber()) {
                float uniform = static_cast<float>(value.items()[i].asNumber());
                s = {uniform, uniform, uniform};
            } else {
                Codec<Vector3>::Read(value.items()[i], s, context);
            }
            transform.SetLocalScale(s);
        } else {
            context.Fail("unknown transform key '" + key + "' (position, rotation, scale)");
        }
    }
}

// Compares the dynamic type, so a component derived from the wanted type doesn't match. Of several
// equal ones the first is returned.
Component* ExistingOfExactType(GameObject& object, const TypeInfo& info) {
    for (const auto& component : object.components()) {
        const Component& held = *component;
        if (std::type_index(typeid(held)) == info.type) return component.get();
    }
    return nullptr;
}

// With mayOverride, used for instances of a template, an entry changes the copied component of
// that type and adds one only if there is none. Without it each entry adds a component, so two
// entries of one type give two components.
void ReadComponent(const Value& value, GameObject& object, bool mayOverride, ReadContext& context) {
    if (!value.isObject()) context.Fail("expected a component object with a \"type\"");
    const Value* type = value.find("type");
    if (!type || !type->isString()) context.Fail("a component needs \"type\", its type name");
    const TypeInfo* info = Registry::Instance().Find(type->asString());
    if (!info || info->kind != TypeKind::Component) context.Fail("unknown component type '" + type->asString() + "'");
    // The object already has its transform, which ReadNodeInto fills from the node's own key.
    if (info->type == std::type_index(typeid(Transform))) context.Fail("the transform is given by the node's \"transform\"");
    Component* component = mayOverride ? ExistingOfExactType(object, *info) : nullptr;
    if (!component) {
        if (!info->makeComponent) context.Fail("component type '" + info->name + "' cannot be created (it is abstract)");
        component = &HierarchyBuilder::AddComponent(object, info->makeComponent());
    }
    void* typed = info->fromComponent(component);
    ReadFields(*info, typed, value, context, {"type"});
    // Put off until references are bound, since a reference field is still unset here and would
    // count as missing. File and path are captured by value because the context has moved on by
    // then; the object stays at its address while its owning pointer is passed around.
    context.AfterBinding([info, typed, &object, file = context.file(), where = context.path()] {
        CheckRequiredFields(*info, typed, file, where, object.name);
    });
}

// Needed early because ReadNode and ReadNodeInto call each other for nested children.
std::unique_ptr<GameObject> ReadNode(const Value& node, ReadContext& context);

// Applies the node's keys to the object in the order they appear; what isn't mentioned stays as it
// was, which is how an instance overrides its template. Children are added to those copied from
// the template, not matched with them by name.
void ReadNodeInto(const Value& node, GameObject& object, bool isInstance, ReadContext& context) {
    for (std::size_t i = 0; i < node.size(); ++i) {
        const std::string& key = node.keys()[i];
        const Value& value = node.items()[i];
        auto scope = context.Key(key);
        if (std::find(std::begin(kNodeKeys), std::end(kNodeKeys), key) == std::end(kNodeKeys)) {
            context.Fail("unknown key '" + key + "' (name, tag, layer, active, transform, components, children, template)");
        }
        if (key == "name") {
            Codec<std::string>::Read(value, object.name, context);
        } else if (key == "tag") {
            Codec<std::string>::Read(value, object.tag, context);
            if (!Layers::IsKnownTag(object.tag)) context.Fail("unknown tag '" + object.tag + "'");
        } else if (key == "layer") {
            // A layer is a whole number from 0 to 31 or a known name; 32 falls through to the
            // error.
            if (value.isInteger() && value.asInteger() >= 0 && value.asInteger() < 32) {
                object.layer = static_cast<int>(value.asInteger());
            } else if (value.isString() && Layers::NameToLayer(value.asString()) >= 0) {
                object.layer = Layers::NameToLayer(value.asString());
            } else {
                context.Fail("unknown layer " + value.Dump());
            }
        } else if (key == "active") {
            bool active = true;
            Codec<bool>::Read(value, active, context);
            object.SetActive(active);
        } else if (key == "transform") {
            ReadTransform(value, object.transform(), context);
        } else if (key == "components") {
            if (!value.isArray()) context.Fail("expected an array of components");
            for (std::size_t c = 0; c < value.size(); ++c) {
                auto item = context.Index(c);
                ReadComponent(value[c], object, isInstance, context);
            }
        } else if (key == "children") {
            if (!value.isArray()) context.Fail("expected an array of objects");
            for (std::size_t c = 0; c < value.size(); ++c) {
                auto item = context.Index(c);
                HierarchyBuilder::AddChild(object, ReadNode(value[c], context));
            }
        }
    }
}

std::unique_ptr<GameObject> ReadNode(const Value& node, ReadContext& context) {
    if (!node.isObject()) context.Fail(std::string("expected an object node, found ") + std::string(node.kindName()));
    std::unique_ptr<GameObject> object;
    bool isInstance = false;
    // Looked up before the other keys, wherever it stands in the node, because it decides which
    // object they are written into.
    if (const Value* source = node.find("template")) {
        auto scope = context.Key("template");
        if (!source->isString()) context.Fail("\"template\" must be a resource path");
        Template* original = Resources::LoadTemplate(source->asString());
        if (!original) context.Fail("no template at '" + source->asString() + "'");
        // A copy, so that the overrides applied below don't alter the loaded template.
        object = CopyHierarchy(original->root());
        isInstance = true;
    } else {
        object = std::make_unique<GameObject>();
    }
    ReadNodeInto(node, *object, isInstance, context);
    return object;
}

// In a template the path starts below the single root, and "" or "." means the root itself. In a
// scene the first part names a root: the first one with that name is taken, and others of the same
// name aren't tried.
GameObject* FindByPath(const std::vector<std::unique_ptr<GameObject>>& roots, bool scene, std::string_view path) {
    if (roots.empty()) return nullptr;
    if (!scene && (path.empty() || path == ".")) return roots.front().get();
    std::string_view rest = path;
    GameObject* current = nullptr;
    if (scene) {
        std::string_view first = rest.substr(0, rest.find('/'));
        for (const auto& root : roots) {
            if (root->name == first) {
                current = root.get();
                break;
            }
        }
        if (!current) return nullptr;
        // For "Canvas/Panel" first has 6 characters and the rest from 7 on is "Panel". For
        // "Canvas" alone nothing is left, and the root is the answer.
        rest = first.size() < rest.size() ? rest.substr(first.size() + 1) : std::string_view();
        if (rest.empty()) return current;
    } else {
        current = roots.front().get();
    }
    Transform* found = current->transform().Find(rest);
    return found ? &found->gameObject() : nullptr;
}

// Call it once the whole hierarchy stands, since paths may lead to objects read later than the
// reference.
void ResolveReferences(ReadContext& context, const std::vector<std::unique_ptr<GameObject>>& roots, bool scene) {
    for (const ReadContext::Deferred& deferred : context.deferred()) {
        GameObject* target = FindByPath(roots, scene, deferred.objectPath);
        if (!target) throw ContentError(context.file(), deferred.where, "no object at '" + deferred.objectPath + "'");
        try {
            deferred.bind(*target, context);
        } catch (const ContentError& error) {
            // Thrown again with the place noted when the reference was read, because binding
            // happens after the walk through the JSON has ended.
            throw ContentError(context.file(), deferred.where, error.problem());
        }
    }
    context.deferred().clear();
    // Runs after the last binding, so that a required reference counts as set.
    for (const auto& check : context.afterBinding()) check();
    context.afterBinding().clear();
}

}  // namespace

Template::Template() = default;

Template::~Template() {
    // The roots are still alive here, as members are destroyed after this body. Scene roots were
    // not entered in the map, and erasing a missing key does nothing.
    for (const auto& root : roots_) RootPaths().erase(root.get());
}

// Yields exactly one root, which the callers of root() and the path map rely on.
std::unique_ptr<Template> Template::FromValue(const Value& json, const std::string& file, const std::string& path) {
    ReadContext context(file);
    auto result = std::make_unique<Template>();
    result->path = path;
    result->roots_.push_back(ReadNode(json, context));
    ResolveReferences(context, result->roots_, false);
    RootPaths()[result->roots_.front().get()] = path;
    return result;
}

std::unique_ptr<Template> Template::SceneFromValue(const Value& json, const std::string& file, const std::string& path) {
    ReadContext context(file);
    if (!json.isObject()) context.Fail("a scene is an object with \"objects\"");
    auto result = std::make_unique<Template>();
    result->path = path;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const std::string& key = json.keys()[i];
        auto scope = context.Key(key);
        // Accepted but not used: the scene goes by the name it was loaded under.
        if (key == "name") continue;
        if (key != "objects") context.Fail("unknown key '" + key + "' (name, objects)");
        const Value& objects = json.items()[i];
        if (!objects.isArray()) context.Fail("expected an array of objects");
        for (std::size_t o = 0; o < objects.size(); ++o) {
            auto item = context.Index(o);
            result->roots_.push_back(ReadNode(objects[o], context));
        }
    }
    // After the loop, so that an object may refer to a root listed further down.
    ResolveReferences(context, result->roots_, true);
    return result;
}

// Empty for anything but the original root of a template: copies, children and scene roots have no
// entry.
std::string Template::PathOfRoot(const GameObject& object) {
    auto it = RootPaths().find(&object);
    return it == RootPaths().end() ? std::string() : it->second;
}

namespace {

// First pass of copying. Notes each original's object, transform and components in remap with
// their copies, and lists the new components for the second pass; until then their fields may
// still refer to the originals.
std::unique_ptr<GameObject> CopyNode(const GameObject& original, RefRemap& remap, std::vector<Component*>& copies) {
    auto copy = std::make_unique<GameObject>(original.name);
    copy->tag = original.tag;
    copy->layer = original.layer;
    if (!original.activeSelf()) copy->SetActive(false);
    copy->transform().SetLocalPosition(original.transform().localPosition());
    copy->transform().SetLocalRotation(original.transform().localRotation());
    copy->transform().SetLocalScale(original.transform().localScale());
    remap.map[&original] = copy.get();
    remap.map[&original.transform()] = &copy->transform();
    for (const auto& component : original.components()) {
        // The copy has its own transform, filled above. Objects and components waiting to be
        // destroyed are left out and get no entry in the map.
        if (component.get() == &original.transform() || component->isDestroyQueued()) continue;
        const TypeInfo* info = Registry::Instance().FindFor(*component);
        if (!info || !info->cloneComponent) {
            // A logic error rather than a content error, since the cause is a type without
            // registration, not the data.
            throw std::logic_error("cannot copy component " + component->typeName() + " of '" + original.name +
                                   "': its type is not registered as content");
        }
        Component& added = HierarchyBuilder::AddComponent(*copy, info->cloneComponent(*component));
        remap.map[component.get()] = &added;
        copies.push_back(&added);
    }
    for (const auto& child : original.children()) {
        if (child->isDestroyQueued()) continue;
        HierarchyBuilder::AddChild(*copy, CopyNode(*child, remap, copies));
    }
    return copy;
}

}  // namespace

// One map serves all the originals, so references between roots come out right: if A in the first
// root refers to B in the second, the first pass records B with its copy, and the second points
// A's copy there. Results keep the order of the originals and belong to no scene until the world
// adopts them.
std::vector<std::unique_ptr<GameObject>> CopyHierarchies(const std::vector<const GameObject*>& originals) {
    RefRemap remap;
    std::vector<Component*> copies;
    std::vector<std::unique_ptr<GameObject>> roots;
    for (const GameObject* original : originals) roots.push_back(CopyNode(*original, remap, copies));
    for (Component* component : copies) {
        // Not checked for null because CopyNode has already thrown for a type without
        // registration.
        const TypeInfo* info = Registry::Instance().FindFor(*component);
        void* typed = info->fromComponent(component);
        for (const FieldInfo& field : info->fields()) {
            if (field.remap) field.remap(typed, remap);
        }
    }
    return roots;
}

std::unique_ptr<GameObject> CopyHierarchy(const GameObject& original) {
    // One original gives one root, so front exists; it is moved out before the temporary vector
    // goes.
    return std::move(CopyHierarchies({&original}).front());
}

}  // namespace engine
