/*
 * Turns a key press into a character, then decides what becomes of it from that character and
 * whether the box is empty. SwallowsShortcut runs both steps on a made-up key press, so a menu
 * follows the same rules as typing.
 */
#include "key_filter.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace {

// What the X Window System reports as the text of the Delete key.
constexpr char16_t kDeleteText = 127;

}  // namespace

TKeyAction FilterKey(bool boxEmpty, char16_t key) {
    if (boxEmpty) {
        return key == kBackspace || key == u'0' || key == u'1' ? TKeyAction::kClearAndPass
                                                               : TKeyAction::kSwallow;
    }
    if (key == kBackspace) return TKeyAction::kPass;
    if (key == kEnter) return TKeyAction::kPlayAndPass;
    return TKeyAction::kSwallow;
}

std::optional<char16_t> TypedCharacter(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::MetaModifier) return std::nullopt;
    // Ctrl and Alt together are AltGr on some keyboards, which types what its key shows.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) {
        const int key = event.key();
        // Ctrl+A gives 1; Ctrl+H gives 8 and Ctrl+M 13, so the filter takes these two for
        // Backspace and Enter.
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<char16_t>(key - Qt::Key_A + 1);
        return std::nullopt;
    }
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) return std::nullopt;
    if (event.text().isEmpty() || event.text().front() == kDeleteText) return std::nullopt;
    return event.text().front().unicode();
}

bool SwallowsShortcut(const QKeySequence& shortcut) {
    if (shortcut.isEmpty()) return false;
    const QKeyCombination combination = shortcut[0];
    // This event has no text, so only a shortcut with Ctrl and without Alt or Meta can yield a
    // character here.
    const QKeyEvent event(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    const std::optional<char16_t> typed = TypedCharacter(event);
    // Both states must swallow it: Ctrl+M is swallowed in an empty box but plays in a filled one.
    return typed && FilterKey(true, *typed) == TKeyAction::kSwallow &&
           FilterKey(false, *typed) == TKeyAction::kSwallow;
}
