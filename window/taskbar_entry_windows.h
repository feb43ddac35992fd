#pragma once

class QWidget;

// Ties the game's window on Windows' taskbar to the Start-menu shortcut, for as long as it
// lives: the window and the shortcut share one application user model ID, and a pinned game
// starts as the shortcut does, through the launcher, in the player's own folder. Made before
// the window is first shown, and gone before it is destroyed, as the shell asks.
class TTaskbarEntry {
public:
    explicit TTaskbarEntry(QWidget& window);
    ~TTaskbarEntry();
    TTaskbarEntry(const TTaskbarEntry&) = delete;
    TTaskbarEntry& operator=(const TTaskbarEntry&) = delete;

private:
    QWidget& Window;
};
