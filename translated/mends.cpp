// Every declared change to the game's own code (see machine/mends.h). Each
// row names the instruction it runs before, the routine, and in one line
// what the game does and what runs instead; the unit's metadata declares the
// same address with a `mend` record.
#include "machine/mends.h"
#include "translated/gamelib/signed_file_mends.h"

const Mend translated_mends[] = {
    {0x118344, 0x118300,
     "file_read_at adds a failed read's -1 to the position; the position is raised by one first, so it stays",
     signed_file_mends::read_position_kept_on_failure},
    {0x1184dc, 0x1184a0,
     "close_signed_file returns -1 with the path open when the seek fails; it closes the path first",
     signed_file_mends::close_seek_failed},
    {0x1184f4, 0x1184a0,
     "close_signed_file ignores a failed write of the check word; the failure is kept for the result",
     signed_file_mends::close_write_checked},
    {0x1184fc, 0x1184a0,
     "close_signed_file reports success after a failed seek or write; it returns -1 then",
     signed_file_mends::close_reports_failure},
    {0x1189aa, 0x118952,
     "read_packed_signature copies L - S bytes of the file's choosing into 32 bytes and trusts the header; "
     "a header with S < 8 or its offsets out of order fails, the copy stops at 31 bytes",
     signed_file_mends::signature_header_checked},
    {0x1189c2, 0x118952,
     "read_packed_signature unpacks any length into the caller's 32 bytes; a text over 31 characters fails",
     signed_file_mends::signature_text_bounded},
    {0x118902, 0x1188ba,
     "read_packed_label copies D - L bytes of the file's choosing into 40 bytes and trusts the header; "
     "a header with S < 8 or its offsets out of order fails, the copy stops at 39 bytes",
     signed_file_mends::label_header_checked},
    {0x118916, 0x1188ba,
     "read_packed_label unpacks any length into the record's 40 bytes; a text over 39 characters fails",
     signed_file_mends::label_text_bounded},
};
const size_t translated_mend_count = sizeof translated_mends / sizeof translated_mends[0];
