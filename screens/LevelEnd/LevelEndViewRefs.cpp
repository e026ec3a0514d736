/*
 * Registers the header, the button text and the next button that level end screens share, each as
 * required.
 */
#include "screens/LevelEnd/LevelEndViewRefs.h"

#include "engine/core/Reflection.h"

REFLECT_COMPONENT(LevelEndViewRefs, "LevelEndViewRefs") {
    type.Field("HeaderText", &LevelEndViewRefs::HeaderText).Required()
        .Field("NextButtonText", &LevelEndViewRefs::NextButtonText).Required()
        .Field("NextButton", &LevelEndViewRefs::NextButton).Required();
}
