/*
 * Implements the longer calculations on vectors, quaternions, colours and 4x4 matrices. Angles are
 * degrees at the interface and radians inside. Products of quaternions and of matrices apply the
 * right-hand factor first, and Euler and eulerAngles depend on that order. Matrices are stored as
 * m[column][row] with the translation in column 3, which TRS, the multiply functions and the
 * exchange with glm share.
 */
#include "engine/core/Math.h"

#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

// One step of a critically damped spring. The velocity is the state between steps, so the caller
// must keep it and pass the same variable each time.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    // The floor keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) and stays between 0 and 1 for x >= 0, so a long frame cannot make the
    // spring blow up. At x = 1 it gives 1 / 2.715 = 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed; the target is then moved closer to match, which is
    // why the real one was saved above.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the real target: going from 0 to 10, an output of 10.2
    // is cut to 10 and the velocity becomes 0.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = deltaTime > 0 ? (output - originalTarget) / deltaTime : 0.0f;
    }
    return output;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 delta = target - current;
    float distance = delta.magnitude();
    // Returning the target itself avoids overshoot and rounding drift. The zero test matters for a
    // negative maxDelta, which would otherwise divide by zero when both points coincide.
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sq = onNormal.sqrMagnitude();
    if (sq < Mathf::Epsilon) return {};
    // Dividing by the squared length means onNormal need not be a unit vector. For a near-zero
    // normal the result is zero, so ProjectOnPlane returns v unchanged.
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    // The normal must have length 1: (1, -1, 0) against (0, 1, 0) has dot product -1 and becomes
    // (1, 1, 0).
    return direction - 2.0f * Dot(direction, normal) * normal;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos gives NaN.
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    // The axis only picks the sign; if it is perpendicular to the cross product, the angle stays
    // positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                            float maxSpeed) {
    Vector3 out;
    for (int i = 0; i < 3; ++i) {
        out[i] = Mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
    }
    return out;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float lengthA = a.magnitude(), lengthB = b.magnitude();
    // A vector this short has no usable direction to turn from or to.
    if (lengthA < 1e-6f || lengthB < 1e-6f) return Lerp(a, b, t);
    Vector3 na = a / lengthA, nb = b / lengthB;
    float cosine = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(cosine) * t;
    // The part of nb at right angles to na, so that cosine and sine of theta trace the arc between
    // them. Length is blended separately: lengths 1 and 3 at t = 0.5 give 2.
    Vector3 relative = (nb - na * cosine).normalized();
    Vector3 direction = na * std::cos(theta) + relative * std::sin(theta);
    return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

std::ostream& operator<<(std::ostream& out, Vector3 v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
std::ostream& operator<<(std::ostream& out, Vector2 v) { return out << "(" << v.x << ", " << v.y << ")"; }

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    // A quaternion stores half the angle: 90 degrees about y gives (0, 0.707, 0, 0.707).
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Rotates about z first, then x, then y. eulerAngles undoes exactly this order, so the two
    // must change together.
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

namespace {

// Rotation matrix rows to quaternion (Shepperd's method).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves first for a component that is well away from zero, and s is four times
    // that component, so the divisions stay accurate. The identity has trace 3, giving s = 4 and w
    // = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    // The order of the factors sets the handedness: up (0, 1, 0) and forward (0, 0, 1) give right
    // (1, 0, 0).
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Looking straight along `up`: any right vector perpendicular to forward will do.
        r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f);
        // Leaves the part of the chosen axis that is perpendicular to f. For f = (0, 1, 0) the
        // first product is (0, 0, 1) and this one (1, 0, 0).
        r = Vector3::Cross(f, r);
    }
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return identity();
    // Opposite vectors have a zero cross product, so a perpendicular axis is made from x, or from
    // y when a itself lies along x.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Normalizing (a x b, 1 + a . b) yields the half-angle form without trigonometry: at 90
    // degrees both parts have length 1, and each becomes 0.707.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    // For nearly equal rotations sinTheta approaches zero, so a normalized straight blend replaces
    // the division.
    if (cosine > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .normalized();
    }
    float theta = std::acos(cosine);
    float sinTheta = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, and doubling turns the stored half angle into
    // the full one. Differences under about 0.16 degrees come out as exactly 0, which
    // RotateTowards tests for.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and maxDegrees 30, t is 1/3; the cap at 1 prevents passing the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
    // The matrix of y * x * z; see Euler().
    float r12 = 2.0f * (y * z - w * x);
    float r02 = 2.0f * (x * z + w * y);
    float r22 = 1.0f - 2.0f * (x * x + y * y);
    float r10 = 2.0f * (x * y + w * z);
    float r11 = 1.0f - 2.0f * (x * x + z * z);
    float r20 = 2.0f * (x * z - w * y);
    float r00 = 1.0f - 2.0f * (y * y + z * z);
    float sx = Mathf::Clamp(-r12, -1.0f, 1.0f);
    float ax = std::asin(sx), ay, az;
    // With x at 90 or -90 degrees, y and z turn about the same line and cannot be told apart. The
    // other branch sets z to 0 and gives y the whole turn: Euler(90, 30, 10) reads back as about
    // (90, 20, 0).
    if (std::fabs(sx) < 0.99999f) {
        ay = std::atan2(r02, r22);
        az = std::atan2(r10, r11);
    } else {
        ay = std::atan2(-r20, r00);
        az = 0.0f;
    }
    auto wrap = [](float radians) {
        float degrees = radians * Mathf::Rad2Deg;
        degrees = std::fmod(degrees, 360.0f);
        if (degrees < 0.0f) degrees += 360.0f;
        // Adding 360 to a tiny negative angle can round to 360 itself, which must become 0 to stay
        // in range.
        if (degrees >= 360.0f) degrees -= 360.0f;
        return degrees;
    };
    return {wrap(ax), wrap(ay), wrap(az)};
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u{q.x, q.y, q.z};
    // Gives the same result as q * v * conjugate(q) with two cross products, provided q has length
    // 1.
    Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

// A dot product near 1 or -1 means the same rotation, since q and -q turn alike; this holds for
// unit quaternions.
bool operator==(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) > 1.0f - 1e-6f || Quaternion::Dot(a, b) < -1.0f + 1e-6f; }

std::ostream& operator<<(std::ostream& out, Quaternion q) {
    return out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

Color Color::LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

bool Color::TryParseHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t length = std::strlen(text + 1);
    if (length != 6 && length != 8) return false;
    // Alpha starts at 1 for the six-digit form: "#FF8000" gives (1, 0.502, 0, 1). The caller's
    // colour is written only after every digit has parsed.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < length / 2; ++i) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[1 + i * 2 + k];
            int digit = (c >= '0' && c <= '9') ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Columns 0 to 2 are the rotated axes, each times its own scale, so a point is scaled, then
    // rotated, then moved. The quaternion must have length 1.
    r.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[0][1] = 2 * (xy + wz) * s.x;
    r.m[0][2] = 2 * (xz - wy) * s.x;
    r.m[0][3] = 0;
    r.m[1][0] = 2 * (xy - wz) * s.y;
    r.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
    r.m[1][2] = 2 * (yz + wx) * s.y;
    r.m[1][3] = 0;
    r.m[2][0] = 2 * (xz + wy) * s.z;
    r.m[2][1] = 2 * (yz - wx) * s.z;
    r.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
    r.m[2][3] = 0;
    r.m[3][0] = p.x;
    r.m[3][1] = p.y;
    r.m[3][2] = p.z;
    r.m[3][3] = 1;
    return r;
}

// The matrix must be invertible, which a scale of 0 on one axis rules out.
Matrix4x4 Matrix4x4::inverse() const {
    glm::mat4 g = glm::make_mat4(&m[0][0]);
    glm::mat4 inv = glm::inverse(g);
    Matrix4x4 r;
    std::memcpy(&r.m[0][0], glm::value_ptr(inv), sizeof(r.m));
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
    float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
    float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
    float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
    // A TRS matrix gives w = 1 and skips the division; only a projective matrix needs it.
    if (w != 1.0f && w != 0.0f) return {x / w, y / w, z / w};
    return {x, y, z};
}

// Leaves out column 3, so directions are rotated and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            // Column c of the result is a applied to column c of b, so a parent's matrix goes on
            // the left of its child's.
            r.m[c][row] = a.m[0][row] * b.m[c][0] + a.m[1][row] * b.m[c][1] + a.m[2][row] * b.m[c][2] +
                          a.m[3][row] * b.m[c][3];
        }
    }
    return r;
}

}  // namespace engine
