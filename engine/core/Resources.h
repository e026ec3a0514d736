#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Asset.h"

namespace engine {

class Template;

// Content by resource path under the asset root ("Environments/3" is <root>/Environments/3.json). Loaded once
// and kept for the life of the app. A missing resource gives nullptr and a logged error; malformed content
// throws ContentError.
class Resources {
public:
    static void SetRoot(std::string directory);
    static const std::string& Root();

    template <class T>
    static T* Load(std::string_view path) {
        if constexpr (std::is_same_v<T, Template>) {
            return LoadTemplate(path);
        } else if constexpr (std::is_same_v<T, TextAsset>) {
            return LoadText(path);
        } else {
            return static_cast<T*>(LoadAsset(path, typeid(T)));
        }
    }
    static Template* LoadTemplate(std::string_view path);
    static Template* LoadScene(std::string_view sceneName);
    static TextAsset* LoadText(std::string_view path);
    // A registered asset type; the file's "type" must be `type` or derive from it.
    static Asset* LoadAsset(std::string_view path, std::type_index type);
    static bool Exists(std::string_view path);

    // The full file path for a resource path, trying the given extensions; nothing when absent or unsafe.
    static std::optional<std::string> FindFile(std::string_view path, std::initializer_list<const char*> extensions);
    // Reads a whole file; nothing when it cannot be read.
    static std::optional<std::string> ReadFile(const std::string& file);

    // Assets made by code rather than read from files (synthesized sound clips), by resource path prefix.
    using Provider = std::function<std::unique_ptr<Asset>(std::string_view path)>;
    static void AddProvider(std::string prefix, Provider provider);

    static void ClearCache();
    // Whether a missing resource is logged (start-up checks probe quietly).
    static bool Probe(std::string_view path);

private:
    static void LogMissing(std::string_view path);
};

}  // namespace engine
