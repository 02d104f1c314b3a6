// The ranges and special values the whole program shares: the levels, the students, and the
// times that stand for something other than seconds.
#pragma once
#include <cstdint>

constexpr int kMaxLevel = 35; // levels 1..35; index 0 is never a level
constexpr int kLevelSlots = kMaxLevel + 1;
constexpr int kMaxStudent = 5000; // students 1..5000; index 0 is nobody
constexpr int kStudentSlots = kMaxStudent + 1;

constexpr std::int32_t kNoTime = 99999; // timed out, and "no result" in best-time tables
// The lowest time of a timed-out round: no round of this time or more earns points. Rankings
// show a best time of exactly this value as a failure.
constexpr std::int32_t kFailedTime = 99998;
constexpr std::int32_t kCompletedBelow = 6000; // a round counts as completed below this time
