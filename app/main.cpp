/*
 * Hands the arguments after the program name to the game session.
 */
#include <string>
#include <vector>

#include "app/GameSession.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return crushwell::RunGame(arguments);
}
