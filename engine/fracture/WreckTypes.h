#pragma once

namespace engine {

// How a fracturable body takes part in the simulation before it breaks.
enum class WreckSimulation {
    Dynamic = 0,   // an ordinary moving body
    Sleeping = 1,  // a moving body put to sleep when initialised: at rest until a hit wakes it, or damage reaches
                   // the activation threshold
    Inactive = 2,  // held still (kinematic) until damage reaches the activation threshold; hits do not move it
    Kinematic = 3  // held still for good; only its fragments move
};

// What the body is made of.
enum class WreckObjectType {
    Mesh = 0,              // one convex volume (its box or convex collider) that shatters whole
    ConnectedCluster = 1,  // one volume pre-fractured into shards when initialised, held together by their contacts
    MeshRoot = 2           // the shards are the object's children (each with a box or convex collider)
};

// When the fragments' shapes are worked out.
enum class WreckDemolition {
    None = 0,        // never breaks; damage only adds up
    Runtime = 1,     // when it breaks, with the pieces gathered round the hit
    Prefracture = 2  // when it is initialised, evenly (breaking then only places the pieces)
};

// Where the mass of the fragments comes from: shares of the whole by volume.
enum class WreckMassSource {
    RigidBody = 0,  // the mass of the rigid body beside it
    Manual = 1      // the body's own `mass` setting
};

// What starts a fragment's fade.
enum class WreckFadeType {
    None = 0,     // fragments stay (until pushed out by the cap on live fragments)
    LifeTime = 1  // `lifeTime` seconds after the fragment is made
};

// How a fragment goes once its fade starts.
enum class WreckFadeStyle {
    ScaleDown = 0,  // shrinks to nothing over `fadeTime`
    Vanish = 1      // disappears at once
};

}  // namespace engine
