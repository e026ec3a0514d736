/*
 * Describes what an image shows as a kind plus an icon name or a texture, and converts it to and
 * from content names. The factories set the kind together with the data it needs, and the codec
 * checks icon names against the same list that its error message prints.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Value.h"

namespace engine {

Sprite Sprite::Rounded() {
    Sprite s;
    s.kind_ = Kind::Rounded;
    return s;
}

Sprite Sprite::Circle() {
    Sprite s;
    s.kind_ = Kind::Circle;
    return s;
}

Sprite Sprite::Icon(std::string_view name) {
    Sprite s;
    s.kind_ = Kind::Icon;
    // The name is stored unchecked; call IsIcon first when it comes from outside, as the codec
    // does.
    s.icon_ = std::string(name);
    return s;
}

Sprite Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    Sprite s;
    // A null texture becomes None, so a sprite of kind Texture made here holds a texture. The kind
    // is chosen before the pointer is moved away.
    s.kind_ = texture ? Kind::Texture : Kind::None;
    s.texture_ = std::move(texture);
    return s;
}

const std::vector<std::string>& Sprite::IconNames() {
    static const std::vector<std::string> names = {
        "Brick", "Cash",  "Gear",  "Home", "Speed", "Power", "SoundOn", "SoundOff", "VibrationOn", "VibrationOff",
        "Video", "Play",  "Close", "Check", "Star", "Lock",  "City",    "Arrow", "Loader", "Dozer"};
    return names;
}

bool Sprite::IsIcon(std::string_view name) {
    const auto& names = IconNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Sprite::name() const {
    switch (kind_) {
        case Kind::None: return "None";
        case Kind::Rounded: return "Rounded";
        case Kind::Circle: return "Circle";
        case Kind::Icon: return icon_;
        case Kind::Texture: return "Texture";
    }
    return "None";
}

void Codec<Sprite, void>::Read(const Value& v, Sprite& out, ReadContext& context) {
    // A null value is accepted as None, the same as the name "None".
    if (v.isNull()) {
        out = Sprite::None();
        return;
    }
    if (!v.isString()) context.Fail(std::string("expected a sprite name, found ") + std::string(v.kindName()));
    const std::string& name = v.asString();
    if (name == "None") {
        out = Sprite::None();
    } else if (name == "Rounded") {
        out = Sprite::Rounded();
    } else if (name == "Circle") {
        out = Sprite::Circle();
    } else if (Sprite::IsIcon(name)) {
        out = Sprite::Icon(name);
    } else {
        std::string known = "None, Rounded, Circle";
        for (const std::string& icon : Sprite::IconNames()) known += ", " + icon;
        // Lists the accepted names so that a misspelt one can be corrected from the message.
        context.Fail("unknown sprite '" + name + "' (known: " + known + ")");
    }
}

Value Codec<Sprite, void>::Write(const Sprite& sprite) {
    // A texture made in code has no name that Read accepts, so an empty Value is written instead
    // of "Texture".
    if (sprite.kind() == Sprite::Kind::Texture) return Value();
    return Value(sprite.name());
}

}  // namespace engine
