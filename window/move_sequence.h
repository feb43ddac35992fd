#pragma once

class TForm1;

// One game, from the Enter key to the texts and the saved total. A failure ends it where it
// happens; what was done before stays done.
void MoveSequence(TForm1& form);
