// The convex hull of a point set as a polytope, by Bullet's hull computer.
#include <LinearMath/btConvexHullComputer.h>

#include <vector>

#include "engine/fracture/ConvexPolytope.h"

namespace engine {

// Clear runs first, so on false the polytope ends up empty even if it held a solid before.
bool ConvexPolytope::MakeHull(std::span<const Vector3> points) {
    Clear();
    if (points.size() < 4) return false;
    btConvexHullComputer hull;
    // Bullet reads x, y and z as consecutive floats and uses the stride to reach the next point;
    // the two zeros ask for no shrinking of the hull.
    hull.compute(&points.front().x, static_cast<int>(sizeof(Vector3)), static_cast<int>(points.size()), 0, 0);
    if (hull.faces.size() < 4) return false;
    Vector3 middle;
    for (int i = 0; i < hull.vertices.size(); ++i) {
        middle += Vector3{hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z()};
    }
    // The mean of the vertices lies inside the hull, a reference for telling outward from inward.
    middle /= static_cast<float>(hull.vertices.size());
    std::vector<Vector3> corners;
    for (int f = 0; f < hull.faces.size(); ++f) {
        corners.clear();
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* edge = first;
        do {
            const btVector3& v = hull.vertices[edge->getSourceVertex()];
            corners.push_back({v.x(), v.y(), v.z()});
            edge = edge->getNextEdgeOfFace();
        } while (edge != first && corners.size() < 256);
        Vector3 area, centre;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            area += Vector3::Cross(corners[i], corners[(i + 1) % corners.size()]);
            centre += corners[i];
        }
        centre /= static_cast<float>(corners.size());
        // The sign comes from the face's position, not from the direction of the edge walk, so
        // AddFace receives an outward normal.
        if (Vector3::Dot(area, centre - middle) < 0) area = -area;
        if (area.sqrMagnitude() < 1e-20f) continue;
        AddFace(corners, area.normalized(), OuterTag(f));
    }
    // Skipped slivers can leave too few faces to enclose a volume.
    if (faces_.size() < 4 || Volume() <= 0) {
        Clear();
        return false;
    }
    return true;
}

}  // namespace engine
