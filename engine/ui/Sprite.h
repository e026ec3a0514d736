#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;
class Value;
class ReadContext;
struct RefRemap;

// What an Image shows. Shapes and icons are generated at run time at the pixel size they are drawn at, so
// they stay crisp at any screen size; code may also show a texture of its own.
//
// Content names: "None" (a plain rectangle), "Rounded" (a rounded rectangle, corners from the image's
// `cornerRadius`), "Circle" (a circle or, on a long rectangle, a pill), and the icons "Brick", "Cash",
// "Gear", "Home", "Speed", "Power", "SoundOn", "SoundOff", "VibrationOn", "VibrationOff", "Video", "Play",
// "Close", "Check", "Star", "Lock", "City", "Arrow", and the vehicles "Loader" and "Dozer".
class Sprite {
public:
    enum class Kind { None, Rounded, Circle, Icon, Texture };

    Sprite() = default;
    static Sprite None() { return {}; }
    static Sprite Rounded();
    static Sprite Circle();
    // An icon by name; false from IsIcon when the name is not one of the icons.
    static Sprite Icon(std::string_view name);
    static Sprite FromTexture(std::shared_ptr<Texture> texture);

    Kind kind() const { return kind_; }
    const std::string& iconName() const { return icon_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // The content name ("Rounded", "Brick"); "Texture" for a texture sprite.
    std::string name() const;
    // The icons that can be generated, in the order above.
    static const std::vector<std::string>& IconNames();
    static bool IsIcon(std::string_view name);

    friend bool operator==(const Sprite& a, const Sprite& b) {
        return a.kind_ == b.kind_ && a.icon_ == b.icon_ && a.texture_ == b.texture_;
    }

private:
    Kind kind_ = Kind::None;
    std::string icon_;
    std::shared_ptr<Texture> texture_;
};

template <class T, class Enable>
struct Codec;

template <>
struct Codec<Sprite, void> {
    static constexpr bool kHasRefs = false;
    static void Read(const Value& v, Sprite& out, ReadContext& context);
    static Value Write(const Sprite& sprite);
    static void Remap(Sprite&, const RefRemap&) {}
};

}  // namespace engine
