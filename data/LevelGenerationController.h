#pragma once
#include <deque>

#include "frame/Shared/LevelDataModel.h"

// Keeps the queue of levels to play (its head is the current level) and assigns the next one.
class LevelGenerationController {
public:
    LevelGenerationController();
    ~LevelGenerationController();
    LevelGenerationController(const LevelGenerationController&) = delete;
    LevelGenerationController& operator=(const LevelGenerationController&) = delete;

    // Queues the level of table row rowId + levels passed; past the table's end, a random available game type.
    LevelDataModel GetGameToAssign(const int& rowId);
    LevelDataModel GetCurrentGame();
    bool IsVipGamePlayed();
    void OnSetVipGameInteval(const int& interval);
    void RemoveLastPlayedGame();
    std::size_t queuedCount() const { return _gamesToPlay.size(); }

private:
    void Register(bool add);
    std::deque<LevelDataModel> _gamesToPlay;
    int _vipLevelInterval = 0;
};
