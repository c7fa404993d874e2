#pragma once
#include "core/paint/Colors.h"
#include "core/stream/ZOrderReads.h"
#include <QString>
#include <cstdint>
#include <vector>

class THotkey;
class ValueReader;
class ValueWriter;

// The element base record that every panel element record begins with. The
// page writes Integer Left and Integer Top before it; the element class
// writes its own fields after it.
//
//   1 ZOrder Integer · 2 transparent Boolean                        (always)
//   3 page number - 10000 Integer · 4, 5 width, height raw int16     (v >= 3)
//     (a field 3 of 0 or more is an old page number without sizes)
//   6 Hint String · 7 RunTimeEditable Boolean                        (v >= 3)
//   8-13 BorderWidth, BevelWidth, BevelInner, BevelOuter,
//        HintergrundFarbe, Color Integer                             (v >= 40)
//   14, 15 FrameFollowsPanel, BackgroundFollowsPanel Boolean         (v >= 40)
//   16 one hotkey record per hotkey the element has                  (v >= 40)
struct TElementBaseRecord {
    // Pages 0..9999: a page number of 10000 or more would write a field 3
    // of 0 or more, which the reader takes for an old record without sizes.
    static constexpr int kMaxPageNumber = 9999;
    static constexpr int kPageBias = 10000;
    static constexpr int kFirstSizedVersion = 3;
    static constexpr int kFirstFrameVersion = 40;
    // Frame widths beyond this are damage (they would only paint the frame).
    static constexpr int kMaxFrameWidth = 1000;

    int32_t ZOrder = 0;
    bool Transparent = false;
    int32_t PageNumber = 0;
    int Width = 0;
    int Height = 0;
    QString Hint;
    bool RunTimeEditable = false;
    int BorderWidth = 0;
    int BevelWidth = 1;
    int BevelInner = 0; // 0 none, 1 lowered, 2 raised
    int BevelOuter = 0;
    TColor HintergrundFarbe = Colors::clBtnFace;
    TColor Color = Colors::clBtnFace;
    bool FrameFollowsPanel = true;
    bool BackgroundFollowsPanel = false;
    // Where the z-order was read from (not written).
    ZOrderReads::Mark ZOrderRead;

    void SaveToStream(ValueWriter &writer, const std::vector<THotkey *> &hotkeys) const;
    // Reads with the file's version byte; fields the version lacks keep their
    // values. The hotkeys take their records only when the whole record was
    // read. Returns true when the record carried the element's size.
    // Throws StreamError on a damaged record, leaving this record unchanged.
    bool LoadFromStream(ValueReader &reader, int version, const std::vector<THotkey *> &hotkeys);

    // 0..kMaxPageNumber.
    static int32_t ClampPage(int64_t page);
    // Bevel kinds outside 0..2 read as none.
    static int ClampBevel(int32_t bevel);
    static int ClampFrameWidth(int32_t width);

    bool operator==(const TElementBaseRecord &) const = default;
};
