/*
 * Reads the project's physics settings from JSON into a fresh settings object and publishes it at
 * the end, as the defaults and to the current world's physics. Layer names and tags take another
 * path: they go into the global Layers table as they are read. Layers are read ahead of the other
 * keys because ignored pairs refer to them by name. Errors go through ReadContext, which is told
 * the key or index being read.
 */
#include "engine/physics/PhysicsSettings.h"

#include <cmath>
#include <set>

#include "engine/core/ContentError.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {
namespace {

constexpr const char* kResource = "Settings/Physics";
// Stands for all 32 layers in an ignored pair, which is why ReadLayers refuses it as a layer name.
constexpr const char* kAnyLayer = "*";

float ReadNumber(const Value& value, ReadContext& context, float lowest) {
    float number = 0;
    Codec<float>::Read(value, number, context);
    // NaN compares false with everything, so the lower bound alone would let it through. The bound
    // itself is accepted: with a lowest of 0, a value of 0 passes.
    if (!std::isfinite(number) || number < lowest) {
        context.Fail("expected a number of at least " + std::to_string(lowest) + ", found " + value.Dump());
    }
    return number;
}

void ReadLayers(const Value& value, ReadContext& context) {
    if (!value.isObject()) context.Fail("expected an object of layer names and their numbers");
    // Numbers seen in this object only. Two names on one number fail at the second, while a name
    // left in Layers from earlier may be replaced.
    std::set<std::int64_t> used;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string& name = value.keys()[i];
        auto scope = context.Key(name);
        const Value& index = value.items()[i];
        if (name.empty() || name == kAnyLayer) context.Fail("a layer needs a name (and \"*\" is reserved)");
        // The upper bound is 31 because each layer is one bit of a 32-bit collision mask.
        if (!index.isInteger() || index.asInteger() < 0 || index.asInteger() > 31) {
            context.Fail("a layer number is a whole number from 0 to 31, found " + index.Dump());
        }
        if (!used.insert(index.asInteger()).second) {
            context.Fail("layer " + std::to_string(index.asInteger()) + " is named twice");
        }
        int layer = static_cast<int>(index.asInteger());
        int existing = Layers::NameToLayer(name);
        // A name holds one number at a time. If "Water" sits at 4 and the file says 9, slot 4 gets
        // the empty name before 9 becomes "Water"; otherwise both slots would carry it.
        if (existing >= 0 && existing != layer) Layers::SetLayerName(existing, "");
        Layers::SetLayerName(layer, name);
    }
}

void ReadTags(const Value& value, ReadContext& context) {
    if (!value.isArray()) context.Fail("expected an array of tag names");
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto scope = context.Index(i);
        if (!value[i].isString() || value[i].asString().empty()) context.Fail("a tag is a non-empty string");
        Layers::AddTag(value[i].asString());
    }
}

std::vector<int> LayersNamed(const Value& value, ReadContext& context) {
    if (!value.isString()) context.Fail("expected a layer name or \"*\"");
    // The wildcard gives every number from 0 to 31, whether or not that layer has a name.
    if (value.asString() == kAnyLayer) {
        std::vector<int> all(32);
        for (int i = 0; i < 32; ++i) all[static_cast<std::size_t>(i)] = i;
        return all;
    }
    int layer = Layers::NameToLayer(value.asString());
    if (layer < 0) context.Fail("unknown layer '" + value.asString() + "'");
    return {layer};
}

void ReadIgnoredPairs(const Value& value, PhysicsSettings& settings, ReadContext& context) {
    if (!value.isArray()) context.Fail("expected an array of [layer, layer] pairs");
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto scope = context.Index(i);
        const Value& pair = value[i];
        if (!pair.isArray() || pair.size() != 2) context.Fail("expected a pair of layer names");
        std::vector<int> first, second;
        {
            // The inner braces end this scope before the next one begins, so a bad second name is
            // reported under index 1 and not under index 0 as well.
            auto a = context.Index(0);
            first = LayersNamed(pair[0], context);
        }
        {
            auto b = context.Index(1);
            second = LayersNamed(pair[1], context);
        }
        // Each layer of one side is paired with each of the other: a name with "*" makes 32 calls,
        // "*" with "*" makes 1024. Repeated pairs do no harm, as they clear bits that are already
        // clear.
        for (int a : first) {
            for (int b : second) settings.SetLayersCollide(a, b, false);
        }
    }
}

}  // namespace

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    // Out-of-range layers are ignored silently. Without this check the index would leave the array
    // and a shift by 32 or more would be undefined.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // Writes both directions to keep the matrix symmetric, which lets LayersCollide look at one
    // row. Turning off 2 and 5 clears bit 5 of mask 2 and bit 2 of mask 5.
    auto set = [&](int x, int y) {
        auto& mask = collisionMasks[static_cast<std::size_t>(x)];
        mask = collide ? mask | (1u << y) : mask & ~(1u << y);
    };
    set(a, b);
    set(b, a);
}

bool PhysicsSettings::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (collisionMasks[static_cast<std::size_t>(a)] & (1u << b)) != 0;
}

// The object is made on the first call, so it is ready even for code that runs during static
// initialization. The reference is mutable, and the loader assigns through it.
PhysicsSettings& PhysicsSettings::Defaults() {
    static PhysicsSettings settings;
    return settings;
}

void LoadPhysicsSettings(const Value& json, const std::string& file) {
    ReadContext context(file);
    if (!json.isObject()) context.Fail("the physics settings are one JSON object");
    // Starts from the built-in values and not from Defaults(), so a key absent from the file
    // returns to its built-in value on a reload.
    PhysicsSettings settings;
    // Layers first: the ignored pairs name them.
    if (const Value* layers = json.find("layers")) {
        auto scope = context.Key("layers");
        ReadLayers(*layers, context);
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        const std::string& key = json.keys()[i];
        const Value& value = json.items()[i];
        auto scope = context.Key(key);
        // Already read above; this branch keeps the key from being refused as unknown.
        if (key == "layers") {
            continue;
        } else if (key == "gravity") {
            Codec<Vector3>::Read(value, settings.gravity, context);
        } else if (key == "tags") {
            ReadTags(value, context);
        } else if (key == "ignoreLayerCollisions") {
            ReadIgnoredPairs(value, settings, context);
        } else if (key == "queriesHitTriggers") {
            Codec<bool>::Read(value, settings.queriesHitTriggers, context);
        } else if (key == "solverIterations") {
            // The cast drops a fraction, so 10.7 becomes 10. The bound is checked before the cast,
            // so 0.5 fails instead of becoming 0.
            settings.solverIterations = static_cast<int>(ReadNumber(value, context, 1));
        } else if (key == "sleepLinearVelocity") {
            settings.sleepLinearVelocity = ReadNumber(value, context, 0);
        } else if (key == "sleepAngularVelocity") {
            settings.sleepAngularVelocity = ReadNumber(value, context, 0);
        } else if (key == "sleepTime") {
            settings.sleepTime = ReadNumber(value, context, 0);
        } else {
            context.Fail("unknown key '" + key +
                         "' (gravity, layers, tags, ignoreLayerCollisions, queriesHitTriggers, solverIterations, "
                         "sleepLinearVelocity, sleepAngularVelocity, sleepTime)");
        }
    }
    // Reached only when every key has been read, so a failed load leaves the previous defaults in
    // place.
    PhysicsSettings::Defaults() = settings;
    if (World* world = World::current()) {
        if (PhysicsWorld* physics = PhysicsWorld::Find(*world)) physics->impl().ApplySettings(settings);
    }
}

void LoadPhysicsSettings() {
    std::optional<std::string> file = Resources::FindFile(kResource, {".json"});
    if (!file) {
        Log::Warning(Str("no ", kResource, ".json under ", Resources::Root(), ": built-in physics settings"));
        return;
    }
    // A file that was found but cannot be read is an error, whereas an absent one only logs a
    // warning and leaves Defaults() untouched.
    std::optional<std::string> text = Resources::ReadFile(*file);
    if (!text) throw ContentError(*file, "", "cannot be read");
    LoadPhysicsSettings(Value::Parse(*text, *file), *file);
}

}  // namespace engine
