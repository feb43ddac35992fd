#pragma once

#include <optional>

class QKeyEvent;
class QKeySequence;

// What the digit box does with a typed character.
enum class TKeyAction {
    kSwallow,       // the box never sees it
    kClearAndPass,  // clear the last game's texts, then the box takes it
    kPass,          // the box takes it
    kPlayAndPass,   // play a game, then the box takes it
};

inline constexpr char16_t kBackspace = 8;
inline constexpr char16_t kEnter = 13;

// By typing, the box holds at most one character, 0 or 1, and Enter plays it.
TKeyAction FilterKey(bool boxEmpty, char16_t key);

// The character a key press types, as the game's first platform typed them, if any. Keys that
// only edit or move (Delete, Home, End, the arrows) and focus keys type nothing, so they reach
// the box unfiltered. Ctrl with a letter types that letter's control character (Ctrl+V is 22),
// which the filter swallows like any other.
std::optional<char16_t> TypedCharacter(const QKeyEvent& event);

// Whether the box swallows the key `shortcut` is pressed as, whatever the box holds: a menu
// offers no such shortcut.
bool SwallowsShortcut(const QKeySequence& shortcut);
