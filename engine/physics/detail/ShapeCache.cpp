/*
 * Builds Bullet collision shapes on request and shares each one between callers whose keys are
 * equal, counting references. Acquire turns a description and a scale into final sizes and hands
 * them to a builder, which makes a key, tries Find, and otherwise builds an entry that Keep files
 * with one reference. Release gives a reference back and destroys the entry at zero. Rescale
 * changes a hull or ball in place while it has a single reference, refiling it through Rekey.
 */
#include "engine/physics/detail/ShapeCache.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/physics/detail/BulletConvert.h"

namespace engine::detail {
namespace {

using Kind = ShapeDescription::Kind;

// Shapes thinner than this are not simulated well; zero scale (a popping-in object) must not break Bullet.
constexpr float kMinimumSize = 1e-3f;
// Upper limit: ScaleHull lowers it for hulls thinner than 0.2.
constexpr float kHullMargin = 0.02f;
constexpr float kBoxMargin = 0.04f;

// Sizes 0 and -0.0004 both give 0.001, and -2 gives 2.
float Positive(float value) { return std::max(std::fabs(value), kMinimumSize); }
// Keeps the sign (mirrored hulls) but not a vanishing size.
float SignedPositive(float value) { return std::copysign(Positive(value), value); }

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

float BallVolume(float radius) { return 4.0f / 3.0f * Mathf::PI * radius * radius * radius; }

Vector3 SignedScale(Vector3 scale) { return {SignedPositive(scale.x), SignedPositive(scale.y), SignedPositive(scale.z)}; }

// Takes at most four values, the length of ShapeKey::values. Unused ones stay 0, so whole arrays
// can be compared.
ShapeKey MakeKey(Kind kind, const void* mesh, std::initializer_list<float> values, int direction = 0) {
    ShapeKey key;
    key.kind = kind;
    key.mesh = mesh;
    std::size_t i = 0;
    for (float v : values) key.values[i++] = v;
    key.direction = direction;
    return key;
}

}  // namespace

// Floats are compared exactly: sizes that differ in the last bit get separate shapes.
bool ShapeKey::operator==(const ShapeKey& other) const {
    return kind == other.kind && mesh == other.mesh && direction == other.direction &&
           std::equal(std::begin(values), std::end(values), std::begin(other.values));
}

// XOR then multiply, field by field, so swapping two sizes generally changes the hash. Floats go
// in as raw bits, because a cast to integer would make 0.1 and 0.2 the same.
std::size_t ShapeKeyHash::operator()(const ShapeKey& key) const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(static_cast<std::uint64_t>(key.kind));
    mix(reinterpret_cast<std::uintptr_t>(key.mesh));
    for (float v : key.values) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        mix(bits);
    }
    mix(static_cast<std::uint64_t>(key.direction));
    return static_cast<std::size_t>(h);
}

// Reference counts are not consulted here, so SharedShape pointers handed out earlier dangle once
// the cache is gone.
ShapeCache::~ShapeCache() {
    // Scaled triangle meshes refer to their bases: release those first.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second->base_) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    entries_.clear();
}

// A hit adds a reference that the caller must give back. Rekey therefore tests for a key with
// count() instead.
SharedShape* ShapeCache::Find(const ShapeKey& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    ++it->second->refs_;
    return it->second.get();
}

// The key must not be filed yet, or the assignment would destroy the entry already there. The
// returned pointer survives rehashing, since the map holds the entry through a unique_ptr.
SharedShape* ShapeCache::Keep(std::unique_ptr<SharedShape> entry) {
    SharedShape* kept = entry.get();
    kept->refs_ = 1;
    entries_[kept->key_] = std::move(entry);
    return kept;
}

void ShapeCache::Release(SharedShape* shape) {
    if (!shape || --shape->refs_ > 0) return;
    // Base and key are copied out first because erase destroys the entry that holds them. The base
    // is released last: the scaled shape refers to it for as long as it exists.
    SharedShape* base = shape->base_;
    ShapeKey key = shape->key_;
    entries_.erase(key);
    if (base) Release(base);
}

SharedShape* ShapeCache::Acquire(const ShapeDescription& d, Vector3 scale, bool allowTriangleMesh) {
    Vector3 s = Abs(scale);
    switch (d.kind) {
        case Kind::Box:
            // Bullet takes half extents: size 2 at scale -3 gives 3.
            return Box({Positive(d.size.x * s.x * 0.5f), Positive(d.size.y * s.y * 0.5f),
                        Positive(d.size.z * s.z * 0.5f)});
        case Kind::Sphere:
            // A ball cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 2, 3)
            // gives 1.5.
            return Sphere(Positive(d.radius * std::max({s.x, s.y, s.z})));
        case Kind::Capsule: {
            int axis = std::clamp(d.direction, 0, 2);
            float along = s[axis];
            // The two axes across the capsule share the larger scale. With direction 1, radius
            // 0.5, height 2 and scale (1, 3, 2), the radius becomes 1 and the height 6.
            float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            float radius = Positive(d.radius * across);
            // The height includes both caps, so it is at least two radii; Capsule would otherwise
            // get a negative cylinder length.
            float height = std::max(d.height * along, 2 * radius);
            return Capsule(radius, height, axis);
        }
        case Kind::ConvexHull:
        case Kind::TriangleMesh:
            break;
    }
    if (!d.mesh || d.mesh->vertices.empty()) {
        Log::Error("a mesh collider has no vertices; it collides as a tiny ball");
        return Sphere(kMinimumSize);
    }
    // Fewer than three indices make no triangle, so such a mesh becomes a hull. A triangle mesh
    // takes the scale as given, a hull one kept at least 0.001 from zero on each axis.
    if (d.kind == Kind::TriangleMesh && allowTriangleMesh && d.mesh->triangles.size() >= 3) {
        return TriangleMesh(d.mesh, scale);
    }
    return Hull(d.mesh, SignedScale(scale));
}

SharedShape* ShapeCache::Box(Vector3 half) {
    ShapeKey key = MakeKey(Kind::Box, nullptr, {half.x, half.y, half.z});
    if (SharedShape* found = Find(key)) return found;
    auto entry = std::make_unique<SharedShape>();
    entry->key_ = key;
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // The box margin lies inside the box: keep it well within small boxes.
    float smallest = std::min({half.x, half.y, half.z});
    // A smallest half extent of 0.1 gives a margin of 0.02. Well above 0.2, the margin set by the
    // btBoxShape constructor stays.
    if (smallest * 0.2f < kBoxMargin) box->setMargin(smallest * 0.2f);
    entry->shape_ = std::move(box);
    entry->volume_ = 8 * half.x * half.y * half.z;
    return Keep(std::move(entry));
}

SharedShape* ShapeCache::Sphere(float radius) {
    ShapeKey key = MakeKey(Kind::Sphere, nullptr, {radius});
    if (SharedShape* found = Find(key)) return found;
    auto entry = std::make_unique<SharedShape>();
    entry->key_ = key;
    entry->shape_ = std::make_unique<btSphereShape>(radius);
    entry->volume_ = BallVolume(radius);
    return Keep(std::move(entry));
}

SharedShape* ShapeCache::Capsule(float radius, float height, int direction) {
    ShapeKey key = MakeKey(Kind::Capsule, nullptr, {radius, height}, direction);
    if (SharedShape* found = Find(key)) return found;
    auto entry = std::make_unique<SharedShape>();
    entry->key_ = key;
    // Bullet measures a capsule between the centres of its caps: height 3 with radius 0.5 leaves
    // 2.
    float cylinder = height - 2 * radius;
    if (direction == 0) {
        entry->shape_ = std::make_unique<btCapsuleShapeX>(radius, cylinder);
    } else if (direction == 2) {
        entry->shape_ = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    } else {
        entry->shape_ = std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    // Cylinder plus the two caps as one ball, with pi r squared taken out.
    entry->volume_ = Mathf::PI * radius * radius * (cylinder + 4.0f / 3.0f * radius);
    return Keep(std::move(entry));
}

SharedShape* ShapeCache::Hull(const std::shared_ptr<const CollisionMesh>& mesh, Vector3 scale) {
    // The mesh address can serve as key because the entry's mesh_ keeps the mesh alive, so the
    // address cannot be reused while the entry exists.
    ShapeKey key = MakeKey(Kind::ConvexHull, mesh.get(), {scale.x, scale.y, scale.z});
    if (SharedShape* found = Find(key)) return found;
    const auto& points = mesh->vertices;
    // Built around the middle of the points, so that a lone hull's centre of mass is the shape's origin and
    // its body needs no compound.
    Vector3 middle;
    // Needs at least one point, which Acquire has checked. The middle is the average, not the
    // centre of the box: x values 0, 0 and 3 give 1.
    for (Vector3 p : points) middle += p;
    middle /= static_cast<float>(points.size());
    auto hull = std::make_unique<btConvexHullShape>();
    Vector3 lo = points.front() - middle, hi = lo;
    for (Vector3 p : points) {
        Vector3 local = p - middle;
        // With false, Bullet does not recompute the bounds for each point; ScaleHull does it once
        // at the end.
        hull->addPoint(ToBt(local), false);
        lo = Vector3::Min(lo, local);
        hi = Vector3::Max(hi, local);
    }
    auto entry = std::make_unique<SharedShape>();
    entry->key_ = key;
    entry->mesh_ = mesh;
    entry->middle_ = middle;
    entry->extent_ = hi - lo;
    entry->shape_ = std::move(hull);
    ScaleHull(*entry, scale);
    return Keep(std::move(entry));
}

// Works from the unscaled middle_ and extent_, so repeated rescaling does not pile up rounding
// errors.
void ShapeCache::ScaleHull(SharedShape& entry, Vector3 scale) {
    auto& hull = static_cast<btConvexHullShape&>(*entry.shape_);
    hull.setLocalScaling(ToBt(scale));
    Vector3 extent = Abs(Vector3::Scale(entry.extent_, scale));
    float smallest = std::max(std::min({extent.x, extent.y, extent.z}), kMinimumSize);
    // A smallest extent of 0.1 gives a margin of 0.01. A flat hull counts as 0.001 thick and still
    // gets a margin above zero.
    hull.setMargin(std::min(kHullMargin, smallest * 0.1f));
    // The cached bounds include the margin, so this follows setMargin.
    hull.recalcLocalAabb();
    entry.originShift_ = Vector3::Scale(entry.middle_, scale);
    // Roughly half its box: only the ratio between a body's colliders matters (for the centre of mass).
    entry.volume_ = std::max(0.5f * extent.x * extent.y * extent.z, 1e-9f);
}

SharedShape* ShapeCache::Rescale(SharedShape* shape, const ShapeDescription& d, Vector3 scale, bool allowTriangleMesh) {
    // An unshared hull or ball is rescaled in place (a fading fragment shrinking, a ball growing every step keeps
    // its one shape); a shared one, or one whose new size another collider already has, is left to the others.
    const bool unshared = shape && shape->refs_ == 1;
    // A triangle mesh description is left to Acquire even if its current shape is a hull, since
    // allowTriangleMesh decides there which of the two it gets.
    const bool hull = unshared && shape->key_.kind == Kind::ConvexHull && d.mesh && shape->key_.mesh == d.mesh.get() &&
                      d.kind != Kind::TriangleMesh;
    const bool ball = unshared && shape->key_.kind == Kind::Sphere && d.kind == Kind::Sphere;
    if (hull) {
        ShapeKey key = MakeKey(Kind::ConvexHull, d.mesh.get(), {SignedPositive(scale.x), SignedPositive(scale.y),
                                                                 SignedPositive(scale.z)});
        // Must come before Rekey, which would find the shape's own key taken and refuse. Clamped
        // scales end here too: 0.0005 and 0.0002 both give 0.001.
        if (key == shape->key_) return shape;
        if (Rekey(*shape, key)) {
            ScaleHull(*shape, SignedScale(scale));
            return shape;
        }
    }
    if (ball) {
        const Vector3 s = Abs(scale);
        // Must stay the same formula as in Acquire, or equal balls would be filed under different
        // keys.
        const float radius = Positive(d.radius * std::max({s.x, s.y, s.z}));
        ShapeKey key = MakeKey(Kind::Sphere, nullptr, {radius});
        if (key == shape->key_) return shape;
        if (Rekey(*shape, key)) {
            static_cast<btSphereShape&>(*shape->shape_).setUnscaledRadius(radius);
            shape->volume_ = BallVolume(radius);
            return shape;
        }
    }
    return Acquire(d, scale, allowTriangleMesh);
}

bool ShapeCache::Rekey(SharedShape& shape, const ShapeKey& key) {
    if (entries_.count(key)) return false;
    // Looks the node up by the old key, so it must run before key_ changes. Extracting keeps the
    // entry alive, and pointers to it stay valid.
    auto node = entries_.extract(shape.key_);
    shape.key_ = key;
    node.key() = key;
    entries_.insert(std::move(node));
    return true;
}

SharedShape* ShapeCache::TriangleMeshBase(const std::shared_ptr<const CollisionMesh>& mesh) {
    // The last argument keeps bases (1) and scaled meshes (2) apart in the map.
    ShapeKey key = MakeKey(Kind::TriangleMesh, mesh.get(), {1, 1, 1}, 1);
    if (SharedShape* found = Find(key)) return found;
    auto entry = std::make_unique<SharedShape>();
    entry->key_ = key;
    entry->mesh_ = mesh;
    btIndexedMesh part;
    // Whole triangles only: 7 indices give 2.
    part.m_numTriangles = static_cast<int>(mesh->triangles.size() / 3);
    // Bullet reads the index and vertex arrays in place, so they must neither move nor change
    // while the shape exists; mesh_ keeps their owner alive.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->triangles.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
    part.m_vertexStride = sizeof(Vector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    entry->triangles_ = std::make_unique<btTriangleIndexVertexArray>();
    entry->triangles_->addIndexedMesh(part, PHY_INTEGER);
    entry->shape_ = std::make_unique<btBvhTriangleMeshShape>(entry->triangles_.get(), true);
    return Keep(std::move(entry));
}

SharedShape* ShapeCache::TriangleMesh(const std::shared_ptr<const CollisionMesh>& mesh, Vector3 scale) {
    // Takes a reference on the base. It passes to the caller at scale 1, is given back if the
    // scaled entry exists, and otherwise belongs to the new entry until Release drops that.
    SharedShape* base = TriangleMeshBase(mesh);
    if (ExactlyEqual(scale, Vector3::one())) return base;
    ShapeKey key = MakeKey(Kind::TriangleMesh, mesh.get(), {scale.x, scale.y, scale.z}, 2);
    if (SharedShape* found = Find(key)) {
        Release(base);  // the scaled entry already holds its base
        return found;
    }
    auto entry = std::make_unique<SharedShape>();
    entry->key_ = key;
    entry->base_ = base;
    entry->shape_ = std::make_unique<btScaledBvhTriangleMeshShape>(
        static_cast<btBvhTriangleMeshShape*>(base->shape()), ToBt(scale));
    return Keep(std::move(entry));
}

}  // namespace engine::detail
