#pragma once

class QIODevice;

// Whether a PDF file came out whole. A PDF writer that writes into a file
// sees no failed write: a file cut short by a full disk or a file size
// limit, or one that lost a piece on the way, still starts like a PDF. A
// whole file ends with "%%EOF" after the place of its cross-reference
// table, which gives the place of every object in the file: the table must
// lie where the end says, and each object it lists where it says. A byte
// missing anywhere before the end moves them.
namespace WholePdf {

// `file` is open for reading and can seek; read from anywhere in it.
bool IsWhole(QIODevice &file);

} // namespace WholePdf
