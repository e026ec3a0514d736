#pragma once

// Something that gives an electric shock.
class IElectricity {
public:
    virtual ~IElectricity() = default;
    virtual void Electrocute() = 0;
    virtual void OnElectrocuted() = 0;
};
