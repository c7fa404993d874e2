// Telling a whole PDF file from one that lost bytes on the way: a small
// hand-built file cut at every length and with a byte lost or doubled at
// every place before its trailer, and what Qt's PDF writer makes.
#include "core/files/WholePdf.h"
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

bool IsWhole(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    return buffer.open(QIODevice::ReadOnly) && WholePdf::IsWhole(buffer);
}

// Two objects, their table (one entry free, as every table starts), the
// trailer and the table's place; `eol` ends every line.
struct SmallPdf {
    explicit SmallPdf(const QByteArray &eol = "\n")
    {
        bytes = "%PDF-1.4" + eol;
        const qsizetype first = bytes.size();
        bytes += "1 0 obj" + eol + "<< /Type /Catalog /Pages 2 0 R >>" + eol + "endobj" + eol;
        const qsizetype second = bytes.size();
        bytes += "2 0 obj" + eol + "<< /Type /Pages /Kids [] /Count 0 >>" + eol + "endobj" + eol;
        table = bytes.size();
        const QByteArray entryEnd = eol.size() == 2 ? eol : " " + eol; // two characters
        bytes += "xref" + eol + "0 3" + eol;
        entries = bytes.size();
        bytes += "0000000000 65535 f" + entryEnd;
        for (const qsizetype place : {first, second})
            bytes += QByteArray::number(place).rightJustified(10, '0') + " 00000 n" + entryEnd;
        trailer = bytes.size();
        bytes += "trailer" + eol + "<< /Size 3 /Root 1 0 R >>" + eol + "startxref" + eol +
                 QByteArray::number(table) + eol + "%%EOF" + eol;
    }
    QByteArray bytes;
    qsizetype table = 0;
    qsizetype entries = 0;
    qsizetype trailer = 0;
};

TEST(WholePdfTest, AWholeFileIsTakenWithEitherLineEnd)
{
    for (const QByteArray eol : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(eol.toHex().toStdString());
        const QByteArray whole = SmallPdf(eol).bytes;
        EXPECT_TRUE(IsWhole(whole));
        EXPECT_TRUE(IsWhole(whole.chopped(eol.size()))) << "no end of line after %%EOF";
    }
}

// A file cut anywhere, or with a byte lost or doubled anywhere before its
// table or lost in its entries, is not whole: the end is missing, or the
// table or an object is no longer where the end or the table says.
TEST(WholePdfTest, ABytesLostOrDoubledIsFound)
{
    const SmallPdf pdf;
    const QByteArray &whole = pdf.bytes;
    for (qsizetype length = 0; length < whole.size() - 1; ++length)
        EXPECT_FALSE(IsWhole(whole.left(length))) << "cut to " << length << " bytes";
    for (qsizetype at = 0; at < pdf.trailer; ++at) {
        if (at >= pdf.table && at < pdf.entries)
            continue; // "xref" and "0 3": room for white space
        QByteArray lost = whole;
        lost.remove(at, 1);
        EXPECT_FALSE(IsWhole(lost)) << "byte " << at << " lost";
        if (at >= pdf.table)
            continue; // an entry's end of line may be doubled
        QByteArray doubled = whole;
        doubled.insert(at, whole[at]);
        EXPECT_FALSE(IsWhole(doubled)) << "byte " << at << " doubled";
    }
}

// What the end must say, each case apart.
TEST(WholePdfTest, TheEndMustNameTheTable)
{
    const SmallPdf pdf;
    const QByteArray place = QByteArray::number(pdf.table);
    const auto replaced = [&pdf](const QByteArray &from, const QByteArray &to) {
        QByteArray bytes = pdf.bytes;
        return bytes.replace(from, to);
    };
    const struct {
        const char *name;
        QByteArray bytes;
        bool whole;
    } cases[] = {
        {"not a PDF", replaced("%PDF-", "%PDX-"), false},
        {"no %%EOF", replaced("%%EOF", "%%EOX"), false},
        {"no startxref", replaced("startxref", "startxrex"), false},
        {"the table's place one off", replaced("startxref\n" + place, "startxref\n" + QByteArray::number(pdf.table + 1)), false},
        {"the table's place beyond the end", replaced("startxref\n" + place, "startxref\n99999999999999999999"), false},
        {"an object's place one off", replaced("0000000009 00000 n", "0000000010 00000 n"), false},
        {"an entry of another kind", replaced("0000000009 00000 n", "0000000009 00000 x"), false},
        {"more entries than the file holds", replaced("0 3\n", "0 300000\n"), false},
        {"no trailer", replaced("trailer", "trailex"), false},
        {"empty", QByteArray(), false},
        // A table kept in a stream (an object) lies where the end says.
        {"a cross-reference stream", replaced("xref\n0 3", "3 0 obj\n<<"), true},
        {"garbage where the stream should be", replaced("xref\n0 3", "3 0 obx\n<<"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsWhole(c.bytes), c.whole) << c.name;
}

// Qt's PDF writer, with the objects a print makes (pages, text with its
// font, a picture, a pattern), writes files this takes whole; cut, they are
// not.
TEST(WholePdfTest, WhatQtWritesIsWholeAndItsCutsAreNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("print.pdf"));
    {
        QPdfWriter writer(path);
        QPainter p(&writer);
        QImage picture(64, 48, QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgba(x * 4, y * 5, (x * y) % 256, 128 + x));
        for (int page = 0; page < 3; ++page) {
            if (page > 0)
                writer.newPage();
            p.drawText(100, 200, QStringLiteral("Seite %1: Messwerte äöü µ €").arg(page + 1));
            p.drawImage(QRect(100, 400, 2000, 1500), picture);
            p.setBrush(QBrush(Qt::blue, Qt::DiagCrossPattern));
            p.drawEllipse(2500, 400, 1500, 1500);
        }
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.seek(0);
    EXPECT_TRUE(WholePdf::IsWhole(file));
    EXPECT_TRUE(IsWhole(whole));
    for (const qsizetype length : {qsizetype(100), whole.size() / 3, whole.size() / 2, whole.size() - 40,
                                   whole.size() - 7})
        EXPECT_FALSE(IsWhole(whole.left(length))) << "cut to " << length << " of " << whole.size() << " bytes";
}

} // namespace
