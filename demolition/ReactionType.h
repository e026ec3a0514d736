#pragma once

// The feeling a reaction shows; kept with the reaction for content authors (the game itself does not read it).
enum class ReactionType : int { Idle = 0, Laughter = 1, Angry = 2, Disappointed = 3 };
