/*
 * Turns resource paths into loaded objects and keeps them in one process-wide cache. A load builds
 * a key from a kind prefix and the path, returns the cached object on a hit, and otherwise finds
 * the file, parses it, builds the object and hands it to the cache. The cache owns what it holds
 * and callers get plain pointers, which last until the cache is cleared or the root changes.
 * Assets of registered types first go past the providers, then through the type registry, which
 * creates the object and fills its fields.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/core/Value.h"

namespace engine {
namespace {

// The prefix in a key ("template:", "scene:", "text:", "asset:") keeps kinds apart, so one path
// loaded as text and as a template gives two entries, and the casts on a cache hit rest on it.
struct Cache {
    std::string root = CRUSHWELL_ASSET_DIR;
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets;
    std::vector<std::pair<std::string, Resources::Provider>> providers;
};

// Made on first use, so a provider may be added from another file's static initializer.
Cache& cache() {
    static Cache instance;
    return instance;
}

// Resource paths are relative to the asset root and may not climb out of it.
bool IsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(path)};
    // Compares whole path parts: "a/../b" is refused, while "a/..b" passes because its part is
    // merely a name starting with dots.
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

Asset* Cached(const std::string& key) {
    auto it = cache().assets.find(key);
    return it == cache().assets.end() ? nullptr : it->second.get();
}

template <class T>
T* Keep(const std::string& key, std::unique_ptr<T> asset) {
    // The plain pointer is taken before the move empties the owner. It stays good when the map
    // rehashes, since the asset itself does not move.
    T* kept = asset.get();
    cache().assets[key] = std::move(asset);
    return kept;
}

Value ParseFile(const std::string& file) {
    auto text = Resources::ReadFile(file);
    if (!text) throw ContentError(file, "", "cannot be read");
    return Value::Parse(*text, file);
}

}  // namespace

// Dropping the assets destroys them, so pointers from earlier loads must not be used afterwards.
// Providers stay.
void Resources::SetRoot(std::string directory) {
    cache().root = std::move(directory);
    cache().assets.clear();
}

const std::string& Resources::Root() { return cache().root; }

std::optional<std::string> Resources::FindFile(std::string_view path, std::initializer_list<const char*> extensions) {
    if (!IsSafe(path)) return std::nullopt;
    std::filesystem::path base = std::filesystem::path(cache().root) / std::string(path);
    for (const char* extension : extensions) {
        std::filesystem::path candidate = base;
        // Appends text without replacing an extension: "notes.v2" with ".json" becomes
        // "notes.v2.json". The order of the list decides when several files match.
        candidate += extension;
        std::error_code error;
        // With the error code argument a failed lookup counts as no file and does not throw.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty string, not nothing: inserting no characters sets the fail
    // state of the text stream, but str() still works.
    text << in.rdbuf();
    return text.str();
}

void Resources::LogMissing(std::string_view path) {
    Log::Error("no resource at '" + std::string(path) + "' under " + cache().root);
}

// Looks at files alone, so a path served by a provider counts as absent unless a file matches too.
// Logs nothing.
bool Resources::Exists(std::string_view path) { return FindFile(path, {".json", "", ".txt", ".csv"}).has_value(); }

bool Resources::Probe(std::string_view path) { return Exists(path); }

Template* Resources::LoadTemplate(std::string_view path) {
    std::string key = "template:" + std::string(path);
    if (Asset* found = Cached(key)) return static_cast<Template*>(found);
    auto file = FindFile(path, {".json"});
    // A miss is not cached: the next call searches the disk and logs again.
    if (!file) {
        LogMissing(path);
        return nullptr;
    }
    return Keep(key, Template::FromValue(ParseFile(*file), *file, std::string(path)));
}

Template* Resources::LoadScene(std::string_view sceneName) {
    std::string path = "Scenes/" + std::string(sceneName);
    // The same file loaded through LoadTemplate has another key and is built by another function,
    // so the two results are separate objects.
    std::string key = "scene:" + path;
    if (Asset* found = Cached(key)) return static_cast<Template*>(found);
    auto file = FindFile(path, {".json"});
    if (!file) {
        LogMissing(path);
        return nullptr;
    }
    return Keep(key, Template::SceneFromValue(ParseFile(*file), *file, path));
}

TextAsset* Resources::LoadText(std::string_view path) {
    std::string key = "text:" + std::string(path);
    if (Asset* found = Cached(key)) return static_cast<TextAsset*>(found);
    // The bare path comes first, so "table.csv" finds exactly that file, while "table" prefers
    // table.txt to table.csv.
    auto file = FindFile(path, {"", ".txt", ".csv", ".json"});
    auto text = file ? ReadFile(*file) : std::nullopt;
    // A file that is found but cannot be read ends here as well, whereas the JSON loaders throw
    // for it.
    if (!text) {
        LogMissing(path);
        return nullptr;
    }
    auto asset = std::make_unique<TextAsset>();
    asset->path = std::string(path);
    asset->text = std::move(*text);
    return Keep(key, std::move(asset));
}

Asset* Resources::LoadAsset(std::string_view path, std::type_index type) {
    std::string key = "asset:" + std::string(path);
    if (Asset* found = Cached(key)) return found;
    // Providers are asked in the order they were added. One that returns null passes the path on
    // to the next match and finally to the files.
    for (const auto& [prefix, provider] : cache().providers) {
        if (path.substr(0, prefix.size()) == prefix) {
            if (auto made = provider(path)) {
                made->path = std::string(path);
                return Keep(key, std::move(made));
            }
        }
    }
    const TypeInfo* expected = Registry::Instance().Find(type);
    // Reached after the cache and the providers had nothing. An unregistered type is an error in
    // the program, not in the content, hence logic_error.
    if (!expected || expected->kind != TypeKind::Asset) {
        throw std::logic_error("asset type not registered for '" + std::string(path) + "'");
    }
    auto file = FindFile(path, {".json"});
    if (!file) {
        LogMissing(path);
        return nullptr;
    }
    Value json = ParseFile(*file);
    ReadContext context(*file);
    if (!json.isObject()) context.Fail("expected an object of " + expected->name);
    // Without a "type" in the file, the type asked for is the one created.
    const TypeInfo* actual = expected;
    if (const Value* declared = json.find("type")) {
        auto scope = context.Key("type");
        if (!declared->isString()) context.Fail("\"type\" must be a type name");
        actual = Registry::Instance().Find(declared->asString());
        if (!actual || actual->kind != TypeKind::Asset) context.Fail("unknown asset type '" + declared->asString() + "'");
    }
    if (!actual->makeAsset) context.Fail("asset type '" + actual->name + "' cannot be created (it is abstract)");
    std::unique_ptr<Asset> asset = actual->makeAsset();
    // Checked on the created object, so a file may declare a type derived from the expected one.
    if (!expected->isInstance(asset.get())) {
        context.Fail("is a " + actual->name + ", but a " + expected->name + " is needed here");
    }
    ReadFields(*actual, actual->fromAsset(asset.get()), json, context, {"type"});
    if (!context.deferred().empty()) context.Fail("an asset cannot refer to objects by path; use {\"template\": ...}");
    CheckRequiredFields(*actual, actual->fromAsset(asset.get()), *file, "", "");
    asset->path = std::string(path);
    // Runs once the fields and path are set but before the asset is cached, so if it throws, the
    // asset is destroyed and a later load starts afresh.
    asset->OnAfterLoad();
    return Keep(key, std::move(asset));
}

void Resources::AddProvider(std::string prefix, Provider provider) {
    cache().providers.emplace_back(std::move(prefix), std::move(provider));
}

void Resources::ClearCache() { cache().assets.clear(); }

}  // namespace engine
