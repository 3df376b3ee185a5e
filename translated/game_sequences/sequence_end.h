// A full-screen sequence whose play does not start: shared by the declared
// changes at each of its three plays' starts.
#pragma once

namespace mends {

// At the return from a play's start (D0 its result, A6 the game's data): a
// play that does not start (-1) never ends, so its play handler is never
// posted and the sequence would wait for ever. Then the handler is taken
// back and the sequence's own end, the fade-out that gives the rewards and
// posts the completion, becomes the loop's pending call, as the third
// play's end would post it; `play` names the play for the log. A started
// play is left alone.
void sequence_play_failed_ends_sequence(const char* play);

}  // namespace mends
