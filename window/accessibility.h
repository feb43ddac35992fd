#pragma once

// Tells screen readers and magnifiers what the game's own widgets are, where Qt would go by
// their nearest Qt class: the window is a frame, the stake group a panel named by its caption,
// the stakes radio buttons (Qt reports buttons that are not auto-exclusive as check boxes), the
// switch a check box as large as it is drawn, and the announcement a notification. Once for
// the program, before the window is made.
void DescribeTheGamesWidgets();
