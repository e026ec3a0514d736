#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "frame/Shared/ILevelData.h"

// Base of each game mode's references holder (its scene objects, set in the mode's scene).
class BaseGameRefs : public engine::Behaviour {};

template <class... Refs>
class BaseGameController;

// A game mode, driven by the game controller through a level's life cycle.
template <>
class BaseGameController<> : public engine::Behaviour {
public:
    virtual void LoadGame(const ILevelData& dataModel) = 0;
    virtual void PostLoadGame() = 0;
    virtual void StartGame() = 0;
    virtual void CompleteGame() = 0;
    virtual void FailGame() = 0;
    virtual void UnLoadGame() = 0;
    virtual void Initialize() = 0;
    // The type name of the references component the mode needs beside it on its object, when the object has
    // none (empty when it has one): the start-up check reports it.
    virtual std::string MissingGameRefs() const = 0;
};

// A game mode with its references component, which sits on the mode's own scene object.
template <class T>
class BaseGameController<T> : public BaseGameController<> {
public:
    T* GameRefs() const { return _gameRefs.get(); }
    // The references, once initialised; the start-up check has made sure the mode's object carries them.
    T& Refs() const { return *_gameRefs; }

    void LoadGame(const ILevelData& dataModel) override {
        (void)dataModel;
        if (!_gameRefs) Initialize();
        RegisterEvents();
    }
    void UnLoadGame() override { UnregisterEvents(); }
    void Initialize() override { _gameRefs = gameObject().template GetComponent<T>(); }
    std::string MissingGameRefs() const override {
        return gameObject().template GetComponent<T>() ? std::string() : engine::Registry::Instance().NameOf<T>();
    }

protected:
    virtual void RegisterEvents() = 0;
    virtual void UnregisterEvents() = 0;

private:
    engine::Ref<T> _gameRefs;
};
