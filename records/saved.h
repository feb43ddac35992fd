#pragma once

#include <string>

#include "file_identity.h"

// What a save that succeeded tells: its new content is in the file's place. Where the folder
// could not be synced after the new file took the old one's name, that name may not be on disk
// yet: the player is told so, in `notYetOnDisk`, once what the save was for is shown, since the
// file holds the new content all the same.
struct TSaved {
    // What is in the file's place now, where the save's caller needs it told: the move log's,
    // by which its export knows that it is still this game's.
    TFileIdentity file;
    std::string notYetOnDisk;  // empty when the save is on disk
};
