#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"

namespace engine {

class WreckRigid;
template <class T>
class TypeBuilder;

// A scripted blow: `delay` seconds after it starts it damages a fracture body (its `target`, or the one on its
// own object) at a point given in the target's frame, or starts the body's collapse. For demonstrations,
// level scripting and tests.
class WreckTimer : public Behaviour {
public:
    Ref<WreckRigid> target;
    float delay = 1;
    float damage = 1000;
    float radius = 3;
    Vector3 point;          // in the target's frame
    bool collapse = false;  // start the collapse instead of damaging

    bool fired() const { return *fired_; }
    static void Reflect(TypeBuilder<WreckTimer>& type);

protected:
    void Update() override;

private:
    NotCopied<float> elapsed_;
    NotCopied<bool> fired_;
};

}  // namespace engine
