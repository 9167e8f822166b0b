// SPDX-License-Identifier: MIT
#pragma once
// Plays games in bulk from a GameStream. The fast kernel only counts the games
// in which the first pick is the car ("matches"): keeping wins exactly those,
// switching wins all the others. Three builds of one kernel body are chosen at
// run time by CPU detection (AVX-512, AVX2, plain scalar); all give the same
// count for the same stream. playReference() is the literal game loop, kept to
// prove the kernel right.

#include "GameStream.h"

#include <QtGlobal>

#include <cstdint>
#include <vector>

enum class KernelTarget { Scalar, Avx2, Avx512 };

// The targets this CPU can run, best last.
std::vector<KernelTarget> availableKernelTargets();
KernelTarget bestKernelTarget();
const char *kernelTargetName(KernelTarget target);

// Plays `games` games from `stream` (which starts them on a fresh step and
// ends on a step boundary) and returns how many had pick == car.
std::uint64_t countMatches(GameStream &stream, std::uint64_t games);
std::uint64_t countMatches(GameStream &stream, std::uint64_t games, KernelTarget target);

// The game loop as the rules read: draw the car's door, then the pick, both
// 1..3; when switching, take the door the host left closed (where the pick hides
// the car the host could open either other door; the table fixes which); a
// game is won where pick == car. randomDoor() is any source of doors 1..3.
template <class DrawDoor> qint32 playReference(quint8 kind, qint32 games, DrawDoor &&randomDoor)
{
    // switchTo[pick - 1][car - 1]: the door after switching.
    static constexpr int switchTo[3][3] = {{3, 2, 3}, {1, 3, 3}, {1, 2, 1}};
    qint32 wins = 0;
    for (qint32 i = 1; i <= games; ++i) {
        const int car = randomDoor();
        int pick = randomDoor();
        if (kind == 1)
            pick = switchTo[pick - 1][car - 1];
        if (pick == car)
            ++wins;
    }
    return wins;
}
