#include "screens/LevelEnd/LevelEndViewRefs.h"

#include "engine/core/Reflection.h"

REFLECT_COMPONENT(LevelEndViewRefs, "LevelEndViewRefs") {
    type.Field("HeaderText", &LevelEndViewRefs::HeaderText)
        .Field("NextButtonText", &LevelEndViewRefs::NextButtonText)
        .Field("NextButton", &LevelEndViewRefs::NextButton);
}
