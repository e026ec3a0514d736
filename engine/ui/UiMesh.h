#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Overlay.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiSpace.h"

namespace engine {

class Texture;

// Which part of an image is shown: all of it, or a share swept from one side or around the centre.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct FillClip {
    FillMethod method = FillMethod::None;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int origin = 0;
    float amount = 1;
    bool clockwise = true;
    Rect rect;  // the image's rectangle, in its own space
};

// A textured source for geometry: an atlas region or a whole texture.
struct UiSource {
    const Texture* texture = nullptr;
    std::shared_ptr<Texture> keepAlive;
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    // Texel size of the source (for nine-slicing), 0 when unknown.
    Vector2 texels;
};

// The frame's UI geometry: triangles in screen pixels, in drawing order, grouped into batches that share a
// texture. Images and labels add to it through these helpers.
class UiMesh {
public:
    struct Batch {
        const Texture* texture;
        int first;
        int count;
    };

    void Clear();
    const std::vector<OverlayVertex>& vertices() const { return vertices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    void Hold(std::shared_ptr<Texture> texture);
    // Adds another mesh's triangles after these (a batch across the seam joins when its texture is the same).
    void AppendMesh(const UiMesh& other);

    // A rectangle of the element's space showing `uv` of the source.
    void AddQuad(const UiSpace& space, const Rect& local, const UiSource& source, Vector2 uvMin, Vector2 uvMax,
                 Color color, const FillClip* clip = nullptr);
    // A rectangle cut in nine: corners keep `border` (local units: left, bottom, right, top) and show
    // `borderTexels` of the source at its edges; edges stretch along, the middle both ways.
    void AddSliced(const UiSpace& space, const Rect& local, const UiSource& source, Vector4 border,
                   Vector4 borderTexels, Color color, const FillClip* clip = nullptr);
    // A quad given by its four screen corners (counter-clockwise from the lower left), already placed: glyphs.
    void AddScreenQuad(const Vector2 corners[4], Vector2 uvMin, Vector2 uvMax, const Texture* texture, Color color);

private:
    struct Corner {
        Vector2 local;
        Vector2 uv;
    };
    void EmitPolygon(const UiSpace& space, const std::vector<Corner>& polygon, const Texture* texture,
                     std::uint32_t color);
    void AddClippedQuad(const UiSpace& space, const Rect& local, Vector2 uvMin, Vector2 uvMax, const Texture* texture,
                        std::uint32_t color, const FillClip* clip);
    void Append(const OverlayVertex* vertices, int count, const Texture* texture);

    std::vector<OverlayVertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<std::shared_ptr<Texture>> held_;
    std::vector<Corner> scratch_, scratchOut_;
};

}  // namespace engine
