#pragma once

#include <QChar>
#include <optional>

class QKeyEvent;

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

// The character a key press types, if any. Shortcuts (Ctrl+V pastes), focus keys and keys
// that type nothing are not typing: they go to the box unfiltered.
std::optional<QChar> TypedCharacter(const QKeyEvent& event);
