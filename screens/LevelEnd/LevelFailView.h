#pragma once
#include "screens/LevelEnd/LevelEndView.h"

class LevelFailViewRefs : public LevelEndViewRefs {};

// "LEVEL FAILED" with a "RETRY" button, which lays the same level out again.
class LevelFailView : public LevelEndView<LevelFailViewRefs> {
public:
    void NextButtonClicked() override;

protected:
    void InitializeTexts() override;
};
