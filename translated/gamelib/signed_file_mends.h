// Declared changes to the signed-data-file routines (rows of the table in
// translated/mends.cpp). A saved file lives on the user's disk and can be
// damaged or crafted: its header's offsets are not covered by the checksum.
#pragma once
#include "machine/mends.h"

namespace signed_file_mends {

// Longest text a packed string may unpack to in each reader's caller (the
// record's fields and the opener's buffer), its NUL not counted.
constexpr uint32_t kSignatureText = 31, kLabelText = 39;

// How many characters the packed bytes at `address` (code width 4) unpack to
// at most: every item the reader can complete before the bytes end.
uint32_t unpacked_length_bound(uint32_t address, uint32_t length);

MendAction read_position_kept_on_failure();   // file_read_at 0x118344
MendAction close_seek_failed();               // close_signed_file 0x1184dc
MendAction close_write_checked();             // close_signed_file 0x1184f4
MendAction close_reports_failure();           // close_signed_file 0x1184fc
MendAction signature_header_checked();        // read_packed_signature 0x1189aa
MendAction signature_text_bounded();          // read_packed_signature 0x1189c2
MendAction label_header_checked();            // read_packed_label 0x118902
MendAction label_text_bounded();              // read_packed_label 0x118916

}  // namespace signed_file_mends
