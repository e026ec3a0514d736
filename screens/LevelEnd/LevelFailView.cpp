/*
 * Sets the failed-level screen's texts and makes its button close the screen and then restart the
 * game.
 */
#include "screens/LevelEnd/LevelFailView.h"

#include "engine/core/Reflection.h"
#include "frame/Configurations/TextConstants.h"

using Keel::Configurations::TextConstants;

void LevelFailView::InitializeTexts() {
    _ViewRefs->NextButtonText->SetText(TextConstants::Retry);
    _ViewRefs->HeaderText->SetText(TextConstants::LevelFail);
}

void LevelFailView::NextButtonClicked() {
    LevelEndView<LevelFailViewRefs>::NextButtonClicked();
    Keel::Events::EventManager::DoFireRestartGameEvent();
}

// Has no fields of its own; Base brings in the header and button registered for LevelEndViewRefs.
REFLECT_COMPONENT(LevelFailViewRefs, "LevelFailViewRefs") { type.Base<LevelEndViewRefs>(); }
REFLECT_COMPONENT(LevelFailView, "LevelFailView") { type.Field("_ViewRefs", &LevelFailView::_ViewRefs).Required(); }
