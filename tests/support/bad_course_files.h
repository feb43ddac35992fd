#pragma once

#include <functional>
#include <string>
#include <vector>

// The files the course picture may be shown that no game recorded, each made in the current
// folder, with the words the player is told of it: a table that the readers' test and the
// window's share.
struct TBadCourseFile {
    const char* what;
    std::function<void()> make;
    const char* name;     // the file made: "Success" or "Kvadrel.txt"
    std::string message;  // what the message says, in part
    // Made by another user of the machine, which only an administrator can borrow.
    bool byAnotherUser = false;
};

std::vector<TBadCourseFile> BadCourseFiles();

// Whether the row can be made here, saying so where not: one made by another user needs root
// (on POSIX).
bool CanBeMadeHere(const TBadCourseFile& row);

// A game log of `recordLines` between its two caption lines, which it repeats at the end.
std::string GameLogBytes(const std::string& recordLines);
