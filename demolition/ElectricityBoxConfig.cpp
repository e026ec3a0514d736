/*
 * Registers the asset for reflection with its inherited JsonFile field.
 */
#include "demolition/ElectricityBoxConfig.h"

#include "engine/core/Reflection.h"

REFLECT_ASSET(ElectricityBoxConfig, "ElectricityBoxConfig") {
    type.Field("JsonFile", &ElectricityBoxConfig::JsonFile);
}
