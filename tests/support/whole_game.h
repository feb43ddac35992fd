#pragma once

// What a game does with the files, as the window does it: the total loaded and saved, the game
// of thirty-six moves recorded and exported, all under the folder's lock.
void PlayRecordAndExport();

// Checks that the current folder holds the files that game leaves.
void ExpectTheGamesFiles();
