#pragma once
// Reaching one chip's record in the files beside the chip database (the
// configuration bits, the pins) without reading all the records before it.
// Their records each open with the line "PIC_NAME:<TAB>chip" and stand in the
// chip list's natural order (chip_order.h), as the importer writes them: the
// record is found by halving the part of the file it can lie in, a few short
// reads in all, where reading on to it passes over up to 3 MB.
//
// The order is a hint, not a promise: a hand-edited file, or one written in
// an older order, may not keep it. What halving finds is therefore the exact
// line, at a line's start; where it finds none, the caller looks as it did
// before, from the start, so such a file reads the same, only slower.

#include <string>

#include "core/files/line_reader.h"

namespace pinforge {

// Moves `reader` to the line "PIC_NAME:<TAB>chip" found by halving the input
// from the reader's place to its end, so that the next read gives that line.
// False when halving does not lead to it (no such record, a file out of
// order, a read error on the way): the reader is then back at its place, its
// error dropped, for the caller to read on as without this.
bool SeekChipRecord(LineReader& reader, const std::string& chip);

}  // namespace pinforge
